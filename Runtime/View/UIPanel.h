#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Kelvo {

class Activity;

// A panel that needs the scene's activity.
class UIPanel : public Engine::Behaviour {
public:
    Engine::Ref<Activity> context;

    virtual void OnCreate(Activity* ctx);
};

} // namespace Kelvo
