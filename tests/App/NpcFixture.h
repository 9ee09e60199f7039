#pragma once
// The sample design's order makers played by touches on the fake clock, on a save the test writes as
// the game writes it: level 6, 10 gems, four PRODUCT_A1 in stock, the first seven islands open with
// their design's items, NPC_A2 owned and cooling down on the start island where the design's NPC_A1
// pieces stood (so that a first ownership converts only the pieces placed here), three NPC_B3 in a line
// and an NPC_B1 and an NPC_B2 on islands further out.
#include "App/ProducerFixture.h"

#include "Engine/UI/Image.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Dialog/NpcMade/NpcMadeDlg.h"
#include "Scripts/GUI/GWoldUINpcMade.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/Tooltip/GTipHoverRwd.h"
#include "Scripts/Moject/GsNpcRole.h"
#include "Scripts/Pools/ResEMerge.h"

#include <string>
#include <vector>

namespace PlayThrough {

class NpcFixture : public ProducerFixture {
protected:
    static constexpr int kNpcLevel = 6;
    static constexpr int kNpcExp = 450; // the first point of level 6 on the sample design
    static constexpr int kNpcGem = 10, kStock = 4;
    static constexpr int kCoolDown = 5;
    static inline const Cell kRoleCell{2, 2};
    static inline const std::vector<Cell> kLine{{9, 5}, {10, 5}, {11, 5}};
    static inline const Cell kPieceB1{5, 6}, kPieceB2{6, 6};

    static int64_t Clock() { return Kelvo::DateSys::CurrentTimeSeconds(); }

    static Json NpcGoods() {
        Json goods = FixtureGoods();
        for (const char* key : {"2,2", "1,4", "2,4"})
            if (goods.contains(key) && goods[key]["Id"] == "NPC_A1") goods.erase(key);
        goods[Key(kRoleCell)] = {{"Id", "NPC_A2"}, {"Status", 0}, {"CoolD", Clock() + kCoolDown}};
        for (Cell c : kLine)
            goods[Key(c)] = {{"Id", "NPC_B3"}};
        goods[Key(kPieceB1)] = {{"Id", "NPC_B1"}};
        goods[Key(kPieceB2)] = {{"Id", "NPC_B2"}};
        return goods;
    }
    // `reapDone`: task 10003 finished, which opens the orders.
    static Json NpcSave(bool reapDone) {
        Json save = FixtureSave(NpcGoods());
        save["Profile"]["Level"] = kNpcLevel;
        save["Profile"]["Exp"] = kNpcExp;
        save["Profile"]["Gem"] = kNpcGem;
        save["Goods"] = {{"Owned", {{"PRODUCT", {{"PRODUCT_A1", kStock}}}, {"NPC", {{"NPC_A2", 1}}}}}};
        if (!reapDone) save["Quest"]["Finished"] = Json::object();
        return save;
    }
    void StartOnNpcFixture(bool reapDone = true) {
        OwnArchive::MapMajorSave(NpcSave(reapDone));
        Start();
        ASSERT_EQ(Now().level, kNpcLevel) << Errors();
    }

    static GsNpcRole* Role() { return dynamic_cast<GsNpcRole*>(At(kRoleCell)); }
    static int Stock() { return OwnMapMajor::Ins().Goods.OwnGoodsProduct("PRODUCT_A1"); }

    // The badge the role's bubble shows, none when the bubble or its badge is hidden.
    static Engine::SpritePtr BadgeOf(const GsNpcRole* role) {
        auto* bubble = role ? dynamic_cast<GTipHoverRwd*>(role->HoverAward()) : nullptr;
        if (!bubble || !bubble->IsActive() || !bubble->badge || !bubble->badge->GetObject()->ActiveInHierarchy())
            return nullptr;
        return bubble->badge->GetSprite();
    }
    // The HUD order button's badge, none when hidden or when the button is.
    static Engine::SpritePtr HudBadge() {
        GWoldUINpcMade* hud = GWoldUINpcMade::Ins.Get();
        Engine::Transform* badge = hud ? hud->icoBadge.Get() : nullptr;
        if (!badge || !badge->GetObject()->ActiveInHierarchy()) return nullptr;
        return badge->GetChild(0)->GetChild(0)->GetObject()->GetComponent<Engine::Image>()->GetSprite();
    }
    static bool HudShown() { return GWoldUINpcMade::Ins && Shows(GWoldUINpcMade::Ins->GetObject()); }
    static const ResEMerge& Res() { return *ResEMerge::Ins.Get(); }

    static NpcMadeDlg* Dialog() {
        NpcMadeDlg* dlg = Kelvo::UIDlgMgr::GetDlg<NpcMadeDlg>();
        return dlg && dlg->IsShowing() ? dlg : nullptr;
    }

    // The save tree without what moves with the clock and the camera alone.
    static Json Steady(Json tree) {
        tree.erase("Timestamp");
        if (tree.contains("Island")) tree["Island"].erase("Camera");
        return tree;
    }
    // The game saves now, as its quit hook would, and the tree it wrote.
    static Json SaveNow() {
        EXPECT_TRUE(MonoArchive::Ins && MonoArchive::Ins->SaveData(false, {}, true));
        return SavedTree();
    }
};

} // namespace PlayThrough
