#pragma once
#include "Design/DataAsset/AssetAudio.h"
#include "Design/DataXls/DReward.h"

#include <string>
#include <vector>

namespace Tidewold {

class Goods;
class GsCropCereal;
class GsEPAward;
class GsEPGnome;
class GsHomeCastle;
class GsHomeUnit;

// One handler for each step of a drag and for each way a drag can end. Each changes the board
// through the item factory or the merge rule, lets the items react and raises the matching item
// event. A drag lifts the item off the board at its first move; every outcome puts it back on a cell,
// consumes it or hands it to the gnome handling.
class GTapHandler {
public:
    static void OnMojTapDown(Goods* focus);
    static void OnTapMoveBegin(Goods* focus);
    static void OnTapMoving(Goods* focus);
    static void OnTapMoveTile(Goods* focus);
    static void OnTapUp(Goods* focus);

    // Back to the item's own cell in the tutorial or for a four-cell item, else to lastHover when it
    // is free, else to the free cell nearest it.
    static void OnTapOverInvalid(Goods* focus, const std::string& lastHover);
    // A drop on a previewed group (the hovered cell first). The group is found again on the board as
    // it is now; when it is no longer a group of the dragged item's goods the drop is invalid there.
    static void OnTapOverMerge(Goods* focus, const std::vector<std::string>& matchList);
    static void OnTapOverBeEat(GsHomeCastle* castle, Goods* focus);
    static void OnTapOverBuild(GsEPGnome* gnome, GsHomeUnit* unit);
    static void OnTapOverBuild(GsEPGnome* gnome, GsHomeCastle* castle);
    // A drop on an item it does not merge with: that item is pushed to the free cell nearest it.
    static void OnTapOverCover(Goods* focus, Goods* other);
    static void OnTapOverEmpty(Goods* focus, const std::string& hover);
    static void OnTapClickAwardEP(GsEPAward* goods, const DReward& award);
    static void OnTapClickAwardProduct(GsCropCereal* goods);

    // Plays a clip of the audio table once (pitch 1, volume factor 1); nothing without a design.
    static void PlaySound(std::string AssetAudio::*clip);

private:
    // Puts a dropped item on key and slides it there; a refused placement sends it back to its own
    // cell instead. The key the item ended on.
    static std::string PlaceDropped(Goods* focus, const std::string& key, bool isCover);
};

} // namespace Tidewold
