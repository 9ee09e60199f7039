#pragma once
#include "Design/DataXls/XlsGenerate.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// A chest that opens into goods: its drops are rolled at the first open attempt and kept until it
// opens; they are not saved, so a restart rolls again.
class GsBox : public Goods {
public:
    // The arrow points at it below this player level.
    static constexpr int ArrowLevel = 5;
    // The quest hears of the opening this long after it.
    static constexpr float QuestDelay = 0.8f;

    // The contents row of the box.
    DGenItem m_Data;
    GenUtil::GenList m_GenAwards;
    int m_GenTotal = 0;

    void OnInit(const Json& json) override;
    void StatusCheck() override;
    void OnTapClick() override;
    void OnMoveEnd() override;
    bool GTipArrowVerify() override;

    // Opens the box: its drops thrown around it, the first onto its cell; with too few cells the lack
    // is reported and the rolled drops wait for the next attempt.
    void OnBtnAward();
    void InitGenAward(const DGenItem& data);
};

} // namespace Tidewold
