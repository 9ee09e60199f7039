/*
 * Runs the UI's frame work from two loop hooks: StepFades in the animate phase and UpdateLayout in
 * the render phase. Components register themselves in lists that hold an item once and drop empty
 * references whenever something is removed. UpdateLayout goes from canvases to layout groups to
 * texts, because each stage can change the rectangles the next one reads, and refreshes the
 * selectables last if an interaction flag changed.
 */
#include "Engine/UI/UISystem.h"

#include "Engine/Core/Loop.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/Text.h"

#include <algorithm>

namespace Engine {

namespace {
template <typename T> void AddOnce(std::vector<Ref<T>>& list, T* item) {
    for (auto& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}
template <typename T> void RemoveItem(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}
// Counts the object itself as well as its parents: null gives 0, a root 1, its child 2.
int Depth(const SceneObject* o) {
    int d = 0;
    for (; o; o = o->Parent())
        ++d;
    return d;
}
} // namespace

UISystem::UISystem() {
    m_AnimateHook = Loop::Get().AddHook(FramePhase::Animate, [this] { StepFades(); });
    // First among the render hooks that exist when the UI starts; the drawing itself happens after Step.
    m_RenderHook = Loop::Get().AddHook(FramePhase::Render, [this] { UpdateLayout(); });
}

UISystem::~UISystem() {
    // The loop may already be gone at shutdown, and then there are no hooks to remove.
    if (Loop::Exists()) {
        Loop::Get().RemoveHook(m_AnimateHook);
        Loop::Get().RemoveHook(m_RenderHook);
    }
}

void UISystem::Register(Canvas* c) {
    AddOnce(m_Canvases, c);
}
void UISystem::Unregister(Canvas* c) {
    RemoveItem(m_Canvases, c);
}
void UISystem::Register(LayoutGroup* g) {
    AddOnce(m_LayoutGroups, g);
}
void UISystem::Unregister(LayoutGroup* g) {
    RemoveItem(m_LayoutGroups, g);
}
void UISystem::Register(Text* t) {
    AddOnce(m_Texts, t);
}
void UISystem::Unregister(Text* t) {
    RemoveItem(m_Texts, t);
}
void UISystem::Register(Selectable* s) {
    AddOnce(m_Selectables, s);
}
void UISystem::Unregister(Selectable* s) {
    RemoveItem(m_Selectables, s);
}

void UISystem::StartFade(Graphic* g) {
    AddOnce(m_Fades, g);
}

void UISystem::SetSelected(Selectable* s) {
    Selectable* old = m_Selected.Get();
    if (old == s) return;
    // Stored before the two refreshes, so CurrentSelected already returns the new one while they
    // run. Null clears the selection.
    m_Selected = Ref<Selectable>(s);
    if (old) old->RefreshState(false);
    if (s) s->RefreshState(false);
}

void UISystem::StepFades() {
    if (m_Fades.empty()) return;
    float dt = Loop::Get().DeltaTime(), udt = Loop::Get().UnscaledDeltaTime();
    // A fade started during this loop goes into m_Fades, not the copy, and takes its first step on
    // the next frame.
    auto fades = m_Fades;
    for (auto& r : fades)
        if (Graphic* g = r.Get()) g->StepFade(dt, udt);
    std::erase_if(m_Fades, [](const Ref<Graphic>& r) { return !r || !r->IsFading(); });
}

void UISystem::UpdateLayout() {
    // A call made from inside the update returns at once instead of starting a nested pass.
    if (m_Updating) return;
    m_Updating = true;
    auto canvases = m_Canvases;
    for (auto& r : canvases)
        if (Canvas* c = r.Get()) c->UpdateRootPlacement();

    if (!m_LayoutGroups.empty()) {
        // Outer groups first: they may resize the children that inner groups lay out in.
        std::vector<std::pair<int, LayoutGroup*>> groups;
        for (auto& r : m_LayoutGroups)
            if (LayoutGroup* g = r.Get(); g && g->IsActiveAndEnabled())
                groups.emplace_back(Depth(g->GetObject()), g);
        // Stable, so groups at the same depth keep their registration order: depths 3, 1, 3 become
        // 1, 3, 3 with the two 3s unswapped.
        std::stable_sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [d, g] : groups)
            g->LayoutIfChanged();
    }

    auto texts = m_Texts;
    for (auto& r : texts)
        if (Text* t = r.Get()) t->CheckRectSize();

    if (m_InteractionChanged) {
        // Cleared before the loop, so a change reported during a refresh is kept for the next
        // update.
        m_InteractionChanged = false;
        auto sels = m_Selectables;
        for (auto& r : sels)
            if (Selectable* s = r.Get()) s->RefreshState(false);
    }
    m_Updating = false;
}

} // namespace Engine
