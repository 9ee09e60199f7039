#pragma once
#include "Engine/Core/OrderedMap.h"

#include <cstdint>

namespace Tidewold {

// The "Quest" part of the save tree: the daily set, the finished tasks and the routine tasks taken
// with their progress. The quest system keeps the entries; this record only marks the routine ones
// at load.
class MMQuest {
public:
    class Progress {
    public:
        int32_t Total = 0;
        int32_t Current = 0;
        int32_t State = 0;   // 0 open, 1 seen, 2 done and paid
        int64_t Produce = 0; // Unix seconds when made; 0 for one read from the file (not saved)

        // All 0, not routine: the form the file is read into.
        Progress() = default;
        // Made now by the quest system.
        explicit Progress(bool isRoutine);

        bool IsRoutine() const { return m_IsRoutine; }

        template <class S, class F> static void Members(S& s, F&& m) {
            m("Total", s.Total);
            m("Current", s.Current);
            m("State", s.State);
        }

    private:
        friend class MMQuest;
        bool m_IsRoutine = false;
    };

    struct DailyQuest {
        int32_t Date = 0;   // yyyyMMdd local day the set was made
        int32_t Day = 0;    // step reached on the reward ladder
        int32_t Reward = 0; // 1 when today's ladder reward was taken
        Engine::OrderedMap<int32_t, Progress> Items;

        template <class S, class F> static void Members(S& s, F&& m) {
            m("Date", s.Date);
            m("Day", s.Day);
            m("Reward", s.Reward);
            m("Items", s.Items);
        }
    };

    DailyQuest Daily;
    Engine::OrderedMap<int32_t, int32_t> Finished; // task id -> 2
    Engine::OrderedMap<int32_t, Progress> Owned;

    // Every taken routine task is marked routine; the daily items are not.
    void OnRestored();

    template <class S, class F> static void Members(S& s, F&& m) {
        m("Daily", s.Daily);
        m("Finished", s.Finished);
        m("Owned", s.Owned);
    }
};

} // namespace Tidewold
