#pragma once
#include <string>

namespace Engine {

// Facts about the app and the device, and the app-wide notifications.
class Application {
public:
    static std::string Version();
    static std::string Identifier();  // setting "app.identifier"
    static std::string DeviceModel();
    static std::string DeviceUniqueIdentifier();
    static std::string Platform();
    static const std::string& PersistentDataPath();
    static const std::string& AssetsPath();

    static void Quit();
    static bool IsQuitRequested();
    static void SetNeverSleep(bool neverSleep);
    static bool NeverSleep();
    // Opens http, https and mailto addresses with the desktop's opener; others are refused.
    static bool OpenURL(const std::string& url);

    // Called by the backends: tell every active component.
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    static bool IsPaused();
};

// Engine start-up: forgets quit, pause and sleep state of an earlier engine.
void ResetApplicationState();

} // namespace Engine
