// Steering as the player sees it, through the keyboard, the input controller, the leader's input controller and the
// scene's camera: holding one arrow key for 5 s keeps the camera's heading (it turns by under 5 degrees) and walks the
// leader along one straight line in the picture, the way the key points. With the turning camera chosen, the same
// key swings the view round, gently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/main_loop.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "input/input_controller.h"
#include "match/gameplay_camera.h"
#include "match/unit_controller_input.h"
#include "match/units_controller.h"
#include "match_fixture.h"

namespace {

using Gameplay::GameplayCamera;

constexpr float kFrame = 1.0f / 60;
constexpr float kDegrees = 57.29578f;

class SteeringViewTest : public TestSupport::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        Engine::MainLoop::InstallHeadless();  // the input phase applies the keys pressed
        Gameplay::Units::UnitsController::RegisterDefaultTemplates();
        Engine::GameObject::Create("UnitsController")->AddComponent<Gameplay::Units::UnitsController>();
    }

    struct Track {
        float headingTurn = 0;                ///< degrees between the camera's first and last heading
        std::vector<glm::vec2> pictureMoves;  ///< from where the start point shows to where the leader shows, pixels
    };

    /// Holds `key` for 5 s with the leader on open ground, sampling ten times a second.
    Track Hold(Engine::KeyCode key) {
        GameplayCamera* camera = Gameplay::CreateGameplayCamera();
        Unit* leader = Fill(*crowds->LocalPlayerCrowd(), 1, glm::vec2(0, 0));
        leader->gameObject().AddComponent<Gameplay::Units::UnitControllerInput>();
        leader->SetEnabled(true);
        camera->SetTarget(leader);
        Engine::Runtime::Frame(kFrame);

        const glm::vec3 start = leader->transform().position();
        const glm::vec2 firstHeading = glm::normalize(glm::vec2(camera->direction));
        const glm::vec2 picture(Engine::Screen::width(), Engine::Screen::height());
        Track track;
        Engine::InputFeed::Key(key, true);
        for (int frame = 1; frame <= 300; ++frame) {
            Engine::Runtime::Frame(kFrame);
            if (frame % 6) continue;
            const Engine::Camera& view = *camera->Camera();
            const glm::vec2 from(view.WorldToViewportPoint(start));
            const glm::vec2 to(view.WorldToViewportPoint(leader->transform().position()));
            track.pictureMoves.push_back((to - from) * picture);
        }
        Engine::InputFeed::Key(key, false);
        const glm::vec2 lastHeading = glm::normalize(glm::vec2(camera->direction));
        track.headingTurn = std::acos(std::clamp(glm::dot(firstHeading, lastHeading), -1.0f, 1.0f)) * kDegrees;
        return track;
    }
};

struct ArrowCase {
    const char* name;
    Engine::KeyCode key;
    glm::vec2 onScreen;  ///< the way the key points in the picture (y up)
};

class SteeringViewArrowTest : public SteeringViewTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(SteeringViewArrowTest, HoldingItKeepsTheViewAndWalksOneStraightLineOnScreen) {
    const ArrowCase& c = GetParam();
    const Track track = Hold(c.key);
    std::printf("steering %s: the camera turned %.2f degrees in 5 s\n", c.name, track.headingTurn);
    EXPECT_LT(track.headingTurn, 5);
    ASSERT_FALSE(track.pictureMoves.empty());
    const glm::vec2 last = track.pictureMoves.back();
    EXPECT_GT(glm::length(last), 100) << "the leader hardly moved in the picture";
    EXPECT_GT(glm::dot(glm::normalize(last), c.onScreen), 0.999f) << "the leader went another way than the key";
    // Every sample lies on the line from the start through the last one (off it by under 2 pixels).
    const glm::vec2 along = glm::normalize(last);
    for (const glm::vec2& move : track.pictureMoves)
        EXPECT_LT(std::abs(move.x * along.y - move.y * along.x), 2.0f)
            << "off the line at " << move.x << ", " << move.y;
}

INSTANTIATE_TEST_SUITE_P(Arrows, SteeringViewArrowTest,
                         testing::Values(ArrowCase{"right", Engine::KeyCode::RightArrow, {1, 0}},
                                         ArrowCase{"left", Engine::KeyCode::LeftArrow, {-1, 0}},
                                         ArrowCase{"up", Engine::KeyCode::UpArrow, {0, 1}},
                                         ArrowCase{"down", Engine::KeyCode::DownArrow, {0, -1}}),
                         [](const testing::TestParamInfo<ArrowCase>& param) { return std::string(param.param.name); });

TEST_F(SteeringViewTest, TheChosenTurningCameraSwingsRoundGently) {
    Engine::PlayerPrefs::SetInt(GameplayCamera::TurningKey, 1);
    const Track track = Hold(Engine::KeyCode::RightArrow);
    std::printf("steering right with the turning camera: it turned %.1f degrees in 5 s\n", track.headingTurn);
    // About 30 degrees a second at first: well past the fixed view's 5 degrees, far from the whirl of a full turn.
    EXPECT_GT(track.headingTurn, 30);
    EXPECT_LT(track.headingTurn, 180);
}

}  // namespace
