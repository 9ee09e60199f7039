/*
 * Starts the game scene in a fixed order: saved data, workers, board, camera, fog previews and
 * queued pop-ups, then the map-loaded flag and event, then the services that wait for a board. An
 * absent component is logged or skipped, and the steps after it still run. It also turns names in
 * rich text into sprites.
 */
#include "Scripts/Game/GWoldAct.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/DataXls/DReward.h"
#include "Design/Utility/ResWord.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Runtime/Bridge/Analy.h"
#include "Runtime/RichText/TextEmojiMgr.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnInfo.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/GUI/ExitTipDlg.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/Interact/InteractMgr.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Purchase/Purchase.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <algorithm>
#include <exception>

namespace Tidewold {

namespace {

// Code points, not bytes: a goods id is more than one character, a reward type exactly one.
size_t CharCount(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out: a character stored as C3
    // A9 counts as one, since A9 & C0 is 80.
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

void GWoldAct::Awake() {
    Ins = this;
}

void GWoldAct::OnCreate() {
    Activity::OnCreate();
    if (Kelvo::TextEmojiMgr* emoji = Kelvo::TextEmojiMgr::Ins.Get()) emoji->Register(this);
    ResDesign& design = ResDesign::Design();
    design.MapMajorLoad();
    OwnInfo::Ins().Load();
    OwnMapMajor::Load();
    // Needs the player's level, so the save must be loaded by now.
    design.XlsQuest.DailyFix(OwnMapMajor::Ins().Profile.Level);
    if (GWoldWorker* workers = GWoldWorker::Ins.Get())
        workers->OnCreate();
    else
        Engine::Log::Error("GWoldAct: the game scene has no worker pool; the worker count stays as saved");
    if (GMapMap* map = GMapMap::Ins.Get())
        map->Build();
    else
        Engine::Log::Error("GWoldAct: the game scene has no board; nothing is built");
    // Restore may look up the first island's centre tile in the map's grids, so the board has to
    // be built before it.
    if (GWoldCamera* camera = GWoldCamera::Ins.Get())
        camera->Restore();
    else
        Engine::Log::Error("GWoldAct: the game scene has no map camera; the view stays where it is");
    if (GWoldGame* game = GWoldGame::Ins.Get()) game->IslandPreviewJudge();
    // Before the map is announced, so the saved pop-ups come ahead of those its listeners push.
    if (InteractMgr* queue = InteractMgr::Ins.Get()) queue->Restore();
    // Set before the event, so a listener that asks isMapLoaded, or saves through MonoArchive, is
    // not turned away as too early.
    m_IsMapLoaded = true;
    EvIsland::Ins().OnMapLoaded.Raise();
    if (MonoArchive* archive = MonoArchive::Ins.Get()) archive->ProcessCheck();
    if (GWoldQuest* quest = GWoldQuest::Ins.Get()) quest->OnCreate();
    // Receipts paid while the scene was loading wait for the board; this is their turn.
    if (Purchase* store = Purchase::Instance()) store->PaymentCheck();
    if (Engine::AudioSource* music = auMain.Get()) {
        music->Play();
        music->SetVolume(Kelvo::SoundMgr::MusicVol());
    }
    // Assigned, not added: each game scene replaces the last one's, which only held a handle to
    // music that is gone.
    Kelvo::SoundMgr::OnMusicVolChangeCB = [music = auMain](Kelvo::SoundType) {
        // The callback can outlive this scene's music, so the handle is tested at each volume
        // change.
        if (Engine::AudioSource* source = music.Get()) source->SetVolume(Kelvo::SoundMgr::MusicVol());
    };
    OwnMapMajor::Ins().BugFix();
    if (OwnProfile::Ins().Level >= 5) Kelvo::Analy::AppAnaly("AdReward2");
}

void GWoldAct::OnBackPressed(bool sound) {
    Activity::OnBackPressed(sound);
    Kelvo::UIDlgMgr::ShowDlg<ExitTipDlg>();
}

Engine::SpritePtr GWoldAct::EmojiByName(const std::string& name) {
    try {
        // Two characters or more take the goods path; one, or an empty name, takes the reward
        // path.
        if (CharCount(name) > 1) return Engine::SpriteLibrary::Get(ResWord::WordsTextIcon(name));
        return Engine::SpriteLibrary::Get(
            ResDesign::Design().AssetMap.GetRewardIcon(DReward::NameToType(name)));
    } catch (const std::exception& e) {
        // A failed lookup is not passed on as an exception: the caller gets no sprite.
        Engine::Log::Error("GWoldAct.EmojiByName {}: {}", name, e.what());
        return nullptr;
    }
}

} // namespace Tidewold
