/*
 * Plays the host by looking each call up by message name in three scripted maps: a throw ends the
 * call, then a reply is sent to the app, then an answer is returned. Replies and answers are
 * independent, so one call can produce both.
 */
#include "Engine/Host/ScriptedHost.h"

#include "Engine/Core/Loop.h"
#include "Engine/Host/HostService.h"

namespace Engine {

ScriptedHost& ScriptedHost::Install() {
    return GetService<HostService>().Use(std::make_unique<ScriptedHost>());
}

std::vector<HostCall> ScriptedHost::CallsTo(const std::string& method) const {
    std::vector<HostCall> out;
    for (const auto& c : m_Calls)
        if (c.Method == method) out.push_back(c);
    return out;
}

HostValue ScriptedHost::Invoke(const HostCall& call) {
    m_Calls.push_back(call);
    if (auto t = m_Throws.find(call.Method); t != m_Throws.end()) throw HostError(t->second);
    if (auto r = m_Replies.find(call.Method); r != m_Replies.end()) {
        nlohmann::ordered_json reply = r->second(call);
        // Fills in the number only where the script gave none, so a test can also reply with a
        // sequence number of its own.
        if (reply.is_object() && !reply.contains("Sequence")) reply["Sequence"] = call.Sequence;
        SendToApp(reply.dump());
    }
    if (auto a = m_Answers.find(call.Method); a != m_Answers.end()) return a->second;
    // The default has to match the declared return type: int32_t{0} and 0.0f are different kinds
    // of HostValue.
    switch (call.Returns) {
    case HostReturn::Void: return std::monostate{};
    case HostReturn::Bool: return false;
    case HostReturn::Int: return int32_t{0};
    case HostReturn::Float: return 0.0f;
    case HostReturn::String: return std::string();
    }
    return std::monostate{};
}

} // namespace Engine
