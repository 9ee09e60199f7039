/*
 * Switches images by material and labels by colour and outline. The label colours are kept in a
 * list parallel to the labels, which Toggle reads back by index.
 */
#include "Runtime/UI/UIToggleGray.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/Text.h"
#include "Runtime/Helper/ResKelvo.h"

namespace Kelvo {

void UIToggleGray::Awake() {
    Record();
}

void UIToggleGray::Record() {
    lblColor.clear();
    // An empty label still gets an entry, so index k means the same label in both lists.
    for (auto& l : labels)
        lblColor.push_back(l ? l->GetColor() : Engine::Color::White());
}

void UIToggleGray::Toggle(bool enable) {
    // Also covers a Toggle that comes before Awake has recorded anything.
    if (lblColor.size() != labels.size()) Record();
    ResKelvo* res = ResKelvo::Ins.Get();
    Engine::Material grey = res ? res->spmGray : Engine::Material::Grey;
    for (auto& i : images)
        if (i) i->SetMaterial(enable ? Engine::Material::Default : grey);
    for (size_t k = 0; k < labels.size(); ++k) {
        Engine::Text* l = labels[k].Get();
        if (!l) continue;
        l->SetColor(enable ? lblColor[k] : Engine::Color::White());
        if (auto* outline = l->GetObject()->GetComponent<Engine::Outline>()) outline->SetEnabled(enable);
    }
}

} // namespace Kelvo
