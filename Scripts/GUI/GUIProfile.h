#pragma once
#include <string_view>
#include "Design/DataXls/DReward.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine
namespace Kelvo {
class UIAtlas;
}

namespace Tidewold {

// The top bar of the game scene and the one place where balances change. An award or a charge
// changes the record at once and the counters are written from the record at once; the reward
// icons that fly to the counters and the counting come with the HUD's fly-outs.
class GUIProfile : public Kelvo::MonoSingleton<GUIProfile> {
public:
    // After this long, an awarded magic balance is announced.
    static constexpr float MagicAnnounceDelay = 0.5f;
    // The regeneration cap of energy is the level plus this.
    static constexpr int EnergyCapOverLevel = 80;

    // The counters of the bar: the level number and the exp within the level ("exp/needed"),
    // coins, gems, energy ("energy/cap") and magic.
    Engine::Ref<Engine::Text> lblLvl;
    Engine::Ref<Engine::Text> lblAmount;
    Engine::Ref<Kelvo::UIAtlas> lblCoin;
    Engine::Ref<Kelvo::UIAtlas> lblGem;
    Engine::Ref<Kelvo::UIAtlas> lblEnergy;
    Engine::Ref<Kelvo::UIAtlas> lblMagic;
    // The worker counter's icon: a recycled worker token flies a copy of it there, then it pulses.
    Engine::Ref<Engine::Image> icoWorker;
    // Scratch list of the two-reward award.
    std::vector<DReward> _awards;

    // A reward whose number is 0, and energy with a negative number, are ignored; so is a reward that
    // is no balance (an item, none). Otherwise the balance changes at once, saturating at the limits
    // of the record. Magic raises EvProfile::OnAwardMagic 0.5 s later (at once for a negative number),
    // then, when positive, offers the island the player can now afford. Exp ends in the level check.
    // center, isWorld, index, count and delay place the fly-out.
    void OnProfileAward(float delay, const DReward& reward, Engine::Vector3 center, bool isWorld, int index,
                        int count);
    void OnProfileAward(float delay, DReward::Type type, int number, Engine::Vector3 center, bool world,
                        int index, int count);
    // Each reward of the list in list order, its position in the list as index.
    void OnProfileAward(float delay, const std::vector<DReward>& rewards, Engine::Vector3 from, bool world);
    // The list award of d1 then d2.
    void OnProfileAward(float delay, const DReward& d1, const DReward& d2, Engine::Vector3 from, bool isWorld);

    // Spends delta of the balance without testing it (a negative delta gives back). Magic is announced
    // at once; a positive delta raises EvProfile::OnProfileUsed.
    void OnProfileConsume(DReward::Type type, int delta);
    // A gem price paid from the balance: true when paid (or free); short of gems it raises
    // EvProfile::OnLackOf and spends nothing. who names the caller in the error line.
    static bool PayGems(int price, std::string_view who);
    // Adds delta to the balance of the type, saturating, and gives the new balance; 0 and no change
    // for a type that is no balance.
    int OnAwardCalculate(DReward::Type reward, int delta);
    // The level check after an exp change: the level follows the exp at once. Each level gained is
    // announced on its own, ascending, with the level already final; the level unlock lists are then
    // rebuilt once. A level lost is written without an event.
    void OnAwardOver(DReward::Type reward);

    // Writes every counter from the record, then the level.
    void InitInfo();
    // Writes the level number and the exp within the level.
    void LvlUpdate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMapLoaded();
    void AnnounceMagic(bool positive);
};

} // namespace Tidewold
