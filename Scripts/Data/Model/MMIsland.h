#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Vector2.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Tidewold {

// The "Island" part of the save tree: camera, island states, islet progress, the save object of
// every item on the board, the waiting airships and the queued pop-up names. No restore step.
class MMIsland {
public:
    using Json = nlohmann::ordered_json;

    // Island states; MapFogs holds the values of Half and Unlock, a locked island has no entry.
    enum class Status : int { Locked = 0, Half = 1, Unlock = 2 };

    struct DIslet {
        int32_t Index = 0; // islet tile being unlocked now
        int32_t Goods = 0; // pieces delivered towards it

        template <class S, class F> static void Members(S& s, F&& m) {
            m("Index", s.Index);
            m("Goods", s.Goods);
        }
    };

    struct DAirship {
        Engine::OrderedMap<std::string, int32_t> Goods; // cargo: goods id -> count
        Engine::Vector2 Position;                       // thousandths of a world unit (ExtVector::SaveN3)
        // Not saved. Tells records apart, so an airship finds its own again after the list grew
        // (and moved its records) or lost another one; copies keep it, a new record gets the next.
        uint64_t Handle = NextHandle();

        static uint64_t NextHandle() {
            static uint64_t last = 0;
            return ++last;
        }

        template <class S, class F> static void Members(S& s, F&& m) {
            m("Goods", s.Goods);
            m("Position", s.Position);
        }
    };

    Engine::Vector2 Camera; // thousandths of a world unit
    Engine::OrderedMap<std::string, int32_t> MapFogs;
    DIslet Islet;
    Engine::OrderedMap<std::string, Json> MapGoods; // cell key -> the item's save object
    std::vector<DAirship> Airships;
    std::vector<std::string> Interactions;

    void MapFogsPreview(const std::string& islandId) {
        MapFogs.Put(islandId, static_cast<int32_t>(Status::Half));
    }
    void MapFogsUnlock(const std::string& islandId) {
        MapFogs.Put(islandId, static_cast<int32_t>(Status::Unlock));
    }
    bool MapFogIsUnlock(const std::string& islandId) const {
        const int32_t* v = MapFogs.Find(islandId);
        return v && *v == static_cast<int32_t>(Status::Unlock);
    }

    template <class S, class F> static void Members(S& s, F&& m) {
        m("Camera", s.Camera);
        m("MapFogs", s.MapFogs);
        m("Islet", s.Islet);
        m("MapGoods", s.MapGoods);
        m("Airships", s.Airships);
        m("Interactions", s.Interactions);
    }
};

} // namespace Tidewold
