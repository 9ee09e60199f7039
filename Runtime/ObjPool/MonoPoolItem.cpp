/*
 * Runs objList as a queue: DeSpawn appends at the back, Spawn takes from the front and falls back
 * to MakeCopy when no usable copy is left. The MonoPoolTag on each copy ties it to this pool and
 * records whether it is parked. Init comes first, since it sets the template and holder the other
 * methods use.
 */
#include "Runtime/ObjPool/MonoPoolItem.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Templates.h"
#include "Runtime/ObjPool/MonoPoolTag.h"

namespace Kelvo {

namespace {
// Ids start at 1, so a tag still at its default poolId of 0 matches no pool.
int NextPoolId() {
    static int next = 1;
    return next++;
}
} // namespace

MonoPoolItem::MonoPoolItem() : m_Id(NextPoolId()) {}

MonoPoolItem& MonoPoolItem::Init(const std::string& templ, Engine::SceneObject* holder) {
    templateName = templ;
    name = templ;
    parent = holder;
    objList.clear();
    return *this;
}

Engine::SceneObject* MonoPoolItem::MakeCopy(Engine::SceneObject* under, bool park) {
    Engine::Ref<Engine::SceneObject> ref;
    {
        // Wakes are held until the copy sits where it belongs; a parked copy does not wake at all.
        Engine::BuildScope scope;
        Engine::SceneObject* copy = Engine::Instantiate(templateName, nullptr);
        if (!copy) return nullptr;
        ref = copy;
        copy->SetName(name);
        MonoPoolTag* tag = copy->AddComponent<MonoPoolTag>();
        tag->poolId = m_Id;
        tag->parked = park;
        copy->SetParent(under, true);
        if (park) copy->SetActive(false);
    }
    // Leaving the scope releases the held wakes, and one of them may destroy the copy; the Ref
    // then gives null instead of a dangling pointer.
    return ref.Get();
}

void MonoPoolItem::InitPools() {
    for (int i = 0; i < initCount; ++i) {
        Engine::SceneObject* copy = MakeCopy(parent.Get(), true);
        if (!copy) return;
        objList.emplace_back(copy);
    }
}

Engine::SceneObject* MonoPoolItem::Spawn(Engine::SceneObject* parentOf) {
    // With A, B and C parked and A destroyed meanwhile, this drops A, returns B and leaves C.
    while (!objList.empty()) {
        Engine::Ref<Engine::SceneObject> ref = objList.front();
        objList.erase(objList.begin());
        Engine::SceneObject* copy = ref.Get();
        if (!copy || copy->IsDestroyRequested()) continue; // destroyed while parked
        copy->GetComponent<MonoPoolTag>()->parked = false;
        copy->SetActive(true);
        copy->SetParent(parentOf, true);
        return copy;
    }
    return MakeCopy(parentOf, false);
}

void MonoPoolItem::DeSpawn(Engine::SceneObject* obj, float delay) {
    (void)delay;
    if (!obj) return;
    MonoPoolTag* tag = obj->GetComponent<MonoPoolTag>();
    if (tag && tag->parked) {
        Engine::Log::Info("MonoPoolItem: {} is already parked; the second return is ignored", obj->Name());
        return;
    }
    // Set before the moves below, so a DeSpawn call made while the copy is being deactivated meets
    // the check above and cannot list it twice.
    if (tag) tag->parked = true;
    objList.emplace_back(obj);
    obj->SetParent(parent.Get(), true);
    obj->SetActive(false);
}

bool MonoPoolItem::Owns(const Engine::SceneObject* obj) const {
    const MonoPoolTag* tag = obj ? obj->GetComponent<MonoPoolTag>() : nullptr;
    return tag && tag->poolId == m_Id;
}

} // namespace Kelvo
