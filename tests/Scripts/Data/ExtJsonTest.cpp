/*
 * Checks the helpers that read and write saved JSON, and the fixed-point form of vectors. Reads
 * take a default that covers an absent key or a null, while a value of the wrong kind or out of
 * range throws. Writes change the object or array in place and return it, so calls can be nested.
 * Vectors are scaled by a power of ten and cut to whole numbers on saving, then divided back on
 * restoring.
 */
#include "Scripts/Data/Extend/ExtJArray.h"
#include "Scripts/Data/Extend/ExtJObject.h"
#include "Scripts/Data/Extend/ExtVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

TEST(ExtJObject, OptIntReadsNumbersTextAndBools) {
    struct Case {
        const char* json;
        int expected;
    } cases[] = {
        {R"({})", 0},
        {R"({"Status":"3"})", 3},
        {R"({"Status":" -12 "})", -12},
        {R"({"Status":true})", 1},
        {R"({"Status":7})", 7},
        {R"({"Status":2.7})", 2},
        {R"({"Status":null})", 0}, // a null in a saved item reads like an absent key
    };
    for (const Case& c : cases) EXPECT_EQ(ExtJObject::OptInt(Json::parse(c.json), "Status", 0), c.expected) << c.json;

    // A present but unusable value must throw, not turn into the default: wrong kinds, trailing
    // letters, empty text, and numbers above the 32-bit limit of 2147483647.
    for (const char* bad : {R"({"Status":{}})", R"({"Status":[1]})", R"({"Status":"3x"})", R"({"Status":""})",
                            R"({"Status":3000000000})", R"({"Status":1e20})"})
        EXPECT_ANY_THROW(ExtJObject::OptInt(Json::parse(bad), "Status", 0)) << bad;

    // The long read takes text well beyond 32 bits, but 1e19 exceeds the 64-bit maximum of about
    // 9.22e18 and throws.
    EXPECT_EQ(ExtJObject::OptLong(Json::parse(R"({"T":"1700000000123"})"), "T", 0), 1700000000123LL);
    EXPECT_ANY_THROW(ExtJObject::OptLong(Json::parse(R"({"T":1e19})"), "T", 0));
}

TEST(ExtJObject, TextAndChildReadsFallBackOnAbsentOrNull) {
    Json obj = Json::parse(R"({"Id":null,"N":5,"F":2.5,"B":false,"Profile":null,"List":[1]})");
    EXPECT_EQ(ExtJObject::OptString(obj, "Id", ""), "");
    EXPECT_EQ(ExtJObject::OptString(obj, "N", ""), "5");
    EXPECT_EQ(ExtJObject::OptString(obj, "F", ""), "2.5");
    EXPECT_EQ(ExtJObject::OptString(obj, "B", ""), "false");
    EXPECT_FALSE(ExtJObject::GetString(obj, "Id").has_value());

    Json profile = ExtJObject::OptJObject(obj, "Profile");
    EXPECT_TRUE(profile.is_object() && profile.empty());
    Json fresh = Json::object();
    EXPECT_TRUE(ExtJObject::OptJObject(fresh, "Profile").empty());
    EXPECT_FALSE(fresh.contains("Profile")); // the default is not added
    EXPECT_EQ(ExtJObject::OptJArray(obj, "List").size(), 1u);
    // The default covers only absent or null, so a list where an object is asked for is an error.
    EXPECT_ANY_THROW(ExtJObject::OptJObject(obj, "List"));
    EXPECT_ANY_THROW(ExtJObject::OptString(Json::parse(R"({"Id":{}})"), "Id", ""));
}

TEST(ExtJObject, PutKeepsPlacesAndStringifyIsCompact) {
    Json obj = Json::object();
    ExtJObject::Put(ExtJObject::Put(obj, "a", 1), "b", 2);
    // Putting an existing key replaces its value where it stands, so "a" still comes before "b" in
    // the text.
    ExtJObject::Put(obj, "a", 3);
    EXPECT_EQ(ExtJObject::Stringify(obj), R"({"a":3,"b":2})");

    Json items = Json::object();
    ExtJObject::Put(items, "Items", Json::array({1, 2}));
    EXPECT_EQ(ExtJObject::Stringify(items), R"({"Items":[1,2]})");

    Json floats = Json::object();
    // Widened to double, 0.1f would print as 0.10000000149011612, so the float's own short form
    // has to be kept.
    ExtJObject::Put(floats, "Vol", 0.1f);
    ExtJObject::Put(floats, "Whole", 1500.f);
    EXPECT_EQ(ExtJObject::Stringify(floats), R"({"Vol":0.1,"Whole":1500.0})");

    Json bad = Json::object();
    // The byte ff can't occur in UTF-8, and the library's default dump throws on it; here it
    // becomes the three bytes of U+FFFD.
    ExtJObject::Put(bad, "Account", std::string("ab\xff"));
    EXPECT_EQ(ExtJObject::Stringify(bad), "{\"Account\":\"ab\xEF\xBF\xBD\"}"); // replaced, not thrown

    EXPECT_FALSE(ExtJObject::Parse("  \n").has_value());
    // For a repeated key the last value wins but the first position stays.
    EXPECT_EQ(ExtJObject::Parse(R"({"k":1,"j":2,"k":3})")->dump(), R"({"k":3,"j":2})");
}

TEST(ExtJArray, IndexesOutsideTheArrayAreErrors) {
    Json arr = Json::array();
    ExtJArray::Put(ExtJArray::Put(ExtJArray::Put(arr, "4"), nullptr), Json::object());
    EXPECT_EQ(ExtJArray::OptInt(arr, 0, 9), 4);
    // An index past the end or below zero throws although a default is passed; the default serves
    // only a null element, as at index 1.
    EXPECT_THROW(ExtJArray::OptInt(arr, 5, 0), std::out_of_range);
    EXPECT_THROW(ExtJArray::OptInt(arr, -1, 0), std::out_of_range);
    EXPECT_EQ(ExtJArray::OptString(arr, 1, "def"), "def");
    EXPECT_TRUE(ExtJArray::OptJObject(arr, 1).is_object());
    EXPECT_TRUE(ExtJArray::OptJArray(arr, 1).is_array());
    EXPECT_ANY_THROW(ExtJArray::OptJArray(arr, 2));
}

TEST(ExtVector, SaveN3TruncatesTowardZeroWithoutOverflow) {
    Engine::Vector2 saved = ExtVector::SaveN3({-1.2345f, 2.0009f});
    // -1.2345 times 1000 is -1234.5, which becomes -1234 and not -1235; 2000.9 becomes 2000.
    EXPECT_EQ(saved.x, -1234.f);
    EXPECT_EQ(saved.y, 2000.f);

    // Values that no 32-bit integer can hold, infinities and NaN included, all end as the lowest
    // integer, whatever their sign.
    const float inf = std::numeric_limits<float>::infinity();
    for (float bad : {1e30f, -1e30f, inf, -inf, std::nanf("")})
        EXPECT_EQ(ExtVector::SaveN3({bad, 0.f}).x, -2147483648.f) << bad;

    Engine::Vector2 zero = ExtVector::SaveN3({-0.0004f, 0.f});
    EXPECT_FALSE(std::signbit(zero.x)); // -0 is stored as 0
    EXPECT_FLOAT_EQ(ExtVector::RestoreN3({-1234.f, 2000.f}).x, -1.234f);
    EXPECT_EQ(ExtVector::SaveNX({1.26f, 0.f}, 1).x, 12.f);
}

} // namespace
