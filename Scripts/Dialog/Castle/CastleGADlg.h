#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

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

class GsHomeCastle;

// The generator dialog of a resting castle: its level as stars, its experience toward the next
// level, the foods it takes with their experience, the rest left and a gem skip of it.
class CastleGADlg : public Kelvo::UIDialog {
public:
    static constexpr int StarCount = 5;
    // From this level on the experience has no further band to fill.
    static constexpr int TopBandLevel = 4;

    // A food cell: the goods' picture and the experience it gives.
    struct FoodCell {
        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::Image> icon;
        Engine::Ref<Engine::Text> exp;
    };

    // A handle: the castle may leave the board while the dialog shows it.
    Engine::Ref<GsHomeCastle> m_Castle;
    Engine::Ref<Engine::Text> lblName;
    Engine::Ref<Engine::Text> lblTitle;
    Engine::Ref<Engine::Text> lblExp;
    Engine::Ref<Engine::Image> imgExp;
    std::vector<Engine::Ref<Engine::Text>> stars;
    std::vector<FoodCell> foods;
    Engine::Ref<Engine::Text> lblTimer;
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Kelvo::TextEmoji> lblPrice;
    Engine::Ref<Kelvo::UIButton> btnBuy;
    Engine::Ref<Kelvo::UIButton> btnClose;

    // The scene's dialog set to this castle, not yet shown; none when the scene has none.
    static CastleGADlg* InitData(GsHomeCastle* castle);

    void OnCreate(Kelvo::Activity* context) override;

    // Pays the rest's gem price and ends the rest now; short of gems it stays open.
    void OnBtnBuy();
    void OnBtnClose();

    // "hh:mm:ss" of a number of seconds (negative: zero).
    static std::string Clock(int seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetData(GsHomeCastle* castle);
    void Refresh();
    void OnSecond();
    int Price() const;
    bool CastleRests() const;
};

} // namespace Tidewold
