#include "Content/ContentRegistry.h"

#include "Content/Scenes/EmptyScene.h"

namespace Content {

void RegisterAll() {
    Scenes::RegisterEmptyScene(0);
}

} // namespace Content
