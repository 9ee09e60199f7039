#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Animator;

// Steps every running animator once a frame in the Animate phase, before the tweens.
class AnimatorSystem : public Service {
public:
    AnimatorSystem();
    ~AnimatorSystem() override;

    void Add(Animator* animator);
    void Step(float dt);

private:
    std::vector<Ref<Animator>> m_Animators;
    uint64_t m_Hook = 0;
};

} // namespace Engine
