/*
 * Turns bracketed icon tags into quad markup and lays reused child images over the quads. SetText
 * runs Convert, which scans the text, returns the markup for the base text and fills emojis
 * through AddImage; OnLayoutBuilt later places the images from the finished layout. The two halves
 * are linked only by index: icon i is child i and the i-th of the trailing quads, so markup,
 * emojis and children must change together. The object's children are treated as icon images,
 * since each conversion deactivates them all and reuses them from the first.
 */
#include "Runtime/RichText/TextEmoji.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Utf8.h"
#include "Runtime/RichText/TextEmojiExt.h"
#include "Runtime/RichText/TextEmojiMgr.h"

#include <fmt/format.h>

#include <cmath>

namespace Kelvo {

namespace {

// Strips plain spaces only, so a tab stays part of the name; a name made of spaces becomes empty.
std::string Trimmed(std::u32string s) {
    while (!s.empty() && s.front() == U' ')
        s.erase(s.begin());
    while (!s.empty() && s.back() == U' ')
        s.pop_back();
    return Engine::Utf8::Encode(s);
}

} // namespace

void TextEmoji::Start() {
    Engine::Text::Start();
    if (HorizontalOverflow() != Engine::HorizontalWrapMode::Wrap) {
        SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
        Engine::Log::InfoText("设置[HorizontalOverflow] 为 [Wrap].");
    }
    // OnLayoutBuilt pairs icons with quads counted from the end. If lines below the rect were cut
    // from the layout, the quads left would go to the last icons instead of their own.
    if (VerticalOverflow() != Engine::VerticalWrapMode::Overflow) {
        SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
        Engine::Log::InfoText("设置[VerticalOverflow] 为 [Overflow], 否则<quad/>可能计算错误");
    }
}

void TextEmoji::SetText(const std::string& text) {
    // The comparison uses original because the base text holds the markup. The generation lets an
    // unchanged text convert again after a provider registers, as tags left as typed may resolve
    // now.
    if (text == original && m_Provider == TextEmojiMgr::Generation()) return;
    std::string shown;
    try {
        shown = Convert(text);
    } catch (const std::exception& e) {
        // Never leave the previous text up as if it were this one.
        Engine::Log::Error("TextEmoji: \"{}\" shown without icons: {}", text, e.what());
        // With emojis empty, OnLayoutBuilt places nothing over the plain text. The text and
        // generation are recorded as after a success, so setting the same failing text again does
        // nothing until the provider changes.
        emojis.clear();
        for (Engine::SceneObject* child : GetObject()->Children())
            child->SetActive(false);
        m_Builder.clear();
        m_Records.clear();
        original = text;
        m_Provider = TextEmojiMgr::Generation();
        shown = text;
    }
    Engine::Text::SetText(shown);
}

std::string TextEmoji::Convert(const std::string& text) {
    // Decoding first makes p, open and last count characters instead of UTF-8 bytes.
    const std::u32string t = Engine::Utf8::Decode(text);
    TextEmojiMgr* mgr = TextEmojiMgr::Ins.Get();
    const int fontSize = std::max(1, FontSize());
    Engine::RectTransform* rt = GetRectTransform();
    const float maxWidth = rt ? rt->Width() : 0.f;
    m_Builder.clear();
    m_Records.clear();

    int start = -1, last = -1;
    for (int p = 0; p < static_cast<int>(t.size()); ++p) {
        const char32_t c = t[static_cast<size_t>(p)];
        // A second opening bracket moves the start, so in "a[b[2]" the tag is "[2]" and "a[b"
        // stays text.
        if (c == tagStartChar) {
            start = p;
            continue;
        }
        if (c != tagEndChar) continue;
        const int open = start;
        start = -1; // each closing bracket ends the tag it could close; a lone one is plain text
        if (open < 0) continue;
        std::u32string body = t.substr(static_cast<size_t>(open) + 1, static_cast<size_t>(p - open - 1));
        // The name ends at the first split character; without one, find gives npos and substr
        // takes the whole body. "[2]" and "[ 2 ,x]" both look up "2".
        const std::string name = Trimmed(body.substr(0, body.find(tagSplitChar)));
        Engine::SpritePtr sprite = mgr ? mgr->EmojiByName(name) : nullptr;
        // Because last does not move here, the unknown tag is copied as typed along with the text
        // that follows it.
        if (!sprite) continue;

        const Engine::Vector2 wh = TextEmojiExt::GetRatioSizeByMax(
            *sprite, maxWidth, 500.f, static_cast<float>(fontSize) / baseFontSize);
        // q is the quad's height and wh.x / q its width relative to that. An 80x40 sprite at font
        // size 30 and base 60 becomes 40x20. Centred on one line, q is 30, the markup says
        // size=0030 width=1.333, which gives back 40, and the y scale 20/30 shrinks the 30-high
        // image to its real 20.
        float q = wh.y;
        Engine::Vector2 scale{1, 1};
        if (isOneLineCenter) {
            q = static_cast<float>(fontSize);
            scale = {1, wh.y / static_cast<float>(fontSize)};
        }
        // This also keeps the divisions by q below away from zero.
        if (q <= 0) continue; // an empty sprite has nothing to show
        // Copies what lies between the previous converted tag and this one. For "ab[2]" last is -1
        // and open is 2, so two characters from index 0.
        m_Builder += t.substr(static_cast<size_t>(last + 1), static_cast<size_t>(open - last - 1));
        // Invariant formatting: a decimal point whatever the player's language.
        m_Builder += Engine::Utf8::Decode(
            fmt::format("<quad material=1 size={:04d} width={:.3f} />", std::lround(q), wh.x / q));
        m_Records.push_back({sprite, {wh.x, q}, scale, false});
        last = p;
    }

    // Must come before the early return and before AddImage: a text without icons has to hide the
    // previous ones, and AddImage reactivates just the children it needs.
    emojis.clear();
    for (Engine::SceneObject* child : GetObject()->Children())
        child->SetActive(false);
    original = text;
    m_Provider = TextEmojiMgr::Generation();

    // Each converted tag appends markup, so an empty builder means no tag was converted and the
    // text can go back untouched.
    if (m_Builder.empty()) return text;
    m_Builder += t.substr(static_cast<size_t>(last + 1));
    std::string converted = Engine::Utf8::Encode(m_Builder);
    m_Builder.clear();
    for (const auto& r : m_Records)
        AddImage(r);
    m_Records.clear();
    return converted;
}

// The new length of emojis picks the child, so calls must follow tag order. A child is created
// only when the earlier conversions left too few.
void TextEmoji::AddImage(const DEmoji& emoji) {
    emojis.push_back(emoji);
    const int n = static_cast<int>(emojis.size());
    Engine::Image* image = nullptr;
    if (GetObject()->ChildCount() < n) {
        image = TextEmojiExt::AddChild<Engine::Image>(GetTransform(), false);
    } else {
        Engine::SceneObject* child = GetObject()->Child(n - 1);
        child->SetActive(true);
        image = child->GetOrAddComponent<Engine::Image>();
        image->SetSprite(nullptr);
    }
    image->GetObject()->SetName(emoji.sprite->Name());
    image->SetSprite(emoji.sprite);
    if (auto* rt = image->GetRectTransform()) rt->SetSizeDelta(emoji.size);
    // A reused child may still carry the scale OnLayoutBuilt gave it for another icon.
    TextEmojiExt::SetScaleXY(image->GetTransform(), {1, 1});
}

void TextEmoji::OnLayoutBuilt(const Engine::TextLayout& layout) {
    // The placeholders are the last quads of the text, in tag order.
    const int n = static_cast<int>(emojis.size());
    const int quads = static_cast<int>(layout.Quads.size());
    for (int i = n - 1; i >= 0; --i) {
        if (i >= GetObject()->ChildCount()) continue;
        Engine::SceneObject* child = GetObject()->Child(i);
        // With 5 quads and 2 icons, the icons take quads 3 and 4. With a single quad, icon 0 gets
        // -1 and is hidden while icon 1 takes quad 0.
        const int q = quads - n + i;
        if (q < 0) {
            child->SetActive(false); // its line is not shown
            continue;
        }
        const Engine::Rect& quad = layout.Quads[static_cast<size_t>(q)];
        auto* rt = child->GetTransformAs<Engine::RectTransform>();
        const Engine::Vector2 size = rt ? rt->SizeDelta() : emojis[static_cast<size_t>(i)].size;
        Engine::Vector2 pos{quad.x + size.x / 2, quad.y + size.y / 2};
        const DEmoji& e = emojis[static_cast<size_t>(i)];
        if (e.isCenter) {
            Engine::RectTransform* own = GetRectTransform();
            pos.x += ((own ? own->Width() : 0.f) - size.x) / 2;
            TextEmojiExt::SetScaleXY(child->GetTransform(), {SpriteCenterScale, SpriteCenterScale});
        }
        if (isOneLineCenter) {
            Engine::Vector3 s = child->GetTransform()->LocalScale();
            TextEmojiExt::SetScaleXY(child->GetTransform(), {s.x, e.scale.y});
            pos.y = 0;
        }
        TextEmojiExt::SetLocalPositionXY(child->GetTransform(), pos);
    }
}

} // namespace Kelvo
