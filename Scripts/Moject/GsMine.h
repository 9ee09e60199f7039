#pragma once
#include "Design/DataXls/XlsGoods.h"
#include "Engine/Core/OrderedMap.h"
#include "Scripts/Moject/Goods.h"

#include <cstdint>
#include <string>

namespace Tidewold {

// A mine on a 2x2 block, mined a fixed number of runs. Each run costs energy and a worker for a
// short job; its drops wait in a bubble until a tap throws them. Used up, it is rebuilt under a
// scaffold by a timed job with a worker, and never leaves the board by mining.
class GsMine : public Goods {
public:
    enum class GsStatus : int { GAWait = 0, GADoing = 1, GAComplete = 2, BuildNeed = 3, Building = 4 };

    static constexpr const char* ScaffoldName = "scaffold";
    static constexpr float QuestDelay = 1.5f;
    // A run's job.
    static constexpr int RunTime = 2;
    static constexpr float BuildBuffRate = 0.8f;

    DMiningItem DMining;
    DMineBuild DBuild;
    int Total = 0;
    int Remain = 0;
    GsStatus Status = GsStatus::GAWait;
    Engine::OrderedMap<std::string, int> m_GenAwards;
    int m_GenTotal = 0;

    void OnInit(const Json& json) override;
    void StatusCheck() override;
    bool IsFour() override { return true; }
    void OnTapDown() override;
    void OnTapMoveBegin() override;
    void OnTapClick() override;
    Json ToData() override;

    void SetStatus(GsStatus status);
    // The mining tip closed without starting a run: the waiting tips come back.
    void OnGAIgnore();
    void OnTapAward();
    void WorkerRestore(int64_t endTime);
    void InitGenAward();
    void CheckShowScaffold(bool isShow);
    void TipHoverShow();
    // The award squash runs and its throw is still to come.
    bool IsCollecting() const { return m_Collecting; }

protected:
    void Update() override;

private:
    // The throw at the award squash's end; the run counts only once its drops are on the board.
    void AwardThrow();

    bool m_Collecting = false;
};

} // namespace Tidewold
