#pragma once
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Transform;
class IColored;
class IAlphaGroup;

// Plays the states of a controller on its object in game time, after Update and before LateUpdate.
//
// - Whenever the animator starts running (its object activated, or the component enabled) it enters the
//   default state from time 0 and forgets the triggers set before.
// - Clip events call SceneObject::SendMessage(method, arg) on the animator's object when playback passes
//   their time: in time order, at most once per pass of the clip; an event at the end of a clip that does
//   not loop fires once, also on a long frame. Events stop as soon as one of them deactivates the object,
//   disables the animator or changes its state.
// - Nothing runs while the animator is disabled or its object inactive; triggers set on an inactive object
//   are ignored.
class Animator : public Behaviour {
public:
    ~Animator() override;

    // The parameter hash of a name (stable across runs).
    static int StringToHash(std::string_view name);

    // Replaces the controller; a running animator enters the new default state at once.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_Controller; }

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    bool IsTriggerSet(int hash) const;

    // Plays a state from normalizedTime (0: its start). Layer 0 (or -1, the default) is the only layer.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0);

    // "" before the first state was entered.
    const std::string& CurrentState() const;
    bool IsInState(std::string_view name) const { return CurrentState() == name; }
    // Seconds into the current pass of the state's clip.
    float StateTime() const { return m_Time; }

    // One step of `dt` seconds (the animator service calls it).
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Binding {
        Ref<Engine::Transform> Place;
        Ref<IColored> Colored;
        Ref<IAlphaGroup> Group;
    };

    void Enter(int state, float normalizedTime);
    bool StillPlaying(const Ref<Animator>& self, uint64_t generation) const;
    // Fires the events of the current pass up to `time`; false when playback was interrupted.
    bool FireEvents(float time, const Ref<Animator>& self, uint64_t generation);
    void SampleAt(float time);
    bool TakeTransition();

    std::shared_ptr<const AnimatorController> m_Controller;
    std::shared_ptr<const AnimationClip> m_Clip; // the current state's, kept while it plays
    int m_State = -1;
    float m_Time = 0;
    size_t m_NextEvent = 0;
    uint64_t m_Generation = 0;
    std::vector<int> m_Triggers;
    std::vector<Binding> m_Bindings;
    std::vector<std::string> m_Unanswered; // event methods already reported as having no receiver
    bool m_Listed = false;
};

} // namespace Engine
