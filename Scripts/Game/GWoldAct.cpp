#include "Scripts/Game/GWoldAct.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/DataXls/DReward.h"
#include "Design/Utility/ResWord.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Runtime/RichText/TextEmojiMgr.h"
#include "Scripts/Data/Model/OwnInfo.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Map/GMapMap.h"

#include <algorithm>
#include <exception>

namespace Tidewold {

namespace {

// Code points, not bytes: a goods id is more than one character, a reward type exactly one.
size_t CharCount(const std::string& text) {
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
    design.XlsQuest.DailyFix(OwnMapMajor::Ins().Profile.Level);
    // The worker pool starts here, with the workers.
    if (GMapMap* map = GMapMap::Ins.Get())
        map->Build();
    else
        Engine::Log::Error("GWoldAct: the game scene has no board; nothing is built");
    if (GWoldCamera* camera = GWoldCamera::Ins.Get())
        camera->Restore();
    else
        Engine::Log::Error("GWoldAct: the game scene has no map camera; the view stays where it is");
    // The island preview judgement comes here, with the fog rules.
    // The saved pop-ups are restored here, with the interaction queue.
    m_IsMapLoaded = true;
    EvIsland::Ins().OnMapLoaded.Raise();
    // The login and cloud check starts here, with the accounts.
    // The quest system starts here, with the quests.
    // Waiting purchases are granted here, with the shop.
    // The music starts here and follows the music volume, with the start-up scenes.
    // Known defects of old saves are repaired here, with the start-up scenes.
    // "AdReward2" is reported here from level 5, with the start-up scenes.
}

Engine::SpritePtr GWoldAct::EmojiByName(const std::string& name) {
    try {
        if (CharCount(name) > 1) return Engine::SpriteLibrary::Get(ResWord::WordsTextIcon(name));
        return Engine::SpriteLibrary::Get(
            ResDesign::Design().AssetMap.GetRewardIcon(DReward::NameToType(name)));
    } catch (const std::exception& e) {
        Engine::Log::Error("GWoldAct.EmojiByName {}: {}", name, e.what());
        return nullptr;
    }
}

} // namespace Tidewold
