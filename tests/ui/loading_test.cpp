// The loading overlay, the loading scene's panel and its tip line.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "foundation/localizator.h"
#include "foundation/localize_text.h"
#include "foundation/scenes_controller.h"
#include "foundation/timed_updates.h"
#include "support/engine_fixture.h"
#include "ui/loading.h"
#include "ui/loading_note.h"
#include "ui/loading_panel.h"

namespace {

using Engine::GameObject;
using Engine::Runtime;
using Scenes::ScenesController;

// One step of a 60 Hz clock, about 0.0167 s. Tests that advance time land within about a step of
// the requested moment, so their checks between events need a tolerance.
constexpr float kFrame = 1.0f / 60;

class LoadingOverlayTest : public TestSupport::EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
};

// The loader's events are invoked by hand, so no scene is loaded here and each reaction of the
// overlay can be checked straight after the event, without running a frame.
TEST_F(LoadingOverlayTest, ShowsOnStartFollowsTheProgressAndHidesOnFinish) {
    Engine::SceneManager::Register("Stay", [] {});
    auto* loader = GameObject::Create("loader")->AddComponent<ScenesController>();
    auto* overlay = GameObject::Create("overlay")->AddComponent<UI::Loading>();
    std::vector<bool> shown;
    std::vector<float> fills;
    overlay->OnShownChanged.AddListener([&](bool s) { shown.push_back(s); });
    overlay->OnBarFillChanged.AddListener([&](float f) { fills.push_back(f); });

    // The object is switched off before the start event, so the checks below pass only if the
    // overlay listens while inactive and switches its own object back on.
    overlay->gameObject().SetActive(false);
    loader->OnLoadingStart.Invoke("Stay");
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    loader->OnLoadingProgress.Invoke(0.27f);
    EXPECT_FLOAT_EQ(overlay->loadingBarFill, 0.27f);
    EXPECT_TRUE(Logged("info: Loading Progress :-0.27"));
    loader->OnLoadingProgress.Invoke(1);
    loader->OnLoadingFinish.Invoke("Stay");
    EXPECT_FALSE(overlay->IsShown());
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    loader->OnLoadingProgress.Invoke(0.5f);  // still listening while hidden: the next load starts from its values
    EXPECT_FLOAT_EQ(overlay->loadingBarFill, 0.5f);

    // Two entries only: switching the object off by hand before the start reported nothing, and
    // the progress sent after the finish did not show the overlay again.
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(fills, (std::vector<float>{0.27f, 1, 0.5f}));
}

TEST_F(LoadingOverlayTest, TheOverlaySurvivesLoadsAndACopyRemovesItself) {
    Engine::SceneManager::Register("WithOverlay", [] { GameObject::Create("copy")->AddComponent<UI::Loading>(); });
    GameObject::Create("loader")->AddComponent<ScenesController>();
    auto* overlay = GameObject::Create("overlay")->AddComponent<UI::Loading>();
    // The scene's builder runs during this load and makes a second overlay while the first is
    // still alive. The frame that follows gives the copy time to be removed before the instances
    // are counted.
    Engine::SceneManager::LoadSceneNow("WithOverlay");
    Runtime::Frame(kFrame);
    EXPECT_TRUE(Logged("warning: Loading instance duplication."));
    EXPECT_EQ(UI::Loading::Instance(), overlay);
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<UI::Loading>(true).size(), 1u);
}

TEST_F(LoadingOverlayTest, WithoutALoaderTheOverlayRemovesItself) {
    // During quit no lookup creates anything, so an overlay made then finds no loader.
    Brimlark::GameSlot<Brimlark::SingletonSlot<ScenesController>>().applicationQuit = true;
    GameObject* object = GameObject::Create("overlay");
    object->AddComponent<UI::Loading>();
    Runtime::Frame(kFrame);
    EXPECT_FALSE(UI::Loading::IsInstanced());
    EXPECT_TRUE(Engine::SceneManager::FindObjectsOfType<UI::Loading>(true).empty());
}

class LoadingPanelTest : public TestSupport::EngineTest {
protected:
    // The listeners are attached before the first frame, so they record the changes from that
    // frame on. Presetting the finished flag to true makes the first check in the test meaningful:
    // a panel that never cleared it would fail there.
    void SetUp() override {
        EngineTest::SetUp();
        Brimlark::GameSlot<GameUI::LoadingBarProgress>().finished = true;  // the panel clears it on its first frame
        GameObject::Create("updates")->AddComponent<Brimlark::TimedUpdates>();
        panelObject = GameObject::Create("panel");
        panel = panelObject->AddComponent<GameUI::LoadingPanel>();
        panel->OnBarFillChanged.AddListener([this](float f) { fills.push_back(f); });
        panel->OnAlphaChanged.AddListener([this](float a) { alphas.push_back(a); });
    }
    // A Ref tests false once its object is gone, which the test uses to see the panel's removal.
    // The plain pointer below gives no such sign and must not be used after that point, while the
    // recorded values belong to the fixture and stay readable.
    Engine::Ref<GameObject> panelObject;
    GameUI::LoadingPanel* panel = nullptr;
    std::vector<float> fills, alphas;
};

// The timeline is one frame, then 2.9 s, which is about 2.92 s and short of the end; 0.15 s more
// passes 3 s; the last 0.4 s is longer than the 0.3 s fade.
TEST_F(LoadingPanelTest, TheBarFillsInThreeSecondsThenThePanelFadesAndRemovesItself) {
    Runtime::Frame(kFrame);
    EXPECT_FALSE(GameUI::LoadingPanel::IsLoadingFinished());
    EXPECT_FLOAT_EQ(panel->alpha, 1);

    Runtime::Advance(2.9f, kFrame);
    EXPECT_FALSE(GameUI::LoadingPanel::IsLoadingFinished());
    ASSERT_FALSE(fills.empty());
    // The bar should stand at about 0.967. The tolerance of 0.02 is worth 0.06 s of filling, a
    // little over three frames, which covers the extra first frame and rounding of the steps.
    EXPECT_NEAR(fills.back(), 2.9f / 3, 0.02f);
    Runtime::Advance(0.15f, kFrame);
    EXPECT_TRUE(GameUI::LoadingPanel::IsLoadingFinished());
    EXPECT_EQ(fills.back(), 1) << "the last step of the bar sees the full 3 seconds";
    for (size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);

    Runtime::Advance(0.4f, kFrame);
    EXPECT_FALSE(panelObject) << "the panel removes itself once faded";
    // A fade that jumped straight from 1 to 0 would record two values and fail here. The check
    // also guards the front and back reads below.
    ASSERT_GE(alphas.size(), 3u);
    EXPECT_EQ(alphas.front(), 1);
    EXPECT_EQ(alphas.back(), 0) << "the last step of the fade sees the full 0.3 seconds";
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]);
}

/// A clean engine and game for each case: the reset also drops the translations table a case loads.
class LoadingNoteTest : public TestSupport::EngineTest {
protected:
    void SetUp() override { EngineTest::SetUp(); }
};

TEST_F(LoadingNoteTest, NoteKeysRunFromZeroToOneBelowTheCount) {
    // A fixed seed makes the 600 picks the same on each run. With 15 keys, an even draw would
    // practically never leave one out in that many tries.
    Engine::Random::InitState(3);
    std::set<std::string> seen;
    GameObject* object = GameObject::Create("note");
    auto* note = object->AddComponent<UI::LoadingNote>();
    int changes = 0;
    note->OnNoteChanged.AddListener([&](const std::string&) { ++changes; });
    for (int i = 0; i < 600; ++i) {
        object->SetActive(false);
        object->SetActive(true);  // every enable picks again
        seen.insert(note->noteKey);
    }
    // One change per enable, even when the same key comes up twice running. The listener was
    // attached after the component was added, so a pick made at that moment is not counted.
    EXPECT_EQ(changes, 600);
    std::set<std::string> expected;
    for (int n = 0; n < 15; ++n) expected.insert("loading_note_" + std::to_string(n));
    // Comparing whole sets checks both directions: loading_note_0 to loading_note_14 all turn up,
    // and nothing outside them does, such as loading_note_15.
    EXPECT_EQ(seen, expected);
}

TEST_F(LoadingNoteTest, ThePickedNoteIsTranslatedByTheTextOnItsObject) {
    Brimlark::Localizator::LoadFromText("key\tEnglish\nloading_note_0\tFirst tip\nloading_note_1\tSecond tip\n");
    GameObject* object = GameObject::Create("note");
    auto* label = object->AddComponent<Brimlark::TextLabel>();
    object->AddComponent<Brimlark::LocalizeText>();
    auto* note = object->AddComponent<UI::LoadingNote>();
    // Only two keys have translations, so the count must be cut to match. It is set before the
    // first toggle, so the picks checked below stay within loading_note_0 and loading_note_1.
    note->notesCount = 2;
    for (int i = 0; i < 20; ++i) {
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_EQ(label->text(), note->noteKey == "loading_note_0" ? "First tip" : "Second tip");
    }
}

}  // namespace
