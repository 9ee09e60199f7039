#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/TextLayout.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Kelvo {

// Keeps East Asian punctuation from starting a wrapped line: the character before such a mark moves
// down to the new line with it. The fix is applied to the text as shown, never to the text other code
// reads back; one line per frame, until no wrapped line starts with a mark.
class TextSymbol : public Engine::Behaviour {
public:
    // The marks that may not start a line.
    static constexpr const char* REGEX = "(\\~|\\…|\\」|\\！|\\？|\\（|\\）|\\，|\\。|\\《|\\》|\\）|\\(|\\)|"
                                         "\\：|\\“|\\‘|\\、|\\；|\\+|\\-|\\·|\\#|"
                                         "\\￥|\\；|\\”|\\【|\\】|\\——|\\<|\\>)";
    // A text whose fixes would not settle stops after this many.
    static constexpr int MaxPasses = 32;

    Engine::Ref<Engine::Text> mLabel;
    std::u32string mExplainText;
    std::vector<Engine::TextLayout::Line> mLines;

    // True when the text at `at` starts with one of the marks.
    static bool StartsWithMark(const std::u32string& text, size_t at);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGeometryDirty();
    Engine::Routine FixAtEndOfFrame();
    void Fix();

    Engine::EventToken m_Token;
    bool m_Pending = false;
    std::string m_For; // the text the passes are counted for
    int m_Passes = 0;
};

} // namespace Kelvo
