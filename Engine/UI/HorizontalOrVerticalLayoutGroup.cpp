/*
 * Places a list of children one after another along one axis and aligns them on the other. The
 * axis is an index, 0 or 1, into small arrays of widths and heights, so one routine serves rows
 * and columns. It first settles the slot sizes, then the spare room, and then walks the children
 * and passes each rectangle to the base class's Place. Its settings are hashed so that the base
 * class notices when one changes.
 */
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine {

uint64_t HorizontalOrVerticalLayoutGroup::SettingsHash() const {
    uint64_t h = Mix(0, Spacing);
    // The four flags become separate bits of a number from 0 to 15, which a float holds exactly,
    // so no two combinations look alike.
    return Mix(h, static_cast<float>(ChildForceExpandWidth + 2 * ChildForceExpandHeight +
                                     4 * ChildControlWidth + 8 * ChildControlHeight));
}

void HorizontalOrVerticalLayoutGroup::ArrangeAlong(int axis, const std::vector<RectTransform*>& children,
                                                   Vector2 area) {
    if (children.empty()) return;
    const int cross = 1 - axis;
    const float inner[2] = {area.x, area.y};
    const bool control[2] = {ChildControlWidth, ChildControlHeight};
    const bool expand[2] = {ChildForceExpandWidth, ChildForceExpandHeight};
    const float align[2] = {AlignX(ChildAlignment), AlignY(ChildAlignment)};
    const float n = static_cast<float>(children.size());
    const float spacing = Spacing * (n - 1);

    std::vector<float> sizes;
    for (RectTransform* c : children)
        sizes.push_back(axis == 0 ? c->Width() : c->Height());
    // With 320 of room, three children and 20 of total spacing each gets 100. The max keeps sizes
    // from going negative when spacing alone exceeds the room.
    if (control[axis] && expand[axis])
        std::fill(sizes.begin(), sizes.end(), std::max(0.f, (inner[axis] - spacing) / n));
    float total = spacing;
    for (float s : sizes)
        total += s;
    // Three children of 60 with spacing 10 total 200, so in 320 of room each slot gains 40.
    // Overfull rows gain nothing.
    float extra = !control[axis] && expand[axis] && total < inner[axis] ? (inner[axis] - total) / n : 0.f;
    float used = total + extra * n;
    // Children that overflow start at 0 instead of at a negative offset, whatever the alignment.
    float pos = used < inner[axis] ? (inner[axis] - used) * align[axis] : 0.f;

    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        float size[2];
        size[axis] = sizes[i];
        float own = cross == 0 ? c->Width() : c->Height();
        size[cross] = control[cross] && expand[cross] ? inner[cross] : own;
        float at[2];
        // The child is aligned inside its widened slot: centred with 40 extra, it sits 20 in.
        at[axis] = pos + extra * align[axis];
        at[cross] = (inner[cross] - size[cross]) * align[cross];
        Place(c, at[0], at[1], size[0], size[1]);
        pos += sizes[i] + extra + Spacing;
    }
}

} // namespace Engine
