/*
 * Keeps a string with its layout settings, builds the glyph positions on demand and draws them as
 * textured quads from the font atlas. Setters that change something mark the layout dirty, and
 * Layout rebuilds it at the next request, also when the rectangle differs from the one last used.
 * Draw picks a glyph size for the screen, loads the bitmaps, then runs DrawPass for the outline
 * copies and once more for the text itself.
 */
#include "Engine/UI/Text.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Loop.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/RenderQueue.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

#include <cmath>

namespace Engine {

void Text::MarkLayoutDirty() {
    m_Dirty = true;
    SetVerticesDirty();
}

void Text::SetText(const std::string& text) {
    // Compares with the given text, not the displayed one, so setting the same text again keeps a
    // display text in place.
    if (text == m_Text) return;
    m_Text = text;
    m_HasDisplay = false;
    m_Display.clear();
    MarkLayoutDirty();
}

void Text::SetDisplayText(const std::string& shown) {
    if (shown == DisplayedText()) return;
    m_Display = shown;
    // A separate flag, so an empty display text can still replace a non-empty text.
    m_HasDisplay = true;
    MarkLayoutDirty();
}

void Text::SetFont(const std::string& family) {
    if (family == m_Settings.Font) return;
    m_Settings.Font = family;
    MarkLayoutDirty();
}

void Text::SetFontSize(int size) {
    if (size == m_Settings.FontSize) return;
    m_Settings.FontSize = size;
    MarkLayoutDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == m_Settings.Alignment) return;
    m_Settings.Alignment = alignment;
    MarkLayoutDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == m_Settings.HorizontalOverflow) return;
    m_Settings.HorizontalOverflow = mode;
    MarkLayoutDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode == m_Settings.VerticalOverflow) return;
    m_Settings.VerticalOverflow = mode;
    MarkLayoutDirty();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == m_Settings.LineSpacing) return;
    m_Settings.LineSpacing = spacing;
    MarkLayoutDirty();
}

void Text::SetSupportRichText(bool rich) {
    if (rich == m_Settings.RichText) return;
    m_Settings.RichText = rich;
    MarkLayoutDirty();
}

const TextLayout& Text::Layout() {
    RectTransform* rt = GetRectTransform();
    Rect area = rt ? rt->GetRect() : Rect{};
    if (!(area == m_Settings.Area)) {
        m_Settings.Area = area;
        m_Dirty = true;
    }
    // While OnLayoutBuilt runs, m_Building makes a nested call to Layout or Lines return the
    // layout just built instead of building again.
    if (m_Dirty && !m_Building) {
        m_Building = true;
        // Cleared before the build, so a setter called from OnLayoutBuilt marks the text dirty
        // again and the next Layout call picks it up.
        m_Dirty = false;
        m_Layout = TextLayout::Build(DisplayedText(), m_Settings);
        Guard("text layout", [&] { OnLayoutBuilt(m_Layout); });
        m_Building = false;
    }
    return m_Layout;
}

void Text::CheckRectSize() {
    RectTransform* rt = GetRectTransform();
    if (rt && !(rt->GetRect() == m_Settings.Area)) {
        MarkLayoutDirty();
        // Building here runs OnLayoutBuilt at once instead of waiting for the next draw.
        Layout();
    }
}

void Text::OnEnable() {
    Graphic::OnEnable();
    GetService<UISystem>().Register(this);
}

void Text::OnDisable() {
    Graphic::OnDisable();
    if (auto* ui = Loop::Get().FindService<UISystem>()) ui->Unregister(this);
}

void Text::DrawPass(RenderQueue& queue, const Affine& m, Vector2 offset, int renderSize, float k, Color base,
                    bool outline, Color outlineColor) {
    FontLibrary& fonts = GetService<FontLibrary>();
    for (const auto& g : m_Layout.Glyphs) {
        const FontLibrary::GlyphImage* img = fonts.GlyphBitmap(g.Face, renderSize, g.Code);
        if (!img) continue;
        Color c = outline ? outlineColor : base;
        // A colour tag replaces the base colour: its channels are multiplied by the graphic's tint
        // and its alpha by the base alpha. Outline passes ignore it.
        if (!outline && g.HasColor)
            c = {g.Tint.r * TintColor().r, g.Tint.g * TintColor().g, g.Tint.b * TintColor().b,
                 g.Tint.a * base.a};
        // Bitmap pixels become local units: with k = 2, an image 30 pixels wide covers 15 units.
        float w = img->Pixels.width / k, h = img->Pixels.height / k;
        float x = g.X + static_cast<float>(img->OffsetX) / k + offset.x;
        float top = g.Baseline + static_cast<float>(img->Top) / k + offset.y;
        float tw = static_cast<float>(img->Tex->Width()), th = static_cast<float>(img->Tex->Height());
        queue.AddQuad(*img->Tex, GetMaterial(), m, Rect(x, top - h, w, h),
                      {img->Pixels.x / tw, img->Pixels.y / th},
                      {img->Pixels.XMax() / tw, img->Pixels.YMax() / th}, c);
    }
}

void Text::Draw(RenderQueue& queue, float alpha) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Layout();
    if (m_Layout.Glyphs.empty()) return;
    Affine m = rt->LocalToWorld();
    // The determinant of the combined matrix is its area scale, so the square root is the length
    // scale: doubling both axes gives 4, then 2. The absolute value allows for mirrored
    // transforms.
    Affine px = queue.View() * m;
    // Glyphs are drawn at the size they take on screen, so that they stay sharp on any canvas scale.
    float scale = std::sqrt(std::fabs(px.a * px.d - px.b * px.c));
    // The same clamp as in TextLayout::Build, so that k relates the bitmaps to the size the
    // positions were computed for.
    int size = std::clamp(m_Settings.FontSize, 1, FontLibrary::MaxSize);
    int renderSize = FontLibrary::DrawSize(static_cast<float>(size) * scale);
    float k = static_cast<float>(renderSize) / static_cast<float>(size);
    // Glyphs new at this size go into the atlas before any is drawn, so the page is uploaded once.
    FontLibrary& fonts = GetService<FontLibrary>();
    for (const auto& g : m_Layout.Glyphs)
        fonts.GlyphBitmap(g.Face, renderSize, g.Code);
    Color base = DrawColor(alpha);
    if (auto* o = GetComponent<Outline>(); o && o->IsEnabled()) {
        Color oc = o->EffectColor;
        if (o->UseGraphicAlpha) oc.a *= base.a;
        Vector2 d = o->EffectDistance;
        // Four copies, one towards each diagonal: a distance of (1, -1) gives (1, -1), (1, 1),
        // (-1, -1) and (-1, 1). They are queued before the text so that it lies over them.
        for (Vector2 off : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
            DrawPass(queue, m, off, renderSize, k, base, true, oc);
    }
    DrawPass(queue, m, {}, renderSize, k, base, false, {});
}

} // namespace Engine
