/*
 * Places one board cell's view from its design row and drives the hint icon on it. A match
 * switches the icon and its blink animation on; the end of the match stops the animation and
 * leaves Update to fade the icon out over ExitTime. The flags isMatch and isToAlpha0 carry the
 * state between these calls. The hint parts have to be handed in before the tile wakes, since
 * Awake is what switches them off.
 */
#include "Scripts/Game/Map/GMapTile.h"

#include "Design/DataAsset/AssetMap.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Game/GWoldGameSortOrder.h"

#include <algorithm>

namespace Tidewold {

Engine::Vector3 GMapTile::Position() const {
    return GetTransform()->Position();
}

Engine::Vector3 GMapTile::PosGridFour() const {
    return Position() + AssetMap::GridFourOffset;
}

void GMapTile::SetHint(Engine::SpriteRenderer* icon, Engine::Animator* anim) {
    m_Icon = icon;
    m_Anim = anim;
}

void GMapTile::Awake() {
    if (auto* icon = m_Icon.Get()) icon->SetEnabled(false);
    if (auto* anim = m_Anim.Get()) anim->SetEnabled(false);
}

void GMapTile::OnBuild(const DMapTile& data) {
    Data = data;
    GetTransform()->SetPosition({data.position.x, data.position.y, 0});
    GWoldGameSortOrder::GsSortOrderMapTile(m_Icon.Get());
}

void GMapTile::OnTriggerMatchTip(bool match) {
    isMatch = match;
    Engine::SpriteRenderer* icon = m_Icon.Get();
    Engine::Animator* anim = m_Anim.Get();
    if (match) {
        // Ends a fade still running from the last match; Update would otherwise go on writing the
        // icon's colour while the animation plays.
        isToAlpha0 = false;
        if (anim) anim->SetEnabled(true);
        if (icon) icon->SetEnabled(true);
        if (anim) anim->Play("TileWait", 0, 0);
        return;
    }
    // The blink can stop at any alpha, so the fade starts from the colour on screen and does not
    // jump.
    exitColorBegin = icon ? icon->GetColor() : Engine::Color::White();
    exitColorEnd = exitColorBegin.WithAlpha(0);
    if (anim) anim->SetEnabled(false);
    isToAlpha0 = true;
    exitDelta = 0;
}

void GMapTile::OnBlinkOver() {
    // A cell matched again keeps blinking, even if the animation reports an end.
    if (isMatch) return;
    if (auto* anim = m_Anim.Get()) anim->SetEnabled(false);
    if (auto* icon = m_Icon.Get()) icon->SetEnabled(false);
}

bool GMapTile::OnMessage(std::string_view method, const Engine::MessageArg& arg) {
    (void)arg;
    if (method == "OnBlinkBegin") {
        OnBlinkBegin();
        return true;
    }
    if (method == "OnBlinkOver") {
        OnBlinkOver();
        return true;
    }
    return false;
}

void GMapTile::Update() {
    if (!isToAlpha0) {
        exitDelta = 0;
        return;
    }
    exitDelta += Engine::Time::DeltaTime();
    // Halfway, at 0.15 of 0.3 seconds, the factor is 0.5. A long frame that overshoots is clamped
    // to 1, so full transparency is written before the flag drops.
    if (auto* icon = m_Icon.Get())
        icon->SetColor(
            Engine::Color::Lerp(exitColorBegin, exitColorEnd, std::clamp(exitDelta / ExitTime, 0.f, 1.f)));
    // The icon stays enabled, but transparent.
    if (exitDelta >= ExitTime) isToAlpha0 = false;
}

} // namespace Tidewold
