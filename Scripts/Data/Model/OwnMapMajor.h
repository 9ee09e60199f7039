#pragma once
#include "Engine/Core/Clock.h"
#include "Scripts/Data/Model/MMActive.h"
#include "Scripts/Data/Model/MMAnaly.h"
#include "Scripts/Data/Model/MMGoods.h"
#include "Scripts/Data/Model/MMIsland.h"
#include "Scripts/Data/Model/MMMarket.h"
#include "Scripts/Data/Model/MMQuest.h"
#include "Scripts/Data/Model/OwnProfile.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Tidewold {

// The root of the player's save: seven parts changed in place by every feature, loaded once per
// start of the game scene (with the day change) and saved as one compact JSON document.
class OwnMapMajor {
public:
    using Json = nlohmann::ordered_json;

    static constexpr int OpenReapTaskID = 10003;
    static constexpr int OpenAchieveTaskID = 10032;
    static constexpr int OpenMarketTaskID = 10029;

    int64_t Timestamp = 0; // device clock at the last save
    int64_t TimeDay = 0;   // yyyyMMdd local day of the last load; 0 in a new tree
    OwnProfile Profile;
    MMIsland Island;
    MMGoods Goods;
    MMQuest Quest;
    MMMarket Market;
    MMActive Active;
    MMAnaly Analy;

    // Not saved.
    Engine::LocalDateTime TimeDate; // Timestamp as UTC, set at load
    Json JsonData;                  // the tree built by the last Save; null before it
    bool IsSameDay = false;         // the load found TimeDay equal to today

    OwnMapMajor() = default;
    OwnMapMajor(const OwnMapMajor&) = delete;
    OwnMapMajor& operator=(const OwnMapMajor&) = delete;

    // The tree in use: a default tree until the first Load.
    static OwnMapMajor& Ins();
    // Replaces Ins by the tree of "MajorV2.es3" and restores it. A file that cannot be read is logged
    // and leaves Ins as it was (and is kept aside before the next write).
    static void Load();

    // Lets the board write its items (EvData::SaveBefore), stamps the time, keeps the built tree in
    // JsonData and writes it. Errors reach the caller.
    void Save();
    // Writes the empty document; the tree in memory stays.
    void Clear();
    // Old saves of level 14 and more may lack the three HHH boxes.
    void BugFix();
    // The day change and the parts' restore steps; each step is guarded on its own.
    void OnRestored();

    // Feature-open flags of the quest progress, cached once true for the life of the tree.
    bool IsNpcMadeOpen();
    bool IsAchieveOpen();
    bool IsMarketOpen();
    void SetNpcMadeOpen(bool v) { m_IsNpcMadeOpen = v; }
    void SetAchieveOpen(bool v) { m_IsAchieveOpen = v; }
    void SetMarketOpen(bool v) { m_IsMarketOpen = v; }

    // The yyyyMMdd number of a date.
    static int64_t DayInt(const Engine::LocalDateTime& date) {
        return date.Year * 10000LL + date.Month * 100LL + date.Day;
    }

    template <class S, class F> static void Members(S& s, F&& m) {
        m("Timestamp", s.Timestamp);
        m("TimeDay", s.TimeDay);
        m("Profile", s.Profile);
        m("Island", s.Island);
        m("Goods", s.Goods);
        m("Quest", s.Quest);
        m("Market", s.Market);
        m("Active", s.Active);
        m("Analy", s.Analy);
    }

private:
    void RestoreDay();
    bool TaskTakenOrFinished(int taskId, bool& cache);

    bool m_IsNpcMadeOpen = false;
    bool m_IsAchieveOpen = false;
    bool m_IsMarketOpen = false;
};

} // namespace Tidewold
