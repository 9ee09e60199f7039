#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Kelvo {

// Readers over a parsed host message. A key counts as present when the object has it and its value
// is not null. A reply that is no object at all (null) is an error (std::invalid_argument).
class ExtJsonReply {
public:
    using Json = nlohmann::ordered_json;

    // The value's text as a decimal 32-bit integer (0 when it does not parse), or def when absent:
    // 1 and "1" read alike, true reads 0.
    static int32_t OptInt(const Json& reply, const std::string& key, int32_t def);
    // A text unchanged, any other value as its JSON text (a number in decimal), or def when absent.
    static std::string OptString(const Json& reply, const std::string& key, const std::string& def);
    // The array, or a new empty one when absent or not an array.
    static Json OptJArray(const Json& reply, const std::string& key);
};

} // namespace Kelvo
