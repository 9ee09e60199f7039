#pragma once
#include "Design/DataXls/XlsGoods.h"
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"
#include "Scripts/Moject/Goods.h"

#include <optional>
#include <vector>

namespace Tidewold {

class GsNpcRole;

// The dispatcher of the board's NPC order makers: the one place that decides which order a maker
// gets. It knows every maker of the scene, hands a recipe to each one waiting for an order once the
// order feature is open, and keeps the makers in the order dialog's display order.
class GWoldNpcMade : public Kelvo::MonoSingleton<GWoldNpcMade> {
public:
    // The goods whose first build by merge asks the host for a store review.
    static constexpr const char* ReviewNpc = "NPC_B4";
    static constexpr const char* ReviewInteract = "AppReview";
    static constexpr float ReviewDelay = 1.0f;

    // Every maker registered since the scene started, in display order; roles gone from the board are
    // left out.
    std::vector<Engine::Ref<GsNpcRole>> npcRoles;
    // Scratch list of the recipes the player can make now, refilled on each order choice.
    std::vector<DMakeInfo> _canMakeList;

    // A maker was initialised (built or restored): registered the first time it is seen, and served
    // when the feature is open.
    void OnNpcBuild(GsNpcRole* npc, Goods::GenBy genBy);
    // A maker's cool-down ended and it waits in Fetch.
    void OnCoolDownOver(GsNpcRole* npc);
    // Every maker waiting in Fetch gets an order, in list order; then one sort.
    void AllFetchOrder();
    // Chooses a recipe for the maker: one it can make at once, else any unlocked one.
    void FetchOrder(GsNpcRole* npc);
    // A random unlocked recipe the owned products pay for; none when no recipe qualifies.
    std::optional<DMakeInfo> FindOrderCanMake();
    // Makers with an order first, the latest fetch first; the rest after, in their order.
    void OrderSort();

    // The first order maker still on the board; none before any was built.
    GsNpcRole* FirstRole();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMapLoaded();
    void OnNpcMadeOpen();
    void DropGone();
};

} // namespace Tidewold
