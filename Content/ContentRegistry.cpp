/*
 * Connects the game's content to the engine in one pass. It first installs the source from which
 * sound managers take their volumes, then calls one register function per group of templates, then
 * registers three scenes. The register functions shown in this program pass builder functions to
 * the template store under fixed names and build nothing themselves, so this pass creates none of
 * their objects.
 */
#include "Content/ContentRegistry.h"

#include "Content/Active/ActiveTemplates.h"
#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Game/FuncTipTemplates.h"
#include "Content/Game/TrailTemplates.h"
#include "Content/GUI/AwardTemplates.h"
#include "Content/GUI/ExitTemplates.h"
#include "Content/GUI/LoadingTemplates.h"
#include "Content/GUI/NpcMadeTemplates.h"
#include "Content/GUI/ProfileTemplates.h"
#include "Content/GUI/TaskTemplates.h"
#include "Content/Map/IslandTemplates.h"
#include "Content/Map/MapTemplates.h"
#include "Content/Market/MarketTemplates.h"
#include "Content/Moject/BoxTemplates.h"
#include "Content/Moject/CastleTemplates.h"
#include "Content/Moject/CropTemplates.h"
#include "Content/Moject/EffectTemplates.h"
#include "Content/Moject/GnomeTemplates.h"
#include "Content/Moject/MojectTemplates.h"
#include "Content/Moject/ReapTemplates.h"
#include "Content/Moject/TipTemplates.h"
#include "Content/Moject/ShovelTemplates.h"
#include "Content/Moject/TimerDlgTemplates.h"
#include "Content/Scenes/GameScene.h"
#include "Content/Scenes/StartScenes.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/Storage.h"

namespace Content {

void RegisterAll() {
    // The player's chosen volumes live in the game's own settings file, not in the engine's
    // preference store: every sound manager that wakes takes them from there, so a muted player
    // stays muted.
    Kelvo::SoundMgr::VolumeSource = [] {
        // The lambda captures nothing and reads the storage each time it is called, so a sound
        // manager that wakes later gets the volumes stored at that moment, not those from the time
        // of registration.
        return Kelvo::SoundVolumes{Tidewold::Storage::GetSoundVol(1), Tidewold::Storage::GetMusicVol(1)};
    };
    Framework::RegisterFrameworkTemplates();
    Map::RegisterMapTemplates();
    Map::RegisterIslandTemplates();
    // This covers only the pooled map objects. The HUD magnet widget is not a template; its owner
    // calls BuildMagnetWidget directly.
    Active::RegisterActiveTemplates();
    Market::RegisterMarketTemplates();
    GUI::RegisterExitTemplates();
    GUI::RegisterLoadingTemplates();
    GUI::RegisterTaskTemplates();
    GUI::RegisterProfileTemplates();
    GUI::RegisterAwardTemplates();
    Moject::RegisterMojectTemplates();
    Moject::RegisterEffectTemplates();
    Moject::RegisterCropTemplates();
    Moject::RegisterTipTemplates();
    Game::RegisterTrailTemplates();
    Game::RegisterFuncTipTemplates();
    Moject::RegisterTimerDlgTemplates();
    Moject::RegisterShovelTemplates();
    Moject::RegisterGnomeTemplates();
    Moject::RegisterReapTemplates();
    Moject::RegisterBoxTemplates();
    Moject::RegisterCastleTemplates();
    GUI::RegisterNpcMadeTemplates();
    // Scenes come last, under the numbers 0, 1 and 2, once all template groups above have been
    // registered.
    Scenes::RegisterInitScene(0);
    Scenes::RegisterLoadScene(1);
    Scenes::RegisterGameScene(2);
}

} // namespace Content
