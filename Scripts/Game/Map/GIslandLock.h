#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Tidewold {

class GMapIsland;
class GTipHoverArrow;

// The lock panel of an island that is not open ("MapLocked"), a world-space panel at its centre:
// the level and NPC it needs while locked; in preview its magic against the price, and the unlock
// button once the player can pay it, with an arrow bobbing over it.
class GIslandLock : public Engine::Behaviour {
public:
    static constexpr float ArrowScale = 0.6f;
    static constexpr float FillTime = 0.75f;
    static constexpr float ParticleLife = 1.f;
    static constexpr int SortOrder = 2;
    static constexpr const char* ParticleName = "IslandUnlock";

    Engine::Ref<Engine::SceneObject> objUnlock;
    Engine::Ref<Engine::SceneObject> objLock;
    Engine::Ref<Engine::SceneObject> objPreview;
    Engine::Ref<Engine::Text> lblPrice;
    Engine::Ref<Engine::Text> lblLvl;
    Engine::Ref<Engine::Text> lblAmount;
    Engine::Ref<Engine::Image> imgPgs;
    Engine::Ref<Engine::Image> imgAnim;
    Engine::Ref<Engine::Image> imgNpc;
    Engine::Ref<GMapIsland> island;
    bool isEvAdded = false;
    Engine::Ref<GTipHoverArrow> mTipArrow;

    virtual GIslandLock* OnBuild(GMapIsland* owner);
    virtual void OnLock(bool isPreview);
    // The island opened: the panel goes with a sparkle (after the unlock fill, when one runs).
    virtual void OnUnlock();

    // The magic owned against the price, and the button and arrow that follow from it.
    void OnMagicChg();
    // The unlock button: spends the price and opens the island at once; the fill plays after.
    void OnBtnUnlock();
    // Drawn by the main camera on "Goods" above the clouds.
    void SortLayer();
    void GTipArrowShow();
    void GTipArrowHide();

    // The fill over the panel is still playing.
    bool IsFilling() const { return m_Filling; }

protected:
    void OnDestroy() override;
    // Moves to the island's centre tile; false (with an error line) when the map has none.
    bool MoveToCenter();
    // The sparkle at the panel, the panel destroyed, the sparkle destroyed a second later.
    void LeaveWithParticle();

    bool m_Filling = false;
    bool m_Leaving = false;
};

} // namespace Tidewold
