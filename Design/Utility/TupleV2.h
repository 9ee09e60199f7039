#pragma once
#include "Engine/Core/Vector2.h"

#include <string>

namespace Tidewold {

template <typename T1, typename T2> struct TupleV2 {
    T1 Item1{};
    T2 Item2{};

    TupleV2() = default;
    TupleV2(T1 item1, T2 item2) : Item1(std::move(item1)), Item2(std::move(item2)) {}
    bool operator==(const TupleV2&) const = default;
};

// A generation entry: a generation id and a count range (x least, y most, both included).
using GenEntry = TupleV2<std::string, Engine::Vector2Int>;

} // namespace Tidewold
