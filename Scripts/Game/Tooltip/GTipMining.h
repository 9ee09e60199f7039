#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <string_view>

namespace Engine {
class Animator;
class Canvas;
class Text;
} // namespace Engine

namespace Tidewold {

class Goods;
class GsMine;
class GTipGACountUI;

// The mining tip under a waiting mine: its runs left, the energy price of a run, and the Mine
// button that pays, takes a worker and starts a run.
class GTipMining : public Engine::Behaviour {
public:
    static constexpr const char* StateShow = "TipGAV";
    static constexpr const char* StateHide = "TipGAH";
    // Lower than the other function tips: the mine's picture is tall.
    static constexpr float Drop = 0.25f;

    Engine::Ref<Engine::Text> mLblEnergy;
    Engine::Ref<GTipGACountUI> mTipCount;
    Engine::Ref<GsMine> m_Mine;

    void Show(GsMine* mine);
    // isStart: a run starts, so the mine does not get its waiting tips back.
    void Hide(bool isStart);
    void OnBtnMining();
    // The end of the closing animation.
    void DeActive();
    // Open for a mine and not closing.
    bool IsShown() const;

    bool OnMessage(std::string_view method, const Engine::MessageArg& arg) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTapMoveBegin(Goods* item);
    void OnTapOverCover(Goods* focus, Goods* other);

    // The mine still stands on the board.
    bool ItemOnBoard() const;
    void FetchParts();

    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::Canvas> m_Canvas;
    // The closing animation runs: no button acts, and a second close tells nobody.
    bool m_Closing = false;
};

} // namespace Tidewold
