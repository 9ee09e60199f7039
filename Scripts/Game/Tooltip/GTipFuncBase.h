#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <string_view>

namespace Engine {
class Animator;
class Canvas;
} // namespace Engine

namespace Tidewold {

class Goods;
class GTipWorker;

// What the function tips over an item share: their parts, the open and closing looks, closing when
// their item is dragged, covered or leaves the board, and the energy and worker a job takes.
class GTipFuncBase : public Engine::Behaviour {
public:
    static constexpr const char* StateShow = "TipGAV";
    static constexpr const char* StateHide = "TipGAH";

    // The end of the closing animation.
    void DeActive();
    // Open for an item and not closing.
    bool IsShown() const;

    bool OnMessage(std::string_view method, const Engine::MessageArg& arg) override;

protected:
    // The item the tip serves, if any.
    virtual Goods* TipItem() const = 0;
    // The tip's close when its item is dragged, covered or gone.
    virtual void CloseForItem() = 0;
    // The item still stands on the board.
    virtual bool ItemOnBoard() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The tip waits inactive in the scene, so its parts are looked up on first use, not at wake.
    void FetchParts();
    // Plays the close; false when the tip was not open.
    bool BeginClose();
    // A worker for a new job; none, with the shortage raised, when all are busy.
    static GTipWorker* TakeWorker(const char* who);
    // The energy of a job (nothing under infinite energy) and its worker; none, with the shortage
    // raised, when either is short. `paid` is what was taken.
    static GTipWorker* PayAndTakeWorker(int price, const char* who, int& paid);

    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<Engine::Canvas> m_Canvas;
    // The closing animation runs: no button acts, and a second close tells nobody.
    bool m_Closing = false;

private:
    void OnTapMoveBegin(Goods* item);
    void OnTapOverCover(Goods* focus, Goods* other);
};

} // namespace Tidewold
