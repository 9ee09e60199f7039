#pragma once
#include "Design/DataXls/XlsGenerate.h"
#include "Engine/Core/OrderedMap.h"
#include "Scripts/Moject/Goods.h"

#include <cstdint>
#include <string>

namespace Tidewold {

// A gathering source used a fixed number of times. Each use costs energy and a worker; the worker
// gathers a short while (the last use longer), then the drops wait in a bubble until a tap throws
// them onto the board. After the last use the source is gone.
class GsGather : public Goods {
public:
    enum class GsStatus : int { Wait = 0, Gathering = 1, Complete = 2 };

    static constexpr float AwardExpDelay = 0.2f;
    static constexpr float OverSoundDelay = 0.25f;
    static constexpr float QuestDelay = 0.8f;
    static constexpr int ArrowLevel = 4;

    int Total = 0;
    int Remain = 0;
    int Current() const { return Total - Remain; }
    DGAItem DGA;
    GsStatus m_Status = GsStatus::Wait;
    Engine::OrderedMap<std::string, int> m_GenAwards;
    int m_GenTotal = 0;

    void OnInit(const Json& json) override;
    void StatusCheck() override;
    void OnTapDown() override;
    void OnTapClick() override;
    bool GTipArrowVerify() override;
    bool CanBeShoveled() override;
    void OnBeShoveled() override;
    Json ToData() override;

    void SetStatus(GsStatus status);
    // The gather tip closed without starting a job: the waiting tips come back.
    void OnGAIgnore();
    void OnTapAward();
    void WorkerRestore(int64_t endTime);
    void InitGenAward();

    // The energy the running job cost, given back by a stop. A job restored from the save does not
    // know it and gives back the row's price.
    void OnJobPaid(int energy) { m_Paid = energy; }
    int RefundEnergy() const { return m_Paid >= 0 ? m_Paid : DGA.Energy; }

protected:
    void Update() override;

    int m_Paid = -1;

private:
    // DGA for the next use; a design without that row gives an empty row, with an error line.
    void LoadDGA();
};

} // namespace Tidewold
