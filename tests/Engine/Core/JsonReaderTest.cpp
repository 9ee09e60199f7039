/*
 * Holds JsonReader to the results of the nlohmann parser: accepted text must dump to the same
 * output, both with members in document order and in the unordered form. Text the reader refuses
 * must throw JsonError with a message that names the cause. The helpers build documents too long
 * or too deep to write out.
 */
#include "Engine/Core/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

using Engine::JsonError;
using Engine::JsonReader;
using Json = nlohmann::ordered_json;

namespace {

// A depth of 3 gives [[[]]], so the argument is exactly the number of open levels.
std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string Repeated(const std::string& part, int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += part;
    return text;
}

// An object of n members whose keys repeat every `period`, so that repeated keys are met both
// before and after the reader starts indexing its members.
std::string Repeating(int n, int period) {
    // With 3 members and a period of 2 this gives {"k0":0,"k1":1,"k0":2}.
    std::string text = "{";
    for (int i = 0; i < n; ++i)
        text += (i ? "," : "") + ("\"k" + std::to_string(i % period) + "\":" + std::to_string(i));
    return text + "}";
}

} // namespace

TEST(JsonReaderTest, ReadsWhatTheLibraryReadsInTheSameOrder) {
    // The long number is the largest unsigned 64-bit value. A period of 150 brings the first
    // repeated key late, one of 7 brings it early.
    for (const std::string& text :
         {std::string(R"({"b":1,"a":[true,null,-2,3.25,"x\u00e9"],"c":{"z":{},"y":[]}})"),
          std::string(R"( [1, {"k": "v"}, [[]]] )"), std::string("\"just text\""),
          std::string("18446744073709551615"), std::string(R"({"a":1,"b":2,"a":3})"), Repeating(10, 4),
          Repeating(200, 150), Repeating(200, 7)}) {
        SCOPED_TRACE(text.substr(0, 60));
        const Json ours = JsonReader::Parse(text);
        const Json theirs = Json::parse(text);
        // Comparing the dumped text also compares member order, which matters when a key occurs
        // twice.
        EXPECT_EQ(ours.dump(), theirs.dump());
        EXPECT_EQ(JsonReader::ParseUnordered(text).dump(), nlohmann::json::parse(text).dump());
    }
}

TEST(JsonReaderTest, RefusesDeepNestingNulBytesAndTrailingText) {
    EXPECT_NO_THROW(JsonReader::Parse(Nested(JsonReader::MaxDepth)));
    // The object counts as a level too, so the arrays inside it may take one less than the limit.
    EXPECT_NO_THROW(JsonReader::Parse(R"({"a":)" + Nested(JsonReader::MaxDepth - 1) + "}"));
    // The message is only a part of the expected text. The strings with a NUL are given an
    // explicit length, because otherwise they would end at that byte; offsets count from 0.
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"one level too deep", Nested(JsonReader::MaxDepth + 1), "deeper than 512"},
        {"far too deep", R"({"Zzz":)" + Nested(100000) + R"(,"Profile":{}})", "deeper than 512"},
        {"objects too deep", Repeated(R"({"a":)", 600), "deeper than 512"},
        {"a NUL after the document", std::string("{}\0{\"x\":1}", 9), "NUL byte at offset 2"},
        {"a NUL inside a string", std::string("\"a\0b\"", 5), "NUL byte at offset 2"},
        {"a second document", "{} {}", "parse error"},
        {"cut short", R"({"a":[1,2)", "parse error"},
        {"empty", "", "parse error"},
        {"not UTF-8", "\"\xff\"", "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            JsonReader::Parse(c.text);
            // Reached only when Parse returned, so that a missing exception fails the case.
            ADD_FAILURE() << "read without an error";
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_THROW(JsonReader::ParseUnordered(c.text), JsonError);
    }
    // Blanks and line ends around the document do not count as trailing text.
    EXPECT_NO_THROW(JsonReader::Parse("  {}\r\n\t "));
}
