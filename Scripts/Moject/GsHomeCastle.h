#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

class GsEPGnome;

// The castle of a home line on a 2x2 block. Until its building and feeding are written it keeps its
// saved state as loaded and takes neither units nor gnomes.
class GsHomeCastle : public GsPlaceholder {
public:
    bool IsFour() override { return true; }
    bool CanEat(Goods* goods) const;
    bool CanGnome() const { return false; }
    // A unit dropped here goes back to the free cell nearest its own.
    void Eat(Goods* unit);
    // A gnome dropped here goes back beside the castle with its time unspent.
    void OnBuildByGnome(GsEPGnome* gnome);
};

} // namespace Tidewold
