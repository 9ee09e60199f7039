#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Vector2.h"
#include "Scripts/Data/Extend/ExtJObject.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tidewold {

// The JSON form of the saved records. A record lists its saved members, in file order, in
//   template <class S, class F> static void Members(S& self, F&& member) { member("Exp", self.Exp); ... }
// (S is the record or the const record), and the same list serves writing and reading:
// - writing: integers in decimal, bools, texts, enums as their numbers, lists as arrays, maps as
//   objects (text keys as they are, int keys in decimal, goods types by name), 2D vectors as
//   {"x","y"} in shortest float form with at least one decimal;
// - reading fills a record made by its constructor: a present key sets its member, a missing key or
//   a null keeps the default, unknown keys are ignored, lists are appended to and map entries added.
//   A value of the wrong shape, an enum number outside its values or a float that is not finite is
//   an error naming the member path.
class SaveJson {
public:
    using Json = nlohmann::ordered_json;

    template <class T> static Json Write(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_integral_v<T>) {
            return value;
        } else if constexpr (std::is_same_v<T, float>) {
            return ExtJObject::FloatNumber(value);
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Json>) {
            return value;
        } else if constexpr (std::is_same_v<T, Engine::Vector2>) {
            Json o = Json::object();
            o["x"] = ExtJObject::FloatNumber(value.x);
            o["y"] = ExtJObject::FloatNumber(value.y);
            return o;
        } else if constexpr (IsOptional<T>::value) {
            return value ? Write(*value) : Json();
        } else if constexpr (IsList<T>::value) {
            Json a = Json::array();
            for (const auto& item : value)
                a.push_back(Write(item));
            return a;
        } else if constexpr (IsMap<T>::value) {
            Json o = Json::object();
            Members(o).reserve(value.Size());
            for (const auto& [k, v] : value)
                Members(o).emplace_back(KeyText(k), Write(v));
            return o;
        } else {
            size_t count = 0;
            T::Members(value, [&count](const char*, const auto&) { ++count; });
            Json o = Json::object();
            Members(o).reserve(count);
            T::Members(value, [&o](const char* key, const auto& member) {
                Members(o).emplace_back(key, Write(member));
            });
            return o;
        }
    }

    template <class T> static void Read(const Json& json, T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean())
                throw std::invalid_argument(std::string("expected true or false, found ") + json.type_name());
            value = json.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            // Every saved enum names its values with an IsDefined(T) beside it (found by argument
            // lookup): a number outside them is this member's error, and the member keeps its value.
            const auto number = ExtJObject::ToInt(json);
            if (!IsDefined(static_cast<T>(number)))
                return KeepMember(std::to_string(number) + " is none of its values");
            value = static_cast<T>(number);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            value = ExtJObject::ToLong(json);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            value = ExtJObject::ToInt(json);
        } else if constexpr (std::is_same_v<T, float>) {
            try {
                value = ExtJObject::ToFloat(json);
            } catch (const ExtJObject::NotFinite& e) {
                KeepMember(e.what());
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = ExtJObject::ToText(json);
        } else if constexpr (std::is_same_v<T, Json>) {
            value = ExtJObject::ToObject(json);
        } else if constexpr (std::is_same_v<T, Engine::Vector2>) {
            RequireObject(json);
            ReadMember(json, "x", value.x);
            ReadMember(json, "y", value.y);
        } else if constexpr (IsOptional<T>::value) {
            if (json.is_null()) {
                value.reset();
            } else {
                typename T::value_type v{};
                Read(json, v);
                value = std::move(v);
            }
        } else if constexpr (IsList<T>::value) {
            if (!json.is_array())
                throw std::invalid_argument(std::string("expected an array, found ") + json.type_name());
            size_t i = 0;
            for (const Json& item : json) {
                // A null keeps its place (as a default item, or an empty one of an optional list), so
                // positions (one per level) stay.
                typename T::value_type v{};
                if (!item.is_null()) Guarded(std::to_string(i), [&] { Read(item, v); });
                value.push_back(std::move(v));
                ++i;
            }
        } else if constexpr (IsMap<T>::value) {
            RequireObject(json);
            for (const auto& [k, item] : json.items()) {
                typename IsMap<T>::Value v{};
                Guarded(k, [&, &k = k, &item = item] {
                    if (!item.is_null()) Read(item, v);
                    value.Put(KeyFrom<typename IsMap<T>::Key>(k), std::move(v));
                });
            }
        } else {
            RequireObject(json);
            T::Members(value, [&json](const char* key, auto& member) { ReadMember(json, key, member); });
        }
    }

    template <class K> static std::string KeyText(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            return key;
        } else if constexpr (std::is_same_v<K, DGoodsType>) {
            return DGoodsTypeName(key);
        } else {
            static_assert(std::is_integral_v<K>, "map keys are texts, integers or goods types");
            return std::to_string(key);
        }
    }

    template <class K> static K KeyFrom(const std::string& text) {
        if constexpr (std::is_same_v<K, std::string>) {
            return text;
        } else if constexpr (std::is_same_v<K, DGoodsType>) {
            DGoodsType type{};
            if (!DGoodsTypeFromName(text, type))
                throw std::invalid_argument("\"" + text + "\" is no goods type");
            return type;
        } else {
            K v{};
            auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
                throw std::invalid_argument("the key \"" + text + "\" is no integer");
            return v;
        }
    }

private:
    template <class T> struct IsList : std::false_type {};
    template <class T, class A> struct IsList<std::vector<T, A>> : std::true_type {};
    template <class T> struct IsOptional : std::false_type {};
    template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T> struct IsMap : std::false_type {};
    template <class K, class V, class H> struct IsMap<Engine::OrderedMap<K, V, H>> : std::true_type {
        using Key = K;
        using Value = V;
    };

    // The members of an object under construction, appended as they are: the keys of a record or a
    // map are distinct, and reserving first spares the deep copies an ordered object makes of its
    // members whenever it grows.
    static Json::object_t::Container& Members(Json& o) { return o.get_ref<Json::object_t&>(); }

    static void RequireObject(const Json& json) {
        if (!json.is_object())
            throw std::invalid_argument(std::string("expected an object, found ") + json.type_name());
    }

    // An error below a member, with the path of members leading to it ("Profile.Exp").
    class PathError : public std::invalid_argument {
    public:
        PathError(std::string path, std::string message)
            : std::invalid_argument(path + ": " + message), Path(std::move(path)),
              Message(std::move(message)) {}
        std::string Path, Message;
    };

    // The members being read, outermost first, for the log line of a member that keeps its value.
    static std::vector<std::string>& OpenPath() {
        static thread_local std::vector<std::string> path;
        return path;
    }

    template <class F> static void Guarded(const std::string& key, F&& f) {
        OpenPath().push_back(key);
        struct Pop {
            ~Pop() { OpenPath().pop_back(); }
        } pop;
        try {
            f();
        } catch (const PathError& e) {
            throw PathError(key + "." + e.Path, e.Message);
        } catch (const std::exception& e) {
            throw PathError(key, e.what());
        }
    }

    template <class M> static void ReadMember(const Json& json, const char* key, M& member) {
        auto it = json.find(key);
        if (it == json.end() || it->is_null()) return;
        Guarded(key, [&] { Read(*it, member); });
    }

    // A value of the right shape that no save of the game holds (an enum number outside its values, a
    // float past its range): only this member is lost, not the whole file.
    static void KeepMember(const std::string& why) {
        std::string path;
        for (const std::string& key : OpenPath())
            path += (path.empty() ? "" : ".") + key;
        Engine::Log::Error("SaveJson: {}: {}; the member keeps its value", path.empty() ? "(root)" : path,
                           why);
    }
};

} // namespace Tidewold
