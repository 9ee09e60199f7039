/*
 * Checks small helpers for counting, time text, enum values, hashing and UI images. The first test
 * needs no engine and calls the helpers directly. The image tests build a canvas with one icon,
 * give it a sprite of a chosen size and pivot, and then read the size, pivot and position that the
 * helper left on the rectangle.
 */
#include "Scripts/Data/Extend/ExtImage.h"
#include "Scripts/Data/Extend/ExtSysDic.h"
#include "Scripts/Data/Extend/ExtSystem.h"
#include "Scripts/Data/Extend/iOSAttribution/ExtString.h"
#include "Support/EngineTest.h"

#include "Design/DataXls/DGoodsItem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

using namespace Tidewold;

namespace {

TEST(ExtHelpers, AddToCountsAndTimerTextsAndEnumValues) {
    Engine::OrderedMap<std::string, int> drops;
    ExtSysDic::AddTo(drops, "X", 2);
    ExtSysDic::AddTo(drops, "X", 3);
    ExtSysDic::AddTo(drops, "Y", -1);
    // A negative amount subtracts: 2 + 3 - 4 leaves 1. That 1 matters below, where adding the
    // largest int would overflow without the clamp.
    ExtSysDic::AddTo(drops, "X", -4);
    EXPECT_EQ(drops["X"], 1);
    EXPECT_EQ(drops["Y"], -1);
    ExtSysDic::AddTo(drops, "X", 2147483647);
    EXPECT_EQ(drops["X"], 2147483647); // saturates

    EXPECT_EQ(ExtSystem::IntV(DGoodsType::BOX), 7);
    // Negative time reads as zero, the hours part appears only from 3600 seconds on, and it widens
    // past two digits: 360000 seconds is 100 hours.
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {{-5, "00:00"},      {59, "00:59"},       {600, "10:00"},      {3599, "59:59"},
                 {3600, "01:00:00"}, {35999, "09:59:59"}, {36000, "10:00:00"}, {360000, "100:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(ExtSystem::TimerToHHmmSS(c.seconds), c.text) << c.seconds;

    // The digest is expected as upper-case hex, so a lower-case one would fail the comparison.
    EXPECT_EQ(iOSAttribution::ExtString::ToMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // One character, but three bytes in UTF-8: the size counts bytes.
    EXPECT_EQ(iOSAttribution::ExtString::ToBytes("岛").size(), 3u);
}

// Fixture with an icon under a canvas. The image starts without a sprite, which the pivot test
// relies on for its first check; UseSprite supplies one covering its whole texture.
class ExtImageTest : public TestSupport::EngineTest {
protected:
    Engine::RectTransform* rect = nullptr;
    Engine::Image* image = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        auto* root = Engine::SceneObject::Create<Engine::RectTransform>("Canvas");
        root->AddComponent<Engine::Canvas>();
        auto* o = Engine::SceneObject::Create<Engine::RectTransform>("Icon", root);
        rect = o->GetTransformAs<Engine::RectTransform>();
        image = o->AddComponent<Engine::Image>();
    }

    void UseSprite(float w, float h, Engine::Vector2 pivot = {0.5f, 0.5f}) {
        auto texture = Engine::Texture::Create(static_cast<int>(w), static_cast<int>(h));
        image->SetSprite(Engine::Sprite::Create("icon", texture, {0, 0, w, h}, pivot, 100.f));
    }
};

// Widths below 150 are raised to 150 and the height grows by half, so 50x50 gives 150x75 and
// 100x100 gives 150x150. Heights stop at 168, which turns 200x300 into 200x168. With isFour set,
// the 300 width comes out as 180.
TEST_F(ExtImageTest, AchieveSizeWidensSmallIconsAndCapsTheHeight) {
    struct Case {
        float w, h;
        bool isFour;
        float ew, eh;
    } cases[] = {{100, 100, false, 150, 150},
                 {50, 50, false, 150, 75},
                 {200, 300, false, 200, 168},
                 {300, 300, true, 180, 168},
                 {150, 100, false, 150, 100}};
    for (const Case& c : cases) {
        UseSprite(c.w, c.h);
        // Resetting the size to 1x1 keeps the previous case's result from passing for this one's.
        rect->SetSizeDelta({1, 1});
        ExtImage::SetAchieveSize(image, rect, c.isFour);
        EXPECT_FLOAT_EQ(rect->Width(), c.ew) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(rect->Height(), c.eh) << c.w << "x" << c.h;
    }
}

TEST_F(ExtImageTest, NativePivotKeepsThePictureInPlace) {
    ExtImage::SetNativePivot(image, rect); // no sprite: nothing
    EXPECT_EQ(rect->Pivot(), Engine::Vector2(0.5f, 0.5f));

    UseSprite(200, 100, {0.25f, 0.f});
    rect->SetSizeDelta({200, 100});
    rect->SetLocalPosition({10, 20, 3});
    ExtImage::SetNativePivot(image, rect);
    EXPECT_FLOAT_EQ(rect->Pivot().x, 0.25f);
    EXPECT_FLOAT_EQ(rect->Pivot().y, 0.f);
    // In numbers, x goes from 10 to -15 and y from 20 to -5, each moving by 25, while z keeps its
    // 3.
    EXPECT_FLOAT_EQ(rect->LocalPosition().x, 10 - 200 * (0.5f - 0.25f) * 0.5f);
    EXPECT_FLOAT_EQ(rect->LocalPosition().y, 20 - 100 * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(rect->LocalPosition().z, 3);
}

} // namespace
