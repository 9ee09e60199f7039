/*
 * Exercises the small UI widgets on a canvas of known size: the button's child tints and press
 * sound, the two toggles, and the safe area anchors. Button tests send touches to the screen
 * centre, step the loop until the fade or sound has happened, then read the tint from the graphics
 * or the clip names from the audio service. Toggle tests call the widget directly and compare
 * sprites, materials and colours. Screen size, safe area and time scale are global state, so tests
 * set what they need and step before looking.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Helper/ResKelvo.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Runtime/UI/ToggleImage.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/UI/UISafeArea.h"
#include "Runtime/UI/UIToggleGray.h"
#include "Support/EngineTest.h"

#include <cmath>

using namespace Kelvo;
using Engine::Color;
using Engine::SceneObject;

namespace {

// Silent audio: 4410 zero samples. What matters is the name, since that is what Playing() reports
// back.
std::shared_ptr<Engine::AudioClip> Clip(const std::string& name) {
    return Engine::AudioClip::FromSamples(name, std::vector<int16_t>(4410), 0);
}

// A screen canvas at one unit per pixel on the 720 x 1280 screen; (0, 0) is screen (360, 640).
class WidgetTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::Set(720, 1280);
        // Static, so players from an earlier test's scene would otherwise still be listed.
        SoundMgr::sPlayer2D.clear();
        auto* res = SceneObject::Create("Res")->AddComponent<ResKelvo>();
        res->sMenu = Clip("menu");
        SceneObject::Create("Sound")->AddComponent<SoundMgr>();
        m_Canvas = SceneObject::Create<Engine::RectTransform>("Canvas");
        m_Canvas->AddComponent<Engine::Canvas>();
        m_Canvas->AddComponent<Engine::GraphicRaycaster>();
    }
    void TearDown() override {
        // A test that stops time would otherwise leave it stopped for the next one.
        Engine::Time::SetTimeScale(1);
        EngineTest::TearDown();
    }
    // A null parent means the canvas. No position is set, so the object stays at its parent's
    // origin, which for direct children of the canvas is where kOn touches.
    SceneObject* Ui(const char* name, SceneObject* parent, Engine::Vector2 size) {
        auto* o = SceneObject::Create<Engine::RectTransform>(name, parent ? parent : m_Canvas);
        o->GetTransformAs<Engine::RectTransform>()->SetSizeDelta(size);
        return o;
    }
    // A button with its own image, an icon, a label and a hidden badge.
    UIButton* MakeButton() {
        SceneObject* o = Ui("Button", nullptr, {200, 100});
        m_Own = o->AddComponent<Engine::Image>();
        m_Icon = Ui("Icon", o, {50, 50})->AddComponent<Engine::Image>();
        m_Label = Ui("Label", o, {150, 40})->AddComponent<Engine::Text>();
        SceneObject* badge = Ui("Badge", o, {20, 20});
        m_Badge = badge->AddComponent<Engine::Image>();
        // Hidden before the button is added, so the button meets it as an inactive child from the
        // start.
        badge->SetActive(false);
        auto* b = o->AddComponent<UIButton>();
        b->Colors.PressedColor = {0.5f, 0.4f, 0.3f, 0.8f};
        b->Colors.ColorMultiplier = 2; // the child tint ignores it
        return b;
    }
    // Clip names of the voices the audio service holds at this moment, in its order; an empty list
    // means silence.
    static std::vector<std::string> Playing() {
        std::vector<std::string> out;
        for (auto& v : Engine::GetService<Engine::AudioService>().Voices())
            out.push_back(v.Clip);
        return out;
    }

    SceneObject* m_Canvas = nullptr;
    Engine::Image *m_Own = nullptr, *m_Icon = nullptr, *m_Badge = nullptr;
    Engine::Text* m_Label = nullptr;
};

// The canvas centre in screen pixels, inside the 200 by 100 button that MakeButton leaves there.
const Engine::Vector2 kOn{360, 640};

::testing::AssertionResult Near(Color a, Color b) {
    // Compared channel by channel with a small tolerance, because a tint reaches its target
    // through a fade in floating point.
    auto d = [](float x, float y) { return std::abs(x - y) < 1e-4f; };
    if (d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && d(a.a, b.a)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << "," << a.g << "," << a.b << "," << a.a << ") vs ("
                                         << b.r << "," << b.g << "," << b.b << "," << b.a << ")";
}

TEST_F(WidgetTest, AButtonTintsEveryActiveChildGraphicInRealTime) {
    UIButton* b = MakeButton();
    Step();
    // With scaled time stopped, the tint can only reach its end value if the fade runs on real
    // time.
    Engine::Time::SetTimeScale(0);
    TouchDown(0, kOn);
    // A little longer than the fade, so the end colour is compared and not a value on the way.
    StepSeconds(b->Colors.FadeDuration + 0.05f);
    // With the multiplier of 2 the first channel would be 1.0 instead of 0.5, far outside the
    // tolerance of Near, so these checks tell the two apart.
    const Color pressed = b->Colors.PressedColor;
    EXPECT_TRUE(Near(m_Icon->TintColor(), pressed));
    EXPECT_TRUE(Near(m_Label->TintColor(), pressed));
    EXPECT_TRUE(Near(m_Own->TintColor(), pressed)) << "its own graphic too, and without the multiplier";
    EXPECT_EQ(m_Badge->TintColor(), Color::White()) << "inactive children are left alone";
    TouchUp(0, kOn);
    StepSeconds(b->Colors.FadeDuration + 0.05f);
    // After release the icon is compared with the button's own graphic, not with a fixed colour:
    // the two must agree whichever state the button has settled in.
    EXPECT_TRUE(Near(m_Icon->TintColor(), m_Own->TintColor()));
    EXPECT_FALSE(Near(m_Icon->TintColor(), pressed));
}

TEST_F(WidgetTest, AButtonTintsOnlyItsItemsOrOnlyLikeTheToolkit) {
    // The last two columns are the expected result. With colorChild on and a list holding just the
    // icon, the label stays white; with colorChild off neither child changes. In both cases the
    // button's own image is still tinted.
    struct Case {
        const char* Name;
        bool ColorChild, ItemsIcon;
        bool IconTinted, LabelTinted;
    } cases[] = {
        {"items", true, true, true, false},
        {"toolkit only", false, false, false, false},
    };
    for (const auto& c : cases) {
        UIButton* b = MakeButton();
        b->colorChild = c.ColorChild;
        if (c.ItemsIcon) b->items.emplace_back(m_Icon);
        Step();
        TouchDown(0, kOn);
        StepSeconds(b->Colors.FadeDuration + 0.05f);
        // Whether the colour has left white is compared with the expected flag, so one line covers
        // the tinted and the untouched case.
        EXPECT_EQ(m_Icon->TintColor() != Color::White(), c.IconTinted) << c.Name;
        EXPECT_EQ(m_Label->TintColor() != Color::White(), c.LabelTinted) << c.Name;
        EXPECT_NE(m_Own->TintColor(), Color::White()) << c.Name << ": the toolkit tints its target";
        TouchUp(0, kOn);
        Step();
        // The step after Destroy lets the old button go before the next case puts another at the
        // same spot, where both would lie under the touch.
        Engine::Destroy(b->GetObject());
        Step();
    }
}

TEST_F(WidgetTest, APressPlaysTheButtonsSoundEvenWhenNotInteractable) {
    // A null Own clip falls back to the menu clip from the resource holder. Interactable does not
    // matter to the sound, while IsSound set to false silences it, which is the case with the
    // empty list.
    struct Case {
        const char* Name;
        std::shared_ptr<Engine::AudioClip> Own;
        bool Interactable, IsSound;
        std::vector<std::string> Heard;
    } cases[] = {
        {"default sound", nullptr, true, true, {"menu"}},
        {"own clip", Clip("coin"), true, true, {"coin"}},
        {"not interactable", nullptr, false, true, {"menu"}},
        {"silent", nullptr, true, false, {}},
    };
    for (const auto& c : cases) {
        UIButton* b = MakeButton();
        b->clip = c.Own;
        b->isSound = c.IsSound;
        b->SetInteractable(c.Interactable);
        Step();
        TouchDown(0, kOn);
        Step();
        EXPECT_EQ(Playing(), c.Heard) << c.Name << ": on the press, before any release";
        TouchUp(0, kOn);
        Step();
        Engine::Destroy(b->GetObject());
        // Long enough for the clip to end, since the next case compares the whole list of voices
        // and a leftover one would fail it.
        StepSeconds(0.2f);
    }
}

TEST_F(WidgetTest, ToggleImageShowsItsObjectOnlyWithAChosenSprite) {
    auto* o = Ui("Toggle", nullptr, {40, 40});
    auto* img = o->AddComponent<Engine::Image>();
    auto* t = o->AddComponent<ToggleImage>();
    // Just the closed sprite is given. The open one stays null, which is what makes the open state
    // hide the object below.
    t->close = Engine::Sprite::Create("off", Engine::Texture::Create(4, 4), Engine::Rect(0, 0, 4, 4));
    t->SetOpen(true); // no open sprite
    EXPECT_FALSE(o->ActiveSelf());
    // The test never assigns img, so the widget has found the Image on its own object.
    EXPECT_EQ(t->img.Get(), img);
    EXPECT_FALSE(t->isOn()) << "SetOpen leaves the flag";
    t->SetOpen(false);
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(img->GetSprite(), t->close);
    // Unlike SetOpen, this stores the flag and also applies the look, so the object is hidden
    // again for want of an open sprite.
    t->SetIsOn(true);
    EXPECT_TRUE(t->isOn());
    EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(WidgetTest, GreyToggleRestoresTheLabelsOwnColours) {
    auto* o = Ui("Group", nullptr, {100, 100});
    auto* img = Ui("Img", o, {10, 10})->AddComponent<Engine::Image>();
    auto* lbl = Ui("Lbl", o, {10, 10})->AddComponent<Engine::Text>();
    const Color gold{1, 0.8f, 0, 1};
    lbl->SetColor(gold);
    auto* outline = lbl->GetObject()->AddComponent<Engine::Outline>();
    UIToggleGray* gray = nullptr;
    {
        Engine::BuildScope scope; // wakes once its lists are set, as scene data would
        gray = o->AddComponent<UIToggleGray>();
        gray->images.emplace_back(img);
        gray->labels.emplace_back(lbl);
    }
    // Recorded on waking, when the scope above closes: one colour for the one label, taken before
    // anything is greyed.
    ASSERT_EQ(gray->lblColor, std::vector<Color>{gold});

    // False means grey: the image gets the grey material, the label turns white and its outline is
    // switched off.
    gray->Toggle(false);
    EXPECT_EQ(img->GetMaterial(), ResKelvo::Ins->spmGray);
    EXPECT_EQ(lbl->GetColor(), Color::White());
    EXPECT_FALSE(outline->IsEnabled());
    gray->Toggle(false); // twice grey must not record white as the label's own colour
    // One return to normal after two greyings must bring back gold, the default material and the
    // outline.
    gray->Toggle(true);
    EXPECT_EQ(img->GetMaterial(), Engine::Material::Default);
    EXPECT_EQ(lbl->GetColor(), gold);
    EXPECT_TRUE(outline->IsEnabled());

    // A label added later is recorded at its next toggle.
    auto* late = Ui("Late", o, {10, 10})->AddComponent<Engine::Text>();
    late->SetColor({0, 0, 1, 1});
    gray->labels.emplace_back(late);
    gray->Toggle(false);
    gray->Toggle(true);
    EXPECT_EQ(late->GetColor(), (Color{0, 0, 1, 1}));
}

TEST_F(WidgetTest, SafeAreaAnchorsFollowTheNotchOnlyWhenItChanges) {
    Engine::Screen::Set(1080, 2400);
    Engine::Screen::SetSafeArea({0, 60, 1080, 2220}); // a notch on top, a bar below
    auto* o = Ui("Safe", nullptr, {100, 100});
    auto* area = o->AddComponent<UISafeArea>();
    auto* rt = o->GetTransformAs<Engine::RectTransform>();
    Step();
    // Anchors are the safe area's edges divided by the screen size: the bottom is 60 / 2400 =
    // 0.025, and the top is (60 + 2220) / 2400 = 0.95.
    EXPECT_FLOAT_EQ(rt->AnchorMin().y, 60 / 2400.f);
    EXPECT_FLOAT_EQ(rt->AnchorMax().y, 2280 / 2400.f);
    EXPECT_FLOAT_EQ(rt->AnchorMax().x, 1);
    EXPECT_EQ(area->m_LastSafeArea, (Engine::Rect{0, 60, 1080, 2220}));

    // Changing the anchor by hand makes a needless second update visible: it would put 0.025 back.
    rt->SetAnchorMin({0, 0}); // left alone while the safe area stays
    Step();
    EXPECT_FLOAT_EQ(rt->AnchorMin().y, 0);
    Engine::Screen::SetSafeArea({90, 0, 900, 2400});
    Step();
    EXPECT_FLOAT_EQ(rt->AnchorMin().x, 90 / 1080.f);
    // The right edge is 90 + 900 = 990 of 1080, about 0.917.
    EXPECT_FLOAT_EQ(rt->AnchorMax().x, 990 / 1080.f);

    Engine::Screen::Set(0, 0); // no screen for a moment: no division by zero, tried again later
    Engine::Screen::SetSafeArea({0, 0, 0, 0});
    Step();
    // The anchor from the last valid screen is kept while the size is zero.
    EXPECT_FLOAT_EQ(rt->AnchorMax().x, 990 / 1080.f);
    Engine::Screen::Set(1000, 2000);
    Engine::Screen::SetSafeArea({0, 0, 1000, 1000});
    Step();
    EXPECT_FLOAT_EQ(rt->AnchorMax().y, 0.5f);
    // The safe area is static screen state, so the override is dropped here and not left to later
    // tests.
    Engine::Screen::ResetSafeArea();
}

} // namespace
