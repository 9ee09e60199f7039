/*
 * Defines which of two hits is on top, as a chain of fields where the first difference decides.
 */
#include "Engine/Input/RaycastResult.h"

namespace Engine {

bool RaycastResult::Above(const RaycastResult& a, const RaycastResult& b) {
    // A screen-space hit beats a world hit whatever their other fields say.
    if (a.ScreenSpace != b.ScreenSpace) return a.ScreenSpace;
    if (a.ScreenSpace) {
        if (a.CanvasOrder != b.CanvasOrder) return a.CanvasOrder > b.CanvasOrder;
        if (a.Depth != b.Depth) return a.Depth > b.Depth;
        return a.TieBreak > b.TieBreak;
    }
    if (a.SortingLayer != b.SortingLayer) return a.SortingLayer > b.SortingLayer;
    if (a.SortingOrder != b.SortingOrder) return a.SortingOrder > b.SortingOrder;
    if (a.Depth != b.Depth) return a.Depth > b.Depth;
    // The one field where smaller wins: at equal layer, order and depth, distance 3 lies above
    // distance 8.
    if (a.Distance != b.Distance) return a.Distance < b.Distance;
    return a.TieBreak > b.TieBreak;
}

} // namespace Engine
