#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Kelvo {
class TextEmoji;
class UIButton;
} // namespace Kelvo

namespace Tidewold {

class GsNpcRole;

// The NPC order dialog: one view of the selected order (its maker, the product, each material with
// the stock owned beside the need, the making time) and the buttons that make it, hurry it for gems
// and claim it. With no order anywhere it says so.
class NpcMadeDlg : public Kelvo::UIDialog {
public:
    // Count colours: enough owned, too few.
    static inline const Engine::Color ColorTmp1 = Engine::Color::FromBytes(0xA6, 0xFF, 0x00);
    static inline const Engine::Color ColorTmp2 = Engine::Color::FromBytes(0xFF, 0x27, 0x41);

    // One material: its goods picture and "owned / need".
    struct MatSlot {
        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Image> icon;
        Engine::Ref<Engine::Text> label;
    };

    // The maker the dialog was opened for; none from the HUD.
    Engine::Ref<GsNpcRole> current;

    Engine::Ref<Engine::Image> topRole;
    Engine::Ref<Engine::Image> topIcon;
    Engine::Ref<Engine::Image> topBadge;
    std::vector<MatSlot> topMats;
    Engine::Ref<Engine::SceneObject> topTimer;
    Engine::Ref<Engine::Text> lblTimer;
    Engine::Ref<Engine::SceneObject> tipNoOrder;
    Engine::Ref<Kelvo::UIButton> btnMade;
    Engine::Ref<Kelvo::UIButton> btnMadding;
    Engine::Ref<Kelvo::TextEmoji> lblSpeed;
    Engine::Ref<Kelvo::UIButton> btnRwd;
    Engine::Ref<Kelvo::UIButton> btnClose;

    // Opens the scene's dialog on this maker's order (none: the newest order); none when the scene
    // has no such dialog.
    static NpcMadeDlg* TapShow(GsNpcRole* npcRole);
    // The hurry button's label: the gem price, or "Free".
    static std::string PriceText(int price);
    // Sets the maker to open on, for set-up before Show.
    NpcMadeDlg* SetNpc(GsNpcRole* npcRole);

    // The maker whose order shows: `current` while it holds an order, else the first maker of the
    // dispatcher's list with one; none when no maker holds an order.
    GsNpcRole* Selected() const;
    // Redraws the view of the selection.
    void ResetCurrent();

    void OnCreate(Kelvo::Activity* context) override;
    void OnShown() override;

    void OnBtnMade();
    void OnBtnSpeed();
    void OnBtnRwd();
    void OnBtnClose();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnNpcMadeComplete(GsNpcRole* npc);
    void RefreshBtn(GsNpcRole* role);
    void OnTimeSecond();
    // The paid materials leave the stock and the maker starts, unless the stock no longer suffices.
    void MadeComplete(GsNpcRole* role, int64_t produce);

    Engine::Ref<GsNpcRole> m_Selected;
    // The maker whose make waits for its second; a second tap meanwhile does nothing.
    Engine::Ref<GsNpcRole> m_Making;
    int64_t m_LastSecond = -1;
};

} // namespace Tidewold
