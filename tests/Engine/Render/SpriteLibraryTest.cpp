#include "Support/EngineTest.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/ProceduralSprite.h"
#include "Engine/Render/SpriteLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

using namespace Engine;

namespace {

TEST(ProceduralSprite, ChainKeepsColourAndShapeAcrossLevels) {
    struct Case {
        const char* name;
        const char* chain;
        const char* label;
    } cases[] = {
        {"BOX_HHH1", "BOX_HHH", "1"}, {"BOX_HHH12", "BOX_HHH", "12"}, {"ui/icon_gem", "icon_gem", "IC"},
        {"Fog6_1", "Fog6", "1"},      {"coin", "coin", "CO"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProceduralSprite::ChainOf(c.name), c.chain) << c.name;
        EXPECT_EQ(ProceduralSprite::LabelOf(c.name), c.label) << c.name;
    }
    EXPECT_EQ(ProceduralSprite::ColorOf("BOX_HHH1"), ProceduralSprite::ColorOf("BOX_HHH7"));
    EXPECT_EQ(ProceduralSprite::ShapeOf("BOX_HHH1"), ProceduralSprite::ShapeOf("BOX_HHH7"));
    EXPECT_NE(ProceduralSprite::ColorOf("BOX_HHH1"), ProceduralSprite::ColorOf("EQ_STOVE1"));
}

class SpriteLibraryTest : public TestSupport::EngineTest {
protected:
    void Configure(EngineOptions& o) override {
        m_Assets =
            std::filesystem::temp_directory_path() / ("tidewold-sprites-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Assets / "sprites");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0xFF0000FFu);
        IMG_SavePNG(s, (m_Assets / "sprites" / "picture.png").c_str());
        SDL_FreeSurface(s);
        std::ofstream(m_Assets / "sprites" / "broken.png") << "not a png";
        o.AssetsDir = m_Assets.string();
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(m_Assets);
    }
    std::filesystem::path m_Assets;
};

TEST_F(SpriteLibraryTest, PicturesLoadAndEveryOtherNameIsDrawn) {
    SpritePtr pic = SpriteLibrary::Get("picture");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->PixelSize(), Vector2(37, 21));
    EXPECT_NEAR(pic->WorldSize().x, 0.37f, 1e-5f);
    EXPECT_EQ(SpriteLibrary::Get("picture"), pic) << "kept, not loaded again";

    SpritePtr drawn = SpriteLibrary::Get("BOX_HHH3");
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->PixelSize(), Vector2(ProceduralSprite::Size, ProceduralSprite::Size));
    EXPECT_FALSE(SpriteLibrary::Get(""));
    // Names never leave the sprites folder.
    EXPECT_FALSE(SpriteLibrary::HasPicture("../sprites/picture"));
}

TEST_F(SpriteLibraryTest, BrokenPictureIsLoggedAndStillShows) {
    SpritePtr s = SpriteLibrary::Get("broken");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->PixelSize(), Vector2(ProceduralSprite::Size, ProceduralSprite::Size));
    EXPECT_TRUE(Log::CapturedError("broken.png"));
}

} // namespace
