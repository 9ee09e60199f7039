#pragma once
#include "Engine/Anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The states of an animator, written in code:
//
//   auto dlg = AnimatorController::Create("Dialog");
//   dlg->State("DlgNormalEnter", enterClip).State("DlgNormalExit", exitClip).Transition("", "AnimExit", "DlgNormalExit");
//
// The first state is the default one unless Default() names another. A state plays its clip once and
// holds its last pose, loops it, or goes on to `next` when the clip ends. A transition from a state (or
// from any state, with an empty `from`) fires when its trigger is set; a transition from any state does
// not re-enter the state it leads to.
class AnimatorController {
public:
    struct StateInfo {
        std::string Name;
        int Hash = 0;
        std::shared_ptr<const AnimationClip> Clip;
        bool Loop = false;
        std::string Next;
    };
    struct TransitionInfo {
        std::string From; // empty: any state
        int Trigger = 0;
        std::string TriggerName;
        std::string To;
    };

    explicit AnimatorController(std::string name) : m_Name(std::move(name)) {}
    static std::shared_ptr<AnimatorController> Create(std::string name) {
        return std::make_shared<AnimatorController>(std::move(name));
    }

    AnimatorController& State(std::string name, std::shared_ptr<const AnimationClip> clip, bool loop = false,
                              std::string next = "");
    AnimatorController& Default(std::string name);
    AnimatorController& Transition(std::string from, std::string trigger, std::string to);

    const std::string& Name() const { return m_Name; }
    const std::vector<StateInfo>& States() const { return m_States; }
    const std::vector<TransitionInfo>& Transitions() const { return m_Transitions; }
    // Index of the state, -1 when there is none.
    int FindState(int hash) const;
    int FindState(std::string_view name) const;
    int DefaultState() const;

private:
    std::string m_Name;
    std::vector<StateInfo> m_States;
    std::vector<TransitionInfo> m_Transitions;
    std::string m_Default;
};

} // namespace Engine
