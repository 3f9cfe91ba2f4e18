// A whole seeded match as a player sees it, drawn in a hidden 540 x 960 window and sampled once a second: the local
// leader is in the picture in every sample while it lives, above the lower part where the thumb steers, and large
// enough to make out at the start; below the HUD's band at the top, the city fills the picture (sky and the open
// field beyond the town count against it). Skipped, saying why, without a display (run under Xvfb to include it).
// CROWD_MATCH_FRAMES=DIR also writes every sample there as a PNG, to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/match_session.h"
#include "app/start_up.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "match/gameplay_camera.h"
#include "match/unit.h"
#include "match/units_controller.h"
#include "profile/profile_fixture.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"
#include "support/city_pixels.h"
#include "support/test_window.h"
#include "ui/unwatched_run.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 540, kHeight = 960;

class MatchViewTest : public TestSupport::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Engine::WindowSettings settings = TestSupport::HiddenTestWindow();
        settings.width = kWidth;
        settings.height = kHeight;
        settings.resizable = false;
        if (const std::string why = TestSupport::OpenTestWindow(settings); !why.empty()) GTEST_SKIP() << why;
        Engine::Physics2D::Install();
    }
    void TearDown() override {
        Engine::EngineContext::Reset();  // the match's objects go while their window is still open
        Engine::Window::Close();
        ProfileTest::TearDown();
    }
};

struct Sample {
    int second = 0;
    bool leaderAlive = false;
    glm::vec3 leader{0};     ///< the leader's feet in viewport coordinates (z: distance ahead of the camera)
    float leaderPixels = 0;  ///< the leader's standing height on the picture, pixels
    float cityShare = 0;     ///< share of the picture below the HUD band that shows the city
};

TEST_F(MatchViewTest, TheLeaderStaysInThePictureAndTheCityFillsIt) {
    Engine::Random::InitState(4);
    Scenes::RegisterAll();
    // Nobody watches, as in `crowd screenshot`: the run presses the half-time Continue and closes its ad cards.
    UI::CurrentUnwatchedRun() = {.adCardsCloseThemselves = true,
                                 .autoContinueAfterRealSeconds = App::kUnwatchedContinueSeconds};
    App::MatchSession session({.autoStart = true, .autopilot = true});
    Engine::SceneManager::LoadSceneNow(Scenes::kLoadingScene);

    const char* framesDir = std::getenv("CROWD_MATCH_FRAMES");
    if (framesDir) std::filesystem::create_directories(framesDir);
    std::vector<Sample> samples;
    float waited = 0;
    for (int second = 0; second <= 90 && waited < 600; ++second) {
        const float mark = static_cast<float>(second);  // match time, seconds
        while (waited < 600 && !(session.Phase() == App::PlayPhase::Finished ||
                                 (session.Phase() == App::PlayPhase::Running && session.MatchTime() >= mark))) {
            Engine::Runtime::Frame(kFrame);
            session.AfterFrame();
            waited += kFrame;
        }
        ASSERT_LT(waited, 600) << "the match did not reach " << second << " s";
        if (session.Phase() == App::PlayPhase::Finished && second > 0 && session.MatchTime() < mark - 1) break;

        Sample sample;
        sample.second = second;
        const Engine::Camera* camera = Gameplay::GameplayCamera::Instance()->Camera();
        ASSERT_NE(camera, nullptr);
        const Gameplay::Units::UnitsController* units = Gameplay::Units::UnitsController::Instance();
        if (const Gameplay::Units::Unit* leader = units ? units->LocalPlayerUnit() : nullptr) {
            sample.leaderAlive = true;
            const glm::vec3 feet = leader->transform().position();
            sample.leader = camera->WorldToViewportPoint(feet);
            const glm::vec3 head = camera->WorldToViewportPoint(feet + glm::vec3(0, 0, -2));
            sample.leaderPixels = (head.y - sample.leader.y) * kHeight;
        }
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        ASSERT_TRUE(Engine::Graphics::ReadPixels(rgba, width, height));
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
        sample.cityShare = TestSupport::CityShare(rgba, width, height, camera->backgroundColor);
        if (framesDir)
            Engine::Graphics::WritePng(std::filesystem::path(framesDir) / ("match-" + std::to_string(second) + ".png"),
                                       rgba, width, height);
        samples.push_back(sample);
        if (session.Phase() == App::PlayPhase::Finished) break;
    }

    ASSERT_GE(samples.size(), 2u);
    float leastCity = 1, lowest = 1, highest = 0;
    for (const Sample& s : samples) {
        leastCity = std::min(leastCity, s.cityShare);
        if (s.leaderAlive) lowest = std::min(lowest, s.leader.y), highest = std::max(highest, s.leader.y);
    }
    std::printf(
        "match view: %zu samples, the city fills at least %.1f%% below the HUD, the leader stands %.0f px tall "
        "at the start and between %.2f and %.2f of the picture's height\n",
        samples.size(), leastCity * 100, samples.front().leaderPixels, lowest, highest);
    ASSERT_TRUE(samples.front().leaderAlive);
    EXPECT_GE(samples.front().leaderPixels, 24) << "a lone leader at the start is too small to make out";
    for (const Sample& s : samples) {
        SCOPED_TRACE("at " + std::to_string(s.second) + " s");
        if (s.leaderAlive) {
            EXPECT_GT(s.leader.z, 0) << "the leader is behind the camera";
            EXPECT_GE(s.leader.x, 0);
            EXPECT_LE(s.leader.x, 1);
            EXPECT_GE(s.leader.y, 0.35f) << "the leader is down where the thumb steers";
            EXPECT_LE(s.leader.y, 0.9f) << "the leader is under the HUD";
        }
        EXPECT_GE(s.cityShare, 0.8f);
    }
}

}  // namespace
