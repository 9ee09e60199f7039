#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDialog.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Kelvo {

// The language list: one button per offered language (copies of the first button when the grid has
// too few), the selected one ticked, outlined and coloured CoFocus.
class LangSelectDlg : public UIDialog {
public:
    Engine::Ref<Engine::SceneObject> gridList;
    std::vector<Engine::Ref<UIButton>> items;
    Engine::Color CoFocus = Engine::Color::White();
    Engine::Color CoUnFocus = Engine::Color::White();

    void OnCreate(Activity* context) override;
    // Selects the language at the button's position among its siblings.
    void OnItemTap(UIButton* button);

private:
    // Toggle, outline and colour of one button.
    void Paint(UIButton& button, bool toggled, bool focus);
    static bool IsSelected(size_t language);
};

} // namespace Kelvo
