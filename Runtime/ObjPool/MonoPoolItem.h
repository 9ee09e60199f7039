#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

#include <string>
#include <vector>

namespace Kelvo {

// One pool: parked copies of a template under an inactive holder, handed out longest-parked first.
class MonoPoolItem {
public:
    MonoPoolItem();

    // The template's name (Engine::Templates); every copy carries it as its object name.
    std::string templateName;
    int initCount = 1;
    Engine::Ref<Engine::SceneObject> parent;
    std::string name;
    std::vector<Engine::Ref<Engine::SceneObject>> objList;

    int Id() const { return m_Id; }

    MonoPoolItem& Init(const std::string& templ, Engine::SceneObject* holder);
    // Makes initCount parked copies.
    void InitPools();
    // A parked copy (activated and put under parent, world position kept), else a new one made at the
    // world origin.
    Engine::SceneObject* Spawn(Engine::SceneObject* parentOf);
    // Parks the copy at once (delay is not used); a copy already parked is left alone with a log line.
    void DeSpawn(Engine::SceneObject* obj, float delay = 0);
    // True when obj is a copy of this pool.
    bool Owns(const Engine::SceneObject* obj) const;

private:
    Engine::SceneObject* MakeCopy(Engine::SceneObject* under, bool park);
    int m_Id;
};

} // namespace Kelvo
