#pragma once
#include "Design/DataXls/DReward.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Vector3.h"

#include <string>

namespace Tidewold {

// NPC and task sprites (names; "" is no sprite).
class AssetMap {
public:
    // Between a cell and the drawing position of an item that covers four cells.
    static constexpr Engine::Vector3 GridFourOffset{1.036f, 0.f, 0.f};

    Engine::OrderedMap<std::string, std::string> npcRole;
    Engine::OrderedMap<std::string, std::string> npcLock;
    Engine::OrderedMap<std::string, std::string> npcAchieve;
    Engine::OrderedMap<std::string, std::string> npcAnim; // templates; nothing looks one up
    Engine::OrderedMap<std::string, std::string> taskIcon; // by the task type's number in decimal

    std::string NpcRoleById(const std::string& id) const;
    std::string NpcLockById(const std::string& id) const;
    std::string NpcAchieveById(const std::string& id) const;
    std::string NpcAnimById(const std::string& id) const;
    // The shared currency icon of the reward's type, or the exp icon (type 0) when it has none.
    std::string GetRewardIcon(const DReward& reward) const;
    std::string GetRewardIcon(DReward::Type type) const;
};

} // namespace Tidewold
