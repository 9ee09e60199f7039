#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Kelvo {

// A full-screen object that swallows taps while active; it lifts itself once its time runs out.
class UITapMask : public Engine::Behaviour {
public:
    inline static Engine::Ref<UITapMask> Ins;

    // Seconds left.
    float current = 0;

    void Set(float t);
    void Add(float t);
    void Judge();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Kelvo
