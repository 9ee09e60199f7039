#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <vector>

namespace Engine {

class Toggle;

// At most one of its toggles is on; with AllowSwitchOff false exactly one is (once it starts).
class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without switch-off: turns the first toggle on when none is.
    void EnsureValidState();

protected:
    void Start() override;

private:
    friend class Toggle;
    bool AnyOtherOn(const Toggle* except) const;
    std::vector<Ref<Toggle>> m_Toggles;
};

} // namespace Engine
