#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioClip;
class Graphic;
class Text;
} // namespace Engine

namespace Kelvo {

// The framework's button: its state tint also reaches `items` (or, when empty, every active graphic
// of the button and its children), in real time; a sound plays on every press, interactable or not.
class UIButton : public Engine::Button {
public:
    bool isSound = true;
    bool colorChild = true;
    std::vector<Engine::Ref<Engine::Graphic>> items;
    Engine::Ref<Engine::Transform> icon;
    Engine::Ref<Engine::Text> label;
    // None: ResKelvo's menu sound.
    std::shared_ptr<Engine::AudioClip> clip;

    void SetText(const std::string& text);
    void SoundPlay();
    void OnPointerDown(Engine::PointerEventData& e) override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
};

} // namespace Kelvo
