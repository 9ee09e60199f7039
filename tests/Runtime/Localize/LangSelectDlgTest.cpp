/*
 * Checks that the language dialog matches its buttons to the offered languages and that a tap
 * changes the locale. Make first brings up a MonoLocalize with a language list, then builds a
 * dialog over a grid of buttons and calls OnCreate, which fills the dialog's items. The tests
 * compare label, tick, outline, colour and visibility per button. The dialog takes its languages
 * from the localizer, so the localizer has to be ready first.
 */
#include "Runtime/Localize/LangSelectDlg.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Locale/LocalizationService.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Engine::SceneObject;

namespace {

const Engine::Color kFocus{1, 0.8f, 0, 1}, kUnFocus{0.5f, 0.5f, 0.5f, 1};

// A language button as the scene data builds it: a label with an outline and a ticked icon.
void BuildLanguageButton(SceneObject& o) {
    // The outline must sit on the label's object and the toggle on the icon's, because the checks
    // below look them up there.
    auto* button = o.AddComponent<UIButton>();
    SceneObject* label = SceneObject::Create<Engine::RectTransform>("Label", &o);
    button->label = label->AddComponent<Engine::Text>();
    label->AddComponent<Engine::Outline>();
    SceneObject* icon = SceneObject::Create<Engine::RectTransform>("Icon", &o);
    icon->AddComponent<Engine::Toggle>();
    button->icon = icon->GetTransform();
}

class LangSelectDlgTest : public TestSupport::EngineTest {
protected:
    void Configure(Engine::EngineOptions& o) override { o.AssetsDir = FixturePath("localize"); }

    // `languages` of en, ar-SA, tr, foo are offered; the grid holds `buttons` buttons.
    LangSelectDlg* Make(size_t languages, int buttons) {
        // The first name is what a locale is matched by; the second is the text shown on the
        // button. The locale itself is left open for MonoLocalize to fill in.
        const std::vector<DLangItem> all = {{"English", "English", std::nullopt},
                                            {"Arabic (Saudi Arabia)", "العربية", std::nullopt},
                                            {"Turkish", "Türkçe", std::nullopt},
                                            {"Foo", "Foo", std::nullopt}};
        auto* o = SceneObject::Create("Localize");
        // The object stays inactive until the language list is set, so that the component does not
        // wake without one.
        o->SetActive(false);
        auto* loc = o->AddComponent<MonoLocalize>();
        loc->dLanguage = std::make_shared<DLanguage>();
        // Takes the first entries of the list, so languages must not exceed its four.
        loc->dLanguage->list.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(languages));
        o->SetActive(true);
        // The list is matched with the locales during this step, before the dialog reads it.
        Step();

        SceneObject* root = SceneObject::Create<Engine::RectTransform>("LangSelectDlg");
        auto* dlg = root->AddComponent<LangSelectDlg>();
        SceneObject* grid = SceneObject::Create<Engine::RectTransform>("Grid", root);
        for (int i = 0; i < buttons; ++i)
            Engine::BuildObject("Lang", grid, BuildLanguageButton)->SetParent(grid, false);
        // Grid and colours have to be in place before OnCreate builds and paints the items.
        dlg->gridList = grid;
        dlg->CoFocus = kFocus;
        dlg->CoUnFocus = kUnFocus;
        dlg->OnCreate(nullptr);
        return dlg;
    }
    static bool Ticked(UIButton* b) { return b->icon->GetComponent<Engine::Toggle>()->IsOn(); }
    static bool Outlined(UIButton* b) { return b->label->GetComponent<Engine::Outline>()->IsEnabled(); }
};

TEST_F(LangSelectDlgTest, CopiesTheFirstButtonForEveryLanguageBeyondTheGrid) {
    // Two buttons for four languages, so two copies have to be made and added to the grid.
    LangSelectDlg* dlg = Make(4, 2);
    ASSERT_EQ(dlg->items.size(), 4u);
    EXPECT_EQ(dlg->gridList->ChildCount(), 4);
    const char* labels[] = {"English", "العربية", "Türkçe", "Foo"};
    for (size_t i = 0; i < 4; ++i) {
        UIButton* b = dlg->items[i].Get();
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->GetObject()->ActiveSelf());
        EXPECT_EQ(b->label->GetText(), labels[i]);
        const bool selected = i == 0; // en is the selected locale
        EXPECT_EQ(Ticked(b), selected) << i;
        EXPECT_EQ(Outlined(b), selected) << i;
        EXPECT_EQ(b->label->GetColor(), selected ? kFocus : kUnFocus) << i;
    }
}

TEST_F(LangSelectDlgTest, HidesTheButtonsBeyondTheLanguages) {
    LangSelectDlg* dlg = Make(2, 4);
    // Items keeps the unused buttons as well; they are only switched off.
    ASSERT_EQ(dlg->items.size(), 4u);
    const bool active[] = {true, true, false, false};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(dlg->items[i]->GetObject()->ActiveSelf(), active[i]) << i;
}

TEST_F(LangSelectDlgTest, ATapSelectsThatLanguageOnly) {
    LangSelectDlg* dlg = Make(3, 3);
    // Index 1 is Arabic, so the tap must set the locale code at once.
    dlg->items[1]->Press();
    EXPECT_EQ(MonoLocalize::Current()->Code, "ar-SA");
    // The first button was selected before and has to lose its tick, outline and focus colour.
    for (size_t i = 0; i < 3; ++i) {
        UIButton* b = dlg->items[i].Get();
        EXPECT_EQ(Ticked(b), i == 1) << i;
        EXPECT_EQ(Outlined(b), i == 1) << i;
        EXPECT_EQ(b->label->GetColor(), i == 1 ? kFocus : kUnFocus) << i;
    }
    // The reading direction follows the locale change only after the frames that announce it.
    StepFrames(2);
    EXPECT_TRUE(MonoLocalize::Ins->IsRTL);
}

} // namespace
