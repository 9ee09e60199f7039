/*
 * Repairs wrapped lines that begin with a punctuation mark. A geometry change queues one routine,
 * which waits for the end of the frame so that Fix reads finished lines. Fix edits the displayed
 * text at the first offending line and stops, because the edit makes the remaining line indices
 * stale; the next geometry change brings the next pass.
 */
#include "Runtime/RichText/TextSymbol.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Utf8.h"

namespace Kelvo {

// The long dash counts only as a pair: a single one at the end of the text compares as one
// character and does not match.
bool TextSymbol::StartsWithMark(const std::u32string& text, size_t at) {
    static const std::u32string marks = U"~…」！？（），。《》()：“‘、；+-·#￥”【】<>";
    if (at >= text.size()) return false;
    if (marks.find(text[at]) != std::u32string::npos) return true;
    return text.compare(at, 2, U"——") == 0;
}

void TextSymbol::Awake() {
    mLabel = GetObject()->GetComponent<Engine::Text>();
}

void TextSymbol::OnEnable() {
    if (Engine::Text* label = mLabel.Get()) {
        m_Token = label->RegisterDirtyVerticesCallback(this, [this] { OnGeometryDirty(); });
        OnGeometryDirty();
    }
}

void TextSymbol::OnDisable() {
    if (Engine::Text* label = mLabel.Get()) label->UnregisterDirtyVerticesCallback(m_Token);
    m_Token = {};
    // Lets a later enable queue a fix even if the one queued before never ran.
    m_Pending = false;
}

void TextSymbol::OnGeometryDirty() {
    if (m_Pending) return;
    m_Pending = true;
    StartRoutine(FixAtEndOfFrame());
}

Engine::Routine TextSymbol::FixAtEndOfFrame() {
    co_await Engine::WaitEndOfFrame();
    // Cleared before Fix, so that a geometry change caused by its own edit can queue the following
    // pass.
    m_Pending = false;
    Fix();
}

void TextSymbol::Fix() {
    Engine::Text* label = mLabel.Get();
    if (!label) return;
    // Compares the text as set, which the display edits leave alone, so the passes restart only
    // for a new text.
    if (label->GetText() != m_For) {
        m_For = label->GetText();
        m_Passes = 0;
    }
    if (m_Passes >= MaxPasses) return;

    mLines = label->Lines();
    mExplainText = Engine::Utf8::Decode(label->DisplayedText());
    for (size_t li = 1; li < mLines.size(); ++li) {
        const int s = mLines[li].StartCharIdx;
        if (s < 1 || !StartsWithMark(mExplainText, static_cast<size_t>(s))) continue;
        // Removing the space joins the mark to the word before it, leaving no place to wrap
        // between them.
        if (mExplainText[static_cast<size_t>(s) - 1] == U' ') {
            mExplainText.erase(static_cast<size_t>(s) - 1, 1);
        } else {
            // The break goes before the preceding character: "abc，d" wrapped at index 3 becomes
            // "ab\nc，d". If a break already stands before the mark, as in "abc\n，d", it is erased
            // and set one character earlier, with the same result.
            int at = s - 1;
            const bool afterBreak = mExplainText[static_cast<size_t>(at)] == U'\n';
            if (afterBreak) at = s - 2;
            // At 0 the break would only open an empty first line. Using up the passes keeps this
            // text from being tried and logged again.
            if (at <= 0) {
                Engine::Log::Error(
                    "TextSymbol: the mark at {} of \"{}\" has nothing before it to move; left as it is", s,
                    label->GetText());
                m_Passes = MaxPasses;
                return;
            }
            if (afterBreak) mExplainText.erase(static_cast<size_t>(s) - 1, 1);
            mExplainText.insert(static_cast<size_t>(at), 1, U'\n');
        }
        if (++m_Passes == MaxPasses)
            Engine::Log::Info("TextSymbol: \"{}\" needed {} line fixes; no more", label->GetText(),
                              MaxPasses);
        label->SetDisplayText(Engine::Utf8::Encode(mExplainText));
        return;
    }
}

} // namespace Kelvo
