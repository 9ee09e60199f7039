/*
 * Fills a grid with language buttons and switches the locale when one is tapped. OnCreate pairs
 * buttons with MonoLocalize's language list by index, and OnItemTap recovers that index from the
 * button's sibling position, so grid order and list order must agree. Both repaint through Paint,
 * which takes the tick and the focus look separately.
 */
#include "Runtime/Localize/LangSelectDlg.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Runtime/Localize/MonoLocalize.h"

namespace Kelvo {

namespace {

std::vector<DLangItem>* Languages() {
    MonoLocalize* loc = MonoLocalize::Ins.Get();
    if (!loc) {
        Engine::Log::Error("LangSelectDlg: no MonoLocalize, no languages to offer");
        return nullptr;
    }
    return &loc->languages();
}

} // namespace

// Also false for an index past the end, for a language without a locale and when no locale is
// current.
bool LangSelectDlg::IsSelected(size_t language) {
    std::vector<DLangItem>* langs = Languages();
    const Engine::Locale* current = MonoLocalize::Current();
    return langs && current && language < langs->size() && (*langs)[language].local &&
           *(*langs)[language].local == *current;
}

void LangSelectDlg::Paint(UIButton& button, bool toggled, bool focus) {
    if (Engine::Transform* icon = button.icon.Get())
        if (auto* toggle = icon->GetComponent<Engine::Toggle>()) toggle->SetIsOn(toggled);
    if (Engine::Text* label = button.label.Get()) {
        if (auto* outline = label->GetComponent<Engine::Outline>()) outline->SetEnabled(focus);
        label->SetColor(focus ? CoFocus : CoUnFocus);
    }
}

void LangSelectDlg::OnCreate(Activity* context) {
    UIDialog::OnCreate(context);
    items.clear();
    Engine::SceneObject* grid = gridList.Get();
    if (!grid) {
        Engine::Log::Error("LangSelectDlg: no gridList");
        return;
    }
    for (Engine::SceneObject* child : grid->Children())
        items.emplace_back(child->GetComponent<UIButton>());

    std::vector<DLangItem>* langs = Languages();
    const size_t count = langs ? langs->size() : 0;
    // The first child is the template, so an empty grid stays empty. The loop relies on each copy
    // becoming a child of the grid: 2 buttons and 5 languages make 3 copies.
    while (grid->ChildCount() > 0 && static_cast<size_t>(grid->ChildCount()) < count) {
        Engine::SceneObject* copy = Engine::Instantiate(grid->Child(0), grid);
        if (!copy) {
            Engine::Log::Error("LangSelectDlg: the first language button cannot be copied");
            break;
        }
        items.emplace_back(copy->GetComponent<UIButton>());
    }

    for (size_t i = 0; i < items.size(); ++i) {
        UIButton* button = items[i].Get();
        if (!button) continue;
        if (i >= count) {
            // Hidden rather than removed, so the sibling positions that OnItemTap reads do not
            // shift.
            button->GetObject()->SetActive(false);
            continue;
        }
        button->SetText((*langs)[i].text);
        const bool focus = IsSelected(i);
        Paint(*button, focus, focus);
        // The handler keeps a Ref and tests it on each click, so a button that is gone by then is
        // skipped.
        Engine::Ref<UIButton> ref = button;
        button->OnClick.Add(this, [this, ref] {
            if (UIButton* b = ref.Get()) OnItemTap(b);
        });
    }
}

void LangSelectDlg::OnItemTap(UIButton* button) {
    if (!button) return;
    const int index = button->GetObject()->GetSiblingIndex();
    std::vector<DLangItem>* langs = Languages();
    if (!langs || index < 0 || static_cast<size_t>(index) >= langs->size()) {
        Engine::Log::Error("LangSelectDlg: no language at position {}", index);
        return;
    }
    const DLangItem& chosen = (*langs)[static_cast<size_t>(index)];
    if (chosen.local) MonoLocalize::SetCurrent(*chosen.local);
    // The tick follows the tapped button, while the focus look follows the locale in force. A
    // chosen language without a locale is therefore ticked but not focused.
    for (size_t i = 0; i < items.size() && i < langs->size(); ++i) {
        UIButton* b = items[i].Get();
        if (b) Paint(*b, i == static_cast<size_t>(index), IsSelected(i));
    }
}

} // namespace Kelvo
