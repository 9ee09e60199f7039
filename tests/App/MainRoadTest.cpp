// The main road of the game, played as a player would: the boot through the title and the loading
// bar, a merge on the first island by touch, the exit dialog's save and quit, and the next start on
// the same data folder showing the same game. Screenshots of the loading bar half-way and of the
// board after the merge are kept as artefacts.
#include "App/PlayFixture.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/UI/Image.h"
#include "Runtime/Localize/UITextModify.h"
#include "Scripts/Scene/SceneLoad.h"

#include <filesystem>
#include <string>
#include <vector>

namespace PlayThrough {
namespace {

class MainRoadTest : public PlayFixture {};

TEST_F(MainRoadTest, LoadingBarHalfWay) {
    Content::RegisterAll();
    Engine::SceneManager::LoadScene(SceneInit::SceneIdInit);
    ASSERT_TRUE(BootUntil(SceneInit::SceneIdLoad));
    Engine::SceneObject* root = Engine::SceneManager::ActiveScene()->FindRoot("SceneLoad");
    ASSERT_NE(root, nullptr);
    SceneLoad* load = root->GetComponent<SceneLoad>();
    // The bar runs from the game scene's load request on, a quarter second into this scene.
    for (int i = 0; i < 200 && load->loadTime < 1.5f; ++i) Step();
    EXPECT_NEAR(load->imgProgress->GetFillAmount(), 0.5f, 0.02f);
    const std::string& label = load->tipProgress->TermSuffix;
    const auto at = label.find("... ");
    ASSERT_NE(at, std::string::npos) << label;
    EXPECT_NEAR(std::stoi(label.substr(at + 4)), 50, 2) << label;
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("loading-bar.png")));
}

TEST_F(MainRoadTest, MergeExitSaveAndTheSameGameAtTheNextStart) {
    WriteSave(30);
    Start();
    ASSERT_EQ(Now().level, 2);
    ASSERT_EQ(IdAt({2, 3}), "EP_A1");
    const int ownedA2 = Owned("EP_A2");

    DragByTouch({1, 2}, {2, 3});
    EXPECT_EQ(IdAt({2, 3}), "EP_A2") << "on the hovered cell";
    EXPECT_TRUE(IsFree({2, 4}));
    EXPECT_TRUE(IsFree({1, 2}));
    EXPECT_EQ(Owned("EP_A2"), ownedA2 + 1);
    StepSeconds(1.5f); // the merge's exp has arrived, the effects are over
    EXPECT_EQ(Now().exp, 40);
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("main-road-after-merge.png")));

    const Board board = Items();
    const Engine::Vector3 camera = CameraAt();
    const Balances balances = Now();
    ExitByDialog();
    const std::vector<std::string> interactions = OwnMapMajor::Ins().Island.Interactions;

    // The file: the cipher's 16-byte header and whole 16-byte blocks, and the board in it.
    const auto size = std::filesystem::file_size(MajorPath());
    EXPECT_GT(size, 16u);
    EXPECT_EQ((size - 16) % 16, 0u) << size;
    const Json saved = Json::parse(OwnArchive::MapMajorLoad());
    Board onFile;
    for (const auto& [key, item] : saved["Island"]["MapGoods"].items()) onFile[key] = item.value("Id", "");
    EXPECT_EQ(onFile, board);

    StartAgain();
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(Items(), board);
    EXPECT_NEAR(CameraAt().x, camera.x, 0.001);
    EXPECT_NEAR(CameraAt().y, camera.y, 0.001);
    EXPECT_EQ(OwnMapMajor::Ins().Island.Interactions, interactions);
    EXPECT_EQ(Now(), balances);
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace PlayThrough
