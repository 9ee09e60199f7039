#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Scripts/Events/EvTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tidewold {

// The "Active" part of the save tree: gift packs, worker offers, the daily energy pack, infinite
// energy, the level-target event, the daily buff and the magnet. The activity managers own the rules.
class MMActive {
public:
    struct MAWorker {
        int32_t WorkerIndex = 0; // next offer of the market's worker list
        int32_t WorkerTip = 0;   // lack-of-worker hints shown
        int32_t WorkerVideo = 0; // workers hired by video today

        void OnWorkerBuy(int totalCount);

        template <class S, class F> static void Members(S& s, F&& m) {
            m("WorkerIndex", s.WorkerIndex);
            m("WorkerTip", s.WorkerTip);
            m("WorkerVideo", s.WorkerVideo);
        }
    };

    struct MAEnergy {
        std::string Id; // gift-pack id of today's energy pack
        bool PkgCoin = false;
        bool IsPaid = false;
        bool IsTipped = false;

        template <class S, class F> static void Members(S& s, F&& m) {
            m("Id", s.Id);
            m("PkgCoin", s.PkgCoin);
            m("IsPaid", s.IsPaid);
            m("IsTipped", s.IsTipped);
        }
    };

    struct MATarget {
        int32_t Appear = 0;
        int64_t OpenTime = 0;
        int32_t Id = 0;
        int32_t Level = 0;
        int32_t Exp = 0;
        int64_t Time = 0; // end of the running event, 0 when none runs
        bool Gold = false;
        std::vector<int32_t> Award1; // per level, 1 once the free reward was collected
        std::vector<int32_t> Award2; // the same for the gold track

        // The event kind.
        int Type() const { return Id % 100; }
        // A fresh event: counters cleared, ten open rewards per track; Appear and OpenTime stay.
        void Reset();

        template <class S, class F> static void Members(S& s, F&& m) {
            m("Appear", s.Appear);
            m("OpenTime", s.OpenTime);
            m("Id", s.Id);
            m("Level", s.Level);
            m("Exp", s.Exp);
            m("Time", s.Time);
            m("Gold", s.Gold);
            m("Award1", s.Award1);
            m("Award2", s.Award2);
        }
    };

    struct MABuffer {
        using Type = BufferType;

        Type Id = Type::Empty;
        int64_t Trigger = 0; // from when the buff runs, 0 when none is pending
        int64_t Time = 0;    // when it ends

        void Reset() {
            Id = Type::Empty;
            Trigger = 0;
            Time = 0;
        }

        template <class S, class F> static void Members(S& s, F&& m) {
            m("Id", s.Id);
            m("Trigger", s.Trigger);
            m("Time", s.Time);
        }
    };

    static constexpr int64_t MagnetStart = 900;

    Engine::OrderedMap<std::string, int32_t> Bought;  // pack id -> 1
    Engine::OrderedMap<std::string, int64_t> Opened;  // pack id -> offer expiry
    Engine::OrderedMap<std::string, int32_t> Expired; // pack id -> 1
    MAWorker Worker;
    MAEnergy Energy;
    int64_t Infinite = 0; // seconds of infinite energy left
    MATarget Target;
    MABuffer Buffer;
    int64_t Magnet = MagnetStart; // seconds of magnet left

    // The energy pack and the video worker start again on a new day.
    void OnRestored();

    template <class S, class F> static void Members(S& s, F&& m) {
        m("Bought", s.Bought);
        m("Opened", s.Opened);
        m("Expired", s.Expired);
        m("Worker", s.Worker);
        m("Energy", s.Energy);
        m("Infinite", s.Infinite);
        m("Target", s.Target);
        m("Buffer", s.Buffer);
        m("Magnet", s.Magnet);
    }
};

} // namespace Tidewold
