#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"
#include "Scripts/Moject/Goods.h"

#include <vector>

namespace Tidewold {

class GsNpcRole;

// The dispatcher of the board's NPC order makers. So far it only knows them: every order maker
// registers here once when it is initialised.
class GWoldNpcMade : public Kelvo::MonoSingleton<GWoldNpcMade> {
public:
    // The order makers on the board, in registration order; roles gone from the board are left out.
    std::vector<Engine::Ref<GsNpcRole>> npcRoles;

    // Registers the role the first time it is seen, then moves the next NPC to build on.
    void OnNpcBuild(GsNpcRole* role, Goods::GenBy origin);

    // The first order maker still on the board; none before any was built.
    GsNpcRole* FirstRole();

private:
    void DropGone();
};

} // namespace Tidewold
