#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine
namespace Kelvo {
class UIButton;
}

namespace Tidewold {

class GsBox;

// What a box may yield: the box large, one goods cell per possible goods, and "Open". The box opens
// only once the dialog has closed after Open; any other way of closing opens nothing.
class BoxOpenDlg : public Kelvo::UIDialog {
public:
    Engine::Ref<GsBox> m_Box;
    std::vector<std::string> m_Maybe;
    // Open was pressed: the end of the exit animation opens the box.
    bool m_IsReward = false;
    Engine::Ref<Engine::Image> icon;
    // The goods cells; its first child is the cell template, with its picture on a child "Icon".
    Engine::Ref<Engine::SceneObject> listView;
    Engine::Ref<Kelvo::UIButton> btnOpen;
    Engine::Ref<Kelvo::UIButton> btnClose;

    // Shows the goods the box may yield; the scene's dialog, or none when the scene has none.
    static BoxOpenDlg* SetData(GsBox* box, std::vector<std::string> maybe);

    void OnCreate(Kelvo::Activity* context) override;
    void OnShown() override;
    void OnAnimExit(int complete) override;

    void OnBtnOpen();
    void OnBtnClose();

    // The picture of shown cell i (the template first); none past the cells.
    Engine::Image* CellIcon(int index) const;
    // The cells that show, the template included.
    int CellCount() const;
};

} // namespace Tidewold
