/*
 * Builds one pool per valid template name on waking, then fills them all in Prewarm. Spawn finds a
 * pool by name, while DeSpawn asks each pool whether it owns the object, so callers need not
 * remember the name.
 */
#include "Runtime/ObjPool/MonoPoolMgr.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Templates.h"

namespace Kelvo {

void MonoPoolMgr::Awake() {
    if (!ClaimInstance()) return;
    for (const std::string& name : templateList) {
        if (name.empty() || items.Contains(name)) continue;
        if (!Engine::Templates::Has(name)) {
            Engine::Log::Error("MonoPoolMgr: no template named {}", name);
            continue;
        }
        Engine::SceneObject* holder = Engine::SceneObject::Create(name, GetObject());
        // Switched off before the pool makes its first copy, so parked copies never sit under an
        // active holder.
        holder->SetActive(false);
        auto pool = std::make_shared<MonoPoolItem>();
        pool->Init(name, holder);
        items.Put(name, pool);
    }
    StartRoutine(Prewarm());
}

Engine::Routine MonoPoolMgr::Prewarm() {
    for (auto& [name, pool] : items)
        pool->InitPools();
    co_await Engine::NextFrame{};
}

Engine::SceneObject* MonoPoolMgr::Spawn(const std::string& name, Engine::SceneObject* parent) {
    return items.At(name)->Spawn(parent);
}

void MonoPoolMgr::DeSpawn(Engine::SceneObject* obj, float delay) {
    if (!obj) return;
    for (auto& [name, pool] : items) {
        if (pool->Owns(obj)) {
            pool->DeSpawn(obj);
            return;
        }
    }
    Engine::Destroy(obj, delay);
}

} // namespace Kelvo
