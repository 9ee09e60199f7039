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
class GsGather;
class GTipGACountUI;

// The gather tip over a waiting gathering source: its uses, the energy price, the time of the last
// use, and the Gather button that pays, takes a worker and starts the job.
class GTipGABuild : public Engine::Behaviour {
public:
    static constexpr const char* StateShow = "TipGAV";
    static constexpr const char* StateHide = "TipGAH";
    // Every use but the last gathers this long.
    static constexpr int ShortJob = 2;

    Engine::Ref<Engine::Text> mLblTime;
    Engine::Ref<Engine::Text> mLblEnergy;
    Engine::Ref<GTipGACountUI> mTipCount;
    Engine::Ref<GsGather> m_GA;

    void Show(GsGather* gather, bool isLast);
    // isGAStart: a job starts, so the source does not get its waiting tips back.
    void Hide(bool isGAStart);
    void OnBtnGather();
    // The end of the closing animation.
    void DeActive();
    // Open for an item and not closing.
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

    // The source still stands on the board.
    bool ItemOnBoard() const;
    void FetchParts();

    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::Canvas> m_Canvas;
    // The closing animation runs: no button acts, and a second close tells nobody.
    bool m_Closing = false;
};

} // namespace Tidewold
