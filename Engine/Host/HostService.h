#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Service.h"
#include "Engine/Host/IHost.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Owns the host in use (DesktopHost unless a test installs another) and carries its messages to the
// app: each message is raised on MessageReceived on the main thread, in a frame after the one the
// host sent it in.
class HostService : public Service {
public:
    HostService();
    ~HostService() override;
    HostService(const HostService&) = delete;
    HostService& operator=(const HostService&) = delete;

    // Replaces the host; returns the new one.
    template <typename T> T& Use(std::unique_ptr<T> host) {
        T& ref = *host;
        Install(std::move(host));
        return ref;
    }
    IHost& Host() { return *m_Host; }

    // Errors of the host reach the caller.
    HostValue Invoke(const HostCall& call) { return m_Host->Invoke(call); }

    // The receiver of host messages (the bridge attaches here, bound to its component).
    Event<const std::string&> MessageReceived;
    size_t PendingMessages() const { return m_Pending.size(); }

private:
    struct Pending {
        std::string Json;
        int64_t Frame;
    };
    void Install(std::unique_ptr<IHost> host);
    void Queue(std::string json);
    void Pump();

    std::unique_ptr<IHost> m_Host;
    std::vector<Pending> m_Pending;
    uint64_t m_Hook = 0;
};

} // namespace Engine
