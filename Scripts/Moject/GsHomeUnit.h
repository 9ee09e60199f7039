#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

class GsEPGnome;

// A home unit that is built on the board. Until its building is written it keeps its saved state as
// loaded and counts as complete, so no gnome is handed to it.
class GsHomeUnit : public GsPlaceholder {
public:
    bool IsComplete() const { return true; }
    // A gnome dropped here goes back beside the unit with its time unspent.
    void OnBuildByGnome(GsEPGnome* gnome);
};

} // namespace Tidewold
