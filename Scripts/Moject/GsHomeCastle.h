#pragma once
#include "Design/DataXls/XlsGoods.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Sprite.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GnomeBuild.h"

#include <cstdint>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tidewold {

class GsEPGnome;
class GsHomeUnit;

// The castle of a home line on a 2x2 block. It waits for a complete top unit of its grade, takes
// four of them into its slots, is built like a unit, and then runs as a generator: for energy it
// throws out goods and rests. Items of its grade fed to it raise the generator's level.
class GsHomeCastle : public Goods {
public:
    enum class GsStatus : int { Original = 0, BuildFill = 1, BuildWait = 2, BuildIng = 3, GADoing = 4, GAReward = 5 };

    static constexpr const char* KeyDataGAExp = "GAExp";
    static constexpr int SlotCount = 4;
    // From the fourth slot taken to the slot icons' clean-up and the build tip.
    static constexpr float FillDoneDelay = 0.6f;
    static constexpr float AwardDelay = 0.2f;
    static constexpr float QuestDelay = 1.7f;
    static constexpr float BubbleDelay = 3.0f;
    static constexpr float BuildBuffRate = 0.8f;
    // Where the info hint sits above the castle.
    static constexpr float FaqLift = 0.2f;
    static constexpr const char* SlotIconName = "TileHome";
    // The pictures of the info hint and the build hint.
    static constexpr const char* FaqSprite = "tip_faq";
    static constexpr const char* TipsSprite = "tip_build";

    DBuildingItem DBuild;
    DHomeGenItem DHomeGA;
    DHomeUpItem DUpgrade;
    int GAExp = 0;
    GsStatus Status = GsStatus::Original;
    bool m_IsNowGnome = false;
    bool m_IsNewbie = false;
    std::vector<int> m_HomeUnits = std::vector<int>(SlotCount, 0);
    Engine::Ref<Engine::SceneObject> m_TipFaq;
    Engine::Ref<Engine::SceneObject> mTipTips;

    // The generator level; setting it reloads the generator row.
    int GALvl() const { return m_GALvl; }
    void GALvl(int level);

    bool CanFilling() const { return Status == GsStatus::BuildFill; }
    bool CanGnome() const { return Status == GsStatus::BuildWait || Status == GsStatus::BuildIng; }
    // The build's duration and rewards: x for a beginner castle, y otherwise.
    int BuildTime() const;
    int BuildCoin() const;
    int BuildExp() const;

    void OnInit(const Json& json) override;
    void StatusCheck() override;
    bool IsFour() override { return true; }
    void OnTapClick() override;
    Json ToData() override;

    void SetStatus(GsStatus status);
    bool CanEat(Goods* goods) const;
    void Eat(Goods* unit);
    void EatByAdmin(int expDelta);
    // Runs the generator once; the caller pays the energy only on true.
    bool OnBtnGA();
    void OnBuildByGnome(GsEPGnome* gnome);
    int PendingGnomes() const { return m_GnomeBuild.Pending(); }
    void OnMaxHomeGen(GsHomeUnit* unit);

    // The first empty slot marked taken, its index; 0 when every slot is taken.
    int FillGridData();
    void FillCompleteCheck();
    Engine::Vector3 FillPosition(int index) const;
    void FillGridIcon(Engine::SpritePtr icon, int index);

    void RestoreFill(const Json& json);
    void RestoreBuild(const Json& json, int64_t end);
    void RestoreGA(const Json& json, int64_t end);
    void OnBuildComplete();
    void GBuildFaqShow();
    void GBuildTipsShow();

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The last steps of a fill, 0.6 s after the fourth slot was taken.
    void FillFinish();
    void BubbleShow();
    void FaqHide();
    void TipsHide();
    void SlotIconsRemove();
    void OnAtvOpen();
    void OnAtvOver();
    void ListenMaxBuild(bool on);

    int m_GALvl = 1;
    GnomeBuild m_GnomeBuild{*this, m_IsNowGnome, "GsHomeCastle"};
};

} // namespace Tidewold
