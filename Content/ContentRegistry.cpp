#include "Content/ContentRegistry.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Scenes/EmptyScene.h"

namespace Content {

void RegisterAll() {
    Framework::RegisterFrameworkTemplates();
    Scenes::RegisterEmptyScene(0);
}

} // namespace Content
