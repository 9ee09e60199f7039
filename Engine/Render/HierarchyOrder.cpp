#include "Engine/Render/HierarchyOrder.h"

#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"

#include <algorithm>

namespace Engine {

int64_t HierarchyOrder::Key(const SceneObject* object) {
    if (!object) return 0;
    int path[64];
    int depth = 0;
    for (const SceneObject* o = object; o && depth < 64; o = o->Parent())
        path[depth++] = o->GetSiblingIndex();
    const SceneObject* root = object;
    while (root->Parent())
        root = root->Parent();
    uint64_t key = root->GetScene() == Loop::Get().PersistentScene() ? 0 : 1;
    for (int level = 0; level < 7; ++level) {
        int i = depth - 1 - level;
        // One more than the index, so that a parent (0 below it) comes before its first child.
        uint64_t v = i >= 0 ? static_cast<uint64_t>(std::clamp(path[i] + 1, 1, 255)) : 0;
        key = (key << 8) | v;
    }
    return static_cast<int64_t>(key);
}

} // namespace Engine
