#pragma once
#include "Design/DataXls/XlsGoods.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Moject/Goods.h"

#include <string>

namespace Tidewold {

// A crop at its top level. Tapped while ripe it throws out products and cools down, a fixed number
// of times; then it withers, a worker digs it up for energy, and a last tap throws its final drop
// and removes it. Reaping waits for the NPC-order feature.
class GsCropReap : public Goods {
public:
    enum class GsStatus : int { REAP = 0, CoolDown = 1, Perish = 2, Cutting = 3, Dig = 4 };

    static constexpr const char* Mark1 = "Mark1";
    static constexpr const char* Mark2 = "Mark2";
    static constexpr float AwardExpDelay = 0.2f;
    static constexpr int ArrowLevel = 4;

    DReapItem DReap;
    int Remain = 0;
    GsStatus Status = GsStatus::REAP;
    Engine::OrderedMap<std::string, int> m_GenAwards;
    int m_GenTotal = 0;
    Engine::Ref<Engine::SceneObject> reapGFx;
    bool m_IsLast() const { return Status == GsStatus::Dig; }

    void OnInit(const Json& json) override;
    void StatusCheck() override;
    void OnTapClick() override;
    bool GTipArrowVerify() override;
    Json ToData() override;

    void SetStatus(GsStatus status);
    void AwardReapDig(bool isLastTime);
    void InitGenAward(bool isLast);
    void GFxCheck();
    void OnNpcMadeOpen();

    // The cool-down of one reap: the row's time, halved (truncated) while the reap buff runs.
    int CoolDownSeconds() const;
    // The goods whose icon the bubble shows: the first GenX entry's goods, else the first goods
    // that entry may yield for this crop.
    std::string BubbleGoodsId() const;

protected:
    void Update() override;

private:
    void BubbleShow();
    void SetIconSprite(const std::string& templateName);
    bool m_WaitsForNpcMade = false;
};

} // namespace Tidewold
