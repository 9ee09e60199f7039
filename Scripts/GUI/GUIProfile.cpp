/*
 * Changes the balances in OwnProfile and rewrites the top bar from that record. Awards and charges
 * both go through OnAwardCalculate and then InitInfo; an exp award passes the level check in
 * between, and magic is announced last. The counters are plain copies, so a change made directly
 * in the record shows only at the next InitInfo.
 */
#include "Scripts/GUI/GUIProfile.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/SafeMath.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Text.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/UI/UIAtlas.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Game/GWoldGame.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>
#include <string>

namespace Tidewold {

namespace {

void Write(Kelvo::UIAtlas* atlas, const std::string& text) {
    // A counter that is not set is skipped, and the others are still written.
    if (atlas) atlas->SetText(text);
}

} // namespace

void GUIProfile::Awake() {
    // Without the claim no handler is attached, so the map event refreshes the bar that holds the
    // instance.
    if (!ClaimInstance()) return;
    EvIsland::Ins().OnMapLoaded.Add(this, &GUIProfile::OnMapLoaded);
}

void GUIProfile::OnDestroy() {
    EvIsland::Ins().OnMapLoaded.Remove(this, &GUIProfile::OnMapLoaded);
}

void GUIProfile::OnMapLoaded() {
    InitInfo();
}

void GUIProfile::OnProfileAward(float delay, const DReward& reward, Engine::Vector3 center, bool isWorld,
                                int index, int count) {
    (void)delay;
    (void)center;
    (void)isWorld;
    (void)index;
    (void)count;
    if (reward.num == 0) return;
    // An energy award of -5 is dropped here, while OnProfileConsume with 5 goes straight to
    // OnAwardCalculate and takes 5 off.
    if (reward.num < 0 && reward.type == DReward::Type::Energy) return;
    OnAwardCalculate(reward.type, reward.num);
    // The level follows at award time, so a level-up is queued for the next frame and a save in
    // between already holds the new level.
    if (reward.type == DReward::Type::Exp) OnAwardOver(DReward::Type::Exp);
    InitInfo();
    if (reward.type == DReward::Type::Magic) AnnounceMagic(reward.num > 0);
}

void GUIProfile::OnProfileAward(float delay, DReward::Type type, int number, Engine::Vector3 center, bool world,
                                int index, int count) {
    OnProfileAward(delay, DReward{type, number, ""}, center, world, index, count);
}

void GUIProfile::OnProfileAward(float delay, const std::vector<DReward>& rewards, Engine::Vector3 from,
                                bool world) {
    // A copy: a handler of a level-up may award again through the scratch list.
    const std::vector<DReward> list = rewards;
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i)
        OnProfileAward(delay, list[static_cast<size_t>(i)], from, world, i, count);
}

void GUIProfile::OnProfileAward(float delay, const DReward& d1, const DReward& d2, Engine::Vector3 from,
                                bool isWorld) {
    _awards.clear();
    _awards.push_back(d1);
    _awards.push_back(d2);
    OnProfileAward(delay, _awards, from, isWorld);
}

bool GUIProfile::PayGems(int price, std::string_view who) {
    if (price <= 0) return true;
    // OnProfileConsume does not test the balance, so the test has to come first. With 30 gems and
    // a price of 50, OnLackOf carries the full 50, not the 20 missing.
    if (OwnProfile::Ins().Gem < price) {
        EvProfile::Ins().OnLackOf.Raise(DReward::Type::Gem, price);
        return false;
    }
    GUIProfile* profile = Ins.Get();
    // False tells the caller that nothing was charged, so it must not hand over what was to be
    // paid for.
    if (!profile) {
        Engine::Log::Error("{}: nothing takes the gems", who);
        return false;
    }
    profile->OnProfileConsume(DReward::Type::Gem, price);
    return true;
}

void GUIProfile::OnProfileConsume(DReward::Type type, int delta) {
    // Widened before negating: the negative of -2147483648 is 2147483648, which does not fit an
    // int, so it is clamped afterwards.
    OnAwardCalculate(type, SafeMath::Clamp(-static_cast<int64_t>(delta)));
    InitInfo();
    if (type == DReward::Type::Magic) EvProfile::Ins().OnAwardMagic.Raise();
    // Raised last, so handlers find the record and the counters already at the new balance.
    if (delta > 0) EvProfile::Ins().OnProfileUsed.Raise(type, delta);
}

int GUIProfile::OnAwardCalculate(DReward::Type reward, int delta) {
    OwnProfile& p = OwnProfile::Ins();
    int32_t* balance = nullptr;
    switch (reward) {
    case DReward::Type::Exp: balance = &p.Exp; break;
    case DReward::Type::Coin: balance = &p.Coin; break;
    case DReward::Type::Gem: balance = &p.Gem; break;
    case DReward::Type::Energy: balance = &p.Energy; break;
    case DReward::Type::Magic: balance = &p.Magic; break;
    case DReward::Type::Empty:
    case DReward::Type::Item: return 0;
    }
    // Reached with null when the value matches none of the cases.
    if (!balance) return 0;
    *balance = SafeMath::Add(*balance, delta);
    return *balance;
}

void GUIProfile::OnAwardOver(DReward::Type reward) {
    if (reward != DReward::Type::Exp) return;
    if (!ResDesign::Ins) {
        Engine::Log::Error("GUIProfile.OnAwardOver: no design tables, the level stays");
        return;
    }
    OwnProfile& p = OwnProfile::Ins();
    const int old = p.Level;
    int level = old;
    try {
        level = ResDesign::Design().XlsShare.LvlBuild(p.Exp);
    } catch (const std::exception& e) {
        Engine::Log::Error("GUIProfile.OnAwardOver: no level for exp {}: {}", p.Exp, e.what());
        return;
    }
    if (level == old) return;
    // Going from level 3 to 5 raises the event for 4, then 5. Dropping from 5 to 3 starts the loop
    // at 6, so it does not run.
    p.Level = level;
    // Every level crossed gets its own dialog and its own row; level 1 is where a player starts.
    for (int l = std::max(old + 1, 2); l <= level; ++l)
        Engine::Guard("EvProfile.OnLvlUpgrade", [l] { EvProfile::Ins().OnLvlUpgrade.Raise(l); });
    // Also runs after a lost level, since only an unchanged level returns early.
    Engine::Guard("MMGoods.BuildLvlGsUnlock", [] { OwnMapMajor::Ins().Goods.BuildLvlGsUnlock(); });
    // The energy cap follows the level too.
    InitInfo();
}

void GUIProfile::InitInfo() {
    const OwnProfile& p = OwnProfile::Ins();
    Write(lblCoin.Get(), std::to_string(p.Coin));
    Write(lblGem.Get(), std::to_string(p.Gem));
    // Level 5 with 40 energy reads "40/85". The cap is only displayed here; OnAwardCalculate does
    // not hold energy to it.
    Write(lblEnergy.Get(), fmt::format("{}/{}", p.Energy, SafeMath::Add(p.Level, EnergyCapOverLevel)));
    Write(lblMagic.Get(), std::to_string(p.Magic));
    LvlUpdate();
}

void GUIProfile::LvlUpdate() {
    const OwnProfile& p = OwnProfile::Ins();
    if (Engine::Text* lvl = lblLvl.Get()) lvl->SetText(std::to_string(p.Level));
    Engine::Text* amount = lblAmount.Get();
    if (!amount || !ResDesign::Ins) return;
    try {
        const XlsShare& share = ResDesign::Design().XlsShare;
        const int from = share.LvlItem(p.Level).Exp;
        const int to = share.LvlItem(SafeMath::Add(p.Level, 1)).Exp;
        // With level rows at 100 and 250, a total of 130 exp reads "30/150".
        amount->SetText(fmt::format("{}/{}", SafeMath::Add(p.Exp, -from), SafeMath::Add(to, -from)));
    } catch (const std::exception& e) {
        Engine::Log::Error("GUIProfile.LvlUpdate: no level row: {}", e.what());
        // When a row lookup throws, the total exp stands alone.
        amount->SetText(std::to_string(p.Exp));
    }
}

void GUIProfile::AnnounceMagic(bool positive) {
    // Captures the flag by value and no this, because the call may run after this method has
    // returned and does not need the bar.
    auto announce = [positive] {
        EvProfile::Ins().OnAwardMagic.Raise();
        if (!positive) return;
        if (GWoldGame* game = GWoldGame::Ins.Get()) game->FogUnlockTip();
    };
    Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get();
    // Without the app there is nothing to carry the delay, so the announcement is made at once
    // rather than lost.
    if (!positive || !app) {
        announce();
        return;
    }
    app->PostDelayed(MagicAnnounceDelay, announce);
}

} // namespace Tidewold
