/*
 * Checks the value helpers for strings, countdown texts, colours and random numbers. These are
 * plain tests without an engine fixture, mostly tables of inputs and expected results. Two of them
 * also watch a side effect: the hexadecimal test captures the log to tell a reported failure from
 * a silent result, and the random test counts the draws taken from the engine's generator.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Runtime/Extend/ExtString.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Runtime/Extend/ExtVantleColor.h"
#include "Runtime/Helper/CommUtil.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Kelvo;

namespace {

TEST(ExtStringTest, Md5OfTheRfc1321SuiteAndOfUtf8Text) {
    struct Case {
        const char* In;
        const char* Out;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // "中文" as UTF-8 bytes e4 b8 ad e6 96 87
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtString::Md5(c.In), c.Out) << c.In;
}

TEST(ExtStringTest, IntegersAndHexadecimal) {
    // Surrounding spaces and a leading sign are accepted. Leftover characters, an empty text and
    // 2147483648, one above the largest int, give 0.
    EXPECT_EQ(ExtString::ToInt(" -42 "), -42);
    EXPECT_EQ(ExtString::ToInt("+7"), 7);
    EXPECT_EQ(ExtString::ToInt("12a"), 0);
    EXPECT_EQ(ExtString::ToInt("2147483648"), 0);
    EXPECT_EQ(ExtString::ToInt(""), 0);
    // A negative number prints as its 32-bit two's complement, and nothing is padded: a byte of 10
    // gives one digit.
    EXPECT_EQ(ExtString::ToHexString(-1), "ffffffff");
    EXPECT_EQ(ExtString::ToHexString(255), "ff");
    EXPECT_EQ(ExtString::ToHexString(uint8_t{10}), "a");

    Engine::Log::BeginCapture(true);
    // An empty key is valid and gives an empty vector without an error, while an odd digit count
    // gives nullopt and logs. Callers have to tell the two apart.
    EXPECT_EQ(ExtString::HexToBytes(""), std::vector<uint8_t>{});
    EXPECT_FALSE(Engine::Log::CapturedError("odd number"));
    EXPECT_EQ(ExtString::HexToBytes("abc"), std::nullopt);
    EXPECT_TRUE(Engine::Log::CapturedError("The binary key cannot have an odd number of digits: abc"));
    Engine::Log::EndCapture();
    EXPECT_EQ(ExtString::HexToBytes("0aFF"), (std::vector<uint8_t>{0x0a, 0xff}));
    // A character that is no hexadecimal digit throws instead of returning nullopt.
    EXPECT_THROW(ExtString::HexToBytes("zz"), std::invalid_argument);

    // The byte 0xff cannot occur in UTF-8, so it is replaced by U+FFFD, the bytes EF BF BD. The
    // literal is split because the b would otherwise be read as part of the last hex escape.
    EXPECT_EQ(ExtString::ToString({0x61, 0xff, 0x62}), "a\xEF\xBF\xBD"
                                                       "b");
    std::ostringstream out;
    ExtString::Write(out, "中");
    EXPECT_EQ(out.str(), "中");
}

TEST(ExtStringTest, ComparisonKinds) {
    // Ordinal compares code values, 66 for B against 97 for a, while the culture order puts the
    // letter a before b whatever the case.
    EXPECT_LT(ExtString::IsBigger("B", "a", StringComparison::Ordinal), 0);
    EXPECT_GT(ExtString::IsBigger("B", "a", StringComparison::CurrentCulture), 0);
    EXPECT_EQ(ExtString::IsBigger("abc", "ABC", StringComparison::OrdinalIgnoreCase), 0);
    EXPECT_LT(ExtString::IsBigger("a", "A", StringComparison::InvariantCulture), 0);
}

TEST(ExtStringTest, DisplayWidthAndCutting) {
    EXPECT_EQ(ExtString::GetChineseStringLength("a b"), 3);
    EXPECT_EQ(ExtString::GetChineseStringLength("\t\n"), 4);
    // Chinese characters count as two columns, so 1+1+2+2 makes 6.
    EXPECT_EQ(ExtString::GetChineseStringLength("ab中文"), 6);
    // After a and b one column is left, too few for the next character. The suffix does not count
    // against the limit, and a text that fits exactly gets none.
    EXPECT_EQ(ExtString::CutString("ab中文", 3, "…"), "ab…");
    EXPECT_EQ(ExtString::CutString("ab中文", 6, "…"), "ab中文");
    EXPECT_EQ(ExtString::CutString("abcd", 3, ".."), "abc..");
    // Too wide only through control characters: the cut counts them 1 and gives the text back whole.
    EXPECT_EQ(ExtString::CutString("ab\n", 3, "…"), "ab\n");
}

TEST(ExtSysBaseTypeTest, CountdownTexts) {
    // Minutes run past 59 in the MMSS form, so 3600 seconds read 60:00, while the other form adds
    // an hour field from 3600 on. Negative times read as zero.
    struct Case {
        int Seconds;
        const char *Mmss, *Hhmmss;
    } cases[] = {
        {-5, "00:00", "00:00"},           {59, "00:59", "00:59"},        {61, "01:01", "01:01"},
        {600, "10:00", "10:00"},          {3599, "59:59", "59:59"},      {3600, "60:00", "01:00:00"},
        {6000, "100:00", "01:40:00"},     {35999, "599:59", "09:59:59"}, {36000, "600:00", "10:00:00"},
        {360000, "6000:00", "100:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtSysBaseType::TimerToMMSS(c.Seconds), c.Mmss) << c.Seconds;
        EXPECT_EQ(ExtSysBaseType::TimerToHHMMSS(c.Seconds, false), c.Hhmmss) << c.Seconds;
    }
    EXPECT_EQ(ExtSysBaseType::TimerToHHMMSS(59, true), "00:00:59");
    EXPECT_EQ(ExtSysBaseType::TimerToMMSSChar(65), "01m05s");
    EXPECT_EQ(ExtSysBaseType::TimerToMMSSChar(610), "10m10s");
}

TEST(ExtVantleColorTest, IntegerColoursAndRichText) {
    // The number is 0x42AF20FF in RGBA order; the tag keeps the first three bytes and drops the
    // alpha.
    EXPECT_EQ(ExtVantleColor::RichColor("30 mins", 1118773503u), "<color=#42AF20>30 mins</color>");
    EXPECT_EQ(ExtVantleColor::RichColor("", 1118773503u), "");
    EXPECT_EQ(ExtVantleColor::ToInt(ExtVantleColor::ToColor(0xFF0000FFu)), 0xFF0000FFu);
    EXPECT_EQ(ExtVantleColor::ToInt(Engine::Color(1, 1, 1, 1)), 0xFFFFFFFFu);
    // As an int32_t this value is negative, yet its top byte must still come out as red 0x80, or
    // 128.
    Engine::Color c = ExtVantleColor::ToColor(static_cast<int32_t>(0x80FF0040));
    EXPECT_FLOAT_EQ(c.r, 128 / 255.f);
    EXPECT_FLOAT_EQ(c.a, 64 / 255.f);
}

TEST(CommUtilTest, RandomTakesTheUpperBoundFirst) {
    Engine::Random::Seed(1);
    EXPECT_EQ(CommUtil::Random(5, 5), 5);
    // The second argument is the lower bound and comes back when the range is empty, even if it is
    // the larger one.
    EXPECT_EQ(CommUtil::Random(3, 7), 7);
    EXPECT_EQ(Engine::Random::DrawCount(), 0u) << "an empty range draws nothing";
    for (int i = 0; i < 30; ++i) {
        int r = CommUtil::Random(7, 3);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
    }
    EXPECT_EQ(CommUtil::Max(-1, 4), 4);
    // The comparison has to be made in 64 bits: cut to 32 bits, 1 << 40 would be 0 and win over 3.
    EXPECT_EQ(CommUtil::Min(int64_t{1} << 40, 3), 3);
}

} // namespace
