#pragma once
#include <fmt/format.h>

#include <memory>
#include <string>
#include <type_traits>

namespace Kelvo {

// The text form of a value in debug texts: numbers and texts as written, booleans "True"/"False", an
// absent pointer "" and a present one its target's text.
template <typename T> std::string TextOf(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "True" : "False";
    } else if constexpr (std::is_pointer_v<T>) {
        return v ? TextOf(*v) : std::string();
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", v);
    } else {
        static_assert(fmt::is_formattable<T>::value, "no text form for this type");
        return {};
    }
}

template <typename T> std::string TextOf(const std::shared_ptr<T>& v) {
    return v ? TextOf(*v) : std::string();
}

} // namespace Kelvo
