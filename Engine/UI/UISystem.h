#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;
class LayoutGroup;
class Selectable;
class Text;

// The UI's per-frame work: cross-fades (in the animate phase), and before drawing the screen-space
// canvas sizes, the layout groups and the texts whose rectangle changed. Picking runs the same
// update first, so what is hit is what is drawn.
class UISystem : public Service {
public:
    UISystem();
    ~UISystem() override;

    void Register(Canvas* c);
    void Unregister(Canvas* c);
    void Register(LayoutGroup* g);
    void Unregister(LayoutGroup* g);
    void Register(Text* t);
    void Unregister(Text* t);
    void Register(Selectable* s);
    void Unregister(Selectable* s);
    void StartFade(Graphic* g);

    // A canvas group's interaction flag changed: selectables look again at their state.
    void InteractionChanged() { m_InteractionChanged = true; }

    // The selectable pressed last (the "selected" look of buttons).
    Selectable* CurrentSelected() const { return m_Selected.Get(); }
    void SetSelected(Selectable* s);

    void UpdateLayout();

private:
    void StepFades();

    uint64_t m_AnimateHook = 0, m_RenderHook = 0;
    std::vector<Ref<Canvas>> m_Canvases;
    std::vector<Ref<LayoutGroup>> m_LayoutGroups;
    std::vector<Ref<Text>> m_Texts;
    std::vector<Ref<Selectable>> m_Selectables;
    std::vector<Ref<Graphic>> m_Fades;
    Ref<Selectable> m_Selected;
    bool m_InteractionChanged = false;
    bool m_Updating = false;
};

} // namespace Engine
