#include "Support/EngineTest.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/ProceduralSprite.h"
#include "Engine/Render/SpriteLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "Engine/Render/IconPainter.h"
#include "SpritePixels.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace Engine;
using namespace std::string_literals;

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
    // The folder is dropped, then the trailing digits, along with an underscore before them:
    // Fog6_1 gives the chain Fog6 and the label 1. A name without a trailing number is its own
    // chain, and its label is its first two letters in capitals.
    for (const auto& c : cases) {
        EXPECT_EQ(ProceduralSprite::ChainOf(c.name), c.chain) << c.name;
        EXPECT_EQ(ProceduralSprite::LabelOf(c.name), c.label) << c.name;
    }
    // Colour and shape follow from the chain and not the level, so levels 1 and 7 match while
    // another chain differs.
    EXPECT_EQ(ProceduralSprite::ColorOf("BOX_HHH1"), ProceduralSprite::ColorOf("BOX_HHH7"));
    EXPECT_EQ(ProceduralSprite::ShapeOf("BOX_HHH1"), ProceduralSprite::ShapeOf("BOX_HHH7"));
    EXPECT_NE(ProceduralSprite::ColorOf("BOX_HHH1"), ProceduralSprite::ColorOf("EQ_STOVE1"));
}

class SpriteLibraryTest : public TestSupport::EngineTest {
protected:
    void Configure(EngineOptions& o) override {
        // The process id keeps test processes running at the same time out of each other's folder.
        m_Assets =
            std::filesystem::temp_directory_path() / ("tidewold-sprites-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_Assets / "sprites");
        // An uneven size that no drawn sprite has, since those are square, so the size alone shows
        // that the file was used.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, 0xFF0000FFu);
        IMG_SavePNG(s, (m_Assets / "sprites" / "picture.png").c_str());
        SDL_FreeSurface(s);
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the engine starts.
        std::ofstream(m_Assets / "sprites" / "broken.png") << "not a png";
        // Called from here and not from a constructor, so a derived fixture's version is reached.
        // The folder has to exist by now.
        WriteTables(m_Assets / "sprites");
        o.AssetsDir = m_Assets.string();
    }
    virtual void WriteTables(const std::filesystem::path& folder) { (void)folder; }
    void TearDown() override {
        // The engine goes first, while its assets folder is still there; only then is the folder
        // deleted.
        EngineTest::TearDown();
        std::filesystem::remove_all(m_Assets);
    }
    std::filesystem::path m_Assets;
};

TEST_F(SpriteLibraryTest, PicturesLoadAndEveryOtherNameIsDrawn) {
    SpritePtr pic = SpriteLibrary::Get("picture");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->PixelSize(), Vector2(37, 21));
    // 37 pixels at 100 a unit.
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
    // The drawn sprite's size shows the fallback: a file that can't be read still gives a sprite,
    // not null.
    EXPECT_EQ(s->PixelSize(), Vector2(ProceduralSprite::Size, ProceduralSprite::Size));
    EXPECT_TRUE(Log::CapturedError("broken.png"));
}

// The tables of a small assets folder, to see the order of the lookup.
class SpriteTablesTest : public SpriteLibraryTest {
protected:
    void WriteTables(const std::filesystem::path& folder) override {
        // Names overlap on purpose: "picture" is also a file, "coin" is in both tables, and BOX7
        // is listed beside its chain BOX. Each overlap settles one step of the lookup order.
        std::ofstream(folder / "icons.json") << R"({"icons": {
            "picture": "⭐", "coin": "🪙", "BOX": "🎁", "BOX7": "📦", "CRATE": "📦",
            "seed": {"emoji": "🌱", "top": 3, "step": 0.25}, "flag": {"emoji": "🚩", "badge": false}}})";
        std::ofstream(folder / "pictures.json") << R"({"pictures": {
            "coin": {"kind": "tile", "size": [2, 1]},
            "flat": {"kind": "tile", "size": [2.5, 1.25], "ppu": 40, "pivot": [0.5, 0.25]}}})";
    }
};

TEST_F(SpriteTablesTest, FileThenIconsThenPicturesThenTheName) {
    using O = SpriteLibrary::Origin;
    struct Case {
        const char* name;
        O origin;
    } cases[] = {
        {"picture", O::File}, {"coin", O::Icon},   {"BOX3", O::Icon},    {"BOX7", O::Icon},
        {"flat", O::Picture}, {"other", O::Drawn}, {"ui/coin", O::Icon},
    };
    // "ui/coin" finds the entry of "coin", so the folder part doesn't count in the table, and
    // BOX3, which has no entry, is served by its chain.
    for (const Case& c : cases)
        EXPECT_EQ(SpriteLibrary::OriginOf(c.name), c.origin) << c.name;

    SpritePtr flat = SpriteLibrary::Get("flat");
    // Size times ppu: 2.5 x 40 = 100 and 1.25 x 40 = 50.
    EXPECT_EQ(flat->PixelSize(), Vector2(100, 50));
    EXPECT_EQ(flat->NormalizedPivot(), Vector2(0.5f, 0.25f));
    // The exact name wins over the chain: BOX7 is a crate like CRATE7, BOX3 a gift unlike CRATE3.
    using TestSupport::SpritePixels;
    auto px = [](const char* n) { return SpritePixels(SpriteLibrary::Get(n)).Bytes(); };
    // Both names end in 7, so the level badges are equal too and the bytes can match as a whole.
    EXPECT_EQ(px("BOX7"), px("CRATE7"));
    EXPECT_NE(px("BOX3"), px("CRATE3"));
    EXPECT_NE(px("BOX1"), px("BOX2")) << "the level badge";
    EXPECT_EQ(px("flag1"), px("flag2")) << "no badge";
    // Fragments grow a step a level up to the top one.
    auto shown = [](const char* n) {
        SpritePixels p(SpriteLibrary::Get(n));
        // A larger emoji covers more of the upper half, so the mean alpha there stands for its
        // size.
        return p.MeanAlpha(0, 0, p.w, p.h / 2);
    };
    EXPECT_LT(shown("seed1"), shown("seed2"));
    EXPECT_LT(shown("seed2"), shown("seed3"));
    // The entry's top is 3, so level 9 is drawn at the size of level 3.
    EXPECT_DOUBLE_EQ(shown("seed9"), shown("seed3")) << "no larger than the top";
    EXPECT_TRUE(Log::Captured().empty());
}

// A damaged table is one error line naming it; the names it misses are drawn from themselves and
// whatever it holds that can be read still works.
struct BrokenTable {
    const char* label;
    const char* file; // written with the text
    // A string with its own length, unlike the other fields, because one text holds a zero byte
    // and another is built at run time.
    std::string text;
    const char* message; // in the one error line
    const char* lost;    // drawn from the name
    const char* kept;    // still from the table, or nullptr
};

// Deep(3) is "[[[]]]": balanced and valid, so a text made here can be refused for its depth alone.
std::string Deep(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// The "nul" text needs its s suffix, or it would end at the zero byte. "entries" has two faults,
// coin and box, reported together as one and "1 more". "huge" gives no ppu, so 500 units at the
// default 100 make 50000 pixels.
const BrokenTable kBrokenTables[] = {
    {"syntax", "icons.json", R"({"icons": {"coin": "🪙",)", "sprites/icons.json: not JSON", "coin",
     nullptr},
    {"deep", "icons.json", Deep(100000), "sprites/icons.json: not JSON", "coin", nullptr},
    {"nul", "icons.json", "{\"icons\": {\"coin\": \"\0\"}}"s, "sprites/icons.json: not JSON", "coin",
     nullptr},
    {"shape", "icons.json", R"([{"icons": {}}])", "sprites/icons.json: no \"icons\" object", "coin", nullptr},
    {"entries", "icons.json", R"({"icons": {"coin": 5, "box": {"emoji": "🎁", "scale": 7}, "gem": "💎"}})",
     "sprites/icons.json: coin: neither an emoji nor an object (and 1 more)", "box", "gem"},
    {"no glyph", "icons.json", R"({"icons": {"coin": "Q", "gem": "💎"}})", "no glyph for coin (Q)", "coin",
     "gem"},
    {"huge", "pictures.json",
     R"({"pictures": {"sea": {"kind": "sea", "size": [500, 500]}, "tile": {"kind": "tile", "size": [2, 1]}}})",
     "sprites/pictures.json: sea: size times ppu is 50000x50000 pixels", "sea", "tile"},
    {"kind", "pictures.json", R"({"pictures": {"sea": {"kind": "blob", "size": [5, 5]}}})",
     "sprites/pictures.json: sea: \"kind\" is not one of tile, hint, cloud, sea, ring", "sea", nullptr},
    {"colour", "pictures.json", R"({"pictures": {"sea": {"kind": "sea", "size": [5, 5], "color": "blue"}}})",
     "sprites/pictures.json: sea: \"color\" is not #RRGGBB", "sea", nullptr},
    {"pivot", "pictures.json", R"({"pictures": {"sea": {"kind": "sea", "size": [5, 5], "pivot": [0.5]}}})",
     "sprites/pictures.json: sea: \"pivot\" is not [x, y]", "sea", nullptr},
    {"plot stones", "pictures.json",
     R"({"pictures": {"plot": {"kind": "plot", "size": [4, 2], "color2": "stone"}}})",
     "sprites/pictures.json: plot: \"color2\" is not #RRGGBB", "plot", nullptr},
};

class BrokenTableTest : public SpriteLibraryTest, public ::testing::WithParamInterface<BrokenTable> {
protected:
    void WriteTables(const std::filesystem::path& folder) override {
        // Binary mode writes the bytes unchanged, the zero byte included.
        std::ofstream(folder / GetParam().file, std::ios::binary) << GetParam().text;
    }
};

TEST_P(BrokenTableTest, IsOneErrorLineAndTheFallback) {
    const BrokenTable& t = GetParam();
    // The sprite is fetched before the log is looked at, because some faults, such as a missing
    // glyph, belong to a single name.
    SpritePtr lost = SpriteLibrary::Get(t.lost);
    ASSERT_TRUE(lost);
    EXPECT_EQ(SpriteLibrary::OriginOf(t.lost), SpriteLibrary::Origin::Drawn);
    EXPECT_EQ(lost->PixelSize(), Vector2(ProceduralSprite::Size, ProceduralSprite::Size));
    // A null here means that the table has nothing left to read.
    if (t.kept) {
        EXPECT_NE(SpriteLibrary::OriginOf(t.kept), SpriteLibrary::Origin::Drawn) << t.kept;
    }
    // Must be an assert: the next line's message reads the first entry, and a second line from
    // either name would break the rule of one error a table.
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_TRUE(Log::CapturedError(t.message)) << Log::Captured().front().Text;
}

INSTANTIATE_TEST_SUITE_P(Tables, BrokenTableTest, ::testing::ValuesIn(kBrokenTables), [](const auto& info) {
    std::string n = info.param.label;
    // Test names may not hold spaces, so "plot stones" becomes "plot_stones". Labels must also
    // stay distinct.
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

} // namespace
