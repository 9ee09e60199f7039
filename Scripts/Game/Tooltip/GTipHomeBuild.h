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
class GsEleTimer;
class IWorkerUse;

// The build tip over an item waiting to be built: the build time (struck out and shortened under the
// build-up buff) and the Build button that takes a worker and starts the build. A build costs no
// energy.
class GTipHomeBuild : public Engine::Behaviour {
public:
    static constexpr const char* StateShow = "TipGAV";
    static constexpr const char* StateHide = "TipGAH";
    static constexpr float BuffFactor = 0.8f;

    Engine::Ref<Engine::Text> lblTimer;
    Engine::Ref<Engine::Text> lblObsolete;
    Engine::Ref<Goods> m_Home;
    Engine::Ref<GsEleTimer> m_WorkerUse;
    int m_Duration = 2;

    void Show(Goods* mHome, IWorkerUse* iWorkerUse, int duration);
    void Hide();
    void OnBtnBuild();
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

    bool ItemOnBoard() const;
    void FetchParts();

    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::Canvas> m_Canvas;
    // The closing animation runs: the button does nothing.
    bool m_Closing = false;
};

} // namespace Tidewold
