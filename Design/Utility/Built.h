#pragma once
#include <utility>

namespace Tidewold {

// An index built by a table's Init over the table's own lists (it keeps pointers into them). A copy
// of a table must be indexed again, so copying gives an empty index; a move keeps it, since the lists'
// storage moves along.
template <typename T> struct Built : T {
    Built() = default;
    Built(const Built&) : T() {}
    Built& operator=(const Built&) {
        static_cast<T&>(*this) = T();
        return *this;
    }
    Built(Built&&) noexcept = default;
    Built& operator=(Built&&) noexcept = default;
};

} // namespace Tidewold
