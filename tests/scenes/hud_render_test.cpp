// The match's whole interface drawn for real in a hidden window: the menu, then the match screen with its scores bar,
// timer, kills counter, ability button and the marks over every leader. It reaches the screen in a few draw calls,
// and in Russian every visible letter is a glyph of the font (no missing-glyph boxes). Skipped, saying why, when no
// display can be opened (run under Xvfb to include it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "foundation/scenes_controller.h"
#include "match/gameplay_controller.h"
#include "match/unit_controller_ai_player.h"
#include "match/units_controller.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"
#include "support/store_fixture.h"
#include "support/test_window.h"
#include "ui/gameplay_screen.h"
#include "ui/hud_marks.h"
#include "ui/main_menu_screen.h"
#include "ui/screen_controller.h"
#include "ui/ui_canvas.h"
#include "ui/unwatched_run.h"

namespace {

using Engine::Runtime;
using Gameplay::GameplayController;
using Scenes::ScenesController;

constexpr float kFrame = 1.0f / 60;

/// The code points of a UTF-8 string (malformed bytes are skipped).
std::u32string CodePoints(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            ++i;
            continue;
        }
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += cp;
        i += static_cast<size_t>(length);
    }
    return out;
}

/// The texts of the canvas that are shown now.
void VisibleTexts(const Engine::UI::Element& element, std::vector<const Engine::UI::Text*>& out) {
    if (!element.active()) return;
    if (const auto* text = dynamic_cast<const Engine::UI::Text*>(&element)) out.push_back(text);
    for (size_t i = 0; i < element.childCount(); ++i) VisibleTexts(element.child(i), out);
}

class HudRenderTest : public TestSupport::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        if (const std::string why = TestSupport::OpenTestWindow(TestSupport::HiddenTestWindow()); !why.empty())
            GTEST_SKIP() << why << ": the interface is not drawn";
        _window = true;
        UI::CurrentUnwatchedRun().autoContinueAfterRealSeconds = 1.0f;  // nobody presses Continue
    }
    void TearDown() override {
        if (_window) {
            Runtime::Reset();
            Engine::Window::Close();
        }
        StoreTest::TearDown();
    }

    /// Loads the real scenes and starts a match on the autopilot; returns its screen, or nullptr.
    static UI::Screens::GameplayScreen* StartMatch() {
        Scenes::RegisterAll();
        Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);
        auto menu = [] { return UI::ScreenController::CurrentOfType<UI::Screens::MainMenuScreen>(); };
        for (int i = 0; i < 1200 && !menu(); ++i) Runtime::Frame(kFrame);
        for (int i = 0; i < 30; ++i) Runtime::Frame(kFrame);
        if (!menu()) return nullptr;
        menu()->StartGame();
        for (int i = 0; i < 10 && !GameplayController::Instance()->IsStarted(); ++i) Runtime::Frame(kFrame);
        if (auto* leader = Gameplay::Units::UnitsController::Instance()->LocalPlayerUnit())
            Gameplay::Units::UnitControllerAIPlayer::AddAutopilot(*leader);
        for (int i = 0; i < 240; ++i) Runtime::Frame(kFrame);  // four seconds in: crowds, marks and a moving timer
        return UI::ScreenController::CurrentOfType<UI::Screens::GameplayScreen>();
    }

    bool _window = false;
};

TEST_F(HudRenderTest, TheWholeHudReachesTheScreenInAFewDrawCalls) {
    UI::Screens::GameplayScreen* screen = StartMatch();
    ASSERT_NE(screen, nullptr) << "the match screen is current four seconds into the match";
    Engine::UI::Canvas& canvas = UI::UICanvas::Instance()->Canvas();

    canvas.SetEnabled(false);
    Runtime::Frame(kFrame);
    const int withoutInterface = Engine::Graphics::stats().drawCalls;
    canvas.SetEnabled(true);
    Runtime::Frame(kFrame);
    const int withInterface = Engine::Graphics::stats().drawCalls;

    EXPECT_GT(canvas.batch().triangleCount(), 200) << "the bar, the timer, the button and the marks are painted";
    EXPECT_GE(withInterface - withoutInterface, 1);
    EXPECT_LE(withInterface - withoutInterface, 3) << "the interface draws in a few batched calls";

    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(Engine::Graphics::ReadPixels(rgba, width, height));
    ASSERT_GT(width, 0);
}

TEST_F(HudRenderTest, RussianTextsAreDrawnWithTheFontsOwnGlyphs) {
    Brimlark::Localizator::SetLanguage(Brimlark::LanguageCode::Russian);
    UI::Screens::GameplayScreen* screen = StartMatch();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(Brimlark::Localizator::GetLanguage(), Brimlark::LanguageCode::Russian);
    Engine::UI::Canvas& canvas = UI::UICanvas::Instance()->Canvas();
    Runtime::Frame(kFrame);

    std::vector<const Engine::UI::Text*> texts;
    VisibleTexts(canvas.root(), texts);
    int letters = 0, cyrillic = 0;
    for (const Engine::UI::Text* text : texts) {
        for (const char32_t cp : CodePoints(text->text())) {
            if (cp == U' ' || cp == U'\n' || cp == U'<' || cp == U'>') continue;
            ++letters;
            if (cp >= 0x0400 && cp <= 0x04FF) ++cyrillic;
            EXPECT_TRUE(canvas.glyphs().HasGlyph(cp))
                << "U+" << std::hex << static_cast<unsigned>(cp) << " of \"" << text->text() << "\" has no glyph";
        }
    }
    EXPECT_GT(letters, 20) << "the match screen shows its texts";
    EXPECT_GT(cyrillic, 0) << "some visible text is in Russian";
    EXPECT_GT(canvas.batch().triangleCount(), 2 * letters) << "every letter is painted";
}

}  // namespace
