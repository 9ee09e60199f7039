#pragma once
#include "Support/IslandsFixture.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/Map/GIslandLock.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Component/GsElePreview.h"
#include "Scripts/Moject/Goods.h"

#include <string>
#include <vector>

namespace TestSupport {

// The islands board with the island rules and a map camera that follows targets.
class IslandFogTest : public IslandsFixture {
protected:
    Tidewold::GWoldGame* game = nullptr;
    Tidewold::GWoldCamera* camera = nullptr;

    // The board from a save of these island states (the first island open, and nothing on it, unless
    // mapFogs is empty: then it is a new save), with the rules and the camera added.
    void Build(const Json& mapFogs) {
        BuildSaved(mapFogs, 0, 0, Tables());
        AddRules();
    }
    // The islands design with the unlock's sparkle and sound and the NPC's lock picture named, as
    // shipped designs have them.
    static Tidewold::DesignTables Tables() {
        Tidewold::DesignTables t = Design();
        t.AssetShare.particles.Put("IslandUnlock", "FxIslandUnlock");
        t.AssetAudio.auFogUnlock = "au_fogunlock";
        t.AssetMap.npcLock.Put("NPC_A1", "npc_lock_NPC_A1");
        return t;
    }
    // The rules with what an unlock reaches: the sound manager and the save scheduler (which writes
    // nothing here: no game start marks the board loaded).
    void AddRules() {
        game = Engine::SceneObject::Create("Game")->AddComponent<Tidewold::GWoldGame>();
        Engine::SceneObject::Create("Sound")->AddComponent<Kelvo::SoundMgr>();
        Engine::SceneObject::Create("MonoArchive")->AddComponent<Tidewold::MonoArchive>();
        auto* cam = Engine::Camera::Main();
        camera = cam ? cam->GetObject()->GetOrAddComponent<Tidewold::GWoldCamera>() : nullptr;
    }

    static Tidewold::OwnProfile& Profile() { return Tidewold::OwnProfile::Ins(); }

    // The ghosts standing under the item parent, of one island or of all.
    std::vector<Tidewold::GsElePreview*> Ghosts(const std::string& islandId = "") const {
        std::vector<Tidewold::GsElePreview*> out;
        for (Engine::SceneObject* o : map->TranMoj->GetObject()->Children())
            if (auto* ghost = o->GetComponent<Tidewold::GsElePreview>())
                if (islandId.empty() || ghost->IslandId() == islandId) out.push_back(ghost);
        return out;
    }

    // "key=id" of every item standing on its own key, in board order.
    std::vector<std::string> Board() const {
        std::vector<std::string> out;
        for (const auto& [key, goods] : map->items)
            if (goods && goods->Coord() == key) out.push_back(key + "=" + goods->Data().id);
        return out;
    }

    static size_t Errors() {
        size_t n = 0;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Level == Engine::LogLevel::Error) ++n;
        return n;
    }
    static std::string ErrorText() {
        std::string out;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Level == Engine::LogLevel::Error) out += line.Text + "\n";
        return out;
    }
};

} // namespace TestSupport
