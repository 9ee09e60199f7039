/*
 * Registers a builder that puts the reward component on the root and points its icon field at a
 * picture child of 100 by 100 units.
 */
#include "Content/GUI/AwardTemplates.h"

#include "Content/Framework/TemplateParts.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Image.h"
#include "Scripts/Game/Award/GTipRwdUI.h"
#include "Scripts/Pools/MonoR.h"

namespace Content::GUI {

namespace {

void BuildTipRwdUI(Engine::SceneObject& o) {
    auto* tip = o.AddComponent<Tidewold::GTipRwdUI>();
    tip->icon = Framework::Picture("Icon", &o, "", {100, 100}, {0, 0});
}

} // namespace

void RegisterAwardTemplates() {
    Engine::Templates::Register(Tidewold::MonoR::GTipRwdUI, BuildTipRwdUI);
}

} // namespace Content::GUI
