// The order button shows from the map's load once NPC orders are open, or from their opening; its
// badge shows the most urgent state of the makers that reported.
#include "Support/BoardFixture.h"

#include "Content/GUI/NpcMadeTemplates.h"
#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/GUI/GWoldUINpcMade.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Moject/GsNpcRole.h"
#include "Scripts/Pools/ResEMerge.h"

#include <string>
#include <vector>

using namespace Tidewold;

namespace {

// The component sits on a plain object without the template that NpcMadeBadgeTest builds, since
// this case looks at the button's own visibility and not at its badge.
class GWoldUINpcMadeTest : public TestSupport::BoardFixture {
protected:
    GWoldUINpcMade* button = nullptr;

    void SetUp() override {
        BoardFixture::SetUp();
        LoadBoardScene(SmallDesign());
        button = Engine::SceneObject::Create("Orders")->AddComponent<GWoldUINpcMade>();
        Step();
    }
};

TEST_F(GWoldUINpcMadeTest, ShownOnceOrdersAreOpen) {
    struct Case {
        bool openAtLoad;
        bool shownAtLoad;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openAtLoad);
        // Shown by hand first, so the row with closed orders can pass only if OnMapLoaded itself
        // hides the button.
        button->GetObject()->SetActive(true);
        OwnMapMajor::Ins().SetNpcMadeOpen(c.openAtLoad);
        EvIsland::Ins().OnMapLoaded.Raise();
        EXPECT_EQ(button->GetObject()->ActiveSelf(), c.shownAtLoad);
        EXPECT_EQ(GWoldUINpcMade::Ins.Get(), button) << "hidden, it is still the products' target";
        // Opening after the load has to bring back a hidden button; in the row that was open
        // already, the second opening must leave it shown.
        OwnMapMajor::Ins().SetNpcMadeOpen(true);
        EvIsland::Ins().OnNpcMadeOpen.Raise();
        EXPECT_TRUE(button->GetObject()->ActiveSelf());
    }
}

// Three makers of different NPCs on the small board, every order the recipe EP_A2 from PRODUCT_A1
// x 2, and the HUD button of the game's template.
class NpcMadeBadgeTest : public TestSupport::BoardFixture {
protected:
    using Status = GsNpcRole::GsStatus;
    GWoldUINpcMade* button = nullptr;

    void SetUp() override {
        BoardFixture::SetUp();
        DesignTables t = SmallDesign();
        // NPC_A1 comes with the small design. These two rows bring the makers to three ids, as
        // many as the longest list of states below needs.
        for (const char* id : {"NPC_B1", "NPC_C1"}) {
            DGoodsItem row = DesignRows::Row(id, DGoodsType::NPC, "B", 1);
            row.Template = "Moj";
            DesignRows::Append(t.XlsGoods, row);
        }
        // The recipe asks for two PRODUCT_A1, which is why a stock of 2 makes a waiting order
        // makeable and a stock of 1 does not.
        DMakeInfo recipe;
        recipe.Target = "EP_A2";
        recipe.Delay = 60;
        recipe.Cereal = {{"PRODUCT_A1", 2}};
        t.XlsGoods.NpcMade = {recipe};
        BuildBoard(t);
        OwnMapMajor::Ins().SetNpcMadeOpen(true);
        button = Content::GUI::BuildNpcMadeButton(Engine::SceneObject::Create("Hud"));
        Step();
    }

    // Builds a maker as if restored from a save in the given state. Its end times lie 600 s ahead,
    // so no state runs out during the few frames of a case. A cooling maker has no order, and only
    // one that is making has a running timer.
    GsNpcRole* Role(const char* id, Cell c, Status status) {
        const int64_t now = Kelvo::DateSys::CurrentTimeSeconds();
        Json data = {{"Status", static_cast<int>(status)}, {"CoolD", now + 600}, {"Produce", now}};
        if (status != Status::CoolDown) data["Order"] = "EP_A2";
        if (status == Status::Making) data["Timer"] = now + 600;
        auto* role = dynamic_cast<GsNpcRole*>(GWoldGameAR::BuildMojectStay(
            Goods::GenBy::Restore, *ResFunc::Ins().GoodsById(id), Key(c.x, c.y), data));
        Step();
        return role;
    }
    // Gives null for a hidden badge, also when a parent hides it, so the rows without a badge
    // compare like the others. The sprite is read from the image two levels below icoBadge.
    Engine::SpritePtr BadgeShown() const {
        Engine::Transform* badge = button->icoBadge.Get();
        if (!badge->GetObject()->ActiveInHierarchy()) return nullptr;
        return badge->GetChild(0)->GetChild(0)->GetObject()->GetComponent<Engine::Image>()->GetSprite();
    }
};

// The first maker waiting with its materials at hand wins; else any finished order; else any order
// being made; else no badge. Makers report by their state changes, in the order they first did.
TEST_F(NpcMadeBadgeTest, TheBadgeShowsTheMostUrgentState) {
    const ResEMerge& res = *ResEMerge::Ins.Get();
    const struct {
        const char* name;
        std::vector<Status> states;
        bool stock;
        Engine::SpritePtr badge;
    } cases[] = {
        {"cooling only", {Status::CoolDown}, true, nullptr},
        {"waiting without the stock", {Status::MadeWait, Status::CoolDown}, false, nullptr},
        {"making", {Status::CoolDown, Status::Making}, false, res.spBadgeMaking},
        {"finished over making", {Status::Making, Status::MadeOk}, false, res.spBadgeFinish},
        {"finished over waiting without the stock", {Status::MadeWait, Status::MadeOk}, false, res.spBadgeFinish},
        {"makeable over all", {Status::Making, Status::MadeOk, Status::MadeWait}, true, res.spBadgeYes},
    };
    const char* ids[] = {"NPC_A1", "NPC_B1", "NPC_C1"};
    const Cell cells[] = {{3, 1}, {4, 1}, {3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each row: 2 covers the recipe, 1 falls one short of it.
        OwnMapMajor::Ins().Goods.OwnGoodsType(DGoodsType::PRODUCT).Put("PRODUCT_A1", c.stock ? 2 : 1);
        // An empty list, so that makers reported in the previous row have no say in this row's
        // badge.
        button->mNPCs = Engine::OrderedMap<std::string, Engine::Ref<GsNpcRole>>();
        std::vector<GsNpcRole*> roles;
        for (size_t i = 0; i < c.states.size(); ++i) roles.push_back(Role(ids[i], cells[i], c.states[i]));
        // The makers check their state once they are all on the board, so the badge compared next
        // follows from the whole row and not from a half-built one.
        for (GsNpcRole* role : roles) role->StatusCheck();
        EXPECT_EQ(BadgeShown(), c.badge);
        // The next row puts the same ids on the same cells, so the makers leave their tiles before
        // they despawn, and a frame passes before the loop goes on.
        for (GsNpcRole* role : roles) {
            GWoldGameAR::MojTileRemove(role);
            role->DeSpawn();
        }
        Step();
    }
}

} // namespace
