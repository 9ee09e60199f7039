#pragma once
#include <string>
#include <vector>

namespace Tidewold {
class GMapMap;
}

namespace TestSupport {

// What is wrong with the board's occupancy, one line a fault; empty when the board is sound:
// - every item listed in items stands under each keyed cell of its own cell or block, and no other
//   key points to it;
// - no key is in both items and empties, every key is a tile, every free key is open land;
// - every live item under TranMoj is listed, except one held for a drag and those in their merge
//   exit (their item component switched off);
// - the cells held for a dragged item are free and closed to new items.
std::vector<std::string> OccupancyFaults(const Tidewold::GMapMap& map);

} // namespace TestSupport
