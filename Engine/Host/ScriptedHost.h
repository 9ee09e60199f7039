#pragma once
#include "Engine/Host/IHost.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// The host for tests: records every call, answers the value-returning entry points with scripted
// values, sends scripted replies and events back to the app in a later frame, and can be told to
// throw for a message.
class ScriptedHost : public IHost {
public:
    using Reply = std::function<nlohmann::ordered_json(const HostCall&)>;

    // Makes a fresh ScriptedHost the engine's host and returns it.
    static ScriptedHost& Install();

    HostValue Invoke(const HostCall& call) override;

    const std::vector<HostCall>& Calls() const { return m_Calls; }
    // The recorded calls with that message name, in order.
    std::vector<HostCall> CallsTo(const std::string& method) const;
    void ClearCalls() { m_Calls.clear(); }

    // The value the Bool, Int, Float or String entry points return for that message; without one
    // they return false, 0, 0 and "".
    void Answer(const std::string& method, HostValue value) { m_Answers[method] = std::move(value); }
    // Each later call of that message sends reply(call) back to the app; a reply without "Sequence"
    // gets the call's sequence number.
    void ReplyTo(const std::string& method, Reply reply) { m_Replies[method] = std::move(reply); }
    // Calls of that message raise HostError(what) (the call is still recorded).
    void ThrowOn(const std::string& method, std::string what) { m_Throws[method] = std::move(what); }
    // A message to the app (an event, or a reply to a call), delivered in a later frame.
    void Send(const nlohmann::ordered_json& message) { SendToApp(message.dump()); }
    // The text as it is, also one that is not JSON (to test the app's side of broken messages).
    void SendRaw(const std::string& text) { SendToApp(text); }

private:
    std::vector<HostCall> m_Calls;
    std::map<std::string, HostValue> m_Answers;
    std::map<std::string, Reply> m_Replies;
    std::map<std::string, std::string> m_Throws;
};

} // namespace Engine
