#pragma once
// The game played as a player would, headless on the fake clock: the boot from the title scene, and
// touches in screen pixels and the back key as the only input. The saves are written by hand.
#include "Support/EngineTest.h"

#include "Content/ContentRegistry.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/KeyCode.h"
#include "Engine/Render/Camera.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/GUI/ExitTipDlg.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Scene/SceneInit.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <ostream>
#include <string>

namespace PlayThrough {

using namespace Tidewold;
using Cell = Engine::Vector2Int;
using Json = nlohmann::ordered_json;

// Cell key -> goods id.
using Board = std::map<std::string, std::string>;

struct Balances {
    int32_t exp, level, coin, gem, energy, magic;
    bool operator==(const Balances&) const = default;
};

inline Balances Now() {
    const OwnProfile& p = OwnProfile::Ins();
    return {p.Exp, p.Level, p.Coin, p.Gem, p.Energy, p.Magic};
}

inline std::ostream& operator<<(std::ostream& out, const Balances& b) {
    return out << "exp " << b.exp << " level " << b.level << " coin " << b.coin << " gem " << b.gem << " energy "
               << b.energy << " magic " << b.magic;
}

class PlayFixture : public TestSupport::EngineTest {
protected:
    // A save of the first island at `exp` (level 2 from 30, 3 from 80): an equal pair of EP_A1 on
    // (2,3) and (2,4), a third one on (1,2) and other items around them.
    static void WriteSave(int exp) {
        const Json goods = {{"2,3", {{"Id", "EP_A1"}}}, {"2,4", {{"Id", "EP_A1"}}}, {"1,2", {{"Id", "EP_A1"}}},
                            {"0,1", {{"Id", "NPC_A2"}}},  {"4,1", {{"Id", "EP_A3"}}}, {"4,4", {{"Id", "EP_A2"}}},
                            {"0,4", {{"Id", "EP_A2"}}}};
        WriteSave({{"Exp", exp}, {"Level", 2}, {"Coin", 100}, {"Gem", 10}, {"Energy", 100}},
                  {{"MapFogs", {{"Fog1_1", 2}}}, {"MapGoods", goods}});
    }
    // A save of this profile and island tree, the rest as a new game's.
    static void WriteSave(const Json& profile, const Json& island) {
        OwnArchive::MapMajorSave({{"Profile", profile}, {"Island", island}});
    }
    // The items the sample design puts on an island, as a save's MapGoods (cell key -> {"Id": goods}).
    static Json DesignGoods(const std::string& islandId) {
        std::ifstream in(Engine::Application::AssetsPath() + "/design/map.json");
        Json goods = Json::object();
        if (!in) {
            ADD_FAILURE() << "the sample design's map is missing";
            return goods;
        }
        const Json map = Json::parse(in);
        for (const Json& island : map["Islands"])
            if (island["id"] == islandId)
                for (const Json& tile : island["tiles"])
                    if (!tile["goods"].get<std::string>().empty())
                        goods[Key({tile["coord"]["x"].get<int>(), tile["coord"]["y"].get<int>()})] = {
                            {"Id", tile["goods"]}};
        return goods;
    }

    // From scene 0 to the game scene with its board built and shown.
    void BootToBoard() {
        ASSERT_TRUE(BootUntil(SceneInit::SceneIdMajor, kFrame, 10.f));
        for (int i = 0; i < 10 && !(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()); ++i) Step();
        ASSERT_TRUE(GWoldAct::Ins && GWoldAct::Ins->isMapLoaded()) << Errors();
        StepSeconds(1.f);
    }
    void Start() {
        Content::RegisterAll();
        Engine::SceneManager::LoadScene(SceneInit::SceneIdInit);
        BootToBoard();
    }
    // The next run of the game, two minutes later.
    void StartAgain() {
        Restart(Content::RegisterAll, 120);
        BootToBoard();
    }

    static GMapMap& Map() { return *GMapMap::Ins.Get(); }
    static std::string Key(Cell c) { return GMapGrid::KeyOf(c); }
    static Goods* At(Cell c) {
        const Engine::Ref<Goods>* g = Map().items.Find(Key(c));
        return g ? g->Get() : nullptr;
    }
    static std::string IdAt(Cell c) {
        Goods* g = At(c);
        return g ? g->Data().id : "";
    }
    static bool IsFree(Cell c) { return Map().empties.Contains(Key(c)) && !At(c); }
    static int Owned(const std::string& id) {
        const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
        const int32_t* n = OwnMapMajor::Ins().Goods.OwnGoodsType(row->type).Find(id);
        return n ? *n : 0;
    }
    static Board Items() {
        Board out;
        for (const auto& [key, goods] : Map().items) out[key] = goods ? goods->Data().id : "(gone)";
        return out;
    }
    static Engine::Vector3 CameraAt() { return Engine::Camera::Main()->GetTransform()->Position(); }
    static std::string Errors() {
        std::string out;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            if (line.Level == Engine::LogLevel::Error) out += line.Text + "\n";
        return out;
    }

    // The finger holds an item a little above its pivot, on its picture.
    Engine::Vector2 Finger(Engine::Vector3 world) const { return WorldToScreen(world + Engine::Vector3{0, 0.25f, 0}); }

    // Down on the item of `from`, a few moves until it stands over `to`, up there.
    void DragByTouch(Cell from, Cell to) {
        Goods* item = At(from);
        ASSERT_NE(item, nullptr) << Key(from);
        const Engine::Vector2 a = Finger(item->Position());
        const Engine::Vector2 b = Finger(Map().grids.At(Key(to))->Position());
        TouchDown(0, a);
        Step();
        for (int i = 1; i <= 6; ++i) {
            TouchMove(0, a + (b - a) * (float(i) / 6));
            Step();
        }
        StepFrames(3);
        TouchUp(0, b);
        Step();
    }

    // A real tap on a HUD button, at its screen point through the HUD camera.
    void TapButton(Kelvo::UIButton* button) {
        ASSERT_NE(button, nullptr);
        Engine::Camera* hud = GWoldAct::Ins->CamUI.Get();
        ASSERT_NE(hud, nullptr);
        Tap(hud->WorldToScreenPoint(button->GetTransform()->Position()).XY());
    }

    void PressBack() {
        Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
        Step();
        Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
        Step();
    }

    // The back key, then "Exit": the exit's save, then the quit once its exit animation is over.
    void ExitByDialog() {
        PressBack();
        ExitTipDlg* exit = Kelvo::UIDlgMgr::GetDlg<ExitTipDlg>();
        ASSERT_NE(exit, nullptr);
        ASSERT_TRUE(exit->IsShowing());
        StepSeconds(0.5f); // the enter animation is over
        TapButton(exit->btnExit.Get());
        EXPECT_FALSE(exit->IsShowing());
        EXPECT_FALSE(Engine::Application::IsQuitRequested()) << "not before the dialog has closed";
        StepSeconds(1.f);
        EXPECT_TRUE(Engine::Application::IsQuitRequested());
    }

    std::string MajorPath() const { return DataDir() + "/" + OwnArchive::MajorFileName; }
};

} // namespace PlayThrough
