#pragma once
#include "Engine/Host/HostCall.h"

#include <functional>
#include <string>

namespace Engine {

// The app's host (adverts, store, sign-in, analytics): on a phone the native app around the game; on
// the desktop DesktopHost; in tests ScriptedHost. HostService owns the one in use.
class IHost {
public:
    virtual ~IHost() = default;

    // One call of a static host method. Returns a value of the kind call.Returns asks for; throws
    // HostError when the host has no such method or fails.
    virtual HostValue Invoke(const HostCall& call) = 0;
    // Once a frame, with the unscaled frame time (the host's own timers).
    virtual void Update(float unscaledDelta) { (void)unscaledDelta; }

protected:
    // One message (a JSON text) to the app, delivered on the main thread in a later frame.
    void SendToApp(std::string json) {
        if (m_Send) m_Send(std::move(json));
    }

private:
    friend class HostService;
    std::function<void(std::string)> m_Send;
};

} // namespace Engine
