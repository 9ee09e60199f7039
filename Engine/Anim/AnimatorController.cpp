/*
 * Builds and searches the table of states and transitions that an Animator plays. Successors,
 * transition targets and the default are stored as names and looked up when needed, so they may be
 * named before the state itself is added.
 */
#include "Engine/Anim/AnimatorController.h"

#include "Engine/Anim/Animator.h"

namespace Engine {

AnimatorController& AnimatorController::State(std::string name, std::shared_ptr<const AnimationClip> clip, bool loop,
                                              std::string next) {
    // Taken before the name is moved into the new entry.
    int hash = Animator::StringToHash(name);
    m_States.push_back({std::move(name), hash, std::move(clip), loop, std::move(next)});
    return *this;
}

AnimatorController& AnimatorController::Default(std::string name) {
    m_Default = std::move(name);
    return *this;
}

AnimatorController& AnimatorController::Transition(std::string from, std::string trigger, std::string to) {
    int hash = Animator::StringToHash(trigger);
    m_Transitions.push_back({std::move(from), hash, std::move(trigger), std::move(to)});
    return *this;
}

// With duplicate hashes the state added first is found.
int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].Hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].Name == name) return static_cast<int>(i);
    return -1;
}

// Also -1 when the chosen default does not exist, which leaves the animator without a state.
int AnimatorController::DefaultState() const {
    if (m_States.empty()) return -1;
    if (m_Default.empty()) return 0;
    return FindState(m_Default);
}

} // namespace Engine
