/*
 * Gives the game's code fixed balance numbers as compile-time constants, so they can be read
 * without an instance and used where the language wants a constant expression. DesignLoader fills
 * none of them, so a change here needs a rebuild, unlike a change to a JSON table.
 */
#pragma once
#include <array>

namespace Tidewold {

// The balance constants.
struct XlsField {
    static constexpr int shopTime = 21600;
    static constexpr int shopRefresh = 99;
    static constexpr int freeTime = 30;
    static constexpr float buffEnergyup = 0.25f;
    static constexpr float buffBuildup = 0.2f;
    static constexpr float buffReapdown = 0.5f;
    static constexpr int buffEnergybuy = 5;
    static constexpr int buffKongming = 3;
    static constexpr std::array<int, 2> buffKongmingNum{1, 3};
    static constexpr int buffGoldProportion = 5;
    static constexpr int buffTime = 86400;
    // Seven values in ascending order, with valid indices 0 to 6. Listing fewer than the declared
    // seven would leave zeros at the end and break the order.
    static constexpr std::array<int, 7> buffTimer{0, 300, 600, 900, 1800, 3600, 7200};
    static constexpr int energyLevelup = 1;
    static constexpr int energyTime = 180;
    static constexpr int energyLimit = 80;
    static constexpr int gameTime1 = 86400;
    static constexpr int gameTimeN = 345600;
    static constexpr int energyInfinitetime = 1800;
    static constexpr int newTokenprice = 500;
    static constexpr int Tokenprice = 600;
    static constexpr int kongmingMintime = 210;
    static constexpr int kongmingMaxtime = 420; // exclusive
    static constexpr int kongmingMinnum = 2;
    static constexpr int kongmingMaxnum = 5;
    static constexpr float kongmingADpro = 0.5f;
    static constexpr float giftKongmingpro = 0.5f;
    static constexpr int giftNpcpro = 1;
    static constexpr float giftKongmingdis = 0.5f;
    static constexpr float giftKongmingdiscount = 0.3f;
    static constexpr float giftEnergypro = 0.3f;
    static constexpr int giftEnergymaxpro = 1;
    static constexpr float giftXiaomengpro = 0.2f;
    // XlsGenerate::GACount gives these three back as the uses of a gathering point: 6 for an id
    // ending in XX2, 4 for one ending in X2, 2 for the rest.
    static constexpr int GA_A2 = 2;
    static constexpr int GA_AX2 = 4;
    static constexpr int GA_AXX2 = 6;
    static constexpr int ordersDelay1 = 15;
    static constexpr int ordersDelay2 = 30;
    static constexpr int turntable8 = 8;
    static constexpr int turntable12 = 12;
    static constexpr int turntable17 = 17;
    static constexpr int turntable21 = 21;
    static constexpr int Citie_price = 38;
};

} // namespace Tidewold
