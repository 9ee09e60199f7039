#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Kelvo {

// Base of the scene singletons: the component stores itself in the static Ins when it wakes.
// With isNotDestroyOnLoad the first instance survives scene loads and later copies remove themselves at
// once; without it the newest instance wins.
template <typename T> class MonoSingleton : public Engine::Behaviour {
public:
    // Reads empty once the instance has been destroyed.
    inline static Engine::Ref<T> Ins;

    bool isNotDestroyOnLoad = false;
    bool isThisDestroy = false;

protected:
    // A subclass that overrides Awake calls ClaimInstance first and returns at once when it gives
    // false: the duplicate's object, and with it this component, is already gone.
    void Awake() override { ClaimInstance(); }

    virtual bool ClaimInstance() {
        T* self = dynamic_cast<T*>(this);
        if (isNotDestroyOnLoad) {
            if (Ins) {
                isThisDestroy = true;
                Engine::DestroyImmediate(GetObject());
                return false;
            }
            Ins = self;
            Engine::DontDestroyOnLoad(GetObject());
            return true;
        }
        Ins = self;
        return true;
    }
};

} // namespace Kelvo
