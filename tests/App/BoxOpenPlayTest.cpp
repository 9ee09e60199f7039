// The box dialog on the sample design, answered by real taps: a tapped box shows the goods it may
// yield, one cell per goods in list order; Open opens the box once the dialog has closed, and only
// once; the back key, the cross or a box gone meanwhile open nothing.
#include "App/PlayFixture.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/UI/Image.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Dialog/Moject/BoxOpenDlg.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Moject/GsBox.h"

#include <string>
#include <vector>

namespace PlayThrough {
namespace {

// Drives the box dialog through taps on the board and its buttons, then judges the outcome from
// the dialog's cells, the board, the log and a count of lack-of-tile events. Each test puts its
// own box on a free cell near the camera, lets a second pass, and taps it to get the dialog. Waits
// between taps matter, because the dialog enters and leaves by animation and the box opens only
// after the exit. Boxes are held in Engine::Ref, so a test can ask whether the box still exists
// after it may have gone.
class BoxOpenPlayTest : public PlayFixture {
protected:
    int lacks = 0;

    void SetUp() override {
        PlayFixture::SetUp();
        WriteSave({{"Exp", 980}, {"Level", 8}, {"Energy", 50}, {"Gem", 50}, {"Coin", 300}},
                  {{"MapFogs", {{"Fog1_1", 2}}}, {"MapGoods", DesignGoods("Fog1_1")}});
        Start();
        Watch();
    }
    // The handler is registered with the current Map(), so a test that starts the game again calls
    // this again; the count then begins anew from zero.
    void Watch() {
        lacks = 0;
        EvIsland::Ins().OnLackOfTile.Add(&Map(), [this] { ++lacks; });
    }

    // The free cell nearest to where the camera looks, so that a tap there reaches it.
    static std::string FreeInView() {
        // The camera's own z is dropped so that its height does not count in the distance to a
        // cell.
        Engine::Vector3 centre = CameraAt();
        centre.z = 0;
        std::string best;
        float nearest = 1e9f;
        for (const auto& [key, unused] : Map().empties) {
            // A key in empties may also hold an item, so being listed there does not by itself
            // make a cell free.
            if (Map().items.Find(key)) continue;
            const float d = Engine::Vector3::Distance(Map().grids.At(key)->Position(), centre);
            if (d < nearest) nearest = d, best = key;
        }
        return best;
    }
    // Gives null when what was built is not a GsBox. A missing free cell is only recorded as a
    // failure and does not stop the call, so callers assert the result.
    static GsBox* PutBox(const std::string& id) {
        const std::string key = FreeInView();
        EXPECT_FALSE(key.empty()) << "no free cell";
        return dynamic_cast<GsBox*>(
            GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, *ResFunc::Ins().GoodsById(id), key));
    }
    // Every free cell but the box's own taken.
    static void FillBoard() {
        // The keys are copied first, so the loop does not walk the map's own container while items
        // are being built on it.
        const std::vector<std::string> keys = Map().empties.Keys();
        for (const std::string& key : keys)
            if (!Map().items.Find(key))
                GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, *ResFunc::Ins().GoodsById("EP_A1"), key);
    }

    // Returns null unless the dialog is showing. The expectation inside does not end the test, so
    // callers must assert the pointer before using it.
    BoxOpenDlg* TapBox(GsBox* box) {
        Tap(Finger(box->Position()));
        StepSeconds(0.5f); // the enter animation is over
        BoxOpenDlg* dlg = Kelvo::UIDlgMgr::GetDlg<BoxOpenDlg>();
        EXPECT_TRUE(dlg && dlg->IsShowing()) << "the tap showed no box dialog";
        return dlg && dlg->IsShowing() ? dlg : nullptr;
    }

    // A cell without an icon or sprite still adds an entry, "(none)", so a blank cell shows up as
    // a mismatch at its own place instead of shortening the list.
    static std::vector<std::string> Shown(const BoxOpenDlg& dlg) {
        std::vector<std::string> sprites;
        for (int i = 0; i < dlg.CellCount(); ++i)
            sprites.push_back(dlg.CellIcon(i) && dlg.CellIcon(i)->GetSprite() ? dlg.CellIcon(i)->GetSprite()->Name()
                                                                             : "(none)");
        return sprites;
    }
    // Expected names go through the sprite library too, so both sides compare the names of loaded
    // sprites, not the icon strings of the design.
    static std::vector<std::string> Icons(const std::vector<std::string>& ids) {
        std::vector<std::string> sprites;
        for (const std::string& id : ids) sprites.push_back(Engine::SpriteLibrary::Get(ResFunc::Ins().GoodsById(id)->icon)->Name());
        return sprites;
    }
    // Counts the captured log lines that name the quest's box event; each matching line adds one,
    // however often the text occurs in it.
    static int Opened() {
        int n = 0;
        for (const Engine::LogLine& line : Engine::Log::Captured())
            n += line.Text.find("GWoldQuest.OnBoxOpen") != std::string::npos;
        return n;
    }
};

TEST_F(BoxOpenPlayTest, ATappedBoxShowsOneCellPerGoodsItMayYieldInListOrder) {
    Engine::Ref<GsBox> box(PutBox("BOX_A1"));
    ASSERT_TRUE(box);
    StepSeconds(1.f);
    BoxOpenDlg* dlg = TapBox(box.Get());
    ASSERT_TRUE(dlg);
    // The expected list comes from the same box's data and state, so the check follows the sample
    // design instead of a fixed list.
    const std::vector<std::string> maybe = GenUtil::Ins().Maybe(box->Data(), box->m_Data);
    ASSERT_FALSE(maybe.empty()) << "the sample box yields nothing";
    EXPECT_EQ(dlg->m_Box.Get(), box.Get());
    EXPECT_EQ(dlg->icon->GetSprite(), Engine::SpriteLibrary::Get(box->Data().icon)) << "the box large";
    EXPECT_EQ(Shown(*dlg), Icons(maybe));
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("box-dialog.png")));

    // The back key closes it and opens nothing.
    PressBack();
    StepSeconds(1.f);
    EXPECT_FALSE(dlg->IsShowing());
    EXPECT_TRUE(box && !box->IsRemoved());
    EXPECT_EQ(Opened(), 0);

    // Shown again for another box, the dialog holds that box's cells only.
    Engine::Ref<GsBox> other(PutBox("BOX_A2"));
    ASSERT_TRUE(other);
    StepSeconds(1.f);
    struct Row {
        const char* name;
        std::vector<std::string> ids;
    };
    // The order makes the list shrink from four cells to one, then to none, and grow again to two.
    // The last row repeats an id, which must still give two cells.
    const Row rows[] = {
        {"four goods", {"EP_A3", "EP_A1", "PRODUCT_A1", "EP_A2"}},
        {"one goods", {"EP_A2"}},
        {"none", {}},
        {"two goods", {"EP_A1", "EP_A1"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // SetData must hand back the same dialog object, which is why dlg stays usable through all
        // the rows.
        ASSERT_EQ(BoxOpenDlg::SetData(other.Get(), r.ids), dlg);
        StepSeconds(0.5f);
        EXPECT_EQ(Shown(*dlg), Icons(r.ids));
        // An empty list still leaves one child under the list view: no ids expect 1, four ids
        // expect 4.
        EXPECT_EQ(dlg->listView->ChildCount(), std::max<int>(1, static_cast<int>(r.ids.size())))
            << "the last box's cells are gone";
        // The index just past the last cell must give null, so no icon is left from a longer row
        // before.
        EXPECT_EQ(dlg->CellIcon(static_cast<int>(r.ids.size())), nullptr);
        TapButton(dlg->btnClose.Get());
        StepSeconds(1.f);
        EXPECT_FALSE(dlg->IsShowing());
    }
    EXPECT_TRUE(other && !other->IsRemoved()) << "closed by the cross, the box stays";
    EXPECT_EQ(Opened(), 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BoxOpenPlayTest, OpenOpensTheBoxOnceAfterTheDialogHasClosed) {
    Engine::Ref<GsBox> box(PutBox("BOX_A1"));
    ASSERT_TRUE(box);
    // Copied now because the box is gone by the time its cell is looked up.
    const std::string cell = box->Coord();
    StepSeconds(1.f);
    BoxOpenDlg* dlg = TapBox(box.Get());
    ASSERT_TRUE(dlg);

    // Pressed twice, the second time in the exit animation.
    TapButton(dlg->btnOpen.Get());
    EXPECT_FALSE(dlg->IsShowing());
    EXPECT_TRUE(box && box->m_GenAwards.Empty()) << "not before the dialog has closed";
    // Three frames are short enough that the second press lands while the dialog is still leaving.
    StepFrames(3);
    TapButton(dlg->btnOpen.Get());
    StepSeconds(2.f);
    EXPECT_FALSE(box) << "the box did not open";
    EXPECT_EQ(Opened(), 1);
    ASSERT_NE(Map().items.Find(cell), nullptr) << "the first drop stands on the box's cell";
    EXPECT_EQ((*Map().items.Find(cell))->Origin(), Goods::GenBy::Box);
    EXPECT_EQ(lacks, 0);
    EXPECT_EQ(Errors(), "");
}

TEST_F(BoxOpenPlayTest, ABoxShortOfCellsReportsOnceForTwoPressesKeepsItsRollAndRollsAgainAfterARestart) {
    Engine::Ref<GsBox> box(PutBox("BOX_A1"));
    ASSERT_TRUE(box);
    const std::string cell = box->Coord();
    // Runs after the box is placed, so the box's own cell counts as taken and no other cell is
    // left for its goods.
    FillBoard();
    StepSeconds(1.f);
    BoxOpenDlg* dlg = TapBox(box.Get());
    ASSERT_TRUE(dlg);
    TapButton(dlg->btnOpen.Get());
    StepFrames(3);
    TapButton(dlg->btnOpen.Get());
    StepSeconds(2.f);
    // One report for two presses shows that the second press did not start another attempt.
    EXPECT_EQ(lacks, 1);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->m_GenAwards.Empty()) << "the roll waits for the next attempt";
    EXPECT_EQ(Map().items.At(cell).Get(), box.Get());
    EXPECT_EQ(Opened(), 0);

    // The roll is not saved: the box comes back without it.
    ExitByDialog();
    StartAgain();
    Watch();
    // The restart builds new objects, so the box is looked up again by its cell, not through the
    // old reference.
    const Engine::Ref<Goods>* found = Map().items.Find(cell);
    auto* again = found ? dynamic_cast<GsBox*>(found->Get()) : nullptr;
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->m_GenAwards.Empty());
    // Comparing the whole dump proves that nothing but the id is saved, so a leftover roll would
    // fail here.
    EXPECT_EQ(again->ToData().dump(), Json({{"Id", "BOX_A1"}}).dump());
}

TEST_F(BoxOpenPlayTest, ABoxGoneWhileTheDialogShowsOnlyClosesIt) {
    Engine::Ref<GsBox> box(PutBox("BOX_A1"));
    ASSERT_TRUE(box);
    StepSeconds(1.f);
    BoxOpenDlg* dlg = TapBox(box.Get());
    ASSERT_TRUE(dlg);
    // The box leaves the board before it despawns, and one frame passes before the reference is
    // expected to be empty. The dialog stays up throughout, so the tap on Open meets a box that no
    // longer exists.
    GWoldGameAR::MojTileRemove(box.Get());
    box->DeSpawn();
    Step();
    EXPECT_FALSE(box);
    TapButton(dlg->btnOpen.Get());
    StepSeconds(2.f);
    EXPECT_FALSE(dlg->IsShowing());
    EXPECT_EQ(Opened(), 0);
    EXPECT_EQ(lacks, 0);
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace PlayThrough
