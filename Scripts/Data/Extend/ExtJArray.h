#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace Tidewold {

// Typed reads of JSON arrays. An index outside the array is an error (the int form takes a default
// but does not use it).
class ExtJArray {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* EMPTY = "[]";

    template <typename T> static Json& Put(Json& arr, T&& value) {
        RequireArray(arr);
        arr.push_back(std::forward<T>(value));
        return arr;
    }
    static int OptInt(const Json& arr, int index, int def);
    static std::string OptString(const Json& arr, int index, const std::string& def);
    static Json OptJObject(const Json& arr, int index);
    static Json OptJArray(const Json& arr, int index);

private:
    static void RequireArray(const Json& arr);
    static const Json& At(const Json& arr, int index);
};

} // namespace Tidewold
