/*
 * Looks up NPC sprite names by id and finds reward icons.
 */
#include "Design/DataAsset/AssetMap.h"

#include "Design/DataAsset/ResDesign.h"

#include <stdexcept>

namespace Tidewold {

namespace {
// An id without an entry gives "", which counts as no sprite, rather than an error.
std::string Lookup(const Engine::OrderedMap<std::string, std::string>& dic, const std::string& id) {
    const std::string* v = dic.Find(id);
    return v ? *v : std::string();
}
} // namespace

std::string AssetMap::NpcRoleById(const std::string& id) const { return Lookup(npcRole, id); }
std::string AssetMap::NpcLockById(const std::string& id) const { return Lookup(npcLock, id); }
std::string AssetMap::NpcAchieveById(const std::string& id) const { return Lookup(npcAchieve, id); }
std::string AssetMap::NpcAnimById(const std::string& id) const { return Lookup(npcAnim, id); }

std::string AssetMap::GetRewardIcon(const DReward& reward) const { return GetRewardIcon(reward.type); }

// Reads the shared table of the ResDesign singleton, not this object, so it throws while no design
// tables are loaded.
std::string AssetMap::GetRewardIcon(DReward::Type type) const {
    return ResDesign::Design().AssetShare.CurrencyIcon(type);
}

} // namespace Tidewold
