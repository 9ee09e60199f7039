/*
 * Holds the list of running animators and steps them from a loop hook. Animators add themselves
 * when enabled, and Step removes the ones that stopped only after its walk is over.
 */
#include "Engine/Anim/AnimatorSystem.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Loop.h"

#include <algorithm>

namespace Engine {

AnimatorSystem::AnimatorSystem() {
    m_Hook = Loop::Get().AddHook(FramePhase::Animate, [this] { Step(Loop::Get().DeltaTime()); });
}

AnimatorSystem::~AnimatorSystem() {
    if (Loop::Exists()) Loop::Get().RemoveHook(m_Hook);
}

void AnimatorSystem::Add(Animator* animator) {
    if (!animator || animator->m_Listed) return;
    animator->m_Listed = true;
    m_Animators.emplace_back(animator);
}

void AnimatorSystem::Step(float dt) {
    // Animators enabled during the walk wait for the next frame.
    const size_t n = m_Animators.size();
    // Walks by index because a step may enable another animator, and Add can then reallocate the
    // vector.
    for (size_t i = 0; i < n; ++i) {
        Animator* a = m_Animators[i].Get();
        if (a && a->IsActiveAndEnabled()) Guard("animator step", [&] { a->Advance(dt); });
    }
    std::erase_if(m_Animators, [](const Ref<Animator>& r) {
        Animator* a = r.Get();
        if (a && a->IsActiveAndEnabled()) return false;
        // Clearing the flag lets the next OnEnable list the animator again.
        if (a) a->m_Listed = false;
        return true;
    });
}

} // namespace Engine
