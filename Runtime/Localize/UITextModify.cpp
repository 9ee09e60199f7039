/*
 * Turns raw text into label text: SetText keeps the unmodified value in m_Text, applies the case
 * change, adds prefix and suffix, and raises m_UpdateString. Because m_Text stays raw, RefreshFix
 * can feed it through again without doubling the affixes.
 */
#include "Runtime/Localize/UITextModify.h"

#include "Engine/Locale/TextCase.h"
#include "Engine/UI/Utf8.h"
#include "Runtime/Localize/MonoLocalize.h"

namespace Kelvo {

namespace {

std::string Culture() {
    const Engine::Locale* l = MonoLocalize::Current();
    return l ? l->Code : std::string();
}

} // namespace

void UITextModify::SetText(const std::string& value) {
    m_Text = value;
    std::string shown = value;
    switch (TermModifier) {
    case TermModify::ToUpper:
        shown = Engine::TextCase::Upper(shown, Culture());
        break;
    case TermModify::ToLower:
        shown = Engine::TextCase::Lower(shown, Culture());
        break;
    case TermModify::ToUpperFirst:
        shown = UppercaseFirst(shown);
        break;
    case TermModify::ToTitle:
        shown = TitleCase(shown);
        break;
    case TermModify::DoNot:
        break;
    }
    MonoLocalize* loc = MonoLocalize::Ins.Get();
    const bool rtl = loc && loc->IsRTL;
    // With prefix "+", suffix "%" and text "5", left to right gives "+5%"; right to left gives
    // "5+" and then "%5+".
    if (!TermPrefix.empty()) shown = rtl ? shown + TermPrefix : TermPrefix + shown;
    if (!TermSuffix.empty()) shown = rtl ? TermSuffix + shown : shown + TermSuffix;
    m_UpdateString.Raise(shown);
}

void UITextModify::RefreshFix() {
    if (!m_Text.empty()) SetText(m_Text);
}

std::string UITextModify::UppercaseFirst(const std::string& s) {
    if (s.empty()) return "";
    const std::string culture = Culture();
    // Decoded to code points so that a first letter of several bytes is not split; "hELLO" becomes
    // "hello", then "Hello".
    std::u32string lower = Engine::Utf8::Decode(Engine::TextCase::Lower(s, culture));
    std::string first = Engine::TextCase::Upper(Engine::Utf8::Encode(lower.substr(0, 1)), culture);
    return first + Engine::Utf8::Encode(lower.substr(1));
}

std::string UITextModify::TitleCase(const std::string& s) {
    if (s.empty()) return "";
    return Engine::TextCase::Title(s, Culture());
}

} // namespace Kelvo
