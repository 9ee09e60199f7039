/*
 * Checks how a text component turns bracketed tags such as [2] into quad placeholders and puts an
 * image over each one. A provider registered with the manager resolves the names to sprites, so
 * the fixture sets up both before the text. Setting a text converts it, keeps the typed form in
 * original and assigns child images by position; laying the text out then moves and scales those
 * images. A separate table covers the helper that fits a sprite's size into a maximum width and
 * height.
 */
#include "Runtime/RichText/TextEmoji.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Runtime/RichText/IEmojiMgr.h"
#include "Runtime/RichText/TextEmojiExt.h"
#include "Runtime/RichText/TextEmojiMgr.h"
#include "Support/EngineTest.h"

#include <map>

using namespace Kelvo;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

Engine::SpritePtr MakeSprite(const std::string& name, float w, float h) {
    // The texture is a small dummy; the sizes the tests reckon with come from the rect.
    return Engine::Sprite::Create(name, Engine::Texture::Create(4, 4), Engine::Rect(0, 0, w, h));
}

// The game's icon provider in small.
struct Icons : Engine::Behaviour, IEmojiMgr {
    std::map<std::string, Engine::SpritePtr> Known;
    Engine::SpritePtr EmojiByName(const std::string& name) override {
        auto it = Known.find(name);
        // Null means the name is unknown, and the text then leaves the tag as typed.
        return it == Known.end() ? nullptr : it->second;
    }
};

class TextEmojiTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject* scene = SceneObject::Create("Scene");
        m_Mgr = scene->AddComponent<TextEmojiMgr>();
        m_Icons = scene->AddComponent<Icons>();
        m_Icons->Known["2"] = MakeSprite("2", 120, 60);
        m_Icons->Known["coin"] = MakeSprite("coin", 30, 30);
        m_Mgr->Register(m_Icons);

        SceneObject* o = SceneObject::Create<Engine::RectTransform>("Price");
        // The width of 40 is the limit that narrows the wide sprite "2" in the tests below.
        o->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({40, 100});
        m_Text = o->AddComponent<TextEmoji>();
        m_Text->SetFontSize(30);
        // Runs the component's start, which changes the overflow settings, before a test sets a
        // text.
        Step();
    }
    Engine::Image* ImageAt(int i) { return m_Text->GetObject()->Child(i)->GetComponent<Engine::Image>(); }
    // Counts active children, because spare images stay as inactive children and would spoil a
    // plain child count.
    int ActiveImages() {
        int n = 0;
        for (SceneObject* c : m_Text->GetObject()->Children())
            n += c->ActiveSelf() ? 1 : 0;
        return n;
    }

    TextEmojiMgr* m_Mgr = nullptr;
    Icons* m_Icons = nullptr;
    TextEmoji* m_Text = nullptr;
};

TEST_F(TextEmojiTest, ATagBecomesAPlaceholderWithAnImageOverIt) {
    m_Text->SetText("[2]35");
    // The 120 by 60 sprite at half size is 60 by 30, and the label's width cuts it to 40 by 20.
    // The quad's width is given in font sizes: 40 / 30 = 1.333. The 30 by 30 coin becomes 15 wide,
    // which gives 0.500.
    EXPECT_EQ(m_Text->GetText(), "<quad material=1 size=0030 width=1.333 />35");
    EXPECT_EQ(m_Text->original, "[2]35");
    ASSERT_EQ(ActiveImages(), 1);
    Engine::Image* img = ImageAt(0);
    EXPECT_EQ(img->GetSprite()->Name(), "2");
    // The image is as high as the font size; the y scale of 20 / 30 checked below brings it to the
    // sprite's fitted height of 20.
    EXPECT_EQ(img->GetRectTransform()->SizeDelta(), (Vector2{40, 30}));

    const Engine::Rect quad = m_Text->QuadRects().at(0); // lays the text out: the images follow
    Engine::Transform* t = img->GetTransform();
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(t->LocalScale().y, 20.f / 30.f);
    // Half the image's width of 40 is added to the quad's left edge, so the position is the middle
    // of the placeholder.
    EXPECT_FLOAT_EQ(t->LocalPosition().x, quad.x + 20);
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 0);

    int notices = 0;
    m_Text->RegisterDirtyVerticesCallback(m_Text, [&] { ++notices; });
    // The cleared sprite serves as a marker: a new conversion would set it again.
    img->SetSprite(nullptr);
    m_Text->SetText("[2]35");
    EXPECT_EQ(img->GetSprite(), nullptr) << "the same text again is not converted again";
    EXPECT_EQ(notices, 0);
}

TEST_F(TextEmojiTest, TagsAndWhatStaysAsTyped) {
    // Shown is the text after conversion and Images the sprite names in order. The name is the
    // part before the comma with blanks trimmed, so "[ 2 ,x]" finds 2, while the unknown zz keeps
    // its brackets. In "] [[coin]" the inner bracket opens the tag and the outer one stays as
    // text.
    const struct {
        const char* In;
        const char* Shown;
        std::vector<std::string> Images;
    } cases[] = {
        {"[ 2 ,x]", "<quad material=1 size=0030 width=1.333 />", {"2"}},
        {"[zz]5", "[zz]5", {}},
        {"plain 35", "plain 35", {}},
        {"[coin]1[2]2",
         "<quad material=1 size=0030 width=0.500 />1<quad material=1 size=0030 width=1.333 />2",
         {"coin", "2"}},
        // Unmatched brackets are text; a stray closing one after a tag used to leave the old label up.
        {"[2,a]b]", "<quad material=1 size=0030 width=1.333 />b]", {"2"}},
        {"] [[coin]", "] [<quad material=1 size=0030 width=0.500 />", {"coin"}},
        {"[coin", "[coin", {}},
    };
    for (const auto& c : cases) {
        m_Text->SetText("[2]35"); // something else first, so that each case is a change
        m_Text->SetText(c.In);
        EXPECT_EQ(m_Text->GetText(), c.Shown) << c.In;
        std::vector<std::string> names;
        for (const auto& e : m_Text->emojis)
            names.push_back(e.sprite->Name());
        EXPECT_EQ(names, c.Images) << c.In;
        EXPECT_EQ(ActiveImages(), static_cast<int>(c.Images.size())) << c.In;
    }
    EXPECT_FALSE(Engine::Log::CapturedError("TextEmoji")) << "none of these is an error";
}

TEST_F(TextEmojiTest, ImagesAreReusedByPosition) {
    m_Text->SetText("[coin][coin][coin]");
    ASSERT_EQ(m_Text->GetObject()->ChildCount(), 3);
    SceneObject* first = m_Text->GetObject()->Child(0);
    // One tag after three: the first child takes the new sprite, and the other two are switched
    // off but kept for later use.
    m_Text->SetText("[2]");
    EXPECT_EQ(m_Text->GetObject()->ChildCount(), 3);
    EXPECT_EQ(m_Text->GetObject()->Child(0), first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(ImageAt(0)->GetSprite()->Name(), "2");
    EXPECT_FALSE(m_Text->GetObject()->Child(1)->ActiveSelf());
    EXPECT_FALSE(m_Text->GetObject()->Child(2)->ActiveSelf());
}

TEST_F(TextEmojiTest, AnotherProviderConvertsTheSameTextAgain) {
    m_Mgr->Register(nullptr);
    m_Text->SetText("[2]35");
    EXPECT_EQ(m_Text->GetText(), "[2]35") << "without a provider names resolve to nothing";
    // The string is the same as before, so the check that skips an unchanged text must also notice
    // the change of provider.
    m_Mgr->Register(m_Icons);
    m_Text->SetText("[2]35");
    EXPECT_EQ(m_Text->GetText(), "<quad material=1 size=0030 width=1.333 />35");
}

TEST_F(TextEmojiTest, StartMakesTheTextWrapAndOverflow) {
    auto* o = SceneObject::Create<Engine::RectTransform>("Other");
    auto* t = o->AddComponent<TextEmoji>();
    // Set to the other mode first, so that the start has something to correct and to log.
    t->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    Step();
    EXPECT_EQ(t->HorizontalOverflow(), Engine::HorizontalWrapMode::Wrap);
    EXPECT_EQ(t->VerticalOverflow(), Engine::VerticalWrapMode::Overflow);
    EXPECT_TRUE(Engine::Log::CapturedContains("设置[HorizontalOverflow] 为 [Wrap]."));
}

TEST(TextEmojiExtTest, RatioSizeByMax) {
    // The size is scaled first and then cut to the limits with its ratio kept. For 100 by 50
    // within 80 by 30, the width limit gives 80 by 40 and the height limit then 60 by 30. For 60
    // by 120 at half size, 30 by 60 is cut to 20 by 40.
    const struct {
        float W, H, MaxW, MaxH, Scale, OutW, OutH;
    } cases[] = {
        {120, 60, 40, 500, 0.5f, 40, 20}, // wide: the width limit
        {60, 120, 500, 40, 0.5f, 20, 40}, // tall: the height limit
        {100, 50, 80, 30, 1, 60, 30},     // wide, both limits: width first, then height
        {50, 100, 30, 80, 1, 30, 60},     // tall, both limits: height first, then width
        {10, 10, 100, 100, 2, 20, 20},    // fits
    };
    for (const auto& c : cases) {
        Vector2 r = TextEmojiExt::GetRatioSizeByMax(*MakeSprite("s", c.W, c.H), c.MaxW, c.MaxH, c.Scale);
        EXPECT_FLOAT_EQ(r.x, c.OutW) << c.W << "x" << c.H;
        EXPECT_FLOAT_EQ(r.y, c.OutH) << c.W << "x" << c.H;
    }
}

} // namespace
