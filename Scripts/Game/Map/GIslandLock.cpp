/*
 * Runs an island's lock panel from its placing to its farewell. OnBuild binds the island and hides
 * the switched parts, then OnLock picks the locked or the preview view; in preview the panel
 * follows the player's magic through an event. A tap on the button stops that listening, starts
 * the fill, spends the price and asks the game to open the island, whose unlock calls OnUnlock.
 * The panel is destroyed only when both the fill and OnUnlock are through, which m_Filling and
 * m_Leaving track between them.
 */
#include "Scripts/Game/Map/GIslandLock.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtVantleColor.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Tooltip/GTipHoverArrow.h"
#include "Scripts/Pools/MonoPool.h"

#include <fmt/format.h>

#include <exception>

namespace Tidewold {

namespace {

// Parts the template leaves unbound are skipped, so a panel may lack some of them.
void Show(const Engine::Ref<Engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

} // namespace

bool GIslandLock::MoveToCenter() {
    GMapIsland* own = island.Get();
    GMapMap* map = GMapMap::Ins.Get();
    // The board is keyed by the shifted centre that GMapIsland::Center returns, not by the raw
    // design value.
    const Engine::Ref<GMapTile>* tile =
        own && map ? map->grids.Find(GMapGrid::KeyOf(own->Center())) : nullptr;
    if (!tile || !*tile) {
        Engine::Log::Error("GIslandLock {}: no centre tile to stand on", own ? own->Data().id : "?");
        return false;
    }
    GetTransform()->SetPosition((*tile)->Position());
    return true;
}

// All three switched parts start hidden, so nothing of them shows until OnLock chooses a view. A
// missing centre tile does not stop the build: the panel is still filled in and returned, just not
// moved.
GIslandLock* GIslandLock::OnBuild(GMapIsland* owner) {
    island = owner;
    Show(objUnlock, false);
    Show(objLock, false);
    Show(objPreview, false);
    MoveToCenter();
    if (owner) {
        SetText(lblLvl, fmt::format("Lv{}", owner->Data().level));
        if (imgNpc) {
            const std::string picture = ResDesign::Design().AssetMap.NpcLockById(owner->Data().role);
            // Without a picture the image would be a bare white square.
            if (picture.empty())
                Engine::Log::Error("GIslandLock {}: the design has no lock picture of {}", owner->Data().id,
                                   owner->Data().role);
            imgNpc->SetSpriteName(picture);
            imgNpc->GetObject()->SetActive(!picture.empty());
        }
    }
    SortLayer();
    return this;
}

void GIslandLock::SortLayer() {
    if (auto* canvas = GetObject()->GetComponentInChildren<Engine::Canvas>(true)) {
        canvas->WorldCamera = Engine::Camera::Main();
        canvas->SetSortingLayerID(GMapMap::SortLayerGoods);
        canvas->SetSortingOrder(SortOrder);
    } else {
        Engine::Log::Error("GIslandLock {}: the panel has no canvas", GetObject()->Name());
    }
    GetTransform()->SetLocalScale(Engine::Vector3::One());
}

// Safe to call again with the same state: isEvAdded keeps the magic handler from being added
// twice. The first refresh is called by hand, because the event only reports later changes.
void GIslandLock::OnLock(bool isPreview) {
    Show(objLock, !isPreview);
    Show(objPreview, isPreview);
    if (!isPreview) return;
    OnMagicChg();
    if (!isEvAdded) {
        EvProfile::Ins().OnAwardMagic.Add(this, &GIslandLock::OnMagicChg);
        isEvAdded = true;
    }
}

// With 30 magic and a price of 120 the label reads 30/120, the bar is a quarter full and the
// button is hidden; at 120 the button and its arrow appear. Only the owned amount carries the
// colour markup. If the magic drops below the price again, both go.
void GIslandLock::OnMagicChg() {
    GMapIsland* own = island.Get();
    // A panel on its way out shows nothing new.
    if (!own || own->IsUnlock() || m_Leaving) return;
    const int magic = OwnProfile::Ins().Magic;
    const int price = own->Data().amount;
    const Engine::Color white = Engine::Color::White();
    SetText(lblPrice,
            fmt::format("{}/{}", Kelvo::ExtVantleColor::RichColor(std::to_string(magic), white), price));
    // A free island is full at once; the validator refuses such rows in shipped data.
    if (imgPgs)
        imgPgs->SetFillAmount(price > 0 ? static_cast<float>(magic) / static_cast<float>(price) : 1.f);
    const bool affordable = magic >= price;
    Show(objUnlock, affordable);
    SetText(lblAmount, std::to_string(price));
    if (!affordable)
        GTipArrowHide();
    else if (!mTipArrow || !mTipArrow->GetObject()->ActiveInHierarchy())
        GTipArrowShow();
}

void GIslandLock::GTipArrowShow() {
    // The arrow is only a hint: a failed spawn is logged and the unlock button works without it.
    try {
        if (!mTipArrow) mTipArrow = MonoPool::SpawnTipArrow();
        GTipHoverArrow* arrow = mTipArrow.Get();
        arrow->GetObject()->SetActive(true);
        arrow->GetTransform()->SetLocalScale({ArrowScale, ArrowScale, 1});
        arrow->Show(this, false);
    } catch (const std::exception& e) {
        Engine::Log::Error("GIslandLock {}: no arrow: {}", GetObject()->Name(), e.what());
    }
}

void GIslandLock::GTipArrowHide() {
    if (GTipHoverArrow* arrow = mTipArrow.Get()) Kelvo::GameApp::Destroy(arrow->GetObject());
    // Cleared along with the destroy, so the next showing spawns a new arrow instead of reusing
    // this one.
    mTipArrow = nullptr;
}

void GIslandLock::OnBtnUnlock() {
    GMapIsland* own = island.Get();
    // A second tap in the same frame finds the island open already.
    if (!own || own->IsEP() || own->IsUnlock() || m_Leaving) return;
    const int price = own->Data().amount;
    // The balance is checked at the tap itself; an amount equal to the price is enough.
    if (OwnProfile::Ins().Magic < price) return;
    GUIProfile* profile = GUIProfile::Ins.Get();
    GWoldGame* game = GWoldGame::Ins.Get();
    // Both services are looked up before anything is spent, so a missing one costs the player
    // nothing and leaves the panel as it was.
    if (!profile || !game) {
        Engine::Log::Error("GIslandLock {}: no profile or game rules to unlock with", own->Data().id);
        return;
    }
    // Listening ends before the spend, so a magic change raised by paying cannot bring the button
    // or the arrow back.
    EvProfile::Ins().OnAwardMagic.Remove(this, &GIslandLock::OnMagicChg);
    isEvAdded = false;
    Show(objUnlock, false);
    GTipArrowHide();
    // The fill runs first, so the unlock's panel call knows to wait for it.
    if (imgAnim) {
        m_Filling = true;
        // The tween ends after this call has returned, when the panel may be gone, so the callback
        // holds a Ref and tests it first.
        Engine::Ref<GIslandLock> self(this);
        Engine::Tweens::Fill(imgAnim.Get(), 1, FillTime).SetTarget(this).OnComplete([self] {
            if (!self) return;
            self->m_Filling = false;
            // OnUnlock came while the fill was running and left the exit to this callback. If it
            // has not come yet, m_Filling is now false and OnUnlock will do the exit itself.
            if (self->m_Leaving) self->LeaveWithParticle();
        });
    }
    // The spend and the unlock land in the model together: a save between them would lose the island.
    profile->OnProfileConsume(DReward::Type::Magic, price);
    game->FogUnlock(own);
}

// Called by GMapIsland::LockUnlock, also for an unlock that did not start at this button. In that
// case no fill runs and the panel leaves at once.
void GIslandLock::OnUnlock() {
    EvProfile::Ins().OnAwardMagic.Remove(this, &GIslandLock::OnMagicChg);
    isEvAdded = false;
    GTipArrowHide();
    // Set before the exit is decided: from here on taps and magic changes are ignored, and a
    // running fill knows to finish the job.
    m_Leaving = true;
    if (!m_Filling) LeaveWithParticle();
}

void GIslandLock::LeaveWithParticle() {
    // Read before the destroy, as the sparkle is placed where the panel stood.
    const Engine::Vector3 at = GetTransform()->Position();
    // The panel goes first, so a missing particle costs only the sparkle and never leaves the
    // panel behind.
    Kelvo::GameApp::Destroy(GetObject());
    const std::string* name = ResDesign::Design().AssetShare.particles.Find(ParticleName);
    if (!name) {
        Engine::Log::Error("GIslandLock: the design names no particle {}", ParticleName);
        return;
    }
    Engine::SceneObject* fx = Engine::Instantiate(*name, nullptr);
    if (!fx) return;
    fx->GetTransform()->SetPosition(at);
    Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get();
    // Without the app there is no timer to remove the sparkle later, so it is removed right away.
    if (!app) {
        Kelvo::GameApp::Destroy(fx);
        return;
    }
    Engine::Ref<Engine::SceneObject> ref(fx);
    app->PostDelayed(ParticleLife, [ref] {
        if (ref) Kelvo::GameApp::Destroy(ref.Get());
    });
}

// Covers a panel destroyed during preview without passing through OnUnlock, whose handler would
// otherwise stay registered.
void GIslandLock::OnDestroy() {
    EvProfile::Ins().OnAwardMagic.Remove(this, &GIslandLock::OnMagicChg);
}

} // namespace Tidewold
