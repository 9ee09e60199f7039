#pragma once
#include <cstdint>

namespace Engine {

class SceneObject;

// A number that grows with an object's place in a depth-first walk of the scenes (the persistent
// scene first, then siblings in order): what is later in the hierarchy is drawn later. Exact for
// seven levels below a root and up to 255 siblings, which covers canvases and pickers.
class HierarchyOrder {
public:
    static int64_t Key(const SceneObject* object);
};

} // namespace Engine
