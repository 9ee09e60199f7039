#pragma once
#include "Design/DataXls/XlsGoods.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Moject/Goods.h"

#include <cstdint>
#include <vector>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Tidewold {

class GsEPGnome;

// A home unit: built on a timer by a worker, or sooner by a dropped gnome's time, before it can merge.
// A built unit pays coins and exp once; the top unit never merges and flies into its castle instead.
class GsHomeUnit : public Goods {
public:
    enum class GsStatus : int { Original = 0, Building = 1, Complete = 2 };

    static constexpr const char* NewbieGrade = "A";
    static constexpr float BuildBuffRate = 0.8f;
    // The gnome stays out of sight while its time goes into the build.
    static constexpr float GnomePause = 1.f;
    static constexpr float QuestDelay = 1.7f;
    static constexpr float AwardDelay = 0.2f;

    DBuildingItem DBuild;
    bool m_IsNewbie = false;
    bool m_IsNextCastle = false;
    GsStatus Status = GsStatus::Original;
    // A gnome's pause is pending: the build may not complete meanwhile.
    bool m_IsNowGnome = false;
    Engine::Ref<Engine::SceneObject> m_TipBadge;

    bool IsComplete() const { return Status == GsStatus::Complete; }
    // Its castle is on the board and has a slot free for it.
    bool m_CanFlying() const;
    // The build time of the worker's job (D), and of the gnome's (D', shortened under the build-up buff).
    int BuildTime() const;
    int GnomeBuildTime() const;
    int BuildCoin() const;
    int BuildExp() const;

    void SetStatus(GsStatus status);
    void OnBuildByGnome(GsEPGnome* gnome);
    void GuideOriginal();
    void CheckFlying();
    void OnBuildComplete();
    void BuildingRestore(int64_t endTime);
    void OnMapRestore();
    void GBuildTipsShow();
    void GBuildTipsHide();

    void OnInit(const Json& json) override;
    void StatusCheck() override;
    bool CanMerge() override;
    void OnTapMoveBegin() override;
    void OnTapClick() override;
    bool CanBeShoveled() override;
    Json ToData() override;
    void OnAnimGenOver() override;

    // Gnomes whose time went into this unit and that are not back on the board yet.
    int PendingGnomes() const { return static_cast<int>(m_Gnomes.size()); }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct GnomeBack {
        Engine::Ref<GsEPGnome> gnome;
        bool paused = true;
        bool logged = false;
    };

    void GnomePauseOver(GsEPGnome* gnome);
    // Puts the waiting gnomes back beside the unit while a cell there is open; the rest try next second.
    void GnomeLand();
    // A save while gnomes are away writes each under the cell it would land on.
    void GnomeSave();
    void ScheduleGnomeLand();

    std::vector<GnomeBack> m_Gnomes;
    bool m_LandScheduled = false;
};

} // namespace Tidewold
