/*
 * Turns a UTF-8 string into lines, glyphs and quad boxes placed inside a rectangle. Parse strips
 * the rich tags and gives a flat list of items with their advances; BreakLines cuts that list into
 * index ranges; Build then decides how many lines are shown and walks them from the top, moving a
 * pen to the right. Items keep the index of their code point in the decoded text, so positions can
 * be traced back to the string although tags have been removed.
 */
#include "Engine/UI/TextLayout.h"

#include "Engine/Core/Loop.h"
#include "Engine/UI/Utf8.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

namespace {

// One unit of the text flow. Src is the code point index in the source; for a quad it is the index
// of the opening bracket. A quad's Advance is its width and QuadSize its height.
struct Item {
    enum Kind { Char, Quad, Newline } K = Char;
    char32_t Code = 0;
    int Src = 0;
    int Face = 0;
    float Advance = 0;
    bool HasColor = false;
    Color Tint;
    float QuadSize = 0;
};

bool IsSpace(char32_t c) {
    // 0x3000 is the ideographic space. It also lies in the first range of IsWide, so a line may
    // break before it as well as after it.
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters between which a line may break without a space.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes #RRGGBB or #RRGGBBAA, with or without matching quotes; alpha is 255 when left out.
// "#FF8000" gives 255, 128, 0, 255. Any other form returns false and leaves out untouched.
bool ParseColor(std::string v, Color& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
    int b[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        int hi = Hex(v[i + 1]), lo = i + 2 < v.size() ? Hex(v[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        b[i / 2] = hi * 16 + lo;
    }
    out = Color::FromBytes(static_cast<uint8_t>(b[0]), static_cast<uint8_t>(b[1]), static_cast<uint8_t>(b[2]),
                           static_cast<uint8_t>(b[3]));
    return true;
}

// A quad tag body: "quad material=1 size=40 width=1.5 /". size > 0 is required.
bool ParseQuad(const std::string& tag, float& size, float& width) {
    // The character after "quad" must be a space or a slash, so that a longer word starting the
    // same way is not taken for the tag.
    if (tag.rfind("quad", 0) != 0 || tag.size() < 5 || tag.back() != '/' || (tag[4] != ' ' && tag[4] != '/'))
        return false;
    size = 0;
    width = 1;
    size_t i = 4;
    while (i < tag.size()) {
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '/'))
            ++i;
        size_t eq = tag.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = tag.substr(i, eq - i);
        size_t end = tag.find_first_of(" /", eq + 1);
        if (end == std::string::npos) end = tag.size();
        std::string val = tag.substr(eq + 1, end - eq - 1);
        if (val.size() >= 2 && val.front() == '"' && val.back() == '"') val = val.substr(1, val.size() - 2);
        char* stop = nullptr;
        float f = std::strtof(val.c_str(), &stop);
        // A number counts when the whole value was read, so "40px" leaves size at 0 and the tag is
        // rejected. Other keys, such as material, are passed over.
        if (key == "size" && stop && *stop == 0) size = f;
        if (key == "width" && stop && *stop == 0) width = f;
        i = end;
    }
    return size > 0 && width >= 0;
}

std::vector<Item> Parse(const std::u32string& cps, const TextLayout::Settings& s, int face,
                        FontLibrary& fonts) {
    std::vector<Item> items;
    items.reserve(cps.size());
    std::vector<Color> colors;
    const int n = static_cast<int>(cps.size());
    for (int i = 0; i < n; ++i) {
        char32_t c = cps[static_cast<size_t>(i)];
        if (s.RichText && c == '<') {
            int close = -1;
            // Looks at most 127 code points ahead and stops at another '<', so a lone bracket in
            // plain text costs little and does not swallow a later tag.
            for (int j = i + 1; j < n && j - i < 128; ++j) {
                if (cps[static_cast<size_t>(j)] == '>') {
                    close = j;
                    break;
                }
                if (cps[static_cast<size_t>(j)] == '<') break;
            }
            if (close > 0) {
                std::string tag =
                    Utf8::Encode(cps.substr(static_cast<size_t>(i) + 1, static_cast<size_t>(close - i - 1)));
                Color col;
                float qs = 0, qw = 0;
                // A tag that stays untaken, such as an unknown name or a closing colour with none
                // open, falls through and is laid out as ordinary characters.
                bool taken = false;
                if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), col)) {
                    colors.push_back(col);
                    taken = true;
                } else if (tag == "/color" && !colors.empty()) {
                    // Colours form a stack, so closing an inner tag brings back the outer colour.
                    colors.pop_back();
                    taken = true;
                } else if (ParseQuad(tag, qs, qw)) {
                    Item q;
                    q.K = Item::Quad;
                    q.Src = i;
                    q.QuadSize = qs;
                    q.Advance = qs * qw;
                    items.push_back(q);
                    taken = true;
                }
                if (taken) {
                    i = close;
                    continue;
                }
            }
        }
        // Dropped so that "\r\n" makes one line break; the indices of later characters still count
        // it.
        if (c == '\r') continue;
        Item it;
        it.Src = i;
        it.Code = c;
        if (c == '\n') {
            it.K = Item::Newline;
        } else {
            if (!colors.empty()) {
                it.HasColor = true;
                it.Tint = colors.back();
            }
            if (c == '\t') {
                // A tab is a fixed four spaces wide, whatever its position on the line.
                it.Advance = fonts.Glyph(face, s.FontSize, ' ').Advance * 4;
                it.Face = face;
            } else {
                auto g = fonts.Glyph(face, s.FontSize, c);
                it.Advance = g.Advance;
                // Keeps the face that supplied the advance, so that drawing asks for the bitmap
                // from the same one.
                it.Face = g.Face;
            }
        }
        items.push_back(it);
    }
    return items;
}

// Begin and End index items, while Start is a code point index in the source text; the two differ
// once tags have been removed.
struct RawLine {
    size_t Begin = 0, End = 0; // items [Begin, End)
    int Start = 0;
    float Width = 0;
    float MaxQuad = 0;
};

float VisibleWidth(const std::vector<Item>& items, size_t b, size_t e) {
    float w = 0, trailing = 0;
    for (size_t i = b; i < e; ++i) {
        if (items[i].K == Item::Newline) continue;
        w += items[i].Advance;
        // The running sum of spaces goes back to zero at each visible item, so what remains at the
        // end is the trailing part. Advances of 10, space 4, 10, space 4 give 28 - 4 = 24.
        trailing = items[i].K == Item::Char && IsSpace(items[i].Code) ? trailing + items[i].Advance : 0;
    }
    return w - trailing;
}

// Greedy line breaking. With a width of 30, letters of 10 and a space of 5, "ab cd" reaches 25
// after the space; "c" would make 35, so the line closes after the space and "c" starts the next
// one. Without wrap, lines end at newlines alone. Empty input gives one empty line, as does the
// end of a text that finishes with a newline.
std::vector<RawLine> BreakLines(const std::vector<Item>& items, float maxWidth, bool wrap) {
    std::vector<RawLine> lines;
    size_t start = 0;
    int startChar = 0;
    float x = 0;
    size_t lastBreak = 0; // 0: none on this line yet
    auto close = [&](size_t end, size_t next, int nextChar) {
        RawLine l;
        l.Begin = start;
        l.End = end;
        l.Start = startChar;
        lines.push_back(l);
        start = next;
        startChar = nextChar;
        lastBreak = 0;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.K == Item::Newline) {
            close(i + 1, i + 1, it.Src + 1);
            x = 0;
            continue;
        }
        bool space = it.K == Item::Char && IsSpace(it.Code);
        bool wide = it.K == Item::Quad || (it.K == Item::Char && IsWide(it.Code));
        if (wide && i > start) lastBreak = i;
        // Spaces may hang over the edge, since VisibleWidth leaves them out at the end of a line.
        // Requiring i > start puts at least one item on a line, even one wider than the area. The
        // small tolerance absorbs rounding in the sum.
        if (wrap && !space && i > start && x + it.Advance > maxWidth + 0.01f) {
            // With no break opportunity on the line, a long word is split right before the item
            // that does not fit.
            size_t at = lastBreak > start ? lastBreak : i;
            close(at, at, items[at].Src);
            x = 0;
            // Items between the break and the current one move to the new line, so their advances
            // are counted again.
            for (size_t k = start; k < i; ++k)
                x += items[k].Advance;
        }
        x += it.Advance;
        if (space || wide) lastBreak = i + 1;
    }
    RawLine l;
    l.Begin = start;
    l.End = items.size();
    l.Start = startChar;
    lines.push_back(l);
    for (auto& ln : lines) {
        ln.Width = VisibleWidth(items, ln.Begin, ln.End);
        for (size_t i = ln.Begin; i < ln.End; ++i)
            if (items[i].K == Item::Quad) ln.MaxQuad = std::max(ln.MaxQuad, items[i].QuadSize);
    }
    return lines;
}

float AlignX(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.f;
    default:
        return 0.f;
    }
}

// The share of the spare height left above the text: 0 keeps it at the top, 1 moves it to the
// bottom.
float AlignY(TextAnchor a) {
    switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1.f;
    default:
        return 0.f;
    }
}

} // namespace

TextLayout TextLayout::Build(std::string_view text, const Settings& in) {
    Settings s = in;
    s.FontSize = std::clamp(s.FontSize, 1, FontLibrary::MaxSize);
    FontLibrary& fonts = GetService<FontLibrary>();
    const int face = FontLibrary::FaceByName(s.Font);
    std::u32string cps = Utf8::Decode(text);
    TextLayout out;
    out.CharacterCount = static_cast<int>(cps.size());

    std::vector<Item> items = Parse(cps, s, face, fonts);
    bool wrap = s.HorizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<RawLine> lines = BreakLines(items, s.Area.width, wrap);

    // A second pass without wrapping, so the preferred width does not depend on the area.
    for (const auto& l : BreakLines(items, 0, false))
        out.PreferredWidth = std::max(out.PreferredWidth, l.Width);

    auto m = fonts.Metrics(face, s.FontSize);
    const float ascent = static_cast<float>(m.Ascent), descent = static_cast<float>(m.Descent);
    const float skip = static_cast<float>(m.LineSkip) * s.LineSpacing;
    // A quad sits on the bottom of the line (the font's descent); a taller one pushes the line open.
    auto extra = [&](const RawLine& l) { return std::max(0.f, l.MaxQuad + descent - ascent); };

    float total = 0;
    size_t shown = 0;
    bool filling = true;
    for (const auto& l : lines) {
        float h = skip + extra(l);
        out.PreferredHeight += h;
        // Truncation shows the lines that fit whole, from the first.
        if (filling &&
            (s.VerticalOverflow == VerticalWrapMode::Overflow || total + h <= s.Area.height + 0.5f)) {
            total += h;
            ++shown;
        } else {
            filling = false;
        }
    }

    // For an area 100 high and 40 of text, middle alignment starts 30 below the top edge.
    // Overflowing text makes the difference negative, so middle and lower alignment start above
    // that edge.
    float top = s.Area.YMax() - (s.Area.height - total) * AlignY(s.Alignment);
    float ax = AlignX(s.Alignment);
    for (size_t li = 0; li < shown; ++li) {
        const RawLine& l = lines[li];
        float lift = extra(l);
        Line line;
        line.StartCharIdx = l.Start;
        line.TopY = top;
        line.Height = skip + lift;
        line.Width = l.Width;
        // The extra height goes above the text, which leaves room for the tall quad between the
        // line's top and its glyphs.
        float baseline = top - ascent - lift;
        float x = s.Area.x + (s.Area.width - l.Width) * ax;
        for (size_t i = l.Begin; i < l.End; ++i) {
            const Item& it = items[i];
            if (it.K == Item::Quad) {
                out.Quads.push_back(Rect(x, baseline + descent, it.Advance, it.QuadSize));
            } else if (it.K == Item::Char && !IsSpace(it.Code)) {
                Glyph g;
                g.Code = it.Code;
                g.Face = it.Face;
                g.X = x;
                g.Baseline = baseline;
                g.CharIndex = it.Src;
                g.HasColor = it.HasColor;
                g.Tint = it.Tint;
                out.Glyphs.push_back(g);
            }
            x += it.Advance;
        }
        out.Lines.push_back(line);
        top -= line.Height;
    }
    return out;
}

} // namespace Engine
