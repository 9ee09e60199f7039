#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Runtime/Helper/TextOf.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace Kelvo {

// Helpers on insertion-ordered dictionaries. Errors are not caught: they reach the caller.
class ExtSysDic {
public:
    // Replaces the value of an existing key in place, else adds the key at the end.
    template <typename K, typename V, typename H>
    static void Put(Engine::OrderedMap<K, V, H>& dict, const std::type_identity_t<K>& k,
                    std::type_identity_t<V> v) {
        dict.Put(k, std::move(v));
    }
    static void Put(nlohmann::ordered_json& obj, const std::string& k, nlohmann::ordered_json v) {
        obj[k] = std::move(v);
    }

    // The value, or the zero value of V.
    template <typename K, typename V, typename H>
    static V Get(const Engine::OrderedMap<K, V, H>& dict, const std::type_identity_t<K>& k) {
        const V* v = dict.Find(k);
        return v ? *v : V{};
    }
    template <typename K, typename V, typename H>
    static V Get(const Engine::OrderedMap<K, V, H>& dict, const std::type_identity_t<K>& k,
                 std::type_identity_t<V> defaultValue) {
        const V* v = dict.Find(k);
        return v ? *v : defaultValue;
    }

    // Adds every entry of copy in its order. Without overwrite a key already present fails with a
    // duplicate-key error after the entries before it were added.
    template <typename K, typename V, typename H>
    static void AddRange(Engine::OrderedMap<K, V, H>& dict, const Engine::OrderedMap<K, V, H>* copy,
                         bool overwrite) {
        if (!copy) return;
        for (const auto& [k, v] : *copy) {
            if (overwrite) {
                dict.Put(k, v);
            } else if (!dict.Insert(k, v)) {
                throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                            TextOf(k));
            }
        }
    }

    // "[k:v]" for each entry, in order.
    template <typename K, typename V, typename H>
    static std::string DictToString(const Engine::OrderedMap<K, V, H>& dict) {
        std::string out;
        for (const auto& [k, v] : dict)
            out += "[" + TextOf(k) + ":" + TextOf(v) + "]";
        return out;
    }

    // Counting insert: adds v to the key's count, or sets it for a new key (appended at the end).
    static void AddTo(Engine::OrderedMap<std::string, int>& dict, const std::string& k, int v) {
        if (int* n = dict.Find(k))
            *n += v;
        else
            dict.Insert(k, v);
    }
};

} // namespace Kelvo
