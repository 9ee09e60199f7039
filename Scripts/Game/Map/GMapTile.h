#pragma once
#include "Design/DataXls/XlsMap.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector2.h"
#include "Engine/Core/Vector3.h"

#include <string_view>

namespace Engine {
class Animator;
class SpriteRenderer;
} // namespace Engine

namespace Tidewold {

// The view of one board cell: placed at its design tile's position, named by its cell key, and
// showing the merge hint when its cell is part of a previewed merge group.
class GMapTile : public Engine::Behaviour {
public:
    static constexpr float ExitTime = 0.3f;

    DMapTile Data;

    // The merge group now previewed covers this cell.
    bool isMatch = false;
    // The hint's fade-out once the cell leaves the preview.
    Engine::Color exitColorBegin;
    Engine::Color exitColorEnd;
    bool isToAlpha0 = false;
    float exitDelta = 0;

    Engine::Vector2Int Coord() const { return Data.coord; }
    Engine::Vector3 Position() const;
    // Where a four-cell item anchored on this tile stands.
    Engine::Vector3 PosGridFour() const;

    // The hint renderer and its animator, handed in by the tile's template before it wakes.
    void SetHint(Engine::SpriteRenderer* icon, Engine::Animator* anim);
    Engine::SpriteRenderer* Icon() const { return m_Icon.Get(); }
    Engine::Animator* Anim() const { return m_Anim.Get(); }

    void OnBuild(const DMapTile& data);
    // true blinks the hint at once (stopping a fade); false fades it out from its current colour.
    void OnTriggerMatchTip(bool isMatch);
    // Events of the hint animation.
    void OnBlinkBegin() {}
    void OnBlinkOver();

    bool OnMessage(std::string_view method, const Engine::MessageArg& arg) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::SpriteRenderer> m_Icon;
    Engine::Ref<Engine::Animator> m_Anim;
};

} // namespace Tidewold
