// The start-up and restart flow through the real scenes: the loading scene opens the gameplay scene after its wait,
// the overlay shows one progress value from 0 to 1 through the load, a finished match restarts on a fresh gameplay
// scene, and what survives the loads survives them once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "foundation/save_prefs.h"
#include "foundation/scenes_controller.h"
#include "match/fixed_delta_time_tuner.h"
#include "match/gameplay_controller.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"
#include "support/store_fixture.h"
#include "ui/loading.h"
#include "ui/loading_panel.h"

namespace {

using Engine::Runtime;
using Engine::SceneManager;
using Gameplay::GameplayController;
using Scenes::ScenesController;

constexpr float kFrame = 1.0f / 60;

class LoadingFlowTest : public TestSupport::StoreTest {
protected:
    // Both registrations come before any load, and a skip here keeps the test body from running.
    void SetUp() override {
        StoreTest::SetUp();
        Scenes::RegisterAll();
        Scenes::RegisterLoadingScene();
        if (!SceneManager::IsRegistered(Scenes::kGameplayScene)) GTEST_SKIP() << "no gameplay scene registered";
    }

    /// Opens the loading scene as the program does and records what the overlay shows.
    void StartUp() {
        SceneManager::LoadSceneNow(Scenes::kLoadingScene);
        // The listeners go on after the scene is loaded, so whatever the overlay announced during
        // that load is not recorded. They write into the fixture's vectors, which the tests clear
        // to watch a single load.
        overlay = UI::Loading::Instance();
        overlay->OnBarFillChanged.AddListener([this](float p) { fills.push_back(p); });
        overlay->OnShownChanged.AddListener([this](bool s) { shown.push_back(s); });
    }
    /// Runs frames until the loader has finished a load (at most `limit` frames).
    void RunUntilIdle(int limit = 600) {
        ScenesController* loader = ScenesController::Instance();
        for (int i = 0; i < limit && loader->IsLoading(); ++i) Runtime::Frame(kFrame);
    }
    /// Checks one load's values as the overlay saw them: from 0, the engine's part up to 0.9, the initialisation's
    /// 0.9 + 0.1 x 1 - 1 / (0.25 k + 1) for its steps k, then exactly 1.
    static void ExpectOneLoad(const std::vector<float>& values) {
        // This also protects the `front()` and `back()` below. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_GE(values.size(), 4u);
        EXPECT_EQ(values.front(), 0);
        EXPECT_EQ(values.back(), 1);
        for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]) << "value " << i;
        // Finds the first value that has reached 0.9, with a small margin for float rounding;
        // everything before it belongs to the engine's part.
        size_t initStart = 0;
        while (initStart < values.size() && values[initStart] < 0.9f - 1e-6f) ++initStart;
        ASSERT_LT(initStart, values.size());
        EXPECT_GE(initStart, 3u) << "the engine's part takes several frames";
        EXPECT_NEAR(values[initStart], 0.9f, 1e-6f) << "initialisation starts at 0.9";
        int step = 0;
        for (size_t i = initStart + 1; i < values.size() && values[i] < 1; ++i) {
            ++step;
            // Step 1 gives 0.9 + 0.1 x (1 - 1 / 1.25) = 0.92 and step 2 gives about 0.9333. The
            // formula comes ever nearer to 1 without reaching it, so the closing 1 is not a step,
            // and the loop stops there.
            EXPECT_NEAR(values[i], 0.9f + 0.1f * (1 - 1 / (0.25f * static_cast<float>(step) + 1)), 1e-5f);
        }
    }

    // Null until StartUp has run.
    UI::Loading* overlay = nullptr;
    std::vector<float> fills;
    std::vector<bool> shown;
};

TEST_F(LoadingFlowTest, StartUpShowsTheLoadingSceneThenOpensTheGameplaySceneWithOneProgressValue) {
    StartUp();
    ASSERT_NE(ScenesController::Instance(), nullptr);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), -1) << "the display is set up with the loading scene";
    EXPECT_EQ(Engine::Screen::targetFrameRate(), 60);
    Runtime::Advance(kFrame, kFrame);
    const auto* panel = SceneManager::FindObjectOfType<GameUI::LoadingPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->look().IsBuilt());
    const std::string& tip = panel->look().noteText->text();
    EXPECT_FALSE(tip.empty()) << "the loading panel draws a tip";
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the tip begins with the key's prefix.
    EXPECT_EQ(tip.rfind("loading_note_", 0), std::string::npos) << "the tip is translated, not its key";

    // With the frame already run this makes 2.9 seconds, just short of the wait, so no load may
    // have begun. The 0.11 added further down brings it to 3.01.
    Runtime::Advance(2.9f - kFrame, kFrame);
    EXPECT_FALSE(ScenesController::Instance()->IsLoading());
    EXPECT_FALSE(GameUI::LoadingPanel::IsLoadingFinished());
    EXPECT_TRUE(fills.empty());

    int initialized = 0;
    // The gameplay controller does not exist yet, so its initialisation is hooked at the moment
    // its instance appears. The instance can also change to null, which the handler passes over.
    auto watch = GameplayController::OnInstanceChanged().AddListener([&](GameplayController* g) {
        if (g) g->OnInitialized.AddListener([&](GameplayController*) { ++initialized; });
    });
    Runtime::Advance(0.11f, kFrame);
    EXPECT_TRUE(GameUI::LoadingPanel::IsLoadingFinished());
    EXPECT_FALSE(fills.empty()) << "the load began after the 3-second wait";
    RunUntilIdle();
    // The handler refers to a local of this test, so it is taken off once the load is over.
    watch.Disconnect();

    EXPECT_EQ(SceneManager::ActiveScene().name(), Scenes::kGameplayScene);
    EXPECT_EQ(initialized, 1);
    ExpectOneLoad(fills);
    EXPECT_EQ(overlay->loadingBarFill, 1);
    EXPECT_FALSE(overlay->IsShown()) << "the overlay hides once the gameplay scene is up";
    EXPECT_EQ(shown, (std::vector<bool>{false})) << "shown from the start, hidden at the finish";
    EXPECT_TRUE(Logged("info: Loading 'Gameplay' Start"));
    EXPECT_TRUE(Logged("info: Loading 'Gameplay' Finish"));
}

TEST_F(LoadingFlowTest, AFinishedMatchRestartsOnAFreshGameplaySceneAndTheSurvivorsStay) {
    StartUp();
    ScenesController* loader = ScenesController::Instance();
    Utils::FixedDeltaTimeTunner* tuner = Utils::FixedDeltaTimeTunner::Instance();
    // Goes past the 3-second wait, so the first load is under way when RunUntilIdle starts
    // watching it.
    Runtime::Advance(3.1f, kFrame);
    RunUntilIdle();

    // Several rounds show that each restart gives a new match while the surviving objects stay the
    // same ones.
    for (int match = 0; match < 3; ++match) {
        GameplayController* gameplay = GameplayController::Instance();
        ASSERT_NE(gameplay, nullptr);
        // The id is kept as a number because the old controller does not outlive the restart; a
        // new object could also be given the old one's address, so comparing pointers would prove
        // nothing.
        const uint64_t oldId = gameplay->Id();
        gameplay->SetIsStarted(true);
        gameplay->SetIsFinished(true);

        // Only this round's load may be in the records, since ExpectOneLoad wants a single climb
        // from 0 to 1.
        fills.clear();
        shown.clear();
        loader->Restart();
        // A second load would show up as a fall back to 0 in `fills` or as an extra pair in
        // `shown`.
        loader->Restart();  // a second press in the same frame loads once
        RunUntilIdle();
        EXPECT_FALSE(loader->IsLoading());
        ExpectOneLoad(fills);
        // Unlike at start-up, the overlay was hidden before this load, so its showing is recorded
        // as well.
        EXPECT_EQ(shown, (std::vector<bool>{true, false}));
        ASSERT_TRUE(GameplayController::IsInstanced());
        EXPECT_NE(GameplayController::Instance()->Id(), oldId);
        EXPECT_EQ(GameplayController::Instance()->State(), Gameplay::GameState::PreStart);
    }
    EXPECT_EQ(ScenesController::Instance(), loader);
    EXPECT_EQ(UI::Loading::Instance(), overlay);
    EXPECT_EQ(Utils::FixedDeltaTimeTunner::Instance(), tuner);
    for (auto* survivor :
         std::vector<Engine::GameObject*>{&loader->gameObject(), &overlay->gameObject(), &tuner->gameObject()})
        EXPECT_EQ(survivor->scene(), &SceneManager::PersistentScene()) << survivor->name();
}

TEST_F(LoadingFlowTest, OpeningTheLoadingSceneAgainKeepsOneLoaderAndOneOverlay) {
    StartUp();
    ScenesController* loader = ScenesController::Instance();
    // The scene brings a loader and an overlay of its own, while those of the first opening are
    // still alive; the newcomers must give way with a warning.
    SceneManager::LoadSceneNow(Scenes::kLoadingScene);
    Runtime::Frame(kFrame);
    EXPECT_TRUE(Logged("warning: ScenesController instance duplication."));
    EXPECT_TRUE(Logged("warning: Loading instance duplication."));
    EXPECT_EQ(SceneManager::FindObjectsOfType<ScenesController>(true).size(), 1u);
    EXPECT_EQ(SceneManager::FindObjectsOfType<UI::Loading>(true).size(), 1u);
    EXPECT_EQ(ScenesController::Instance(), loader);

    Runtime::Advance(3.1f, kFrame);
    RunUntilIdle();
    EXPECT_EQ(SceneManager::ActiveScene().name(), Scenes::kGameplayScene) << "the surviving loader still loads";
    // `overlay` still points to the one from the first opening, so this shows that the load drives
    // the surviving overlay.
    EXPECT_EQ(overlay->loadingBarFill, 1);
}

}  // namespace
