/*
 * Queues the host's messages with their frame number and raises them from a per-frame hook, which
 * then runs the host's own update.
 */
#include "Engine/Host/HostService.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Host/DesktopHost.h"

namespace Engine {

HostService::HostService() {
    // The host comes before the hook because Pump uses m_Host without a null check.
    Install(std::make_unique<DesktopHost>());
    m_Hook = Loop::Get().AddHook(FramePhase::Services, [this] { Pump(); });
}

HostService::~HostService() {
    if (Loop::Exists()) Loop::Get().RemoveHook(m_Hook);
}

void HostService::Install(std::unique_ptr<IHost> host) {
    host->m_Send = [this](std::string json) { Queue(std::move(json)); };
    // The old host is cut off from the queue, though messages it already sent stay pending.
    if (m_Host) m_Host->m_Send = nullptr;
    m_Host = std::move(host);
}

void HostService::Queue(std::string json) {
    m_Pending.push_back({std::move(json), Loop::Get().FrameCount()});
}

void HostService::Pump() {
    const int64_t frame = Loop::Get().FrameCount();
    // Messages sent while these are handled wait for the next frame.
    std::vector<Pending> due;
    std::erase_if(m_Pending, [&](const Pending& p) {
        // A message sent in frame 7 is delivered in frame 8 at the earliest.
        if (p.Frame >= frame) return false;
        due.push_back(p);
        return true;
    });
    for (const auto& p : due) {
        if (!MessageReceived) {
            Log::Error("Host: a host message arrived with no receiver; dropped");
            continue;
        }
        Guard("host message", [&] { MessageReceived.Raise(p.Json); });
    }
    Guard("host update", [&] { m_Host->Update(Loop::Get().UnscaledDeltaTime()); });
}

} // namespace Engine
