#pragma once
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// An item that only merges: the lower levels of the crystal and gnome lines, and goods of a type
// the game does not know.
class GsXMerge : public Goods {};

} // namespace Tidewold
