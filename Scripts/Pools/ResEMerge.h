#pragma once
#include "Design/DataXls/DReward.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Sprite.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <memory>

namespace Tidewold {

// The scene's holder of the art items share: state badges, the activity badge, the item animation
// controllers and the produced item's material. Every field is set in the scene.
class ResEMerge : public Kelvo::MonoSingleton<ResEMerge> {
public:
    using Controller = std::shared_ptr<const Engine::AnimatorController>;

    // State badges of NPC order makers and their reward slots.
    Engine::SpritePtr spBadgeNo;
    Engine::SpritePtr spBadgeYes;
    Engine::SpritePtr spBadgeMaking;
    Engine::SpritePtr spBadgeFinish;
    // The activity-experience badge over items.
    Engine::SpritePtr spAtvExp;
    // The icon's material while a produced item zooms.
    Engine::Material matProduct = Engine::Material::Default;

    Controller animGATap;     // tap reaction of a gathering item
    Controller animZoom;      // zoom of an item
    Controller animProduct;   // zoom of a produced item
    Controller animGsGenZoom; // appear animation of a new item
    Controller animGsGenStay; // appear animation of an item restored from the save
    Controller animGsDst;     // vanish animation of an item

    // The shared currency sprite of the reward's type, else that of exp; none (and an error line)
    // when the design has neither.
    static Engine::SpritePtr GetRewardIcon(const DReward& reward);
};

} // namespace Tidewold
