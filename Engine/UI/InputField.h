#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Selectable.h"

#include <string>

namespace Engine {

class Graphic;
class Text;

// An editable line of text: the text (shown in TextComponent, with Placeholder while it is empty), a
// character limit, and a selection from an anchor to a focus position (caret = focus). Positions
// count code points. A click focuses it.
class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> TextComponent;
    Ref<Graphic> Placeholder;
    // 0: no limit.
    int CharacterLimit = 0;
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    int SelectionAnchorPosition() const { return m_Anchor; }
    void SetSelectionAnchorPosition(int position);
    int SelectionFocusPosition() const { return m_Focus; }
    void SetSelectionFocusPosition(int position);
    int CaretPosition() const { return m_Focus; }
    void SetCaretPosition(int position);
    void SelectAll();
    // The selected text (empty when the selection is a caret).
    std::string SelectedText() const;
    // Puts text in place of the selection (typing, pasting), within the character limit.
    void Insert(const std::string& text);

    bool IsFocused() const { return m_Focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Apply(const std::string& text, bool notify);
    int Length() const;

    std::string m_Text;
    int m_Anchor = 0;
    int m_Focus = 0;
    bool m_Focused = false;
};

} // namespace Engine
