#pragma once
#include "Engine/UI/Text.h"
#include "Runtime/RichText/DEmoji.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvo {

// A text that shows bracketed icon names ("[2]35") as inline sprites: each tag becomes a blank quad
// of the icon's width in the text, and child image i is laid over quad i. Names the provider does not
// know, and unmatched brackets, stay in the text as typed.
class TextEmoji : public Engine::Text {
public:
    static constexpr float SpriteCenterScale = 1.35f;

    char32_t tagStartChar = '[';
    char32_t tagEndChar = ']';
    char32_t tagSplitChar = ',';
    // The font size at which a sprite shows at its own pixel size.
    int baseFontSize = 60;
    // Every image on the line's height, centred vertically.
    bool isOneLineCenter = true;
    // The images shown now, in tag order.
    std::vector<DEmoji> emojis;
    // The last text given (before conversion).
    std::string original;

    void SetText(const std::string& text) override;

protected:
    void Start() override;
    void OnLayoutBuilt(const Engine::TextLayout& layout) override;

private:
    std::string Convert(const std::string& text);
    void AddImage(const DEmoji& emoji);

    std::u32string m_Builder;
    std::vector<DEmoji> m_Records;
    uint64_t m_Provider = UINT64_MAX; // the provider generation `original` was converted under
};

} // namespace Kelvo
