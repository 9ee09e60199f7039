#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Sequence.h"

#include <string>

namespace Engine {
class CanvasGroup;
class Text;
} // namespace Engine

namespace Kelvo {

// A short message: fades in over 0.3 s, stays 1.5 s, fades out over 0.3 s and removes itself, all in
// real time (a time scale of 0 does not hold it). The template starts at alpha 0.
class UIToast : public Engine::Behaviour {
public:
    static constexpr float kFadeIn = 0.3f, kStay = 1.5f, kFadeOut = 0.3f;

    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::CanvasGroup> canvas;
    Engine::Sequence tween;

    void SetLabel(const std::string& text);
    // Removes the toast now; its fade sequence is killed without completing.
    void Destroy();

protected:
    void Start() override;
};

} // namespace Kelvo
