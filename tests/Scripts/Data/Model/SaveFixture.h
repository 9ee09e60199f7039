#pragma once
#include "Design/DataAsset/ResDesign.h"
#include "Design/TestDesignRows.h"
#include "Support/EngineTest.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/FileUtil.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/SaveCipher.h"
#include "Engine/Storage/SaveFileStore.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"

#include <filesystem>
#include <string>
#include <vector>

// A headless engine with a small design: 16 levels (level i + 1 from exp 10 i^2), two castles, two
// NPC roles, the three HHH boxes, one product and short unlock tables. Starts from a fresh default
// save tree.
class SaveTest : public TestSupport::EngineTest {
protected:
    Tidewold::ResDesign* design = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        design = Engine::SceneObject::Create("Design")->AddComponent<Tidewold::ResDesign>();
        design->SetTables(Tables());
        design->MapMajorLoad();
        // The hubs outlive a test; handlers of the last one must not run here.
        Tidewold::EvMoject::Reset();
        Tidewold::EvProfile::Reset();
        Tidewold::OwnMapMajor::Load(); // no file: a new tree, and the last test's tree is gone
        Engine::Log::ClearCaptured();
    }

    static Tidewold::XlsGoods::DUnlock Unlock(std::string goods, int level, int del) {
        Tidewold::XlsGoods::DUnlock u;
        u.Goods = std::move(goods);
        u.Level = level;
        u.Delete = del;
        return u;
    }

    static Tidewold::DesignTables Tables() {
        using DesignRows::Append;
        using DesignRows::Row;
        using Tidewold::DGoodsType;
        Tidewold::DesignTables t;
        Append(t.XlsGoods, Row("PROD_X", DGoodsType::PRODUCT, "X", 1));
        Append(t.XlsGoods, Row("HOME_A1", DGoodsType::HOME, "A", 1));
        Append(t.XlsGoods, Row("HOME_A2", DGoodsType::HOME, "A", 2));
        Append(t.XlsGoods, Row("NPC_A1", DGoodsType::NPC, "A", 1));
        Append(t.XlsGoods, Row("NPC_B1", DGoodsType::NPC, "B", 1));
        for (const char* box : {"BOX_HHH1", "BOX_HHH2", "BOX_HHH3"})
            Append(t.XlsGoods, Row(box, DGoodsType::BOX, "H", 1));
        t.XlsGoods.HomeCastles = {"HOME_A1", "HOME_A2"};
        t.XlsGoods.NpcRoles = {"NPC_A1", "NPC_B1"};
        t.XlsGoods.UnlockCropUnit = {Unlock("A", 1, 0), Unlock("A", 3, 0), Unlock("B", 5, 0),
                                     Unlock("C", 2, 4)};
        t.XlsGoods.UnlockCropCereal = {Unlock("W", 1, 0)};
        t.XlsGoods.UnlockCropCook = {Unlock("K", 1, 0), Unlock("K", 2, 0)};
        for (int i = 0; i < 16; ++i)
            t.XlsShare.Levels.push_back({100 + i, 10 * i * i, {}});
        return t;
    }

    static std::string PathOf(const std::string& name) { return Engine::SaveFileStore::FullPath(name); }

    // The file's text as the save password opens it.
    static std::string Decrypted(const std::string& name) {
        auto bytes = Engine::FileUtil::ReadAll(PathOf(name));
        EXPECT_TRUE(bytes.has_value()) << name;
        return bytes ? Engine::SaveCipher::Decrypt(*bytes, "PwQ") : "";
    }

    static void WriteEncrypted(const std::string& name, const std::string& text) {
        ASSERT_TRUE(Engine::FileUtil::WriteAtomic(PathOf(name), Engine::SaveCipher::Encrypt(text, "PwQ")));
    }

    // Every file of the data directory whose name starts with the prefix.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(DataDir())) {
            std::string n = e.path().filename().string();
            if (n.rfind(prefix, 0) == 0) names.push_back(n);
        }
        return names;
    }

    // The Unix second of a local time in the zone in use.
    static int64_t At(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
        return Engine::Clock::LocalToUnix(y, mo, d, h, mi, s);
    }
    static void SetNow(int64_t unixSeconds) { Engine::Clock::SetMillis(unixSeconds * 1000); }
};
