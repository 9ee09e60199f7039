#pragma once
#include "Engine/Host/HostCall.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A handle on a class of the host app, through which its static methods are called, as the
// bridge's Android side does: every entry point takes (sequence number, message name, texts).
// Calls go to the host in use (HostService); an error of the host reaches the caller as HostError.
class HostClass {
public:
    static constexpr const char* BridgeClassName = "com.kelvo.vantle.app.KelvoBridge";

    explicit HostClass(std::string className) : m_ClassName(std::move(className)) {}
    const std::string& Name() const { return m_ClassName; }

    void CallStatic(const std::string& entry, int32_t sequence, const std::string& method,
                    const std::vector<std::string>& args) const;
    bool CallStaticBool(const std::string& entry, int32_t sequence, const std::string& method,
                        const std::vector<std::string>& args) const;
    int32_t CallStaticInt(const std::string& entry, int32_t sequence, const std::string& method,
                          const std::vector<std::string>& args) const;
    float CallStaticFloat(const std::string& entry, int32_t sequence, const std::string& method,
                          const std::vector<std::string>& args) const;
    std::string CallStaticString(const std::string& entry, int32_t sequence, const std::string& method,
                                 const std::vector<std::string>& args) const;

private:
    HostValue Call(HostReturn kind, const std::string& entry, int32_t sequence, const std::string& method,
                   const std::vector<std::string>& args) const;

    std::string m_ClassName;
};

} // namespace Engine
