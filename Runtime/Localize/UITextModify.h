#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"

#include <string>

namespace Kelvo {

// A filter in front of a label: a case change, then a prefix and a suffix that swap sides when the
// selected language reads right to left. The finished text goes out through m_UpdateString.
class UITextModify : public Engine::Behaviour {
public:
    enum class TermModify { DoNot = 0, ToUpper = 1, ToLower = 2, ToUpperFirst = 3, ToTitle = 4 };

    std::string TermPrefix;
    std::string TermSuffix;
    TermModify TermModifier = TermModify::DoNot;
    Engine::Event<const std::string&> m_UpdateString;

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& value);
    // Applies the current text again (after the prefix or suffix changed); nothing while it is empty.
    void RefreshFix();

    // By the selected language's rules: "" for an empty text, else all lower case but the first letter.
    static std::string UppercaseFirst(const std::string& s);
    static std::string TitleCase(const std::string& s);

private:
    std::string m_Text;
};

} // namespace Kelvo
