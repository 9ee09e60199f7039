#pragma once
#include "Engine/Tween/Sequence.h"

#include <string>

namespace Engine {
class Component;
class InputField;
class Text;
} // namespace Engine

namespace Kelvo {

// Text-widget and rectangle helpers.
class ExtUI {
public:
    static void SetText(Engine::Text* ui, const std::string& text);
    // Counts the label from start to last over duration seconds of real time, writing whole numbers
    // (rounded down); a counter already running on the label is killed first, not completed.
    static Engine::Sequence AnimScore(Engine::Text* lbl, int start, int last, float duration);
    // The text as a whole number; anything else is logged and gives 0.
    static int GetTextNum(const Engine::Text* ui);
    static int GetTextNum(const Engine::InputField* ui);
    static void SetSelection(Engine::InputField* ui, int selection);
    // The component's rectangle (0 without one).
    static float GetWidth(const Engine::Component* ui);
    static float GetHeight(const Engine::Component* ui);
    // Width x, height as it is.
    static void SetWidth(const Engine::Component* ui, float x);
};

} // namespace Kelvo
