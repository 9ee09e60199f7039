#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Kelvo {
class UIAtlas;
class UIButton;
} // namespace Kelvo

namespace Tidewold {

class GTipWorker;

// The worker pool of the game scene and its HUD counter: free and total workers, the hire button and
// the hire countdown. Hands out idle avatars for new jobs and answers a lack of workers.
class GWoldWorker : public Kelvo::MonoSingleton<GWoldWorker> {
public:
    // The hire button opens only once this island is open.
    static constexpr const char* HireIsland = "Fog7_1";
    // Hints pointing at the counter before a lack opens the worker shop.
    static constexpr int MaxWorkerTips = 3;

    Engine::Ref<Kelvo::UIAtlas> timer;
    Engine::Ref<Engine::Text> number;
    Engine::Ref<Engine::Image> icoAdd;
    Engine::Ref<Kelvo::UIButton> button;
    std::vector<Engine::Ref<GTipWorker>> gTipWorkers;

    int WorkerTotal() const { return m_WorkerTotal; }

    // Once, by the game scene's start-up, before the board is built.
    void OnCreate();
    // The counter, the hire button and the countdown, recomputed.
    void UIWorkerRefresh();
    // Avatars bound to a job.
    int WorkerNum() const;
    // An idle avatar for a new job; unless forced, none once every worker is busy.
    GTipWorker* AllotWorker(bool isForce);
    void OnTimerChange();
    void OnLackOfWorker();
    // The counter was tapped: its hint arrow goes.
    void OnWorkerTap();
    // The hire button: the worker shop.
    void OnBtnHire();

protected:
    void OnDestroy() override;

private:
    int m_WorkerTotal = 0;
    bool m_Created = false;
};

} // namespace Tidewold
