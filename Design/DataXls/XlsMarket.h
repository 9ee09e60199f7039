#pragma once
#include "Engine/Core/Vector2.h"

#include <string>
#include <vector>

namespace Tidewold {

struct DMarketTypeBase {
    int id = 0;
    int unlockLvl = 0;
    int number = 0;
    int limit = 0;            // purchases allowed; 0 or less = unlimited
    Engine::Vector2Int price; // x = the paying reward type, y = the amount (0 = free)
};

struct DMarketTypeItem : DMarketTypeBase {
    std::string sell; // goods id or generation id
    int random = 0;
};

struct DMarketTypeCoin : DMarketTypeBase {
    std::string name; // "Invoker" word key
    int sell = 0;
    std::string icon;
};

struct DMarketTypeGem : DMarketTypeBase { // id = the store product id
    int sell = 0;
    Engine::Vector2Int gift; // x = bonus reward type, y = bonus amount
    std::string icon;
};

struct DMarketTypeEnergy : DMarketTypeBase {
    std::string name;
    int sell = 0;
    Engine::Vector2Int gift;
    std::string icon;
};

struct DMarketTypeFarmer : DMarketTypeBase { // id = the store product id, number = days
    std::string name;
    std::string sell;
};

// One sector of the energy wheel.
struct DWelfareItem {
    int energy = 0;
    std::vector<float> weight; // one column per spin of the day (0, 1, 2, 3 and later)
    int refresh = 0;
};

// The rows of the market pages and shops.
class XlsMarket {
public:
    DMarketTypeItem FreeChest;
    std::vector<DMarketTypeCoin> coins;
    std::vector<DMarketTypeGem> gems;
    std::vector<DMarketTypeItem> products;
    std::vector<DMarketTypeItem> buildings;
    std::vector<DMarketTypeBase> homeSpecial;
    std::vector<DMarketTypeItem> others;
    std::vector<DMarketTypeEnergy> energies;
    std::vector<DMarketTypeFarmer> farmers;
    std::vector<DWelfareItem> pkgWelfare;
};

} // namespace Tidewold
