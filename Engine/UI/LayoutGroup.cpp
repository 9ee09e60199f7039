/*
 * Decides when children need placing and turns the subclass's positions into anchors and offsets.
 * LayoutIfChanged hashes everything the layout depends on and compares it with the hash of the
 * last layout; a difference or the dirty flag leads to SetLayoutNow. That gathers the children,
 * lets the subclass's Arrange call Place for them, and stores the new hash. The group is
 * registered with the UISystem only between OnEnable and OnDisable.
 */
#include "Engine/UI/LayoutGroup.h"

#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

#include <cstring>

namespace Engine {

uint64_t LayoutGroup::Mix(uint64_t h, float v) {
    // The float's bits are hashed, not its rounded value, so the smallest change in size counts.
    // Multiplying after each xor makes the order of the values matter.
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 1099511628211ull;
}

float LayoutGroup::AlignX(TextAnchor a) {
    // The anchors are numbered in rows of three: value 5 is column 2, row 1, giving 1 across and
    // 0.5 down.
    int col = static_cast<int>(a) % 3;
    return col * 0.5f;
}

float LayoutGroup::AlignY(TextAnchor a) {
    int row = static_cast<int>(a) / 3;
    return row * 0.5f;
}

void LayoutGroup::GatherChildren() {
    m_Children.clear();
    SceneObject* o = GetObject();
    for (int i = 0, n = o->ChildCount(); i < n; ++i) {
        SceneObject* c = o->Child(i);
        if (!c->ActiveSelf() || c->IsDestroyRequested()) continue;
        if (auto* rt = c->GetTransformAs<RectTransform>()) m_Children.push_back(rt);
    }
}

uint64_t LayoutGroup::Signature(const std::vector<RectTransform*>& children) const {
    uint64_t h = 14695981039346656037ull;
    if (auto* rt = GetObject()->GetTransformAs<RectTransform>()) {
        h = Mix(h, rt->Width());
        h = Mix(h, rt->Height());
    }
    h = Mix(h, Padding.Left + Padding.Right * 3 + Padding.Top * 7 + Padding.Bottom * 13);
    h = Mix(h, static_cast<float>(ChildAlignment));
    h ^= SettingsHash();
    for (RectTransform* c : children) {
        // Identity and order are both hashed, so swapping two children of equal size also triggers
        // a layout.
        h = Mix(h, static_cast<float>(c->GetObject()->GetInstanceID()));
        h = Mix(h, c->Width());
        h = Mix(h, c->Height());
    }
    return h;
}

void LayoutGroup::SetLayoutNow() {
    auto* rt = GetObject()->GetTransformAs<RectTransform>();
    if (!rt) return;
    GatherChildren();
    Vector2 area{rt->Width() - Padding.Left - Padding.Right, rt->Height() - Padding.Top - Padding.Bottom};
    Arrange(m_Children, area);
    // Hashed after Arrange, because Arrange may resize the children; an earlier hash would make
    // the next check see the group's own work as a change.
    m_Signature = Signature(m_Children);
    m_Children.clear();
    m_Dirty = false;
}

void LayoutGroup::LayoutIfChanged() {
    if (!m_Dirty) {
        GatherChildren();
        bool same = Signature(m_Children) == m_Signature;
        m_Children.clear();
        if (same) return;
    }
    SetLayoutNow();
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) const {
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetSizeDelta({w, h});
    Vector2 p = child->Pivot();
    // Anchored positions point at the pivot and count y upwards, hence the pivot terms and the
    // minus sign. With top padding 10, y 0, height 20 and pivot 0.5 the result is -20.
    child->SetAnchoredPosition({Padding.Left + x + p.x * w, -(Padding.Top + y + (1 - p.y) * h)});
}

void LayoutGroup::OnEnable() {
    // Forces a layout on enabling, even if the hash still matches.
    m_Dirty = true;
    GetService<UISystem>().Register(this);
}

void LayoutGroup::OnDisable() {
    if (auto* ui = Loop::Get().FindService<UISystem>()) ui->Unregister(this);
}

} // namespace Engine
