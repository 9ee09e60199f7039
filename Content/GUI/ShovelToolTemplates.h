#pragma once

namespace Engine {
class SceneObject;
}
namespace Tidewold {
class GWoldUIShovel;
}

namespace Content::GUI {

// The HUD's shovel in its slot beside the worker counter, and the board trigger it carries.
Tidewold::GWoldUIShovel* BuildShovelTool(Engine::SceneObject* hud);

} // namespace Content::GUI
