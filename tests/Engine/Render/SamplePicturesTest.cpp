// The pictures of the sample design: icons from the icon table, the board's shapes from the picture
// table. Two PNG files are kept for people to look at: every icon in a grid, and the map.
#include "Support/EngineTest.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Resources.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Settings.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/IconPainter.h"
#include "Engine/Render/IconTable.h"
#include "Engine/Render/ProceduralSprite.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/Render/SpriteRenderer.h"
#include "SpritePixels.h"

#include <set>

using namespace Engine;
using TestSupport::SpritePixels;

namespace {

// A file that can't be loaded is recorded as a failure but doesn't stop the test: the caller goes
// on with an empty object, so later failures in the same test may only follow from this one.
nlohmann::ordered_json Design(const std::string& file) {
    auto j = Resources::LoadJson("design/" + file);
    EXPECT_TRUE(j) << file;
    return j ? *j : nlohmann::ordered_json::object();
}

// Every goods icon, then the currency icons.
std::vector<std::string> SampleIcons() {
    std::vector<std::string> names;
    // The result keeps the order of the files, which is also the order of the cells in the icon
    // grid. Repeated names are kept, and one would fail the icon test, where two equal pictures
    // count as an error.
    const auto goods = Design("goods.json"), share = Design("assetshare.json");
    for (const auto& g : goods["Goods"])
        names.push_back(g["icon"].get<std::string>());
    for (const auto& [type, icon] : share["currency"].items())
        names.push_back(icon);
    return names;
}

// The marks items wear (crossed out, ticked, waiting, done) and the event's exp medal.
const std::vector<std::string> kBadges = {"badge_cross", "badge_tick", "badge_wait", "badge_done",
                                          "spAtvExp"};

struct MapTile {
    Vector2Int cell;
    bool islet;
};

std::vector<MapTile> SampleTiles() {
    const auto map = Design("map.json");
    // A tile's cell is its mark less this offset: with a Delta of (5, 6), the mark (5, 7) is cell
    // (0, 1).
    Vector2Int delta{map["Delta"]["x"].get<int>(), map["Delta"]["y"].get<int>()};
    std::vector<MapTile> tiles;
    auto add = [&](const nlohmann::ordered_json& island, bool islet) {
        for (const auto& t : island["tiles"])
            tiles.push_back(
                {Vector2Int{t["mark"]["x"].get<int>(), t["mark"]["y"].get<int>()} - delta, islet});
    };
    for (const auto& island : map["Islands"])
        add(island, false);
    // The islet may be one object or an array of them, and both forms end in the same helper. The
    // islands are read before it, so its tiles come last in the result.
    const auto& islet = map["Islet"];
    if (islet.is_array())
        for (const auto& i : islet)
            add(i, true);
    else
        add(islet, true);
    return tiles;
}

// The isometric grid, measured from the tile at cell (0, 1): x runs along u, y along v, one edge of
// 1.132 units per cell.
//   position(x, y) = position(0, 1) + 1.132 x u + 1.132 (y - 1) v
//   u = (-0.8944272, 0.4472136), v = (0.8944272, 0.4472136)
// A tile is the 2:1 diamond of 2.025 x 1.0124 around its position.
constexpr float kEdge = 1.132f;
// Both are unit vectors along (2, 1) slopes, with y pointing up. One step along each moves
// straight up by 2 x 1.132 x 0.4472 = 1.0124, a tile's height. One step along v and one back along
// u moves right by 2 x 1.132 x 0.8944 = 2.025, a tile's width. So neighbouring diamonds meet edge
// to edge, and a change to the edge length needs the tile size changed with it.
constexpr Vector2 kU{-0.8944272f, 0.4472136f}, kV{0.8944272f, 0.4472136f};
constexpr Vector2 kTileSize{2.025f, 1.0124f};

// Searches the islands, not the islet, for the tile whose coord is (0, 1) and returns its stored
// position, the one measured point from which TilePosition derives the others. Without such a tile
// the test is marked as failed and goes on from a default vector.
Vector2 CellOrigin() {
    const auto map = Design("map.json");
    for (const auto& island : map["Islands"])
        for (const auto& t : island["tiles"])
            if (t["coord"]["x"] == 0 && t["coord"]["y"] == 1)
                return {t["position"]["x"].get<float>(), t["position"]["y"].get<float>()};
    ADD_FAILURE() << "no tile at cell (0, 1)";
    return {};
}

// The y term counts from 1 because the origin is the tile at (0, 1), not (0, 0). Cell (3, 1) has
// no v part and lies 3 x 1.132 = 3.396 along u, at origin + (-3.037, 1.519).
Vector2 TilePosition(Vector2 origin, Vector2Int cell) {
    return origin + kU * (kEdge * static_cast<float>(cell.x)) + kV * (kEdge * static_cast<float>(cell.y - 1));
}

// Packs a pixel as 0xRRGGBB, so (255, 215, 0) becomes 0xFFD700. Alpha is left out, so one colour
// at different opacities counts once when colours are collected.
uint32_t Rgb(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
}

// The alpha bound leaves out the badge's soft edge, and ten steps a channel allow for small
// differences in blending.
bool NearBadge(const uint8_t* p) {
    auto near = [](uint8_t v, float want) { return std::abs(v - Color::ToByte(want)) <= 10; };
    const Color c = IconPainter::BadgeFill;
    return p[3] > 200 && near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b);
}

using SamplePicturesTest = TestSupport::EngineTest;

// Takes each picture apart by its pixels: those inside the badge's rectangle are counted against
// the badge colour, those outside tell whether the emoji shows and has its colours. The asserts on
// origin and sprite end the whole test, since nothing after them makes sense without a picture.
TEST_F(SamplePicturesTest, EveryGoodsAndCurrencyIconIsAColourEmojiAndLevelsWearABadge) {
    const Rect badge = IconPainter::BadgeRect();
    // Holds the raw bytes of the pictures seen so far, so only an exact copy counts as a repeat.
    std::set<std::string> seen;
    for (const std::string& name : SampleIcons()) {
        SCOPED_TRACE(name);
        ASSERT_EQ(SpriteLibrary::OriginOf(name), SpriteLibrary::Origin::Icon);
        SpritePtr s = SpriteLibrary::Get(name);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->WorldSize().x, IconPainter::BoxUnits, 1e-4f);
        EXPECT_NEAR(s->NormalizedPivot().y, 0.3f, 1e-6f) << "stands on its cell";

        SpritePixels px(s);
        int shown = 0, badgePixels = 0, inBadge = 0;
        std::set<uint32_t> colours;
        for (int y = 0; y < px.h; ++y)
            for (int x = 0; x < px.w; ++x) {
                const uint8_t* p = px.At(x, y);
                // The pixel's centre is tested rather than its corner, so a pixel belongs to the
                // side on which its middle lies.
                if (badge.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})) {
                    ++inBadge;
                    badgePixels += NearBadge(p);
                } else if (p[3] > 128) {
                    // Badge pixels are kept out of these two counts, so a badge on its own can't
                    // make a missing emoji pass as shown or colourful.
                    ++shown;
                    colours.insert(Rgb(p));
                }
            }
        // A fortieth of the picture is a low bar that thin shapes can pass: for 128 x 128 pixels
        // it is 409.
        EXPECT_GT(shown, px.w * px.h / 40) << "shows";
        // A glyph drawn without its colours is one colour (the white it is drawn in).
        EXPECT_GT(colours.size(), 64u) << "colours";
        // The two bounds are far apart on purpose. A badge must fill over a third of its rectangle
        // with its colour, while an icon without a level may have up to a twentieth there by
        // chance, from an emoji of a similar colour.
        if (IconTable::LevelOf(name) > 0)
            EXPECT_GT(badgePixels, inBadge / 3) << "a level badge";
        else
            EXPECT_LT(badgePixels, inBadge / 20) << "no badge";
        EXPECT_TRUE(seen.insert(px.Bytes()).second) << "looks like another icon";
    }
    // FreeType's colour glyphs come premultiplied: taken as they are, every soft edge turns dark.
    SpritePixels star(SpriteLibrary::Get("icon_exp"));
    // The mean red is taken over half-clear pixels alone, leaving out the solid inside and the
    // almost clear rim. With straight alpha a yellow edge keeps a red near 255; premultiplied, the
    // same red at alpha 125 would read 125 and pull the mean far below the bound.
    double red = 0;
    int edge = 0;
    for (int y = 0; y < star.h; ++y)
        for (int x = 0; x < star.w; ++x)
            if (const uint8_t* p = star.At(x, y); p[3] >= 30 && p[3] <= 220) {
                red += p[0];
                ++edge;
            }
    // Also keeps the division below from running on zero pixels.
    ASSERT_GT(edge, 50);
    EXPECT_GT(red / edge, 215) << "the star's soft edge keeps its yellow";
    // These marks are held to less than the goods: they must come from the icon table and cover
    // enough of the box, but may have few colours.
    for (const std::string& name : kBadges) {
        EXPECT_EQ(SpriteLibrary::OriginOf(name), SpriteLibrary::Origin::Icon) << name;
        EXPECT_GT(SpritePixels(SpriteLibrary::Get(name)).MeanAlpha(0, 0, IconPainter::Box, IconPainter::Box),
                  40)
            << name;
    }
    // The streamed text is evaluated only when the check fails, so front() isn't called on an
    // empty log.
    EXPECT_EQ(Log::Captured().size(), 0u) << Log::Captured().front().Text;
}

TEST_F(SamplePicturesTest, WithoutTheEmojiFontIconsAreDrawnFromTheirNamesAfterOneErrorLine) {
    // The path has to be changed before the first icon is asked for, as the test expects the
    // failed font to be met on that first drawing.
    Settings::Set(IconPainter::FontSetting, "/nonexistent/NoEmoji.ttf");
    for (const char* name : {"icon_coin", "NPC_B2", "HOME_A5", "badge_tick"}) {
        SCOPED_TRACE(name);
        // The name is still in the icon table, so HasIcon stays true even though the picture is
        // then drawn from the name and reported as Drawn.
        EXPECT_TRUE(SpriteLibrary::HasIcon(name));
        SpritePtr s = SpriteLibrary::Get(name);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->PixelSize(), Vector2(ProceduralSprite::Size, ProceduralSprite::Size));
        EXPECT_EQ(SpriteLibrary::OriginOf(name), SpriteLibrary::Origin::Drawn);
        EXPECT_GT(SpritePixels(s).MeanAlpha(0, 0, ProceduralSprite::Size, ProceduralSprite::Size), 100);
    }
    // Four icons were asked for, yet the path is named once and the log holds nothing else: the
    // failure is remembered, not reported again for each icon.
    EXPECT_EQ(Log::CapturedCount("/nonexistent/NoEmoji.ttf"), 1u);
    EXPECT_EQ(Log::Captured().size(), 1u);
}

TEST_F(SamplePicturesTest, TheEightFogCloudsDifferAndThinOutTowardsOpenGround) {
    auto fogs = Design("assetshare.json")["fogs"];
    ASSERT_EQ(fogs.size(), 8u);
    std::set<std::string> seen;
    // Filled in the order of the design, so px[3] is the fourth entry of "fogs". The assert on
    // eight entries is what makes the fixed indices below valid.
    std::vector<SpritePixels> px;
    for (const auto& f : fogs) {
        std::string name = f.get<std::string>();
        ASSERT_EQ(SpriteLibrary::OriginOf(name), SpriteLibrary::Origin::Picture) << name;
        px.emplace_back(SpriteLibrary::Get(name));
        EXPECT_TRUE(seen.insert(px.back().Bytes()).second) << name << " looks like another fog";
    }
    // The first cloud's size sets the regions for the others too, so the eight pictures need to
    // share one size.
    const int w = px[0].w, h = px[0].h;
    // Rows run from the top, so the range from h / 2 to h is the lower half. The lambdas give mean
    // alphas, which makes the comparisons below ones of opacity, not of colour.
    auto lowerLeft = [&](const SpritePixels& p) { return p.MeanAlpha(0, h / 2, w / 2, h); };
    auto lowerRight = [&](const SpritePixels& p) { return p.MeanAlpha(w / 2, h / 2, w, h); };
    auto whole = [&](const SpritePixels& p) { return p.MeanAlpha(0, 0, w, h); };
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(whole(px[i]), 80) << "fog_" << i << " is a full cloud";
        // A full cloud is about even on both sides: the ratio may run from 0.75 to 1.25.
        EXPECT_NEAR(lowerLeft(px[i]) / lowerRight(px[i]), 1.0, 0.25) << "fog_" << i;
    }
    EXPECT_LT(lowerLeft(px[3]), lowerRight(px[3]) * 0.6) << "fog_3 soft on the lower left";
    EXPECT_LT(lowerRight(px[4]), lowerLeft(px[4]) * 0.6) << "fog_4 soft on the lower right";
    // The two quarters are added up and held against the full cloud: if fog_0 has 200 + 200, fog_5
    // must stay under 200.
    EXPECT_LT(lowerLeft(px[5]) + lowerRight(px[5]), (lowerLeft(px[0]) + lowerRight(px[0])) * 0.5)
        << "fog_5 soft on both";
    EXPECT_LT(whole(px[6]), whole(px[0]) * 0.75) << "fog_6 a lighter preview";
    // Red well above blue makes the centre yellowish; a white or grey cloud would give a
    // difference near 0.
    const uint8_t* gold = px[7].At(w / 2, h / 2);
    EXPECT_GT(gold[0] - gold[2], 60) << "fog_7 golden";
}

TEST_F(SamplePicturesTest, TheSeaCoversEveryTileOfTheSampleMapAndOneCellAround) {
    const std::string bg = Design("map.json")["BG"].get<std::string>();
    ASSERT_EQ(SpriteLibrary::OriginOf(bg), SpriteLibrary::Origin::Picture);
    SpritePtr sea = SpriteLibrary::Get(bg);
    // The centred pivot is what lets one half extent stand for both sides in the checks below,
    // where the position is taken without its sign.
    EXPECT_EQ(sea->NormalizedPivot(), Vector2(0.5f, 0.5f)) << "centred on the origin";
    const Vector2 half = sea->WorldSize() * 0.5f;
    const Vector2 origin = CellOrigin();
    // These cells come from mark and Delta while the origin was found by coord, so the check
    // relies on mark less Delta giving the same grid as coord.
    auto tiles = SampleTiles();
    // With no tiles the loop below would pass without checking anything.
    ASSERT_FALSE(tiles.empty());
    for (const MapTile& t : tiles) {
        Vector2 p = TilePosition(origin, t.cell);
        // One and a half tiles are the tile's own half and a whole neighbour beyond it. A tile at
        // x = 5 needs a sea reaching 5 + 3.0375 = 8.0375.
        EXPECT_LE(std::fabs(p.x) + kTileSize.x * 1.5f, half.x) << t.cell.x << "," << t.cell.y;
        EXPECT_LE(std::fabs(p.y) + kTileSize.y * 1.5f, half.y) << t.cell.x << "," << t.cell.y;
    }
}

TEST_F(SamplePicturesTest, BoardShapesHaveTheirOutlines) {
    // Points in fractions of the picture: (x, y from the top), with the alpha range expected there.
    struct Case {
        const char* name;
        float x, y;
        // Both bounds are inclusive: 255, 255 asks for a solid point and 0, 0 for a clear one,
        // while wider ranges allow for soft or half-clear parts.
        int alphaMin, alphaMax;
    } cases[] = {
        {"MapTile", 0.5f, 0.5f, 255, 255},    {"MapTile", 0.1f, 0.1f, 0, 0},
        {"MapTile", 0.5f, 0.99f, 1, 255},     {"tile_sand", 0.5f, 0.5f, 255, 255},
        {"tile_sand", 0.9f, 0.9f, 0, 0},      {"tile_hint", 0.5f, 0.5f, 0, 40},
        {"tile_hint", 0.5f, 0.02f, 200, 255}, {"tile_hint", 0.05f, 0.05f, 0, 0},
        {"tile_ring", 0.5f, 0.5f, 0, 60},     {"tile_ring", 0.5f, 0.03f, 200, 255},
        {"tile_ring", 0.02f, 0.02f, 0, 0},    {"dlg_panel", 0.5f, 0.5f, 255, 255},
        {"dlg_panel", 0.01f, 0.01f, 0, 0},    {"dlg_panel", 0.01f, 0.5f, 200, 255},
        {"hud_plate", 0.5f, 0.5f, 200, 220},  {"hud_plate", 0.01f, 0.02f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SpriteLibrary::OriginOf(c.name), SpriteLibrary::Origin::Picture);
        SpritePixels px(SpriteLibrary::Get(c.name));
        // Scaling by the size less one keeps a fraction of 1 on the last pixel, and the cast
        // rounds down: 0.5 in a picture 203 wide is column 101.
        int a = px.Alpha(static_cast<int>(c.x * (px.w - 1)), static_cast<int>(c.y * (px.h - 1)));
        EXPECT_GE(a, c.alphaMin) << c.x << "," << c.y;
        EXPECT_LE(a, c.alphaMax) << c.x << "," << c.y;
    }
    SpritePixels tile(SpriteLibrary::Get("MapTile"));
    // At 100 pixels a unit the width would be 202.5 pixels, which no picture can have. The
    // tolerance of one pixel accepts 202 as well as 203.
    EXPECT_NEAR(tile.w / 100.f, kTileSize.x, 0.01f);
    EXPECT_NEAR(tile.h / 100.f, kTileSize.y, 0.01f);
    // The rim by the upper edge is lighter than the side band by the lower edge.
    auto luma = [](const uint8_t* p) { return p[0] + p[1] + p[2]; };
    // Both samples are the third row from their edge, in the middle column. The sum runs to 765,
    // so 60 is a mean difference of 20 a channel.
    EXPECT_GT(luma(tile.At(tile.w / 2, 2)), luma(tile.At(tile.w / 2, tile.h - 3)) + 60);
    EXPECT_NE(SpritePixels(SpriteLibrary::Get("tile_grass")).Bytes(),
              SpritePixels(SpriteLibrary::Get("tile_sand")).Bytes());
}

// For the eye: every icon of the sample design, ten to a row.
class IconSheetTest : public TestSupport::EngineTest {
protected:
    // With the camera's half height of 6.5, 1300 pixels show 13 units, 100 pixels each, and 1400
    // show 14 across. Ten columns of 1.35 take 13.5 of those.
    void Configure(EngineOptions& o) override {
        o.ScreenWidth = 1400;
        o.ScreenHeight = 1300;
    }
};

TEST_F(IconSheetTest, EveryIconOfTheSampleDesignInAGrid) {
    auto* camObj = SceneObject::Create("Main Camera");
    camObj->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->IsMainCamera = true;
    cam->OrthographicSize = 6.5f;
    cam->BackgroundColor = Color::FromBytes(70, 150, 200);
    auto names = SampleIcons();
    names.insert(names.end(), kBadges.begin(), kBadges.end());
    const int columns = 10;
    const float cell = 1.35f;
    for (size_t i = 0; i < names.size(); ++i) {
        // Icon 23 goes to column 3, row 2, at ((3 - 4.5) x 1.35, 5.4 - 2.7) = (-2.025, 2.7). The
        // ninth row lies at -5.4, and a tenth would be centred at -6.75, below the view: more than
        // 90 icons need a larger view.
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Vector2 p{(static_cast<float>(col) - (columns - 1) * 0.5f) * cell,
                  5.4f - static_cast<float>(row) * cell};
        auto* tile = SceneObject::Create("Tile");
        tile->GetTransform()->SetLocalPosition({p.x, p.y, 0});
        auto* tr = tile->AddComponent<SpriteRenderer>();
        tr->SetSprite(SpriteLibrary::Get("MapTile"));
        // The scaled tile is 2.025 x 0.62 = 1.26 wide, just under the 1.35 of a cell, so tiles in
        // a row don't touch.
        tile->GetTransform()->SetLocalScale({0.62f, 0.62f, 1});
        auto* item = SceneObject::Create(names[i]);
        item->GetTransform()->SetLocalPosition({p.x, p.y, 0});
        auto* ir = item->AddComponent<SpriteRenderer>();
        ir->SetSpriteName(names[i]);
        // Icon and tile share one position, so it is the sorting layer that puts the icon on top.
        ir->SetSortingLayerName("Goods");
    }
    StepFrames(1);
    std::string path = ArtefactPath("pictures-icons.png");
    ASSERT_TRUE(Screenshot::Capture(path));
    // An icon that could not be drawn as the tables ask would leave an error line, so an empty log
    // vouches for the whole sheet.
    EXPECT_EQ(Log::Captured().size(), 0u);
}

// For the eye: the sample map on its sea, the islet in sand, fog over the islands but the first,
// with a hint, a ring and the items the design puts on the tiles.
class MapSheetTest : public TestSupport::EngineTest {
protected:
    void Configure(EngineOptions& o) override {
        o.ScreenWidth = 1600;
        o.ScreenHeight = 900;
    }
};

TEST_F(MapSheetTest, TheSampleMapOnItsSea) {
    auto* camObj = SceneObject::Create("Main Camera");
    // The view is moved off the origin to frame the islands: 16 units high and about 28.4 wide, it
    // runs from about -16.7 to 11.7 in x and from -7.4 to 8.6 in y.
    camObj->GetTransform()->SetLocalPosition({-2.5f, 0.6f, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->IsMainCamera = true;
    cam->OrthographicSize = 8.f;
    // Everything lies at z = 0, so what covers what is settled by the layer first and the order
    // within it second.
    auto place = [](const std::string& sprite, Vector2 p, const char* layer, int order) {
        auto* o = SceneObject::Create(sprite);
        o->GetTransform()->SetLocalPosition({p.x, p.y, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSpriteName(sprite);
        r->SetSortingLayerName(layer);
        r->SetSortingOrder(order);
    };
    auto map = Design("map.json");
    // Tiles get an order of -10 times their y, so the sea stays under them unless a tile lies as
    // high as y = 100.
    place(map["BG"].get<std::string>(), {0, 0}, "Default", -1000);
    const Vector2 origin = CellOrigin();
    int island = 0;
    auto add = [&](const nlohmann::ordered_json& isl, bool islet) {
        for (const auto& t : isl["tiles"]) {
            Vector2Int cell{t["coord"]["x"].get<int>(), t["coord"]["y"].get<int>()};
            Vector2 p = TilePosition(origin, cell);
            // Lower on the screen is nearer: drawn later.
            int order = static_cast<int>(-p.y * 10);
            place(islet ? "tile_sand" : "tile_grass", p, "Default", order);
            // The first island and the islet stay open. A fogged tile shows its cloud in place of
            // its goods, which aren't placed at all.
            if (!islet && island > 0) {
                // Neighbours along an axis get different clouds: cell (4, 7) gives 11 % 8 = 3,
                // fog_3. The names run from fog_0 to fog_7 for sums of zero or more. Adding 1000
                // lifts fog over the goods while clouds still sort from back to front.
                place("fog_" + std::to_string((cell.x + cell.y) % 8), p, "Goods", 1000 + order);
            } else if (auto g = t["goods"].get<std::string>(); !g.empty()) {
                // An empty goods name marks a tile with nothing on it.
                place(g, p, "Goods", order);
            }
        }
        ++island;
    };
    // The islands must be added in file order, since the counter decides which of them is clear of
    // fog.
    for (const auto& isl : map["Islands"])
        add(isl, false);
    add(map["Islet"], true);
    // The high order puts the hint and the ring over the tiles of the same layer, while items on
    // "Goods" still cover them.
    place("tile_hint", TilePosition(origin, {1, 2}), "Default", 5000);
    place("tile_ring", TilePosition(origin, {3, 1}), "Default", 5000);
    StepFrames(1);
    std::string path = ArtefactPath("pictures-map.png");
    ASSERT_TRUE(Screenshot::Capture(path));
    EXPECT_EQ(Log::Captured().size(), 0u);
}

} // namespace
