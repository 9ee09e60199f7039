#pragma once
#include "Engine/Core/Random.h"
#include "Runtime/Helper/TextOf.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Kelvo {

// Helpers on lists. Errors are not caught: they reach the caller.
class ExtSysList {
public:
    template <typename T> static const T& Get(const std::vector<T>& list, int i) {
        if (i < 0 || static_cast<size_t>(i) >= list.size())
            throw std::out_of_range("Index was out of range.");
        return list[static_cast<size_t>(i)];
    }
    template <typename T> static const T& First(const std::vector<T>& list) { return Get(list, 0); }
    template <typename T> static const T& Last(const std::vector<T>& list) {
        return Get(list, static_cast<int>(list.size()) - 1);
    }
    // An element drawn uniformly by the engine's shared generator.
    template <typename T> static const T& Random(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Index was out of range.");
        return Get(list, RandomIndex(list));
    }
    // 0 for an empty list.
    template <typename T> static int RandomIndex(const std::vector<T>& list) {
        if (list.empty()) return 0;
        return Engine::Random::Range(0, static_cast<int>(list.size()));
    }
    template <typename T> static void RemoveFirst(std::vector<T>& list) {
        if (!list.empty()) list.erase(list.begin());
    }
    template <typename T> static void RemoveLast(std::vector<T>& list) {
        if (!list.empty()) list.pop_back();
    }
    // Each element followed by split; a result longer than 2 characters loses its last character, so
    // [7] with "," gives "7," and [7, 8] gives "7,8".
    template <typename T>
    static std::string ListToString(const std::vector<T>& list, const std::string& split) {
        std::string out;
        for (const auto& e : list)
            out += TextOf(e) + split;
        if (CharCount(out) > 2) DropLastChar(out);
        return out;
    }

private:
    static size_t CharCount(const std::string& utf8);
    static void DropLastChar(std::string& utf8);
};

} // namespace Kelvo
