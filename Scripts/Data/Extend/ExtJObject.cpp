/*
 * Converts between JSON values and plain types. The Opt and Get readers look a key up through
 * Member, which turns both an absent key and a null into a null pointer, and pass a found value on
 * to the To conversions. Without a value, Opt answers with a default or an empty container and Get
 * with nullopt. A present value of the wrong kind throws and never falls back to the default.
 */
#include "Scripts/Data/Extend/ExtJObject.h"
#include "Engine/Core/JsonReader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace Tidewold {

namespace {

using Json = nlohmann::ordered_json;

// The result is a view into the caller's characters, so it is valid only as long as they are.
std::string_view Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The plus sign is removed by hand because from_chars does not accept one. " +12 " gives 12, while
// "12.5" and "12a" throw because characters are left over after the digits.
template <typename I> I IntegerFromText(const std::string& text) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    I value{};
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec == std::errc::result_out_of_range) throw std::out_of_range("the number \"" + text + "\" is out of range");
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size())
        throw std::invalid_argument("\"" + text + "\" is no integer");
    return value;
}

template <typename I> I IntegerOf(const Json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    // Tested before is_number_integer, which is also true for unsigned values. Read as int64_t, a
    // number above that type's maximum would turn negative and could slip through the range check.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) throw std::out_of_range("integer out of range");
        return static_cast<I>(u);
    }
    if (v.is_number_integer()) {
        auto s = v.get<int64_t>();
        if (s < std::numeric_limits<I>::min() || s > std::numeric_limits<I>::max())
            throw std::out_of_range("integer out of range");
        return static_cast<I>(s);
    }
    if (v.is_number_float()) {
        // Truncated toward zero; a value outside the type is an error, not a wrapped number.
        double d = std::trunc(v.get<double>());
        const double lowest = static_cast<double>(std::numeric_limits<I>::min()); // -2^n, exact
        // The int64_t maximum, 2^63 - 1, has no exact double, so the upper bound is the excluded
        // 2^63, written as -lowest. For int, 2147483647.9 has been truncated to 2147483647 and
        // passes, while 2147483648 throws. The negated form makes NaN throw as well.
        if (!(d >= lowest && d < -lowest))
            throw std::out_of_range("number out of range");
        return static_cast<I>(d);
    }
    if (v.is_string()) return IntegerFromText<I>(v.get<std::string>());
    throw std::invalid_argument(std::string("cannot read a number from ") + v.type_name());
}

std::string ShortestFloat(float value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    (void)ec;
    // The shortest form of a float fits well within 64 characters, so the error code needs no
    // check.
    return std::string(buf, ptr);
}

} // namespace

void ExtJObject::RequireObject(const Json& obj) {
    if (!obj.is_object()) throw std::invalid_argument(std::string("expected a JSON object, found ") + obj.type_name());
}

// The pointer leads into obj. An ordered_json keeps its members in a vector, so even adding
// another key may move them and leave the pointer stale.
const Json* ExtJObject::Member(const Json& obj, const std::string& key) {
    RequireObject(obj);
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

std::string ExtJObject::Stringify(const Json& obj) {
    return obj.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ExtJObject::Parse(const std::string& text) {
    if (Trim(text).empty()) return std::nullopt;
    return Engine::JsonReader::Parse(text);
}

// Widening 0.1f directly would print 0.10000000149011612; going through the text "0.1" picks the
// double that prints as 0.1.
Json ExtJObject::FloatNumber(float value) {
    if (!std::isfinite(value)) return Json(); // JSON has no such number
    // The double nearest the float's shortest decimal text prints as that text.
    return Json(std::strtod(ShortestFloat(value).c_str(), nullptr));
}

// A float argument takes this overload, because a non-template function wins over an equally good
// template. A double goes to the template and is stored at full precision.
Json& ExtJObject::Put(Json& obj, const std::string& key, float value) {
    RequireObject(obj);
    obj[key] = FloatNumber(value);
    return obj;
}

int ExtJObject::ToInt(const Json& v) { return IntegerOf<int>(v); }
int64_t ExtJObject::ToLong(const Json& v) { return IntegerOf<int64_t>(v); }

float ExtJObject::ToFloat(const Json& v) {
    float f = 0.f;
    if (v.is_number()) {
        f = v.get<float>();
    } else if (v.is_boolean()) {
        f = v.get<bool>() ? 1.f : 0.f;
    } else if (v.is_string()) {
        // Copied into a string of its own because the trimmed view points into the temporary
        // returned by get, which is gone after this statement.
        std::string t(Trim(v.get<std::string>()));
        auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), f);
        if (t.empty() || ec != std::errc() || ptr != t.data() + t.size())
            throw std::invalid_argument("\"" + v.get<std::string>() + "\" is no number");
    } else {
        throw std::invalid_argument(std::string("cannot read a number from ") + v.type_name());
    }
    // A float past the type's range (1e40) or an "inf" text would be written back as null: refuse it
    // here, so that the caller keeps the value it had.
    if (!std::isfinite(f)) throw NotFinite("the number " + v.dump() + " is no finite float");
    return f;
}

std::string ExtJObject::ToText(const Json& v) {
    // Strings are returned directly, since dump would add quotes and escapes; 12 and true become
    // the texts "12" and "true".
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number() || v.is_boolean()) return v.dump();
    throw std::invalid_argument(std::string("cannot read a text from ") + v.type_name());
}

Json ExtJObject::ToObject(const Json& v) {
    if (!v.is_object()) throw std::invalid_argument(std::string("expected an object, found ") + v.type_name());
    return v;
}

Json ExtJObject::ToArray(const Json& v) {
    if (!v.is_array()) throw std::invalid_argument(std::string("expected an array, found ") + v.type_name());
    return v;
}

int ExtJObject::OptInt(const Json& obj, const std::string& key, int def) {
    const Json* v = Member(obj, key);
    return v ? ToInt(*v) : def;
}

int64_t ExtJObject::OptLong(const Json& obj, const std::string& key, int64_t def) {
    const Json* v = Member(obj, key);
    return v ? ToLong(*v) : def;
}

float ExtJObject::OptFloat(const Json& obj, const std::string& key, float def) {
    const Json* v = Member(obj, key);
    return v ? ToFloat(*v) : def;
}

std::string ExtJObject::OptString(const Json& obj, const std::string& key, const std::string& def) {
    const Json* v = Member(obj, key);
    return v ? ToText(*v) : def;
}

// The result is a copy even when the key is present, so an edit reaches obj only if the caller
// puts it back.
Json ExtJObject::OptJObject(const Json& obj, const std::string& key) {
    const Json* v = Member(obj, key);
    return v ? ToObject(*v) : Json::object();
}

Json ExtJObject::OptJArray(const Json& obj, const std::string& key) {
    const Json* v = Member(obj, key);
    return v ? ToArray(*v) : Json::array();
}

// Lets a caller tell a missing key from an empty text, which OptString with an empty default
// cannot.
std::optional<std::string> ExtJObject::GetString(const Json& obj, const std::string& key) {
    const Json* v = Member(obj, key);
    if (!v) return std::nullopt;
    return ToText(*v);
}

std::optional<Json> ExtJObject::GetJObject(const Json& obj, const std::string& key) {
    const Json* v = Member(obj, key);
    if (!v) return std::nullopt;
    return ToObject(*v);
}

std::optional<Json> ExtJObject::GetJArray(const Json& obj, const std::string& key) {
    const Json* v = Member(obj, key);
    if (!v) return std::nullopt;
    return ToArray(*v);
}

} // namespace Tidewold
