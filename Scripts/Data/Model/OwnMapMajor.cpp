#include "Scripts/Data/Model/OwnMapMajor.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Scripts/Data/Extend/ExtJObject.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/SaveJson.h"
#include "Scripts/Events/EvData.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Tidewold {

namespace {

std::unique_ptr<OwnMapMajor>& Slot() {
    static std::unique_ptr<OwnMapMajor> tree;
    return tree;
}

// The tree replaced by the last load stays alive until the next one, so that a part still held by
// a caller of the old scene is not freed under it.
std::unique_ptr<OwnMapMajor>& Retired() {
    static std::unique_ptr<OwnMapMajor> tree;
    return tree;
}

void Replace(std::unique_ptr<OwnMapMajor> tree) {
    Retired() = std::move(Slot());
    Slot() = std::move(tree);
}

// The range of dates the save's calendar can hold (years 1 to 9999).
constexpr int64_t kFirstSecond = -62135596800;
constexpr int64_t kLastSecond = 253402300799;

} // namespace

OwnMapMajor& OwnMapMajor::Ins() {
    if (!Slot()) Slot() = std::make_unique<OwnMapMajor>();
    return *Slot();
}

void OwnMapMajor::Load() {
    try {
        EvData::Reset();
        const std::string text = OwnArchive::MapMajorLoad();
        auto tree = std::make_unique<OwnMapMajor>();
        auto json = ExtJObject::Parse(text);
        // Text without a JSON value gives a new game.
        if (json && !json->is_null()) SaveJson::Read(*json, *tree);
        Replace(std::move(tree));
    } catch (const std::exception& e) {
        Engine::Log::Error("OwnMapMajor.Load: {} cannot be read, the game goes on with the tree it had: {}",
                           OwnArchive::MajorFileName, e.what());
        OwnArchive::KeepUnreadable(OwnArchive::MajorFileName);
    }
    Ins().OnRestored();
}

void OwnMapMajor::RestoreDay() {
    if (Timestamp < kFirstSecond || Timestamp > kLastSecond)
        throw std::out_of_range("Timestamp " + std::to_string(Timestamp) + " is no date");
    TimeDate = Engine::Clock::Utc(Timestamp);
    const int64_t saveDay = DayInt(Engine::Clock::Local(Timestamp));
    if (TimeDay == 0) TimeDay = saveDay;
    const int64_t today = DayInt(Engine::Clock::LocalNow());
    IsSameDay = TimeDay == today;
    if (!IsSameDay) TimeDay = today;
}

void OwnMapMajor::OnRestored() {
    // A failing step is logged and the others still run: one broken part must not leave the rest of
    // the tree without its restore.
    if (!Engine::Guard("OwnMapMajor.OnRestored", [this] { RestoreDay(); })) {
        IsSameDay = false;
        TimeDay = DayInt(Engine::Clock::LocalNow());
    }
    Engine::Guard("OwnProfile.OnRestored", [this] { Profile.OnRestored(); });
    Engine::Guard("MMGoods.OnRestored", [this] { Goods.OnRestored(); });
    Engine::Guard("MMActive.OnRestored", [this] { Active.OnRestored(); });
    Engine::Guard("MMMarket.OnRestored", [this] { Market.OnRestored(); });
    Engine::Guard("MMQuest.OnRestored", [this] { Quest.OnRestored(); });
}

void OwnMapMajor::Save() {
    auto& before = EvData::Ins().SaveBefore;
    if (before) before.Raise();
    Timestamp = Engine::Clock::UnixSeconds();
    JsonData = SaveJson::Write(*this);
    OwnArchive::MapMajorSave(JsonData);
}

void OwnMapMajor::Clear() {
    OwnArchive::MapMajorSave(Json::object());
}

void OwnMapMajor::BugFix() {
    Goods.BugFix(Profile.Level);
}

bool OwnMapMajor::IsNpcMadeOpen() {
    if (!m_IsNpcMadeOpen) m_IsNpcMadeOpen = Quest.Finished.Contains(OpenReapTaskID);
    return m_IsNpcMadeOpen;
}

bool OwnMapMajor::TaskTakenOrFinished(int taskId, bool& cache) {
    if (!cache) cache = Quest.Finished.Contains(taskId) || Quest.Owned.Contains(taskId);
    return cache;
}

bool OwnMapMajor::IsAchieveOpen() {
    return TaskTakenOrFinished(OpenAchieveTaskID, m_IsAchieveOpen);
}
bool OwnMapMajor::IsMarketOpen() {
    return TaskTakenOrFinished(OpenMarketTaskID, m_IsMarketOpen);
}

} // namespace Tidewold
