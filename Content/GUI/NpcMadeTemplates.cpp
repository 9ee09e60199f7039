#include "Content/GUI/NpcMadeTemplates.h"

#include "Content/Framework/TemplateParts.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/GUI/GWoldUINpcMade.h"

namespace Content::GUI {

Tidewold::GWoldUINpcMade* BuildNpcMadeButton(Engine::SceneObject* hud) {
    constexpr Engine::Vector2 size{132, 132};
    auto* o = Engine::SceneObject::Create<Engine::RectTransform>("GWoldUINpcMade", hud);
    auto* rt = o->GetTransformAs<Engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    // Centred on its own position: the products land on the middle of the button.
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({20 + size.x * 0.5f, 28 + size.y * 0.5f});

    auto* plate = o->AddComponent<Engine::Image>();
    plate->SetSpriteName(kSpriteHudButton);
    auto* button = o->AddComponent<Kelvo::UIButton>();
    button->TargetGraphic = plate;
    Framework::Picture("Icon", o, kSpriteHudOrders, {96, 96}, {0, 4});

    auto* orders = o->AddComponent<Tidewold::GWoldUINpcMade>();
    Engine::Ref<Tidewold::GWoldUINpcMade> ref(orders);
    button->OnClick.Add([ref] {
        if (ref) ref->OnTapNpcMade();
    });
    return orders;
}

} // namespace Content::GUI
