/*
 * Builds the shovel button in a slot under the HUD's top bar, together with a separate trigger
 * object for the board. BuildShovelTool makes the slot, puts the picture and caption in it, then
 * adds the shovel component and hands it the plate, the caption and the trigger. Pointer down,
 * drag and up on the button are wired last, so the component has its parts before an event can
 * reach it.
 */
#include "Content/GUI/ShovelToolTemplates.h"

#include "Content/Active/ActiveTemplates.h"
#include "Content/Framework/TemplateParts.h"
#include "Content/Moject/ShovelTemplates.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/UI/EventTrigger.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Runtime/Localize/LocalR.h"
#include "Scripts/GUI/GWoldUIShovel.h"
#include "Scripts/GUI/ShovelTrigger.h"

namespace Content::GUI {

namespace {

using Framework::Child;
using Framework::Label;

constexpr Engine::Vector2 kButton{104, 104};
// Right of the worker counter (190 wide from x 16), level with it.
constexpr Engine::Vector2 kSlotAt{16 + 190 + 12, -Active::kTopBarHeight - 12};
// About a third of a cell: near an edge it touches two cells, and the nearer one is taken.
constexpr Engine::Vector2 kTriggerBox{0.5f, 0.25f};

void On(Engine::EventTrigger& trigger, Engine::EventTriggerType type, Tidewold::GWoldUIShovel* shovel,
        void (Tidewold::GWoldUIShovel::*handler)(Engine::PointerEventData&)) {
    // The entry is filled in before another is added, since growing the list may move its entries
    // and leave this reference dangling.
    Engine::EventTrigger::Entry& entry = trigger.Triggers.emplace_back();
    entry.EventID = type;
    entry.Callback.Add(shovel, handler);
}

Tidewold::ShovelTrigger* BuildTrigger() {
    // Created without a parent, so the box is no part of the HUD's layout or scale.
    auto* o = Engine::SceneObject::Create("ShovelTrigger");
    auto* box = o->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(kTriggerBox);
    box->SetIsTrigger(true);
    // The box is there for overlaps; it must not catch taps meant for what lies under it.
    box->RaycastTarget = false;
    auto* trigger = o->AddComponent<Tidewold::ShovelTrigger>();
    o->SetActive(false);
    return trigger;
}

} // namespace

Tidewold::GWoldUIShovel* BuildShovelTool(Engine::SceneObject* hud) {
    // The slot's row lays the button out; a drag switches it off so the button can leave.
    auto* slot = Engine::SceneObject::Create<Engine::RectTransform>("ShovelSlot", hud);
    auto* rt = slot->GetTransformAs<Engine::RectTransform>();
    // With anchor and pivot both at the top left, kSlotAt is the offset of the slot's corner from
    // the parent's corner: 218 to the right, and 12 below the top bar.
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta(kButton);
    rt->SetAnchoredPosition(kSlotAt);
    auto* row = slot->AddComponent<Engine::HorizontalLayoutGroup>();
    row->ChildForceExpandWidth = false;
    row->ChildForceExpandHeight = false;

    auto* o = Child("GWoldUIShovel", slot, kButton, {0, 0});
    auto* plate = o->AddComponent<Engine::Image>();
    plate->SetSpriteName(Active::kSpriteHudPlate);
    // The same picture as its help.
    Framework::Picture("Icon", o, Moject::kIconShovel, {72, 72}, {0, 12});
    auto* caption = Child("Text", o, {104, 30}, {0, -36});
    Label(caption, 22, Engine::Color::White());
    Framework::Word(caption, Kelvo::LocalR::UIT::ShovelTool);

    auto* shovel = o->AddComponent<Tidewold::GWoldUIShovel>();
    shovel->m_Image = plate;
    shovel->m_Text = caption;
    shovel->m_Trigger = BuildTrigger();
    auto* events = o->AddComponent<Engine::EventTrigger>();
    On(*events, Engine::EventTriggerType::PointerDown, shovel, &Tidewold::GWoldUIShovel::OnTapDown);
    On(*events, Engine::EventTriggerType::Drag, shovel, &Tidewold::GWoldUIShovel::OnTapMove);
    On(*events, Engine::EventTriggerType::PointerUp, shovel, &Tidewold::GWoldUIShovel::OnTapUp);
    return shovel;
}

} // namespace Content::GUI
