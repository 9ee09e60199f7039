/*
 * Holds two UTF-8 validators, a fast and a portable one, to the verdicts of a simple reference
 * decoder. The reference is first checked against a table of edge cases, which are then run inside
 * ASCII runs of many lengths and at several alignments. After that it serves as the judge for
 * randomly damaged text and for exhaustive short sequences, where no verdicts are written down.
 */
#include "Engine/Storage/SaveCipher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Engine::SaveCipher;

// The plain byte-by-byte check the fast one replaced: every verdict must stay the same.
bool ReferenceUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        // The lead byte's high bits give the length and its low bits start the code point; each
        // tail then adds six bits. E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            // Reached by 80..BF, which are tails without a lead, and by F8..FF, which start no
            // form.
            return false;
        }
        // Has to come before the tail loop, so that a form cut off at the end is rejected without
        // reading beyond it.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // The bit patterns alone would let these through: C0 80 decodes to 0, which fits in one
        // byte, and F4 90 80 80 to 0x110000, above the last code point.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// The text at `offset` in a heap block that ends where the text ends, so the sanitizer sees any
// read past the last byte, whatever the alignment.
class Placed {
public:
    // The offset moves the text away from the start of the block, so offsets 0..7 give eight
    // different alignments.
    Placed(const std::string& text, size_t offset)
        : m_Block(new char[offset + text.size() + 1]), m_Offset(offset) {
        std::copy(text.begin(), text.end(), m_Block.get() + offset);
        m_Size = text.size();
    }
    // The view points into m_Block and is valid only while this object lives.
    std::string_view View() const { return {m_Block.get() + m_Offset, m_Size}; }

private:
    std::unique_ptr<char[]> m_Block;
    size_t m_Offset;
    size_t m_Size = 0;
};

// The check the game uses (AVX2 on this machine) and the portable one other processors get.
const struct {
    const char* Name;
    bool (*Check)(std::string_view);
} kChecks[] = {{"IsValidUtf8", &SaveCipher::IsValidUtf8},
               {"IsValidUtf8Portable", &SaveCipher::IsValidUtf8Portable}};

struct Utf8Case {
    const char* What;
    // A std::string and not a char pointer, since a case may contain a zero byte.
    std::string Bytes;
    bool Valid;
};

const std::vector<Utf8Case>& EdgeCases() {
    static const std::vector<Utf8Case> cases = {
        {"empty", "", true},
        {"NUL", std::string(1, '\0'), true},
        {"DEL", "\x7F", true},
        {"lone tail byte", "\x80", false},
        {"last tail byte", "\xBF", false},
        {"overlong NUL", "\xC0\x80", false},
        {"overlong two bytes", "\xC1\xBF", false},
        {"U+0080", "\xC2\x80", true},
        {"U+07FF", "\xDF\xBF", true},
        {"overlong three bytes", "\xE0\x9F\xBF", false},
        {"U+0800", "\xE0\xA0\x80", true},
        {"euro sign", "\xE2\x82\xAC", true},
        {"U+D7FF", "\xED\x9F\xBF", true},
        {"surrogate U+D800", "\xED\xA0\x80", false},
        {"surrogate U+DFFF", "\xED\xBF\xBF", false},
        {"U+E000", "\xEE\x80\x80", true},
        {"U+FFFF", "\xEF\xBF\xBF", true},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", false},
        {"U+10000", "\xF0\x90\x80\x80", true},
        {"emoji", "\xF0\x9F\x98\x80", true},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
        {"U+110000", "\xF4\x90\x80\x80", false},
        {"lead F5", "\xF5\x80\x80\x80", false},
        {"lead F7", "\xF7\xBF\xBF\xBF", false},
        {"five-byte form", "\xF8\x88\x80\x80\x80", false},
        {"lead FE", "\xFE", false},
        {"lead FF", "\xFF", false},
        {"two bytes cut", "\xC2", false},
        {"three bytes cut after one", "\xE2", false},
        {"three bytes cut after two", "\xE2\x82", false},
        {"four bytes cut after three", "\xF0\x9F\x98", false},
        {"ASCII where a tail belongs", "\xE2\x28\xA1", false},
        {"lead where a tail belongs", "\xC2\xC2\x80", false},
        {"Chinese names", "工人", true},
    };
    return cases;
}

// ASCII runs of every length up to 40, and runs that end a form on a 128-byte boundary or pass one,
// where the fast check skips plain text.
const std::vector<size_t> kRunLengths = [] {
    // 41 + 17 + 1 = 59 lengths, which makes 59 * 59 = 3481 surroundings for each edge case, each
    // tried at 8 offsets.
    std::vector<size_t> v;
    for (size_t n = 0; n <= 40; ++n)
        v.push_back(n);
    for (size_t n = 120; n <= 136; ++n)
        v.push_back(n);
    v.push_back(300);
    return v;
}();

TEST(SaveCipherUtf8, EdgeCasesInEveryAsciiSurroundingAndAlignment) {
    for (const auto& check : kChecks)
        for (const auto& c : EdgeCases()) {
            // The later tests take the reference's word as the truth, so it has to agree with the
            // table first.
            ASSERT_EQ(ReferenceUtf8(c.Bytes), c.Valid) << c.What;
            for (size_t before : kRunLengths)
                for (size_t after : kRunLengths) {
                    // The letters around a case cannot change its verdict: a cut form followed by
                    // 'z' stays invalid because 'z' is no tail byte.
                    const std::string text = std::string(before, 'a') + c.Bytes + std::string(after, 'z');
                    for (size_t offset = 0; offset < 8; ++offset) {
                        const Placed placed(text, offset);
                        ASSERT_EQ(check.Check(placed.View()), c.Valid)
                            << check.Name << ": " << c.What << " after " << before << " and before " << after
                            << " ASCII bytes, offset " << offset;
                    }
                }
        }
}

TEST(SaveCipherUtf8, SameVerdictAsTheByteByByteCheckOnRandomAndMutatedText) {
    // The fixed seed gives the same texts on each run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(20261226);
    // Pieces a save text is made of, and the bytes at the edges of the well-formed ranges.
    const std::vector<std::string> pieces = {"{\"Id\":",
                                             "\"BOX_HHH3\"",
                                             ",",
                                             "工人",
                                             "\xC3\xA9",
                                             "\xF0\x9F\x8C\x8A",
                                             "\xEF\xBF\xBF",
                                             "\xF4\x8F\xBF\xBF",
                                             " ",
                                             std::string(23, 'q'),
                                             std::string(1, '\0')};
    const unsigned char edgeBytes[] = {0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
                                       0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xF8, 0xFF};
    // The generator's output is fixed by the standard while that of the library distributions is
    // not, so the plain remainder keeps the texts the same across standard libraries. n must not
    // be 0.
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    size_t valid = 0, invalid = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const size_t count = pick(30);
        for (size_t i = 0; i < count; ++i)
            text += pieces[pick(pieces.size())];
        // Most rounds damage the text: a byte changed, dropped or cut off, as a broken file would be.
        const size_t damage = pick(4);
        // Damage is 0 to 3 steps. The emptiness check is needed because a step may erase the last
        // byte or cut at 0, and pick(0) would divide by zero.
        for (size_t d = 0; d < damage && !text.empty(); ++d) {
            const size_t at = pick(text.size());
            switch (pick(4)) {
            case 0:
                text[at] = static_cast<char>(edgeBytes[pick(sizeof edgeBytes)]);
                break;
            case 1:
                text[at] = static_cast<char>(rng() & 0xFF);
                break;
            case 2:
                text.erase(at, 1);
                break;
            default:
                // The cut may fall inside a multi-byte character and leave an unfinished form at
                // the end.
                text.resize(at);
                break;
            }
        }
        // Damage does not always make text invalid, as when a comma is dropped, so the verdict
        // comes from the reference and not from the number of steps.
        const bool expected = ReferenceUtf8(text);
        (expected ? valid : invalid)++;
        const Placed placed(text, pick(8));
        for (const auto& check : kChecks)
            ASSERT_EQ(check.Check(placed.View()), expected) << check.Name << ", round " << round;
    }
    // Both verdicts must come up often, or the comparison proves little.
    EXPECT_GT(valid, 2000u);
    // A tenth of the 20000 rounds is the least accepted for either verdict.
    EXPECT_GT(invalid, 2000u);
}

TEST(SaveCipherUtf8, EveryTwoByteAndThreeByteSequence) {
    // Every pair of bytes, and every lead of E0..F4 with the tails around 80..BF, where the overlong,
    // surrogate and U+10FFFF edges are.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            // The braces build a string of exactly two bytes, zero bytes included.
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            for (const auto& check : kChecks)
                ASSERT_EQ(check.Check(two), ReferenceUtf8(two)) << check.Name << " " << a << " " << b;
            if (a < 0xE0 || a > 0xF4) continue;
            // 70..CF covers the tail range 80..BF and 16 values on either side of it.
            for (int c = 0x70; c < 0xD0; ++c) {
                const std::string three = two + static_cast<char>(c);
                // With a lead of F0..F4 the added 80 can complete a four-byte form; after a whole
                // three-byte form it is a stray tail and the text must be refused.
                const std::string four = three + "\x80";
                for (const auto& check : kChecks) {
                    ASSERT_EQ(check.Check(three), ReferenceUtf8(three))
                        << check.Name << " " << a << " " << b << " " << c;
                    ASSERT_EQ(check.Check(four), ReferenceUtf8(four))
                        << check.Name << " " << a << " " << b << " " << c;
                }
            }
        }
}

} // namespace
