#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Tidewold {

// The save scheduler of the game scene and the only writer of "MajorV2.es3": a save every 10 s of
// game time when something changed enough to be worth it, a save with upload on request (exit,
// island unlock, purchases) and one when the app goes to the background or quits.
class MonoArchive : public Kelvo::MonoSingleton<MonoArchive> {
public:
    // Called once the request is over: an error and the server's answer, both none when nothing was
    // uploaded.
    using Callback = std::function<void(const std::optional<std::string>& error,
                                        const std::optional<std::string>& answer)>;

    // The bridge methods of the sign-in flows.
    static constexpr const char* MethodOAuthGoogle = "OAuthGoogle";
    static constexpr const char* MethodOAuthLogout = "OAuthLogout";
    static constexpr const char* MethodOAuthRevoke = "OAuthRevoke";

    // The HUD's cloud and sync icons.
    Engine::Ref<Engine::SceneObject> icoCloud;
    Engine::Ref<Engine::SceneObject> icoSync;

    // Saves locally when 30 s passed since the last local save, when an upload is due (isNet, or
    // 120 s since the last upload) or when forced. Nothing is written before the board is loaded,
    // nor, unless forced, at level 1 or with one item or fewer. A given callback is called exactly
    // once whatever happens. True when this call wrote the file.
    bool SaveData(bool isNet, Callback callback = {}, bool isForce = false);
    // The sign-in and cloud-save check; never blocks.
    void ProcessCheck();
    // The app leaves the foreground: save with upload, once the board is there.
    void CbAppHomeKeyPress();

    void OnApplicationQuit() override;

protected:
    void Awake() override;
    void Update() override;

private:
    float m_DeltaTotal = 0.f;
    double m_LastLocalSave = 0.0;
    double m_LastNetSave = 0.0;
    double m_LastLoginCheck = 0.0;
};

} // namespace Tidewold
