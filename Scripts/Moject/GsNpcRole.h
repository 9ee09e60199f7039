#pragma once
#include "Design/DataXls/XlsGoods.h"
#include "Scripts/Moject/Goods.h"

#include <cstdint>
#include <optional>

namespace Tidewold {

// A finished NPC, an order maker: after a cool-down it takes an order from the dispatcher, waits
// until the order's materials are paid from the product stock, makes the product on a timer and
// throws it out when tapped.
class GsNpcRole : public Goods {
public:
    enum class GsStatus : int { CoolDown = 0, Fetch = 1, MadeWait = 2, Making = 3, MadeOk = 4 };

    // The order of a save object without one.
    static constexpr const char* EQ_A1 = "EQ_A1";
    // Cool-down after a claim, below and from the level that doubles it.
    static constexpr int CoolShort = 15;
    static constexpr int CoolLong = 30;
    static constexpr int CoolLongLevel = 7;
    // Below this level the camera follows a claim by tap too.
    static constexpr int CameraLevel = 8;
    // Above this level the guide arrow no longer shows.
    static constexpr int ArrowLevel = 4;
    static constexpr float QuestDelay = 1.0f;
    static constexpr int QuestNpcMadeOrder = 1005;

    GsStatus Status = GsStatus::CoolDown;
    // Unix second at which the cool-down ends.
    int64_t CoolOver = 0;
    // Unix second at which the current order was taken.
    int64_t Produce = 0;
    // The current order; none while cooling down or fetching.
    std::optional<DMakeInfo> DOrder;

    void OnInit(const Json& json) override;
    void StatusCheck() override;
    void OnTapClick() override;
    bool GTipArrowVerify() override;
    Json ToData() override;

    // Takes an order from the dispatcher.
    void FetchOrder(const DMakeInfo& order);
    // The order's materials were paid: the making starts.
    void NpcMadeItem();
    // Throws the finished product out, by a tap or the dialog's claim.
    void OnTapAward(bool isByDlg);

    // Every material of the order is owned in the product stock (no materials: true).
    static bool CanOrderMade(const DMakeInfo& order);
    bool CanMarkerMade() const { return DOrder && CanOrderMade(*DOrder); }
    // The product stock changed: a waiting order's badge follows it.
    void OnProductAS(const DGoodsItem* goods, int count);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetCoolDown(int64_t until);
    void OpenDialog();
    void RefreshHud();
};

} // namespace Tidewold
