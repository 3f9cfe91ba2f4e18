// The loading look on the game canvas: the overlay's and the panel's bar drawn filled by the progress in the Overlay
// layer, shown exactly while its owner is, keeping taps from the screens under it, and a tip drawn in the player's
// language that changes with every show.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "foundation/localizator.h"
#include "foundation/scenes_controller.h"
#include "foundation/timed_updates.h"
#include "support/store_fixture.h"
#include "ui/loading.h"
#include "ui/loading_look.h"
#include "ui/loading_note.h"
#include "ui/loading_panel.h"
#include "ui/ui_canvas.h"

namespace {

using Brimlark::LanguageCode;
using Brimlark::Localizator;
using Engine::GameObject;
using Engine::Runtime;
using Scenes::ScenesController;
using UI::LoadingLook;

// The frame step for all simulated time here: advancing 1.5 s takes about 90 frames.
constexpr float kFrame = 1.0f / 60;
constexpr glm::vec2 kScreen{1080, 1920};  // the reference screen: one pixel per canvas unit

// Drives the loading look through the loader's events and then reads the result from the canvas:
// element state, painted vertices and routed taps. MakeOverlay comes first in each test, since the
// loader pointer is null until then.
class LoadingLookTest : public TestSupport::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The callback reads the member each time it is asked, so a test changes the device
        // language by assigning deviceLanguage. It captures this fixture, so it must not outlive
        // it.
        Localizator::SetDeviceLanguageSource([this] { return deviceLanguage; });
        Localizator::LoadFromText(
            "key\tEnglish\tRussian\n"
            "loading_note_0\tFirst tip\tПервый совет\n"
            "loading_note_1\tSecond tip\tВторой совет\n");
    }
    void TearDown() override {
        // Drops the callback that points at this fixture before the fixture is destroyed; the
        // source is static and would otherwise keep a dangling pointer.
        Localizator::SetDeviceLanguageSource(nullptr);
        StoreTest::TearDown();
    }
    /// A loader and the overlay, as the first scene holds them.
    UI::Loading* MakeOverlay() {
        // The loader comes first so that it exists when the overlay's creation step runs.
        loader = GameObject::Create("loader")->AddComponent<ScenesController>();
        return GameObject::Create("overlay")->AddComponent<UI::Loading>();
    }
    Engine::UI::Canvas& Canvas() { return UI::UICanvas::Instance()->Canvas(); }
    /// Lays the canvas out for the reference screen and paints it.
    void Paint() {
        // Layout goes before painting, so the vertices and the localRect values read afterwards
        // belong to this screen size.
        Canvas().Layout(kScreen);
        Canvas().Paint(0);
    }
    /// The width of what was painted in `color`, pixels (0 when nothing was).
    float PaintedWidth(const glm::vec4& color) {
        // The limits start reversed, so when no vertex matches, hi stays below lo and the result
        // is 0. Vertices from x = 100 to x = 370 give 270.
        float lo = 1e9f, hi = -1e9f;
        for (const auto& v : Canvas().batch().vertices()) {
            // Elements are told apart by vertex colour alone, with a small tolerance for rounding.
            // Two elements painted in the same colour would be measured as one span.
            if (glm::length(v.color - color) > 1e-3f) continue;
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
        return hi > lo ? hi - lo : 0;
    }
    /// The translation the tip of `look` should show for its picked note.
    static std::string Expected(const LoadingLook& look, LanguageCode language) {
        // Any key other than the first counts as the second, which holds only while the picks stay
        // within the two notes loaded in SetUp.
        const bool first = look.note->noteKey == "loading_note_0";
        if (language == LanguageCode::Russian) return first ? "Первый совет" : "Второй совет";
        return first ? "First tip" : "Second tip";
    }

    ScenesController* loader = nullptr;
    LanguageCode deviceLanguage = LanguageCode::English;
};

TEST_F(LoadingLookTest, TheOverlaysBarIsDrawnFilledFromTheLeftByTheProgress) {
    UI::Loading* overlay = MakeOverlay();
    const LoadingLook& look = overlay->look();
    ASSERT_TRUE(look.IsBuilt());
    EXPECT_EQ(look.group->parent(), &UI::UICanvas::Instance()->Layer(UI::UILayer::Overlay));
    EXPECT_EQ(look.loadingBarImage->fillMethod, Engine::UI::FillMethod::Horizontal);

    loader->OnLoadingStart.Invoke("Gameplay");
    for (const float progress : {0.0f, 0.27f, 0.9f, 1.0f}) {
        SCOPED_TRACE(progress);
        loader->OnLoadingProgress.Invoke(progress);
        EXPECT_FLOAT_EQ(look.loadingBarImage->fillAmount, progress);
        Paint();
        // Read after Paint, because the layout pass gives the track its size.
        const float length = look.barTrack->localRect().size.x;
        // Keeps the width checks meaningful: on a track of almost no length every progress would
        // pass within 1 pixel.
        EXPECT_GT(length, 100);
        // With a track of 800 pixels, for example, a progress of 0.27 must paint 216, give or take
        // 1.
        EXPECT_NEAR(PaintedWidth(look.loadingBarImage->color), progress * length, 1);
        EXPECT_NEAR(PaintedWidth(look.barTrack->color), length, 1) << "the track is whole";
    }
}

TEST_F(LoadingLookTest, TheOverlayIsDrawnOnlyWhileShownAndKeepsTapsFromTheScreensUnderIt) {
    UI::Loading* overlay = MakeOverlay();
    auto& play = UI::UICanvas::Instance()->Layer(UI::UILayer::Screens).Add<Engine::UI::Button>("Play");
    // Centred at 400 by 200, the button covers 340 to 740 across and 860 to 1060 down, so the tap
    // at (540, 960) lands on it unless something above takes it.
    play.rect.PinTo({0.5f, 0.5f}, {0, 0}, {400, 200});
    int clicks = 0;
    play.onClick = [&] { ++clicks; };
    // The layout is refreshed first so the pointer is tested against current rectangles; down and
    // up at one point make a click.
    const auto tap = [&] {
        Canvas().Layout(kScreen);
        Canvas().RoutePointer({Engine::PointerPhase::Down, 0, kScreen / 2.0f, {0, 0}});
        Canvas().RoutePointer({Engine::PointerPhase::Up, 0, kScreen / 2.0f, {0, 0}});
    };

    struct Step {
        const char* event;
        bool drawn;
    };
    // The second start proves that the overlay comes back after it has been hidden once.
    for (const Step& step : {Step{"start", true}, Step{"finish", false}, Step{"start", true}}) {
        SCOPED_TRACE(step.event);
        // Converting to std::string compares the text; two const char pointers would compare
        // addresses.
        if (step.event == std::string("start"))
            loader->OnLoadingStart.Invoke("Gameplay");
        else
            loader->OnLoadingFinish.Invoke("Gameplay");
        EXPECT_EQ(overlay->look().group->activeInHierarchy(), step.drawn);
        Paint();
        EXPECT_EQ(PaintedWidth(overlay->look().background->color) > 0, step.drawn);
        // The counter runs on across steps, with totals of 0, 1 and 1, so each step checks only
        // its own difference.
        const int before = clicks;
        tap();
        EXPECT_EQ(clicks - before, step.drawn ? 0 : 1) << "a tap reaches the screen only while nothing loads";
    }
}

TEST_F(LoadingLookTest, EachShowDrawsANewTipInThePlayersLanguage) {
    UI::Loading* overlay = MakeOverlay();
    const LoadingLook& look = overlay->look();
    // Limits the picks to the two keys that SetUp gave translations for.
    look.note->notesCount = 2;
    loader->OnLoadingFinish.Invoke("Gameplay");  // shown from its creation; hidden until the next load
    int picks = 0;
    // Added after the overlay's first show, so the count covers only the 12 shows in the loop.
    look.note->OnNoteChanged.AddListener([&](const std::string&) { ++picks; });
    for (int show = 0; show < 12; ++show) {
        loader->OnLoadingStart.Invoke("Gameplay");
        // The expected text follows whichever key was picked, so the check does not depend on the
        // choice.
        EXPECT_EQ(look.noteText->text(), Expected(look, LanguageCode::English));
        loader->OnLoadingFinish.Invoke("Gameplay");
    }
    EXPECT_EQ(picks, 12) << "every show picks a tip";

    loader->OnLoadingStart.Invoke("Gameplay");
    deviceLanguage = LanguageCode::Russian;
    // Assigning deviceLanguage only changes what the source will answer; this call makes the
    // localizator take it up while the tip is on screen.
    Localizator::LocalizatorSetDefault();
    EXPECT_EQ(look.noteText->text(), Expected(look, LanguageCode::Russian)) << "the tip follows a language change";
}

TEST_F(LoadingLookTest, ThePanelDrawsItsBarFadesAndTakesItsLookAwayWithIt) {
    MakeOverlay();
    GameObject::Create("updates")->AddComponent<Brimlark::TimedUpdates>();
    auto* panel = GameObject::Create("panel")->AddComponent<GameUI::LoadingPanel>();
    panel->bgColor = {0.2f, 0.1f, 0.3f, 1};
    // A copy, not a reference into the panel, which disappears during this test. Its element
    // pointers are not used after the last advance; the closing checks ask the layer instead.
    const LoadingLook look = panel->look();
    ASSERT_TRUE(look.IsBuilt());
    Engine::UI::Element& overlayLayer = UI::UICanvas::Instance()->Layer(UI::UILayer::Overlay);
    EXPECT_EQ(look.group->parent(), &overlayLayer);
    EXPECT_EQ(overlayLayer.childCount(), 2u);
    EXPECT_EQ(&overlayLayer.child(1), look.group) << "the panel is drawn over the overlay";
    EXPECT_FALSE(look.noteText->text().empty()) << "the panel has a tip of its own";

    // The colour was set after the panel was created, and one frame lets the panel pass it to its
    // background.
    Runtime::Frame(kFrame);
    EXPECT_EQ(look.background->color, panel->bgColor);
    Runtime::Advance(1.5f, kFrame);
    Paint();
    // About 1.52 s have passed, so half a bar means filling takes about 3 s: 1.52 / 3 is 0.506,
    // inside the tolerance.
    EXPECT_NEAR(look.loadingBarImage->fillAmount, 0.5f, 0.02f);
    const float length = look.barTrack->localRect().size.x;
    EXPECT_NEAR(PaintedWidth(look.loadingBarImage->color), 0.5f * length, 0.02f * length);

    // Brings the total to about 3.17 s, past the full bar and into the fade; the next 0.3 s must
    // finish it.
    Runtime::Advance(1.65f, kFrame);
    EXPECT_LT(look.group->alpha, 1) << "fading";
    EXPECT_FLOAT_EQ(look.group->alpha, panel->alpha);
    Runtime::Advance(0.3f, kFrame);
    EXPECT_EQ(overlayLayer.childCount(), 1u) << "the panel's look went with the panel";
    EXPECT_EQ(overlayLayer.child(0).name, "Loading");
}

TEST_F(LoadingLookTest, ABrokenLayoutFileIsNamedInOneLineAndTheOverlayGoesOnWithoutALook) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        const char* error;
    };
    // Each case breaks one thing: the file is absent, unparsable, lacks a required name, has the
    // name on the wrong kind, or has the wrong root. The first two expect only the path in the
    // log, the others the exact complaint.
    const std::vector<Case> cases = {
        {"no file", nullptr, "resources/screens/overlays/Loading.json"},
        {"not JSON", "{", "resources/screens/overlays/Loading.json"},
        {"no bar",
         R"({"kind": "canvasGroup", "children": [{"kind": "image", "name": "Background"},
             {"kind": "image", "name": "LoadingBarTrack"}, {"kind": "text", "name": "LoadingNote"}]})",
         "resources/screens/overlays/Loading.json: the loading look needs an image named \"LoadingBar\""},
        {"the tip is an image",
         R"({"kind": "canvasGroup", "children": [{"kind": "image", "name": "Background"},
             {"kind": "image", "name": "LoadingBarTrack"}, {"kind": "image", "name": "LoadingBar"},
             {"kind": "image", "name": "LoadingNote"}]})",
         "resources/screens/overlays/Loading.json: the loading look needs a text named \"LoadingNote\""},
        {"the root is no group", R"({"kind": "image"})",
         "resources/screens/overlays/Loading.json: the loading look's root must be a canvasGroup"},
    };
    const std::filesystem::path shipped = Engine::Resources::Root();
    // The folder must be called resources, because the expected messages contain the path from
    // that name on.
    const std::filesystem::path root = dataDir / "resources";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        // Removes the layout written by the previous case.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "screens" / "overlays");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the overlay reads it.
        if (c.file) std::ofstream(root / "screens" / "overlays" / "Loading.json") << c.file;
        Engine::Resources::SetRoot(root);
        // Neighbouring cases can expect the same text, so a line left from the one before would
        // satisfy this one.
        logLines.clear();
        UI::Loading* overlay = MakeOverlay();
        EXPECT_FALSE(overlay->look().IsBuilt());
        EXPECT_TRUE(Logged(c.error)) << c.error;
        loader->OnLoadingProgress.Invoke(0.5f);
        // The overlay keeps its own progress value, which must follow the loader even with no bar
        // to draw it.
        EXPECT_FLOAT_EQ(overlay->loadingBarFill, 0.5f);
        // The children are counted after a whole frame, so elements removed during the frame are
        // gone too.
        Runtime::Frame(kFrame);
        EXPECT_EQ(UI::UICanvas::Instance()->Layer(UI::UILayer::Overlay).childCount(), 0u) << "nothing half-built stays";
        // Put back in every iteration, as the resource root is global and would otherwise stay on
        // the test's folder for later tests.
        Engine::Resources::SetRoot(shipped);
    }
}

}  // namespace
