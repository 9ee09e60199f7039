/*
 * Edits a UTF-8 string by code point and keeps the selection valid while doing so. Every change of
 * the text goes through Apply, which enforces the limit, clamps the selection, refreshes the
 * visible components and raises the change event last. The selection setters clamp as well, so
 * SelectedText and Insert can use both positions as indices without further checks. Focus is a
 * separate flag, and losing it raises OnEndEdit.
 */
#include "Engine/UI/InputField.h"

#include "Engine/UI/Graphic.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Utf8.h"

#include <algorithm>

namespace Engine {

int InputField::Length() const {
    return Utf8::Length(m_Text);
}

void InputField::Apply(const std::string& text, bool notify) {
    // Start passes m_Text itself as the argument, so it must be decoded before m_Text is
    // overwritten below.
    std::u32string cps = Utf8::Decode(text);
    if (CharacterLimit > 0 && static_cast<int>(cps.size()) > CharacterLimit)
        cps.resize(static_cast<size_t>(CharacterLimit));
    std::string clipped = Utf8::Encode(cps);
    bool changed = clipped != m_Text;
    m_Text = std::move(clipped);
    int n = static_cast<int>(cps.size());
    m_Anchor = std::clamp(m_Anchor, 0, n);
    m_Focus = std::clamp(m_Focus, 0, n);
    // The components are refreshed even when the text is unchanged; Start relies on this for the
    // first display.
    if (Text* t = TextComponent.Get()) t->SetText(m_Text);
    if (Graphic* p = Placeholder.Get()) p->SetEnabled(m_Text.empty());
    if (changed && notify) OnValueChanged.Raise(m_Text);
}

void InputField::SetText(const std::string& text) {
    Apply(text, true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Apply(text, false);
}

void InputField::SetSelectionAnchorPosition(int position) {
    m_Anchor = std::clamp(position, 0, Length());
}

void InputField::SetSelectionFocusPosition(int position) {
    m_Focus = std::clamp(position, 0, Length());
}

void InputField::SetCaretPosition(int position) {
    m_Focus = m_Anchor = std::clamp(position, 0, Length());
}

void InputField::SelectAll() {
    m_Anchor = 0;
    m_Focus = Length();
}

std::string InputField::SelectedText() const {
    std::u32string cps = Utf8::Decode(m_Text);
    // The anchor may lie after the focus, so the two are sorted first.
    int a = std::min(m_Anchor, m_Focus), b = std::max(m_Anchor, m_Focus);
    return Utf8::Encode(cps.substr(static_cast<size_t>(a), static_cast<size_t>(b - a)));
}

void InputField::Insert(const std::string& text) {
    std::u32string cps = Utf8::Decode(m_Text);
    std::u32string add = Utf8::Decode(text);
    int a = std::min(m_Anchor, m_Focus), b = std::max(m_Anchor, m_Focus);
    cps.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
    if (CharacterLimit > 0) {
        // Room is counted after the selection is removed, so a full field can still be typed over.
        // With limit 4, replacing "ell" in "hello" by "ipp" leaves "ho", room for 2, and gives
        // "hipo" with the caret at 3.
        int room = std::max(0, CharacterLimit - static_cast<int>(cps.size()));
        if (static_cast<int>(add.size()) > room) add.resize(static_cast<size_t>(room));
    }
    cps.insert(static_cast<size_t>(a), add);
    // The caret is set before Apply, so listeners of OnValueChanged already see it in its new
    // place.
    m_Anchor = m_Focus = a + static_cast<int>(add.size());
    Apply(Utf8::Encode(cps), true);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    m_Focused = true;
    Select();
}

void InputField::DeactivateInputField() {
    if (!m_Focused) return;
    // Cleared before the event, so a handler that deactivates the field again does not raise
    // OnEndEdit twice.
    m_Focused = false;
    OnEndEdit.Raise(m_Text);
}

void InputField::OnPointerClick(PointerEventData& e) {
    (void)e;
    ActivateInputField();
}

void InputField::Start() {
    Selectable::Start();
    Apply(m_Text, false);
}

void InputField::OnDisable() {
    // Disabling a focused field ends the edit, and OnEndEdit is raised before the base class shuts
    // down.
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace Engine
