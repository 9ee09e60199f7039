#include "Scripts/Game/Archive/MonoArchive.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Scripts/Data/Model/OwnInfo.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/Map/GMapMap.h"

#include <exception>

namespace Tidewold {

namespace {

constexpr float kTickSeconds = 10.f;
constexpr double kLocalSaveSeconds = 30.0;
constexpr double kNetSaveSeconds = 120.0;
constexpr double kLoginCheckSeconds = 11.0;
// The tick lands on the 30 s and 120 s marks only up to the rounding of the summed frame times.
constexpr double kSlack = 0.05;

bool MapLoaded() {
    GWoldAct* act = GWoldAct::Ins.Get();
    return act && act->isMapLoaded();
}

size_t ItemCount() {
    GMapMap* map = GMapMap::Ins.Get();
    return map ? map->items.Size() : 0;
}

} // namespace

void MonoArchive::Awake() {
    if (!ClaimInstance()) return;
    m_LastLocalSave = Engine::Time::Realtime();
    m_LastNetSave = m_LastLocalSave;
    m_LastLoginCheck = 0.0;
}

void MonoArchive::Update() {
    if (Engine::Application::IsPaused()) return;
    m_DeltaTotal += Engine::Time::DeltaTime();
    if (m_DeltaTotal < kTickSeconds) return;
    m_DeltaTotal = 0.f;
    SaveData(false);
}

bool MonoArchive::SaveData(bool isNet, Callback callback, bool isForce) {
    auto finish = [&callback] {
        if (!callback) return;
        Callback once = std::move(callback);
        callback = {};
        once(std::nullopt, std::nullopt);
    };

    // A start-up that stopped half-way must never write a partial board over the player's file.
    if (!MapLoaded() || (!isForce && (OwnProfile::Ins().Level < 2 || ItemCount() < 2))) {
        finish();
        return false;
    }

    const double now = Engine::Time::Realtime();
    const bool upload = isNet || now - m_LastNetSave >= kNetSaveSeconds - kSlack;
    bool written = false;
    if (isForce || upload || now - m_LastLocalSave >= kLocalSaveSeconds - kSlack) {
        try {
            OwnMapMajor::Ins().Save();
            m_LastLocalSave = now;
            written = true;
        } catch (const std::exception& e) {
            // The last local save stays, so the next tick tries again.
            Engine::Log::Error("MonoArchive.SaveData: the save could not be written: {}", e.what());
        } catch (...) {
            Engine::Log::Error("MonoArchive.SaveData: the save could not be written");
        }
    }

    // There is no server to upload to yet: the request ends here and the upload stays due.
    finish();
    ProcessCheck();
    return written;
}

void MonoArchive::ProcessCheck() {
    if (OwnInfo::Ins().IsLoginOk) return;
    const double now = Engine::Time::Realtime();
    if (now - m_LastLoginCheck > kLoginCheckSeconds) m_LastLoginCheck = now;
}

void MonoArchive::CbAppHomeKeyPress() {
    if (MapLoaded()) SaveData(true);
}

void MonoArchive::OnApplicationQuit() {
    CbAppHomeKeyPress();
}

} // namespace Tidewold
