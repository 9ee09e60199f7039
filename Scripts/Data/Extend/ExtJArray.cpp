/*
 * Reads typed values from a JSON array by position. Each read goes through At, which checks the
 * array and the index, and then uses the conversions of ExtJObject. A null element gives the
 * default or an empty container, but the int form throws on it.
 */
#include "Scripts/Data/Extend/ExtJArray.h"

#include "Scripts/Data/Extend/ExtJObject.h"

#include <stdexcept>

namespace Tidewold {

void ExtJArray::RequireArray(const Json& arr) {
    if (!arr.is_array()) throw std::invalid_argument(std::string("expected a JSON array, found ") + arr.type_name());
}

// The reference points into arr, so it must not be kept across a change to arr.
const ExtJArray::Json& ExtJArray::At(const Json& arr, int index) {
    RequireArray(arr);
    if (index < 0 || static_cast<size_t>(index) >= arr.size())
        throw std::out_of_range("JSON array index " + std::to_string(index) + " outside " + std::to_string(arr.size()));
    return arr[static_cast<size_t>(index)];
}

int ExtJArray::OptInt(const Json& arr, int index, int def) {
    (void)def;
    return ExtJObject::ToInt(At(arr, index));
}

std::string ExtJArray::OptString(const Json& arr, int index, const std::string& def) {
    const Json& v = At(arr, index);
    return v.is_null() ? def : ExtJObject::ToText(v);
}

// The result is a copy; changing it leaves arr as it was.
ExtJArray::Json ExtJArray::OptJObject(const Json& arr, int index) {
    const Json& v = At(arr, index);
    return v.is_null() ? Json::object() : ExtJObject::ToObject(v);
}

ExtJArray::Json ExtJArray::OptJArray(const Json& arr, int index) {
    const Json& v = At(arr, index);
    return v.is_null() ? Json::array() : ExtJObject::ToArray(v);
}

} // namespace Tidewold
