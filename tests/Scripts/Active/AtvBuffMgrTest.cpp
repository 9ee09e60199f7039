// The daily buff runs from its trigger until its end, for its own kind only.
#include "Support/EngineTest.h"

#include "Runtime/Date/DateSys.h"
#include "Scripts/Active/AtvBuffMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"

#include <cstdint>
#include <vector>

using namespace Tidewold;

namespace {

class AtvBuffMgrTest : public TestSupport::EngineTest {
protected:
    // The base set-up runs first, then the model is loaded, because every case below writes into
    // that model's Active.Buffer.
    void SetUp() override {
        EngineTest::SetUp();
        OwnMapMajor::Load();
    }
};

TEST_F(AtvBuffMgrTest, ABuffRunsFromItsTriggerUntilItsEndForItsKindOnly) {
    struct Case {
        BufferType id;
        int64_t trigger, end; // from now
        bool coin, build;
    };
    // The second row starts exactly at now and counts as running, while the fourth ends exactly at
    // now and does not: the start is inclusive, the end exclusive. EnergyUp is inside its window,
    // yet both queries must deny it, since each answers for one kind only.
    for (Case c : std::vector<Case>{{BufferType::CoinUp, -10, 10, true, false},
                                    {BufferType::BuildUp, 0, 1, false, true},
                                    {BufferType::CoinUp, 5, 100, false, false},
                                    {BufferType::CoinUp, -100, 0, false, false},
                                    {BufferType::EnergyUp, -10, 10, false, false},
                                    {BufferType::Empty, 0, 0, false, false}}) {
        const int64_t now = Kelvo::DateSys::CurrentTimeSeconds();
        // A reference into the shared model, which is not reloaded between cases, so each case has
        // to overwrite all three fields.
        auto& buff = OwnMapMajor::Ins().Active.Buffer;
        buff.Id = c.id;
        buff.Trigger = now + c.trigger;
        buff.Time = now + c.end;
        EXPECT_EQ(AtvBuffMgr::IsBuffCoinUp(), c.coin) << static_cast<int>(c.id) << " " << c.trigger << ".." << c.end;
        EXPECT_EQ(AtvBuffMgr::IsBuffBuildUp(), c.build) << static_cast<int>(c.id) << " " << c.trigger << ".." << c.end;
    }
}

} // namespace
