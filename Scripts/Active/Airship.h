#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"
#include "Scripts/Data/Model/MMIsland.h"

#include <cstddef>

namespace Engine {
class Canvas;
class Transform;
} // namespace Engine

namespace Kelvo {
class UIAtlas;
class UIButton;
} // namespace Kelvo

namespace Tidewold {

struct DGoodsItem;

// The reward airship on the pooled "Airship" object: a world canvas with a button over it and one
// cargo cell per goods id aboard. Only the restore of a saved airship at board build is here;
// collecting, dragging and unloading come with the airship's own work.
class Airship : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Canvas> canvas;    // the airship's own canvas, sorted on the map
    Engine::Ref<Kelvo::UIButton> btnOpen;  // covers the airship; its click unloads
    Engine::Ref<Engine::Transform> moject; // the cargo cells; the first child is the hidden template
    Engine::Vector3 tapDownPos;            // world point of the last pointer-down

    // The airship's record: the entry of the save list MMIsland::Airships that carries its handle,
    // found again after the list moved or dropped records; until one does (a fresh airship), a record
    // of its own.
    MMIsland::DAirship& Data();

    // Rebuilds a saved airship from its record in the save list: one cell per cargo id with a design
    // row, parked on the map at the saved position (a position far off the map becomes one near the
    // centre). Cargo without a design row stays in the record untouched and gets no cell.
    void Restore(const MMIsland::DAirship& data);
    // Puts the airship on the map: the world canvas, the tap layer, the main camera, sorted over the
    // items; shrinks to half size and takes taps.
    void GoToMap(bool isRestore);
    // Fills a cargo cell for a goods row: named after it, its icon and "x{count}"; a copy (not the
    // template) goes to a random place in the hold.
    void ItemInit(Kelvo::UIAtlas* item, const DGoodsItem& dMoject, bool isFirst);
    // The layer of the airship and of its direct children (the canvas lives on one), not deeper.
    void SetLayer(int layer);

private:
    MMIsland::DAirship m_Data;
    size_t m_Index = 0;   // where the record was last found in the list
    bool m_Bound = false; // the record was found in the list once
};

} // namespace Tidewold
