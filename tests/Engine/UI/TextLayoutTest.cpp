/*
 * Checks text layout without a canvas: wrapping, inline quads, colour tags, alignment and
 * truncation. Each test fills in settings, builds a layout from a string and reads its lines,
 * glyphs, quads and preferred size. Expected widths are summed from the font library's own
 * advances instead of being written as numbers, so they hold for the font in use. Indices are
 * checked against the source string, tags included.
 */
#include "Support/EngineTest.h"

#include "Engine/Core/Loop.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/UI/TextLayout.h"
#include "Engine/UI/Utf8.h"

using namespace Engine;

namespace {

class TextLayoutTest : public TestSupport::EngineTest {
protected:
    static constexpr int kSize = 30;
    // Adds up single glyph advances at the test size, so a layout that spaced pairs of glyphs
    // differently would no longer match.
    static float Advance(const std::string& s) {
        float w = 0;
        for (char32_t c : Utf8::Decode(s))
            w += GetService<FontLibrary>().Glyph(FontLibrary::DejaVuSans, kSize, c).Advance;
        return w;
    }
    static TextLayout::Settings Area(float w, float h = 1000) {
        TextLayout::Settings s;
        s.FontSize = kSize;
        // The area is centred on the origin: its left edge is -w / 2 and its top h / 2, with y
        // growing upward.
        s.Area = Rect(-w / 2, -h / 2, w, h);
        return s;
    }
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    // The extra unit keeps rounding from pushing the second word onto the next line.
    auto s = Area(Advance("aaa bbb") + 1);
    TextLayout l = TextLayout::Build("aaa bbb ccc dddddddddddddddddddd", s);
    int perLine = static_cast<int>(s.Area.width / Advance("d"));
    // The division rounds up. If 7 letters fit on a line, the 20 need (20 + 6) / 7 = 3 lines,
    // after the two lines of short words.
    ASSERT_EQ(l.Lines.size(), 2u + static_cast<size_t>((20 + perLine - 1) / perLine));
    EXPECT_EQ(l.Lines[0].StartCharIdx, 0);
    // Starts count from the beginning of the whole text, with the space at each break included:
    // "aaa bbb " is 8 characters and "ccc " brings it to 12.
    EXPECT_EQ(l.Lines[1].StartCharIdx, 8);
    EXPECT_EQ(l.Lines[2].StartCharIdx, 12);
    EXPECT_EQ(l.Lines[3].StartCharIdx, 12 + perLine) << "a word longer than the width breaks inside";
    for (const auto& line : l.Lines)
        EXPECT_LE(line.Width, s.Area.width);
    EXPECT_NEAR(l.Lines[0].Width, Advance("aaa bbb"), 1e-3f) << "the trailing space does not count";
    EXPECT_LT(l.Lines[1].TopY, l.Lines[0].TopY);
    EXPECT_FLOAT_EQ(l.Lines[0].TopY, s.Area.YMax());
    // The preferred width is that of the text on one line, whatever the wrapping did.
    EXPECT_NEAR(l.PreferredWidth, Advance("aaa bbb ccc dddddddddddddddddddd"), 1e-3f);

    s.HorizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Build("aaa bbb ccc", s).Lines.size(), 1u);
    // The newline at the end opens a third, empty line.
    EXPECT_EQ(TextLayout::Build("aaa\nbbb\n", s).Lines.size(), 3u);
}

TEST_F(TextLayoutTest, TwoQuadsOnALineGiveTheirRectanglesInOrder) {
    auto s = Area(1000);
    const std::string text = "A<quad material=1 size=0040 width=1.000 />B<quad size=20 width=2.5 />C";
    TextLayout l = TextLayout::Build(text, s);
    ASSERT_EQ(l.Lines.size(), 1u);
    ASSERT_EQ(l.Quads.size(), 2u);
    const Rect& a = l.Quads[0];
    const Rect& b = l.Quads[1];
    EXPECT_NEAR(a.x, s.Area.x + Advance("A"), 1e-3f);
    // The width in the tag is a factor on the size: 40 x 1 = 40 for the first quad and 20 x 2.5 =
    // 50 for the second. Leading zeros in the size do not matter.
    EXPECT_FLOAT_EQ(a.width, 40);
    EXPECT_FLOAT_EQ(a.height, 40);
    EXPECT_NEAR(b.x, a.XMax() + Advance("B"), 1e-3f);
    EXPECT_FLOAT_EQ(b.width, 50);
    EXPECT_FLOAT_EQ(b.height, 20);
    EXPECT_FLOAT_EQ(a.y, b.y) << "both stand on the line";
    // Only A, B and C are drawn; the tags leave no glyphs.
    ASSERT_EQ(l.Glyphs.size(), 3u);
    // The text is plain ASCII here, so the byte offset from find equals the character index.
    EXPECT_EQ(l.Glyphs[2].CharIndex, static_cast<int>(text.find('C')));
    EXPECT_NEAR(l.Glyphs[2].X, b.XMax(), 1e-3f);
}

TEST_F(TextLayoutTest, PositionsCountCodePointsWithChineseAndEmoji) {
    // "ab😀你好世界": the emoji is 4 bytes and 2 UTF-16 units, the Chinese characters 3 bytes each.
    const std::string text = "ab\xF0\x9F\x98\x80\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C";
    auto& fonts = GetService<FontLibrary>();
    auto ni = fonts.Glyph(FontLibrary::DejaVuSans, kSize, U'\u4F60');
    EXPECT_EQ(ni.Face, FontLibrary::WenQuanYi) << "Chinese comes from the fallback face";
    // Room for two letters, the emoji and one Chinese character, plus 1 for rounding. The next
    // character, index 4, therefore starts the second line.
    float w = Advance("ab") + fonts.Glyph(0, kSize, U'\U0001F600').Advance + ni.Advance + 1;
    TextLayout l = TextLayout::Build(text, Area(w));
    EXPECT_EQ(l.CharacterCount, 7);
    ASSERT_EQ(l.Lines.size(), 2u) << "Chinese breaks between characters, without spaces";
    EXPECT_EQ(l.Lines[1].StartCharIdx, 4);
    ASSERT_EQ(l.Glyphs.size(), 7u);
    EXPECT_EQ(l.Glyphs[3].CharIndex, 3);
    EXPECT_EQ(l.Glyphs[4].CharIndex, 4);
    EXPECT_EQ(l.Glyphs[4].Code, U'\u597D');
}

TEST_F(TextLayoutTest, ColourTagsTintTheirCharacters) {
    TextLayout l =
        TextLayout::Build("<color=#42AF20>30</color> m<color=#FF000080>i</color>n <b>x</color>", Area(1000));
    std::string drawn;
    for (const auto& g : l.Glyphs)
        drawn += static_cast<char>(g.Code);
    // Spaces leave no glyphs, which is why the words run together here.
    EXPECT_EQ(drawn, "30min<b>x</color>") << "unknown and unmatched tags show as typed";
    EXPECT_TRUE(l.Glyphs[0].HasColor);
    EXPECT_EQ(l.Glyphs[0].Tint, Color::FromBytes(0x42, 0xAF, 0x20));
    EXPECT_FALSE(l.Glyphs[2].HasColor);
    // Eight digits carry alpha in the last pair: hexadecimal 80 is 128.
    EXPECT_EQ(l.Glyphs[3].Tint, Color::FromBytes(255, 0, 0, 128));
    // The opening tag is 15 characters long, so the first digit has index 15.
    EXPECT_EQ(l.Glyphs[0].CharIndex, 15);
}

TEST_F(TextLayoutTest, AlignmentAndTruncation) {
    auto s = Area(400, 100);
    s.Alignment = TextAnchor::MiddleCenter;
    TextLayout one = TextLayout::Build("abc", s);
    ASSERT_EQ(one.Lines.size(), 1u);
    // A centred line starts half its width left of x 0, the middle of the area.
    EXPECT_NEAR(one.Glyphs[0].X, -Advance("abc") / 2, 1e-3f);
    EXPECT_NEAR(one.Lines[0].TopY - one.Lines[0].Height / 2, 0, 1e-3f);

    s.Alignment = TextAnchor::UpperRight;
    TextLayout five = TextLayout::Build("1\n2\n3\n4\n5", s);
    float lineHeight = five.Lines[0].Height;
    // The cast drops the fraction, so a line that fits only in part is left out, while the
    // preferred height still counts all five.
    EXPECT_EQ(five.Lines.size(), static_cast<size_t>(100 / lineHeight)) << "only whole lines that fit";
    EXPECT_NEAR(five.PreferredHeight, 5 * lineHeight, 1e-3f);
    EXPECT_NEAR(five.Glyphs[0].X, 200 - Advance("1"), 1e-3f);
    s.VerticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Build("1\n2\n3\n4\n5", s).Lines.size(), 5u);
}

} // namespace
