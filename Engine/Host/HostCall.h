#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

// What a static entry point of the host returns.
enum class HostReturn { Void, Bool, Int, Float, String };
using HostValue = std::variant<std::monostate, bool, int32_t, float, std::string>;

// One call of a static method of a host class: the bridge's entry points all take a sequence number,
// a message name and an array of texts.
struct HostCall {
    std::string ClassName;         // "com.kelvo.vantle.app.KelvoBridge"
    std::string Entry;             // the static method, e.g. "OnMsgByVantle"
    HostReturn Returns = HostReturn::Void;
    int32_t Sequence = 0;
    std::string Method;            // the message name, e.g. "AdRewardShow"
    std::vector<std::string> Args;
};

// Raised by a host call that fails (no such class or method, or the host threw).
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
