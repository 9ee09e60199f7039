#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Kelvo {
class UIButton;
}

namespace Tidewold {

struct DGoodsItem;

// The castle info dialog: how a castle is filled, from the unit two rows below it over the four top
// units that fill its slots to the castle.
class CastleTipDlg : public Kelvo::UIDialog {
public:
    // The castle's goods id.
    std::string m_Goods;
    Engine::Ref<Engine::Text> lblTitle;
    std::vector<Engine::Ref<Engine::Image>> iconHomeF2;
    std::vector<Engine::Ref<Engine::Image>> iconHomeF1;
    Engine::Ref<Engine::Image> iconCastle;
    Engine::Ref<Kelvo::UIButton> btnClose;

    using Kelvo::UIDialog::Show;
    // Opens the scene's dialog for this castle row; none when the scene has none.
    static CastleTipDlg* Show(const DGoodsItem& castle);

    void OnCreate(Kelvo::Activity* context) override;
    void OnBtnClose();

protected:
    void OnEnable() override;
};

} // namespace Tidewold
