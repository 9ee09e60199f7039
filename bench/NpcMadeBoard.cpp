// Order makers on the board built from the big save (2,000 items, 250 free cells): one change of the
// product stock reaching 200 makers that wait for their materials (each shows its bubble again and
// tells the order button, whose badge check walks every maker it knows), beside the same change
// reaching one maker.
#include "Content/GUI/AwardTemplates.h"
#include "Content/Moject/TipTemplates.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Transform.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/GUI/GWoldUINpcMade.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Moject/GsNpcRole.h"
#include "bench/BoardKit.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Tidewold;
using namespace BenchBoard;

constexpr int kRoles = 200;
const char* const kProduct = "PRODUCT_X1";
const char* const kCook = "EQ_X1";

std::string RoleId(int i) {
    return fmt::format("NPC_X{}", i);
}

void AddRow(DesignTables& t, const std::string& id, DGoodsType type, const std::string& grade) {
    DGoodsItem row;
    row.index = static_cast<int>(t.XlsGoods.Goods.size());
    row.id = id;
    row.icon = id;
    row.Template = Content::Moject::kMoj;
    row.type = type;
    row.grade = grade;
    row.level = 1;
    t.XlsGoods.Goods.push_back(row);
}

// The big board's tables with a product, the cook it makes and 200 makers, each its own line (the
// order button keeps one maker per goods id), and one recipe the stock cannot pay.
const DesignTables& Tables(Run& run) {
    static const DesignTables tables = [&] {
        DesignTables t = run.tables;
        AddRow(t, kProduct, DGoodsType::PRODUCT, "X");
        AddRow(t, kCook, DGoodsType::EQ, "X");
        for (int i = 0; i < kRoles; ++i)
            AddRow(t, RoleId(i), DGoodsType::NPC, fmt::format("X{}", i));
        t.XlsGoods.NpcMade = {DMakeInfo{kCook, 60, {{kProduct, 2}}, {{kCook, 1}}}};
        return t;
    }();
    return tables;
}

// The built board with the bubbles' pool, the tip parents and the order button with its badge, and
// `roles` makers waiting for their materials on the first cells of the board.
Engine::SceneObject* MakerBoard(Run& run, int roles) {
    Content::Moject::RegisterTipTemplates();
    Content::GUI::RegisterAwardTemplates();
    Engine::SceneObject* root = BoardScene(Tables(run));
    Engine::SceneObject::Create("Sound", root)->AddComponent<Kelvo::SoundMgr>();
    AddPool(MonoR::GTipHoverRwd);
    auto* tranObj = Engine::SceneObject::Create("GWoldTran", root);
    auto* tran = tranObj->AddComponent<GWoldTran>();
    tran->TipCanvasWorld = Engine::SceneObject::Create("TipCanvasWorld", tranObj);
    tran->TipWorldWorld = Engine::SceneObject::Create("TipWorldWorld", tranObj);
    tran->TipCvsTop = Engine::SceneObject::Create("TipCvsTop", tranObj);
    auto* orders = Engine::SceneObject::Create("Orders", tranObj)->AddComponent<GWoldUINpcMade>();
    orders->icoBadge = Engine::SceneObject::Create("Badge", orders->GetObject())->GetTransform();
    ResDesign::Ins->MapMajorLoad();
    GMapMap::Ins->Build();
    Steps(30);
    const int64_t now = Kelvo::DateSys::CurrentTimeSeconds();
    int placed = 0;
    for (int y = 0; y < kH && placed < roles; ++y)
        for (int x = 0; x < kW && placed < roles; ++x) {
            const std::string key = GMapGrid::KeyOf(Engine::Vector2Int{x, y});
            if (key.empty()) continue;
            if (Goods* g = ItemAt(key)) {
                GWoldGameAR::MojTileRemove(g);
                g->DeSpawn();
            }
            const std::string id = RoleId(placed++);
            GWoldGameAR::BuildMojectStay(
                Goods::GenBy::Restore, *ResFunc::Ins().GoodsById(id), key,
                Json{{Goods::KeyDataId, id},
                     {Goods::KeyDataStatus, static_cast<int>(GsNpcRole::GsStatus::MadeWait)},
                     {Goods::KeyDataOrder, kCook},
                     {Goods::KeyDataProduce, now}});
        }
    Steps(30);
    return root;
}

int Waiting() {
    int n = 0;
    for (const auto& [key, ref] : GMapMap::Ins->items)
        if (auto* role = dynamic_cast<GsNpcRole*>(ref.Get()); role && role->Coord() == key)
            n += role->Status == GsNpcRole::GsStatus::MadeWait && role->DOrder && !role->CanMarkerMade();
    return n;
}

void StockChange(benchmark::State& state, int roles) {
    Run& run = TheRun();
    Engine::SceneObject* root = MakerBoard(run, roles);
    const int waiting = Waiting();
    if (waiting != roles)
        state.SkipWithError(
            fmt::format("{} makers waiting for their materials, {} placed", waiting, roles).c_str());
    const DGoodsItem* product = ResFunc::Ins().GoodsById(kProduct);
    for (auto _ : state)
        EvMoject::Ins().OnProductAS.Raise(product, 1);
    state.counters["waiting_makers"] = waiting;
    state.counters["known_to_button"] = static_cast<double>(GWoldUINpcMade::Ins->mNPCs.Size());
    TearDown(root);
}

void BM_StockChangeWith200WaitingMakers(benchmark::State& state) {
    StockChange(state, kRoles);
}
void BM_BaselineStockChangeWithOneWaitingMaker(benchmark::State& state) {
    StockChange(state, 1);
}

BENCHMARK(BM_StockChangeWith200WaitingMakers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineStockChangeWithOneWaitingMaker)->Unit(benchmark::kMicrosecond);

} // namespace
