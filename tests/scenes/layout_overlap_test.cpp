// Every screen at every size the game is played at, in every language of the translations file, with what is placed
// at run time (the advertisement banner, the match's badges and scores-bar blobs): no two texts are drawn over each
// other, no control lies over another one, and no control lies under the banner. A text's rectangle is where its
// glyphs are drawn; what is inactive or hidden does not count, nor does a text over its own control. A popup is
// looked at alone (it covers the page under it) with the banner. Each case lists every overlap it finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/main_loop.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "foundation/localizator.h"
#include "foundation/scenes_controller.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_controller.h"
#include "match/players_controller.h"
#include "match/unit_controller_ai_player.h"
#include "match/units_controller.h"
#include "profile/score.h"
#include "profile/users.h"
#include "scenes/loading_scene.h"
#include "scenes/scene_steps.h"
#include "scenes/scenes.h"
#include "support/store_fixture.h"
#include "ui/ad_banner_strip.h"
#include "ui/built_in_ad_mediation.h"
#include "ui/finish_screen.h"
#include "ui/kill_popup.h"
#include "ui/main_menu_screen.h"
#include "ui/options_popup.h"
#include "ui/reward_popup.h"
#include "ui/screen_controller.h"
#include "ui/skins_screen.h"
#include "ui/ui_canvas.h"
#include "ui/unwatched_run.h"

namespace {

using Engine::Runtime;
using Engine::UI::Element;

// Rectangles that share less than this many pixels each way only touch.
constexpr float kTouchPixels = 2;

struct Size {
    const char* name;
    int width, height;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Size;
// failure messages then show the size's name instead of its raw bytes.
void PrintTo(const Size& size, std::ostream* out) { *out << size.name; }

/// Axis-aligned canvas rectangle.
struct Box {
    // A default box has both corners at zero and so counts as empty, like a box with no width or
    // no height.
    glm::vec2 min{0}, max{0};
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
};

// Carries all four corners through the matrix and encloses them, so a turned or mirrored element
// is still covered. Two opposite corners would not do: a unit square turned by 45 degrees sends
// (0,0) and (1,1) to (0,0) and (0,1.41), a box without width. The start values are inside out, so
// the first corner replaces both of them.
Box Bounds(const glm::mat3& toCanvas, glm::vec2 min, glm::vec2 max) {
    Box box{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec2 corner : {min, glm::vec2(max.x, min.y), max, glm::vec2(min.x, max.y)}) {
        // The third component of 1 is what makes the matrix's translation apply to the point.
        const glm::vec2 at = glm::vec2(toCanvas * glm::vec3(corner, 1));
        box.min = glm::min(box.min, at);
        box.max = glm::max(box.max, at);
    }
    return box;
}

// Measures the rectangle the two boxes share; a side is negative when they are apart on that axis.
// Both sides must exceed `touch`: with x ranges 0..10 and 9..20 they share 1, so at a touch of 2
// they only meet, however much they share in y.
bool Overlap(const Box& a, const Box& b, float touch) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
    return hi.x - lo.x > touch && hi.y - lo.y > touch;
}

/// What is seen of one element: a text's drawn glyphs, or a control's rectangle.
struct Seen {
    // Null in the entry made for the banner, which is why that entry is never put in the lists
    // that go through Contains.
    Element* element = nullptr;
    Box box;
    std::string label;
};

// Names an element by its ancestors, leaving out the root, which is the one without a parent: C
// inside B inside A under the root gives "A/B/C".
std::string PathOf(const Element& element) {
    std::string path = element.name;
    for (const Element* up = element.parent(); up && up->parent(); up = up->parent()) path = up->name + "/" + path;
    return path;
}

bool IsControl(const Element& element) {
    return dynamic_cast<const Engine::UI::Button*>(&element) || dynamic_cast<const Engine::UI::Slider*>(&element) ||
           dynamic_cast<const Engine::UI::InputField*>(&element);
}

// The walk up starts at the element itself, so an element contains itself.
bool Contains(const Element& ancestor, const Element& element) {
    for (const Element* up = &element; up; up = up->parent())
        if (up == &ancestor) return true;
    return false;
}

class LayoutOverlapTest : public TestSupport::StoreTest,
                          public testing::WithParamInterface<Size>,
                          protected TestSupport::SceneSteps {
protected:
    // A skip or a failed assertion here keeps the test body from running. The screen size is set
    // before the scenes are registered and loaded, so each page is opened at the size under test.
    void SetUp() override {
        StoreTest::SetUp();
        // Assigning a whole new value puts the fields not named here back to their defaults, so no
        // setting from an earlier test carries over.
        UI::CurrentUnwatchedRun() = {.adCardsCloseThemselves = true, .autoContinueAfterRealSeconds = 1.0f};
        Engine::MainLoop::InstallHeadless();
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        Scenes::RegisterAll();
        if (!Engine::SceneManager::IsRegistered(Scenes::kGameplayScene)) GTEST_SKIP() << "no gameplay scene";
        ASSERT_EQ(Scenes::InstallBuiltInAds(), "");
    }

    /// The texts and controls that show under `root`, with the banner's controls.
    static void Collect(Element& element, Engine::UI::Canvas& canvas, std::vector<Seen>& texts,
                        std::vector<Seen>& controls) {
        // Returning before the children drops a hidden branch whole. Only the element's own flag
        // is read, so the state of the ancestors of the first element passed in is not looked at.
        if (!element.active()) return;
        if (auto* text = dynamic_cast<Engine::UI::Text*>(&element);
            text && !text->text().empty() && text->style.color.a > 0.01f) {
            // The text is laid out again at the canvas's scale, because the element's rectangle
            // can be much larger than the letters in it and would report overlaps nobody sees.
            Engine::UI::TextLayout layout;
            const Engine::UI::UiRect& rect = element.localRect();
            layout.Run(text->text(), text->style, rect.size, canvas.scaleFactor(), canvas.glyphs());
            Box drawn{glm::vec2(1e30f), glm::vec2(-1e30f)};
            for (const Engine::UI::PlacedGlyph& glyph : layout.glyphs()) {
                // Glyph positions count from the corner of the text's rectangle, hence the added
                // `rect.min` before the step into canvas space.
                const Box box = Bounds(element.toCanvas(), rect.min + glyph.min, rect.min + glyph.min + glyph.size);
                drawn.min = glm::min(drawn.min, box.min);
                drawn.max = glm::max(drawn.max, box.max);
            }
            // A text that placed no glyph leaves the box inside out, which Empty() reports, so it
            // is left out.
            if (!drawn.Empty())
                texts.push_back({&element, drawn, "text " + PathOf(element) + " \"" + text->text() + "\""});
        }
        // A control that cannot be pressed at the moment is not collected, though the texts inside
        // it still are.
        if (IsControl(element) && element.interactableInHierarchy()) {
            const Engine::UI::UiRect& rect = element.localRect();
            controls.push_back(
                {&element, Bounds(element.toCanvas(), rect.min, rect.max()), "control " + PathOf(element)});
        }
        // The children of a control are visited too, so a button's caption lands among the texts;
        // Look excuses that pair through Contains.
        for (size_t i = 0; i < element.childCount(); ++i) Collect(element.child(i), canvas, texts, controls);
    }

    /// Looks at what shows under `root` (the whole canvas for a full screen, the popup's own view for a popup) and
    /// the banner, and notes every overlap as "size, screen, language: a / b".
    void Look(const std::string& screen, Element& root) {
        Engine::UI::Canvas& canvas = UI::UICanvas::Instance()->Canvas();
        std::vector<Seen> texts, controls;
        Collect(root, canvas, texts, controls);
        const Element* bannerView = nullptr;
        if (UI::AdBannerStrip* banner = UI::ShownAdBanner();
            banner && banner->View() && banner->View()->activeInHierarchy()) {
            bannerView = banner->View();
            // When the banner already hangs under `root`, its controls were collected above and
            // must not enter the list twice. Otherwise only its controls are added, and its texts
            // are thrown away.
            if (!Contains(root, *bannerView)) {
                std::vector<Seen> ignoredTexts;
                Collect(*banner->View(), canvas, ignoredTexts, controls);
            }
        }
        // The boxes are in canvas units, so the pixel tolerance is converted: at a scale factor of
        // 2, two pixels are one unit.
        const float touch = kTouchPixels / canvas.scaleFactor();
        const std::string where = std::string(GetParam().name) + ", " + screen + ": ";
        const std::string language = Brimlark::LanguageName(Brimlark::Localizator::GetLanguage());
        const auto note = [&](const Seen& a, const Seen& b) {
            // The first note of a pair creates its entry with an empty list, and later languages
            // are appended. A text's label includes its words, so a pair whose words differ
            // between languages gets one entry for each wording.
            std::string& languages = overlaps[where + a.label + " / " + b.label];
            if (languages.find(language) == std::string::npos) languages += (languages.empty() ? "" : ", ") + language;
        };
        // Starting at `i + 1` compares each pair once. Texts get no Contains check, so a text
        // nested in another text is compared as well.
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
                if (Overlap(texts[i].box, texts[j].box, touch)) note(texts[i], texts[j]);
        // Controls nested in one another, such as a button on a larger button, are allowed; either
        // one may be the outer, so both directions are asked.
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j)
                if (!Contains(*controls[i].element, *controls[j].element) &&
                    !Contains(*controls[j].element, *controls[i].element) &&
                    Overlap(controls[i].box, controls[j].box, touch))
                    note(controls[i], controls[j]);
        for (const Seen& text : texts)
            for (const Seen& control : controls)
                if (!Contains(*control.element, *text.element) && !Contains(*text.element, *control.element) &&
                    Overlap(text.box, control.box, touch))
                    note(text, control);
        if (bannerView) {
            const Engine::UI::UiRect& rect = bannerView->localRect();
            // The banner is compared by its whole rectangle, not only by its controls. The null
            // element is fine here, since only the box and the label of this entry are read.
            const Seen banner{nullptr, Bounds(bannerView->toCanvas(), rect.min, rect.max()), "the banner"};
            for (const Seen& control : controls)
                if (!Contains(*bannerView, *control.element) && Overlap(banner.box, control.box, touch))
                    note(control, banner);
        }
        ++looks;
    }

    /// Looks at the screen in every language (a few frames after each change, for the texts to be translated).
    void LookInEveryLanguage(const std::string& screen, const std::function<Element&()>& root) {
        const Brimlark::LanguageCode before = Brimlark::Localizator::GetLanguage();
        for (const Brimlark::LanguageCode language : Brimlark::Localizator::Languages()) {
            Brimlark::Localizator::SetLanguage(language);
            Frames(3);
            Look(screen, root());
        }
        Brimlark::Localizator::SetLanguage(before);
        Frames(3);
    }

    /// Each overlap found, with the languages it shows in.
    std::map<std::string, std::string> overlaps;
    int looks = 0;
};

// Walks one session from the menu to the finish screen. Overlaps are only gathered on the way and
// judged at the end, so one run lists them for all the screens it reached; a failed ASSERT on the
// way ends the walk before that list.
TEST_P(LayoutOverlapTest, NoScreenDrawsTextsOrControlsOverEachOther) {
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
    ASSERT_TRUE(RunUntil([] {
        return Current<UI::Screens::MainMenuScreen>() && Scenes::ScenesController::IsInstanced() &&
               !Scenes::ScenesController::Instance()->IsLoading();
    }));
    // Without this wait the first pages could be looked at before the banner is up, and nothing
    // under it would be noticed.
    ASSERT_TRUE(RunUntil([] { return UI::ShownAdBanner() != nullptr; })) << "the banner comes 2 seconds in";
    Frames(30);
    // Canvas units times the scale factor give pixels, which must match the screen to within 2.
    const glm::vec2 pixels =
        UI::UICanvas::Instance()->Canvas().size() * UI::UICanvas::Instance()->Canvas().scaleFactor();
    EXPECT_NEAR(pixels.x, GetParam().width, 2) << "the canvas covers the screen";
    EXPECT_NEAR(pixels.y, GetParam().height, 2) << "the canvas covers the screen";
    Element& whole = UI::UICanvas::Instance()->Canvas().root();
    const auto canvasRoot = [&]() -> Element& { return whole; };

    UI::Screens::MainMenuScreen* menu = Current<UI::Screens::MainMenuScreen>();
    if (menu->CleamPenal && menu->CleamPenal->activeInHierarchy()) {
        LookInEveryLanguage("main menu with its coin bonus", [&]() -> Element& { return *menu->CleamPenal; });
        menu->ClosePenalReward();
        // The panel is switched off outright, so the look at the plain menu that follows cannot
        // include it.
        menu->CleamPenal->SetActive(false);
    }
    LookInEveryLanguage("main menu", canvasRoot);

    menu->ShowOptions();
    ASSERT_TRUE(RunUntil([] { return Current<UI::Screens::OptionsPopup>() != nullptr; }));
    Frames(30);
    LookInEveryLanguage("options popup", []() -> Element& { return *Current<UI::Screens::OptionsPopup>()->View(); });
    UI::ScreenController::GoBack();
    Frames(30);

    menu->ShowSkins();
    ASSERT_TRUE(RunUntil([] { return Current<UI::Screens::SkinsScreen>() != nullptr; }));
    Frames(30);
    LookInEveryLanguage("skins screen", canvasRoot);
    UI::ScreenController::GoBack();
    ASSERT_TRUE(RunUntil([] { return Current<UI::Screens::MainMenuScreen>() != nullptr; }));
    Frames(30);

    // A match: the badges and the scores bar's blobs placed a few seconds in.
    menu = Current<UI::Screens::MainMenuScreen>();
    if (menu->CleamPenal) menu->CleamPenal->SetActive(false);
    Gameplay::GameModeController* mode = Gameplay::GameModeController::Instance();
    Gameplay::GameplayController* gameplay = Gameplay::GameplayController::Instance();
    // The match is started through its controller rather than by the start button, so nothing of
    // the menu has to be pressed.
    gameplay->SetIsStarted(true);
    ASSERT_TRUE(RunUntil([&] { return gameplay->IsStarted(); }));
    Frames(2);
    Gameplay::Units::UnitControllerAIPlayer::AddAutopilot(
        *Gameplay::Units::UnitsController::Instance()->LocalPlayerUnit());
    Frames(60 * 8);
    LookInEveryLanguage("match screen", canvasRoot);

    // The kill popup over the match, naming the first bot.
    const Gameplay::PlayersController::Player* bot = nullptr;
    // Keeps the first player that is neither null nor the front of the list; once `bot` is set,
    // later players leave it as it is. `front()` is read only inside the loop, where the list
    // cannot be empty.
    if (auto* players = Engine::SceneManager::FindObjectOfType<Gameplay::PlayersController>())
        for (const Gameplay::PlayersController::Player* player : players->Players())
            if (player && player != players->Players().front()) bot = bot ? bot : player;
    if (bot) {
        UI::ScreenController::Show<UI::Screens::KillPopup>({bot});
        if (auto* kill = Current<UI::Screens::KillPopup>()) {
            LookInEveryLanguage("kill popup", [&]() -> Element& { return *kill->View(); });
            // It closes itself after 2 seconds.
            EXPECT_TRUE(RunUntil([&] { return !kill->View()->activeInHierarchy(); })) << "the kill popup closes";
        }
    }

    // Had the match ended by itself during the looks, the forced win below would not be what
    // brings up the finish screen.
    ASSERT_EQ(mode->GameResult, Gameplay::Outcome::None) << "the match is still on";
    mode->FinishGame(Gameplay::Outcome::Win);
    ASSERT_TRUE(
        RunUntil([] { return Engine::SceneManager::FindObjectOfType<UI::Screens::FinishScreen>() != nullptr; }));
    Frames(60);
    // Reward popups may come one after another. Each is closed as by the back button and given 30
    // frames for the next to appear, so that the finish screen is looked at without them.
    while (Current<UI::Screens::RewardPopup>()) {
        Current<UI::Screens::RewardPopup>()->OnBackPressed();
        Frames(30);
    }
    LookInEveryLanguage("finish screen", canvasRoot);

    UI::ScreenController::Show<UI::Screens::RewardPopup>(
        UI::ScreenArgs{Data::Users::Instance()->Local(), Data::Score::Experience});
    Frames(30);
    if (auto* reward = Current<UI::Screens::RewardPopup>())
        LookInEveryLanguage("reward popup", [&]() -> Element& { return *reward->View(); });

    // Guards against a pass in which nothing was looked at, as an empty list of overlaps would
    // otherwise look like success.
    EXPECT_GT(looks, 0);
    std::string list;
    for (const auto& [overlap, languages] : overlaps) list += "\n  " + overlap + " (" + languages + ")";
    EXPECT_TRUE(overlaps.empty()) << overlaps.size() << " overlaps:" << list;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutOverlapTest,
                         testing::Values(Size{"540x960", 540, 960}, Size{"1080x1920", 1080, 1920},
                                         Size{"phone 390x844 at 3x", 1170, 2532}, Size{"desktop 1280x720", 1280, 720}),
                         [](const testing::TestParamInfo<Size>& param) {
                             // Test names may not hold spaces, so the suffix comes from the pixel
                             // size and not from `name`: "phone 390x844 at 3x" becomes
                             // "1170x2532", which is 390 and 844 times 3.
                             return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

}  // namespace
