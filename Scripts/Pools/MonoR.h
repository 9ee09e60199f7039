/*
 * Gives the pool templates one spelling in code. MonoPool hands these strings to the pool manager
 * and puts them in its error texts. They are matched at run time only, so a constant that differs
 * from the registered name still compiles and shows up at the first spawn, as an exception or, for
 * most tips, as an error line and null.
 */
#pragma once

namespace Tidewold {

// The pool keys of the map's pooled objects; each is the name of a template registered with the
// scene's pool manager.
class MonoR {
public:
    static constexpr const char* MapTile = "MapTile";
    static constexpr const char* TileFix = "TileFix";
    static constexpr const char* MapFog = "MapFog";
    static constexpr const char* MapLocked = "MapLocked";
    static constexpr const char* MapLockedEP = "MapLockedEP";
    static constexpr const char* MapLockedIslet = "MapLockedIslet";
    static constexpr const char* TileHome = "TileHome";
    static constexpr const char* GTipTimerWorker = "GTipTimerWorker";
    static constexpr const char* GTipHoverRwd = "GTipHoverRwd";
    static constexpr const char* GTipHomeTips = "GTipHomeTips";
    static constexpr const char* GTipHomeGA = "GTipHomeGA";
    static constexpr const char* GTipGACountMap = "GTipGACountMap";
    // The template must carry GTipRwdWorld; the key and the component have different names here.
    static constexpr const char* GTipRwdGame = "GTipRwdGame";
    static constexpr const char* GTipRwdUI = "GTipRwdUI";
    // Looked up for a GTipHoverArrow component.
    static constexpr const char* GTipArrow = "GTipArrow";
    static constexpr const char* GTipGnomeProgress = "GTipGnomeProgress";
    static constexpr const char* GTipGnomeTime = "GTipGnomeTime";
    static constexpr const char* Airship = "Airship";
    static constexpr const char* Lantern = "Lantern";
    static constexpr const char* LanternAward = "LanternAward";
    static constexpr const char* Lanborn = "Lanborn";
    static constexpr const char* BalloonMojA = "BalloonMojA";
    static constexpr const char* BalloonMojB = "BalloonMojB";
    // Also the effect that SpawnVFxGen shows.
    static constexpr const char* VFxMerge31 = "VFxMerge31";
    static constexpr const char* VFxMerge52 = "VFxMerge52";
    static constexpr const char* VFxBuildComplete = "VFxBuildComplete";
    static constexpr const char* GoodsMaxCrystalVFx = "GoodsMaxCrystalVFx";
    // Chosen for GsEPAward items; other items take the crystal glow.
    static constexpr const char* GoodsMaxMagicVFx = "GoodsMaxMagicVFx";
    static constexpr const char* Magnet = "Magnet";
    static constexpr const char* MojTrail = "MojTrail";
};

} // namespace Tidewold
