#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

class Goods;
class GsCropReap;
class GsGather;
class GsMine;
class GTipGABuild;
class GTipHomeBuild;
class GTipMining;
class GTipReapDig;
class GTipReapReap;

// The facade over the item function tips of the game scene, one instance of each: it opens and
// closes them for the item kinds and the touch layer.
class GWoldFuncTip : public Kelvo::MonoSingleton<GWoldFuncTip> {
public:
    Engine::Ref<GTipGABuild> gTipGA;
    Engine::Ref<GTipHomeBuild> gTipBuild;
    Engine::Ref<GTipMining> gTipMining;
    Engine::Ref<GTipReapReap> gTipReapReap;
    Engine::Ref<GTipReapDig> gTipReapDig;

    void TipGAFuncShow(GsGather* gather);
    void TipBuildShow(Goods* goods, int duration);
    void TipMiningShow(GsMine* mine);
    // A cooling crop's tip: its time left and the price of ripening now.
    void TipReapReapShow(GsCropReap* reap);
    // A withered crop's tip: the dig's time and energy.
    void TipReapDigShow(GsCropReap* reap);
    // A tap on the empty map or on fog closes whatever tip is open.
    void HideTipOnTapDown();
    // Closes the gather and the mining tip.
    void TipGAFuncHide();
    // Closes both crop tips.
    void TipReapHide();

    // Where every function tip stands over its item: the item's position raised by the top of its
    // picture.
    static Engine::Vector3 TipPlace(Goods& goods);
};

} // namespace Tidewold
