#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tidewold {

// The "Market" part of the save tree: energy offers, the free box and the limited-stock shelf. The
// shop pages own the rules and change the fields directly.
class MMMarket {
public:
    struct DCountDown {
        int32_t Time = 0;
        int64_t EndSecond = 0;

        template <class S, class F> static void Members(S& s, F&& m) {
            m("Time", s.Time);
            m("EndSecond", s.EndSecond);
        }
    };

    struct DTimeBuy {
        int32_t Time = 0;

        template <class S, class F> static void Members(S& s, F&& m) { m("Time", s.Time); }
    };

    struct DSellout {
        struct Item {
            std::string Id;
            int32_t Times = 0; // bought since the last refresh

            template <class S, class F> static void Members(S& s, F&& m) {
                m("Id", s.Id);
                m("Times", s.Times);
            }
        };

        int32_t HandRefreshTimes = 0;
        int64_t LastAutoRefresh = 0;
        std::vector<Item> Items;

        // Adds to the first item of the goods (appending it when missing); the new count.
        int AddItem(const std::string& id, int delta);
        // The first item of the goods, appended with 0 when missing. The reference holds until the
        // next append.
        Item& GetItem(const std::string& id);
        // Empties the shelf. By hand: one more paid refresh. Automatic: stamps the time, and the
        // midnight refresh (local hour 0 or 23) gives the paid refreshes back.
        void Refresh(bool isHand);

        template <class S, class F> static void Members(S& s, F&& m) {
            m("HandRefreshTimes", s.HandRefreshTimes);
            m("LastAutoRefresh", s.LastAutoRefresh);
            m("Items", s.Items);
        }
    };

    bool EnergyFree = false;
    DCountDown EnergyWelfare;
    DCountDown EnergyAd;
    DTimeBuy EnergyBot;
    DTimeBuy EnergyPkg;
    DCountDown BoxFree;
    DSellout Sellout;

    // The daily counters start again on a new day; the count-down end times stay.
    void OnRestored();

    template <class S, class F> static void Members(S& s, F&& m) {
        m("EnergyFree", s.EnergyFree);
        m("EnergyWelfare", s.EnergyWelfare);
        m("EnergyAd", s.EnergyAd);
        m("EnergyBot", s.EnergyBot);
        m("EnergyPkg", s.EnergyPkg);
        m("BoxFree", s.BoxFree);
        m("Sellout", s.Sellout);
    }
};

} // namespace Tidewold
