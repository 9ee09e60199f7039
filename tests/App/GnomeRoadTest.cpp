// The gnome of the sample design tapped and moved by touches; after every row the game quits through
// its save hook and the same state is asserted on the rebuilt board.
#include "App/ProducerFixture.h"

#include "Engine/UI/Text.h"
#include "Scripts/Game/Tooltip/GTipGnomeTime.h"
#include "Scripts/Moject/GsEPGnome.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace PlayThrough {
namespace {

using GnomeRoadTest = ProducerFixture;
// EP_E2: a full hour of build time; its bar shows over it, a tap shows the time instead and a second
// the bar again, and after a drag the bar shows over its new cell. The hour is saved as it is, and a
// restored gnome shows its bar.
TEST_F(GnomeRoadTest, GnomeShowsItsHourAndKeepsItThroughRestarts) {
    ASSERT_NO_FATAL_FAILURE(StartOnFixture());
    auto gnome = [] { return dynamic_cast<GsEPGnome*>(Find("EP_E2")); };
    ASSERT_NE(gnome(), nullptr) << Errors();
    LookAt(gnome()->Position());
    auto shows = [](const Engine::Ref<GTipGnomeTime>& tip) { return tip && Shows(tip->GetObject()); };
    auto taps = [&](int n) -> std::function<void()> {
        return [&gnome, this, n] {
            for (int i = 0; i < n; ++i) {
                TapItem(gnome());
                StepSeconds(0.5f);
            }
        };
    };
    struct Row {
        std::string name;
        std::function<void()> act;
        bool progress, time;
    };
    const std::vector<Row> rows = {
        {"loaded", [] {}, true, false},
        {"tapped", taps(1), false, true},
        {"tapped twice", taps(2), true, false},
        {"moved by a drag",
         [&] {
             const Cell from = gnome()->Grid();
             Cell to = from;
             for (const std::string& k : FreeCells()) {
                 const Cell c = Map().grids.At(k)->Coord();
                 if (to == from || SqrDistance(c, from) < SqrDistance(to, from)) to = c;
             }
             ASSERT_FALSE(to == from);
             DragByTouch(from, to);
             StepSeconds(0.5f);
             ASSERT_EQ(gnome()->Grid(), to);
         },
         true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(r.act());
        EXPECT_EQ(shows(gnome()->mTipProgress), r.progress);
        EXPECT_EQ(shows(gnome()->mTipTime), r.time);
        if (r.time) {
            EXPECT_EQ(gnome()->mTipTime->timer->GetText(), "60:00");
        }
        EXPECT_EQ(gnome()->lastTimeSec, 3600);
        const std::string key = gnome()->Coord();
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        EXPECT_EQ(SavedItem(key)["Remain"], 3600);
        ASSERT_NE(gnome(), nullptr);
        EXPECT_EQ(gnome()->lastTimeSec, 3600);
        EXPECT_TRUE(shows(gnome()->mTipProgress)) << "a restored gnome shows its bar";
        EXPECT_FALSE(shows(gnome()->mTipTime));
        LookAt(gnome()->Position());
    }
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace PlayThrough
