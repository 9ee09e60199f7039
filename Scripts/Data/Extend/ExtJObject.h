#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace Tidewold {

// Forgiving typed reads of JSON objects, chainable puts and the one compact text form of saves and
// request bodies. Numbers are read from numbers, numeric text and bools; text from any scalar. An
// absent key, or a null, gives the default. A value that cannot be converted, or a float that is not
// finite, is an error.
class ExtJObject {
public:
    using Json = nlohmann::ordered_json;

    // A number of the right shape that no float can hold (1e40, "inf").
    class NotFinite : public std::out_of_range {
    public:
        using std::out_of_range::out_of_range;
    };

    static constexpr const char* EMPTY = "{}";
    static constexpr const char* EMPTY_STRING = "";

    // Compact text, keys in the object's order; invalid UTF-8 in a string is replaced, never thrown.
    static std::string Stringify(const Json& obj);
    // Empty or blank text parses to nothing rather than an error.
    static std::optional<Json> Parse(const std::string& text);

    // Sets obj[key] (a replaced key keeps its place) and returns obj.
    template <typename T> static Json& Put(Json& obj, const std::string& key, T&& value) {
        RequireObject(obj);
        obj[key] = std::forward<T>(value);
        return obj;
    }
    // A float is stored so that it prints in its own shortest form (0.1f prints 0.1).
    static Json& Put(Json& obj, const std::string& key, float value);
    // A float as a JSON number that prints in its shortest round-trip form, with at least one decimal.
    static Json FloatNumber(float value);

    static int OptInt(const Json& obj, const std::string& key, int def);
    static int64_t OptLong(const Json& obj, const std::string& key, int64_t def);
    static float OptFloat(const Json& obj, const std::string& key, float def);
    static std::string OptString(const Json& obj, const std::string& key, const std::string& def);
    // Absent or null: a new empty object (not added to obj).
    static Json OptJObject(const Json& obj, const std::string& key);
    static Json OptJArray(const Json& obj, const std::string& key);
    // Absent or null: nothing.
    static std::optional<std::string> GetString(const Json& obj, const std::string& key);
    static std::optional<Json> GetJObject(const Json& obj, const std::string& key);
    static std::optional<Json> GetJArray(const Json& obj, const std::string& key);

    // The conversions on single values, shared with the array helpers.
    static int ToInt(const Json& v);
    static int64_t ToLong(const Json& v);
    static float ToFloat(const Json& v);
    static std::string ToText(const Json& v);
    static Json ToObject(const Json& v);
    static Json ToArray(const Json& v);

private:
    static void RequireObject(const Json& obj);
    static const Json* Member(const Json& obj, const std::string& key);
};

} // namespace Tidewold
