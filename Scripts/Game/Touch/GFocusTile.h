#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"

namespace Engine {
class Animator;
class SpriteRenderer;
} // namespace Engine

namespace Tidewold {

class Goods;

// The drop marker under the held item: shown when the drag begins, pulsing, yellow over a cell the
// item may be dropped on and red over one it may not.
class GFocusTile : public Kelvo::MonoSingleton<GFocusTile> {
public:
    static constexpr const char* StateFocus = "TileFocus";
    static constexpr Engine::Color ColorValid{1, 0.92156863f, 0.015686275f, 1};
    static constexpr Engine::Color ColorInvalid{1, 0, 0, 1};

    // Set in the scene.
    Engine::Ref<Engine::Animator> anim;
    // Taken when it wakes.
    Engine::Ref<Engine::SpriteRenderer> mRender;

    void OnTapDown(Goods* item);
    void OnTapMoveBegin(Goods* item);
    void OnTileMove(Goods* item);
    void OnTapUp(Goods* item);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(bool on);
};

} // namespace Tidewold
