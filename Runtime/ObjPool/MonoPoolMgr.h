#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Runtime/Mono/MonoSingleton.h"
#include "Runtime/ObjPool/MonoPoolItem.h"

#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

// Pools of reusable scene objects, one per template name, handed out and taken back by name.
class MonoPoolMgr : public MonoSingleton<MonoPoolMgr> {
public:
    // Template names (Engine::Templates); empty entries are skipped, the first of a name wins.
    std::vector<std::string> templateList;
    Engine::OrderedMap<std::string, std::shared_ptr<MonoPoolItem>> items;

    // A copy of the named template under parent (world position kept); a name without a pool throws.
    Engine::SceneObject* Spawn(const std::string& name, Engine::SceneObject* parent = nullptr);
    // A copy of one of these pools is parked at once (delay unused); a second return of a parked copy is
    // ignored with a log line; any other object is destroyed after delay seconds; none does nothing.
    void DeSpawn(Engine::SceneObject* obj, float delay);

protected:
    void Awake() override;

private:
    Engine::Routine Prewarm();
};

} // namespace Kelvo
