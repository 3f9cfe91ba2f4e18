// The scene loader: one progress value through a load (the engine's part to 0.9, the initializer's to 1), dropped
// requests, restarts, the loader surviving loads, the loading scene's wait, and when the profile is saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "foundation/loading_scene_initializer.h"
#include "foundation/profile_saver.h"
#include "foundation/save_prefs.h"
#include "foundation/scene_initializer.h"
#include "foundation/scenes_controller.h"
#include "support/store_fixture.h"

namespace SceneLoadingTesting {

/// Stands in for the gameplay scene's initializer: three steps, one per frame, reported like the real one.
class ArenaInitializer : public Brimlark::SceneInitializer<ArenaInitializer> {
public:
    // Progress must start at 0 and reach 1 before OnInitialized, since OnInitialized is what ends
    // the load. Each of the three notifications moves the value closer to 1 without reaching it:
    // 1/5, 2/6, then 3/7. The wait after each one spreads the steps over separate frames.
    Engine::Routine InitRoutine() override {
        OnInitProgress.Invoke(0);
        for (int i = 0; i < 3; ++i) {
            NotifyInfiniteInitProgress();
            co_await Engine::Wait::NextFrame();
        }
        OnInitProgress.Invoke(1);
        OnInitialized.Invoke(this);
    }
};

}  // namespace SceneLoadingTesting

namespace {

using Engine::GameObject;
using Engine::Runtime;
using Engine::SceneManager;
using SceneLoadingTesting::ArenaInitializer;
using Scenes::LoadingSceneInitializer;
using Scenes::ScenesController;

// The fixed step makes frame counts repeatable: 3 seconds is 180 frames.
constexpr float kFrame = 1.0f / 60;

// Boot() must come first in a test, because it creates the loader and attaches the recorders that
// fill `progress` and `events`.
class ScenesControllerTest : public TestSupport::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Only this initializer's OnInitialized ends a load. A scene that lacks it, or has a
        // different one, leaves the loader busy.
        ScenesController::FinishLoadsWith<ArenaInitializer>();
        // Both callbacks read the fixture when called, so a test can flip profileLoaded halfway
        // through. The flag gates saves on pause, focus loss and quit, but not the save after a
        // finished load, which is counted even while it is false.
        Brimlark::ProfileSaver::Install([this] { ++saves; }, [this] { return profileLoaded; });

        SceneManager::Register("Boot", [] {
            GameObject::Create("loader")->AddComponent<ScenesController>();
            GameObject::Create("init")->AddComponent<LoadingSceneInitializer>()->defaultScene = "Arena";
        });
        // The builder runs on every load, so each restart gets a new ArenaInitializer and, if the
        // flag is set, another loader copy.
        SceneManager::Register("Arena", [this] {
            if (arenaHasLoaderCopy) GameObject::Create("loader copy")->AddComponent<ScenesController>();
            GameObject::Create("arena")->AddComponent<ArenaInitializer>();
        });
        // With no ArenaInitializer here, a load of this scene begins but has nothing to end it.
        SceneManager::Register("Empty", [] { GameObject::Create("nothing to initialise"); });
        loadedScenes = 0;
        SceneManager::AddSceneLoadedListener([this](Engine::Scene&) { ++loadedScenes; });
    }

    /// Opens the boot scene directly, as the program does, and listens to the loader.
    ScenesController& Boot() {
        // The loader lives in the boot scene, so it cannot load that scene itself. The direct load
        // has already bumped the counter, hence the reset to 0 below, and the recorders attached
        // afterwards see requested loads only.
        SceneManager::LoadSceneNow("Boot");
        loadedScenes = 0;
        ScenesController* loader = ScenesController::Instance();
        loader->OnLoadingProgress.AddListener([this](float p) { progress.push_back(p); });
        loader->OnLoadingStart.AddListener([this](const std::string& s) { events.push_back("start " + s); });
        loader->OnLoadingFinish.AddListener([this](const std::string& s) { events.push_back("finish " + s); });
        return *loader;
    }
    /// Runs frames until the loader is idle (at most `limit`); returns the number run.
    int RunUntilIdle(ScenesController& loader, int limit = 100) {
        // The limit keeps a load that never ends from hanging the test. A return value equal to
        // `limit` means the loader may still be busy, and 0 means it was idle from the start.
        int frames = 0;
        while (loader.IsLoading() && frames < limit) {
            Runtime::Frame(kFrame);
            ++frames;
        }
        return frames;
    }

    bool arenaHasLoaderCopy = false;
    bool profileLoaded = false;
    int saves = 0;
    int loadedScenes = 0;
    std::vector<float> progress;
    std::vector<std::string> events;
};

void ExpectProgress(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A length mismatch leaves this helper before the loop can index past the shorter list, but
    // the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size()) << testing::PrintToString(actual);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "value " << i;
}

TEST_F(ScenesControllerTest, OneLoadReportsTheEnginesPartToNineTenthsThenTheInitialisationToOne) {
    ScenesController& loader = Boot();
    loader.GoTo("Arena");
    EXPECT_TRUE(loader.IsLoading());
    RunUntilIdle(loader);
    ASSERT_FALSE(loader.IsLoading());

    // 0 at the start; the engine's progress x 0.9 on each frame (it is still 0 until the first frame ends); then
    // 0.9 + 0.1 x each initialisation step: 0, 0.2, 0.333, 0.4286, 1; then exactly 1 when the scene is up.
    ExpectProgress(progress, {0, 0, 0, 0.27f, 0.54f, 0.9f, 0.92f, 0.9333333f, 0.9428571f, 1, 1});
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]) << "value " << i;
    // The last value is compared exactly, without the tolerance used above, so code that waits for
    // a full 1 can rely on it.
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start Arena", "finish Arena"}));
    EXPECT_TRUE(Logged("info: Loading 'Arena' Start"));
    EXPECT_TRUE(Logged("info: Loading 'Arena' Finish"));
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Arena");
    EXPECT_EQ(saves, 1) << "the profile is saved once the scene is up";
}

TEST_F(ScenesControllerTest, RequestsDuringALoadAreDroppedAndRestartTwiceInAFrameLoadsOnce) {
    ScenesController& loader = Boot();
    loader.GoTo("Arena");
    // The loader is busy from the moment GoTo returns, so this request is dropped in the same
    // frame, and the one after the next frame is dropped too. Neither is queued: Arena stays
    // active and one scene load is counted.
    loader.GoTo("Empty");
    Runtime::Frame(kFrame);
    loader.GoTo("Empty");
    RunUntilIdle(loader);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Arena");
    EXPECT_EQ(loadedScenes, 1);

    // The id is kept rather than the pointer, because the restart destroys this object and a new
    // one could reuse its address.
    const uint64_t firstArena = ArenaInitializer::Instance()->Id();
    events.clear();
    loader.Restart();
    loader.Restart();
    RunUntilIdle(loader);
    EXPECT_EQ(loadedScenes, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"start Arena", "finish Arena"}));
    ASSERT_TRUE(ArenaInitializer::IsInstanced());
    EXPECT_NE(ArenaInitializer::Instance()->Id(), firstArena) << "a restart makes a fresh scene with fresh controllers";
    EXPECT_EQ(saves, 2);
}

TEST_F(ScenesControllerTest, RepeatedRestartsEachLoadAFreshSceneAndEndIdle) {
    ScenesController& loader = Boot();
    loader.GoTo("Arena");
    RunUntilIdle(loader);
    for (int match = 0; match < 5; ++match) {
        // Cleared each round so that front() and back() belong to this restart alone.
        progress.clear();
        loader.Restart();
        const int frames = RunUntilIdle(loader);
        EXPECT_LT(frames, 100) << "restart " << match << " never finished";
        EXPECT_EQ(progress.front(), 0);
        EXPECT_EQ(progress.back(), 1);
    }
    // One first load plus five restarts.
    EXPECT_EQ(loadedScenes, 6);
    EXPECT_FALSE(loader.IsLoading());
}

TEST_F(ScenesControllerTest, TheLoaderSurvivesLoadsAndACopyInTheNewSceneRemovesItself) {
    // Must be set before Arena loads. Both loads below then bring in a second loader, which has to
    // give way to the one already registered.
    arenaHasLoaderCopy = true;
    ScenesController& loader = Boot();
    const uint64_t id = loader.Id();
    loader.GoTo("Arena");
    RunUntilIdle(loader);
    loader.Restart();
    RunUntilIdle(loader);
    Runtime::Frame(kFrame);  // the copies are removed at the end of the frame they appeared in

    EXPECT_TRUE(Logged("warning: ScenesController instance duplication."));
    EXPECT_EQ(ScenesController::Instance()->Id(), id);
    EXPECT_EQ(SceneManager::FindObjectsOfType<ScenesController>(true).size(), 1u);
    // Being in the persistent scene is what keeps the loader alive when the active scene is
    // replaced.
    EXPECT_EQ(loader.gameObject().scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(events, (std::vector<std::string>{"start Arena", "finish Arena", "start Arena", "finish Arena"}));
}

TEST_F(ScenesControllerTest, ASceneWithoutTheInitializerNeverFinishesLoading) {
    ScenesController& loader = Boot();
    loader.GoTo("Empty");
    for (int i = 0; i < 30; ++i) Runtime::Frame(kFrame);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Empty");
    // The scene is up after 30 frames, yet the loader still waits for an initializer that does not
    // exist. A scene opened through GoTo therefore needs one.
    EXPECT_TRUE(loader.IsLoading());
    EXPECT_EQ(events, (std::vector<std::string>{"start Empty"}));
    loader.GoTo("Arena");
    Runtime::Frame(kFrame);
    EXPECT_EQ(loadedScenes, 1) << "every later request is ignored";
}

TEST_F(ScenesControllerTest, AnUnknownSceneNameIsLoggedAndLeavesTheLoaderIdle) {
    ScenesController& loader = Boot();
    loader.GoTo("Nowhere");
    // The name is rejected before the loader turns busy or announces a start. Otherwise one wrong
    // name would block every later request, and the Arena load below would be dropped.
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Logged("error: Scene 'Nowhere' is not registered"));
    loader.GoTo("Arena");
    RunUntilIdle(loader);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Arena");
}

TEST_F(ScenesControllerTest, TheLoadingSceneWaitsThreeSecondsThenAsksForItsDefaultScene) {
    ScenesController& loader = Boot();
    int initialized = 0;
    LoadingSceneInitializer::Instance()->OnInitialized.AddListener([&](LoadingSceneInitializer*) { ++initialized; });
    // The two steps bracket the three-second wait, ending at 2.9 and then about 3.1 seconds. The
    // second is kept short so that the Arena load is still running when it is checked.
    Runtime::Advance(2.9f, kFrame);
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(initialized, 0);
    Runtime::Advance(0.2f, kFrame);
    EXPECT_TRUE(loader.IsLoading()) << "the loading scene's own initializer does not end the load";
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"start Arena"}));
    RunUntilIdle(loader);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Arena");
    EXPECT_FALSE(LoadingSceneInitializer::IsInstanced()) << "the loading scene's initializer died with its scene";
    EXPECT_EQ(progress.back(), 1);
}

TEST_F(ScenesControllerTest, CreationInitialisesThePreferencesStore) {
    // Checked before Boot() to show that the fixture leaves the store uninitialised, so the change
    // comes from creating the boot scene.
    EXPECT_FALSE(Brimlark::SavePrefs::Initialized());
    Boot();
    EXPECT_TRUE(Brimlark::SavePrefs::Initialized());
}

TEST_F(ScenesControllerTest, PauseFocusLossAndQuitSaveOnlyWhenTheProfileIsLoaded) {
    // No frames run in this test, so the loading scene's wait never elapses and no finished load
    // adds a save of its own.
    Boot();
    Runtime::SendApplicationPause(true);
    Runtime::SendApplicationFocus(false);
    EXPECT_EQ(saves, 0) << "nothing to save before the users asset is loaded";

    profileLoaded = true;
    // The profile now counts as loaded, so the zero below is due to the direction of the events
    // and not to the flag.
    Runtime::SendApplicationPause(false);
    Runtime::SendApplicationFocus(true);
    EXPECT_EQ(saves, 0) << "resuming and regaining focus save nothing";
    Runtime::SendApplicationPause(true);
    EXPECT_EQ(saves, 1);
    Runtime::SendApplicationFocus(false);
    EXPECT_EQ(saves, 2);
    Runtime::Quit();
    EXPECT_EQ(saves, 3);
    EXPECT_TRUE(ScenesController::ApplicationQuit());
}

}  // namespace
