/*
 * Passes text to the label and does nothing without one.
 */
#include "Runtime/UI/UIAtlas.h"

#include "Engine/UI/Text.h"

namespace Kelvo {

void UIAtlas::SetText(const std::string& text) {
    if (Engine::Text* t = label.Get()) t->SetText(text);
}

} // namespace Kelvo
