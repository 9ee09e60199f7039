#pragma once
#include <fmt/format.h>

#include <stdexcept>
#include <string_view>
#include <vector>

namespace Tidewold {

// Checked reads of design lists: an index outside the list is an error that names the list.
template <typename T> const T& DesignAt(const std::vector<T>& list, long index, std::string_view what) {
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw std::out_of_range(fmt::format("{}: index {} outside a list of {}", what, index, list.size()));
    return list[static_cast<size_t>(index)];
}

} // namespace Tidewold
