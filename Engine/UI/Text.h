#pragma once
#include "Engine/Core/Transform.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/TextLayout.h"

#include <string>

namespace Engine {

// A text in a rectangle (see TextLayout for the breaking, alignment and rich tags). The layout is
// made when first needed after a change and kept; an Outline on the same object draws an outline
// while it is enabled.
class Text : public Graphic {
public:
    const std::string& GetText() const { return m_Text; }
    virtual void SetText(const std::string& text);
    // A text laid out and drawn in place of the text (a display fix such as moved line breaks), while
    // GetText keeps answering the text given; setting a new text drops it.
    const std::string& DisplayedText() const { return m_HasDisplay ? m_Display : m_Text; }
    void SetDisplayText(const std::string& shown);

    const std::string& Font() const { return m_Settings.Font; }
    void SetFont(const std::string& family);
    int FontSize() const { return m_Settings.FontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return m_Settings.Alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return m_Settings.HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return m_Settings.VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float LineSpacing() const { return m_Settings.LineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return m_Settings.RichText; }
    void SetSupportRichText(bool rich);

    // The current layout (made now when something changed).
    const TextLayout& Layout();
    const std::vector<TextLayout::Line>& Lines() { return Layout().Lines; }
    // The rectangles of the inline quads, in tag order, in local space.
    const std::vector<Rect>& QuadRects() { return Layout().Quads; }
    float PreferredWidth() { return Layout().PreferredWidth; }
    float PreferredHeight() { return Layout().PreferredHeight; }

    void Draw(RenderQueue& queue, float alpha) override;

    // The UI system calls this each frame: a changed rectangle lays the text out again.
    void CheckRectSize();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Runs after each new layout (subclasses place things over the quads here).
    virtual void OnLayoutBuilt(const TextLayout& layout) { (void)layout; }
    void MarkLayoutDirty();

private:
    void DrawPass(RenderQueue& queue, const Affine& m, Vector2 offset, int renderSize, float k, Color base,
                  bool outline, Color outlineColor);

    std::string m_Text;
    std::string m_Display;
    bool m_HasDisplay = false;
    TextLayout::Settings m_Settings;
    TextLayout m_Layout;
    bool m_Dirty = true;
    bool m_Building = false;
};

} // namespace Engine
