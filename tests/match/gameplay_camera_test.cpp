// The gameplay camera: its distance and widening with the local crowd's share, snapping without damping, the heading
// that follows only a moving leader, the critically damped follow, and the picture on the virtual 1080 x 1920 screen.
// The obstacle fader: buildings on the line from the camera to the leader turn see-through and get their own
// material back once off it. The trigger zone that swaps materials of entering meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "match/gameplay_camera.h"
#include "match/gameplay_camera_obstacles.h"
#include "match/layers.h"
#include "match/sight_zone.h"
#include "match/transparency.h"
#include "match/units_controller.h"
#include "match_fixture.h"

namespace {

using Gameplay::GameplayCamera;
using Gameplay::GameplayCameraObstacles;
using Gameplay::Units::UnitsController;
using Unit = Gameplay::Units::Unit;

constexpr float kFrame = 1.0f / 60;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class GameplayCameraTest : public TestSupport::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        UnitsController::RegisterDefaultTemplates();
        units = Engine::GameObject::Create("UnitsController")->AddComponent<UnitsController>();
    }

    /// A match camera like the scene's, placed behind the origin looking along +y and down with a 30 degree view;
    /// `configure` sets the author's fields before the components wake.
    GameplayCamera* MakeCamera(const std::function<void(GameplayCamera&)>& configure = {}) {
        Engine::GameObject* object = Engine::GameObject::Create("GameplayCamera");
        object->SetActive(false);
        object->SetTag("MainCamera");
        const glm::vec3 look = glm::normalize(glm::vec3(0, 1, 0.3f));
        object->transform().SetPosition(-look * 100.0f);
        object->transform().SetRotation(Engine::LookRotation(look, glm::vec3(0, 0, -1)));
        object->AddComponent<Engine::Camera>()->fieldOfView = 30;
        auto* camera = object->AddComponent<GameplayCamera>();
        if (configure) configure(*camera);
        object->AddComponent<GameplayCameraObstacles>()->transparentMaterial =
            Engine::Material::Create("Glass", {1, 1, 1, 0.35f}, true);
        object->SetActive(true);
        return camera;
    }

    /// `count` neutral creeps far from everything: the rest of the population the share is counted against.
    void AddCreeps(int count) { units->SpawnCreeps(count, glm::vec3(900, 900, 0)); }

    /// A local leader standing at `at` with a crowd of `size`.
    Unit* LocalLeader(int size, glm::vec2 at = {0, 0}) { return Fill(*crowds->LocalPlayerCrowd(), size, at); }

    UnitsController* units = nullptr;
};

TEST_F(GameplayCameraTest, CreationTakesTheExtentFromTheFieldOfViewAndTheHeadingFromThePlacement) {
    GameplayCamera* camera = Gameplay::CreateGameplayCamera(nullptr, 40);
    ASSERT_NE(camera->gameObject().GetComponent<GameplayCameraObstacles>(), nullptr);
    ASSERT_NE(camera->Camera(), nullptr);
    EXPECT_EQ(GameplayCamera::Instance(), camera);
    EXPECT_EQ(Engine::Camera::main(), camera->Camera());
    const float distance = Gameplay::GameplayCameraLook::distance;
    EXPECT_EQ(camera->initialDistance, distance);
    EXPECT_EQ(camera->finalDistance, distance);
    const float expected = 2 * distance * std::tan(40 * 0.017453292f * 0.5f);
    EXPECT_NEAR(camera->InitialDimension, expected, 1e-4f);
    EXPECT_NEAR(camera->dimension, expected, 1e-4f);
    // The heading is the placement's look on the plane, as a unit vector; the tilt is TargetHeight.
    const glm::vec3 forward = camera->transform().forward();
    EXPECT_FLOAT_EQ(camera->TargetHeight, 0.4f);
    ExpectNear(camera->direction, {glm::normalize(glm::vec2(forward)), camera->TargetHeight}, 1e-6f);
}

TEST_F(GameplayCameraTest, TheScenesCameraKeepsItsHeadingUnlessTheTurningCameraIsChosen) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        float rotationSpeed;
    } cases[] = {
        {"nothing stored", std::nullopt, 0},
        {"turning off", 0, 0},
        {"turning on", 1, Gameplay::GameplayCameraLook::gentleTurningRate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            Engine::PlayerPrefs::SetInt(GameplayCamera::TurningKey, *c.stored);
        else
            Engine::PlayerPrefs::DeleteKey(GameplayCamera::TurningKey);
        GameplayCamera* camera = Gameplay::CreateGameplayCamera();
        EXPECT_EQ(camera->rotationSpeed, c.rotationSpeed);
        Engine::GameObject::Destroy(&camera->gameObject());
        Engine::Runtime::Frame(kFrame);
    }
}

// The aim offset is taken in the camera's frame on the plane (x its right, y its heading, z the world's), so it does
// not swing when the leader turns.
TEST_F(GameplayCameraTest, TheAimOffsetIsInTheCamerasFrameWhateverTheLeadersTurn) {
    struct Case {
        const char* name;
        glm::vec2 heading;
        float leaderYaw;  ///< degrees the leader's own transform is turned by
        glm::vec3 offset, aimFromLeader;
    } cases[] = {
        {"heading +y, leader straight", {0, 1}, 0, {1, 3, -2}, {1, 3, -2}},
        {"heading +y, leader turned", {0, 1}, 90, {1, 3, -2}, {1, 3, -2}},
        {"heading +x", {1, 0}, 45, {1, 3, -2}, {3, -1, -2}},
        {"heading -y", {0, -1}, 0, {0, 4, 0}, {0, -4, 0}},
    };
    GameplayCamera* camera = MakeCamera([&](GameplayCamera& g) {
        g.movementDamp = 0;
        g.rotationSpeed = 0;
    });
    Unit* leader = LocalLeader(1, {10, -20});
    leader->SetEnabled(false);
    camera->SetTarget(leader);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->targetOffsetLocal = c.offset;
        camera->direction = glm::vec3(c.heading, camera->direction.z);
        leader->transform().SetRotation(glm::angleAxis(glm::radians(c.leaderYaw), glm::vec3(0, 0, 1)));
        Engine::Runtime::Frame(kFrame);
        ExpectNear(camera->AimPoint(), leader->transform().position() + c.aimFromLeader, 1e-4f);
        ExpectNear(camera->transform().position(), camera->AimPoint() - camera->direction * 100.0f, 1e-3f);
    }
}

TEST_F(GameplayCameraTest, ANewTargetIsJoinedAtOnceAndThenFollowedSmoothly) {
    GameplayCamera* camera = MakeCamera();
    Unit* far = LocalLeader(1, {300, 200});
    far->SetEnabled(false);
    camera->SetTarget(far);
    Engine::Runtime::Frame(kFrame);
    ExpectNear(camera->transform().position(), camera->AimPoint() - camera->direction * 100.0f, 1e-3f);
    EXPECT_NEAR(camera->dimension, camera->InitialDimension, 1e-4f);
    // Once joined, a jump of the target is followed with the damped glide, not at once.
    far->SetPosition({320, 200});
    Engine::Runtime::Frame(kFrame);
    const glm::vec3 goal = camera->AimPoint() - camera->direction * 100.0f;
    EXPECT_GT(glm::length(camera->transform().position() - goal), 1);
}

TEST_F(GameplayCameraTest, WithoutATargetNothingMoves) {
    GameplayCamera* camera = MakeCamera();
    LocalLeader(3, {40, 40});
    const glm::vec3 start = camera->transform().position();
    for (int i = 0; i < 10; ++i) Engine::Runtime::Frame(kFrame);
    ExpectNear(camera->transform().position(), start, 0);
    EXPECT_FLOAT_EQ(camera->Camera()->fieldOfView, 30);
}

TEST_F(GameplayCameraTest, WithoutDampingItSnapsToTheGoalAndTheTiltEqualsTargetHeight) {
    GameplayCamera* camera = MakeCamera([](GameplayCamera& c) {
        c.movementDamp = 0;
        c.targetOffsetLocal = {0, 0, -2};
    });
    Unit* leader = LocalLeader(2, {10, 20});
    AddCreeps(8);
    camera->SetTarget(leader);
    for (int frame = 0; frame < 3; ++frame) {
        const float height = camera->TargetHeight;
        Engine::Runtime::Frame(kFrame);
        EXPECT_FLOAT_EQ(camera->direction.z, height);
        const glm::vec3 aim = leader->transform().TransformPoint({0, 0, -2});
        ExpectNear(camera->transform().position(), aim - camera->direction * 100.0f, 1e-4f);
        const float r = glm::length(camera->transform().position() - leader->transform().position());
        const float fov = 2 * std::atan(camera->dimension / (2 * r)) * 57.29578f;
        EXPECT_NEAR(camera->Camera()->fieldOfView, fov, 1e-4f);
        EXPECT_FLOAT_EQ(camera->TargetHeight, camera->Camera()->fieldOfView / 100);
        ExpectNear(camera->transform().forward(), glm::normalize(camera->direction), 1e-5f);
    }
}

// Share = crowd size ÷ all units of the match; extent = InitialDimension × (1 + (ratio − 1) × share); distance from
// the initial to the final one by the same share.
struct ShareCase {
    int crowd, creeps;
    float finalDistance, extentFactor, distance;
};

class GameplayCameraShareTest : public GameplayCameraTest, public testing::WithParamInterface<ShareCase> {};

TEST_P(GameplayCameraShareTest, ExtentAndDistanceFollowTheCrowdsShareOfAllUnits) {
    const ShareCase& c = GetParam();
    GameplayCamera* camera = MakeCamera([&](GameplayCamera& g) {
        g.movementDamp = 0;
        g.finalDistance = c.finalDistance;
    });
    Unit* leader = LocalLeader(c.crowd);
    AddCreeps(c.creeps);
    camera->SetTarget(leader);
    Engine::Runtime::Frame(kFrame);
    EXPECT_NEAR(camera->dimension, c.extentFactor * camera->InitialDimension, 1e-3f);
    const glm::vec3 behind = leader->transform().position() - camera->transform().position();
    EXPECT_NEAR(glm::length(behind), c.distance * glm::length(camera->direction), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shares, GameplayCameraShareTest,
                         testing::Values(ShareCase{1, 4, 100, 2, 100},    // a quarter
                                         ShareCase{5, 10, 100, 3, 100},   // half of all units: three times the extent
                                         ShareCase{6, 6, 100, 5, 100},    // all of them: the full ratio
                                         ShareCase{5, 10, 200, 3, 150}),  // the distance moves halfway to the final
                         [](const testing::TestParamInfo<ShareCase>& test) {
                             return "Crowd" + std::to_string(test.param.crowd) + "Of" +
                                    std::to_string(test.param.creeps) + "Final" +
                                    std::to_string(static_cast<int>(test.param.finalDistance));
                         });

TEST_F(GameplayCameraTest, InitFollowsTheLocalLeaderAndCountsTheWholePopulation) {
    GameplayCamera* camera = MakeCamera([](GameplayCamera& g) { g.movementDamp = 0; });
    units->SpawnCrowd(*crowds->LocalPlayerCrowd(), nullptr);
    ASSERT_NE(units->LocalPlayerUnit(), nullptr);
    camera->Init(*units);
    EXPECT_EQ(camera->Target(), units->LocalPlayerUnit());
    // Every unit of the match is in the local crowd: the view widens by the full ratio.
    EXPECT_FLOAT_EQ(camera->CrowdShare(), 1);
    Engine::Runtime::Frame(kFrame);
    EXPECT_NEAR(camera->dimension, 5 * camera->InitialDimension, 1e-3f);
    // Adding as many creeps again halves the share.
    AddCreeps(static_cast<int>(units->Units().size()));
    EXPECT_FLOAT_EQ(camera->CrowdShare(), 0.5f);
}

TEST_F(GameplayCameraTest, ShareIsZeroWithoutAPopulationOrACrowd) {
    GameplayCamera* camera = MakeCamera([](GameplayCamera& g) { g.movementDamp = 0; });
    Unit* leader = LocalLeader(4);
    camera->SetTarget(leader);
    EXPECT_EQ(camera->CrowdShare(), 0);  // no unit counted yet
    Engine::Runtime::Frame(kFrame);
    EXPECT_TRUE(std::isfinite(camera->Camera()->fieldOfView));
    EXPECT_NEAR(camera->dimension, camera->InitialDimension, 1e-4f);
    AddCreeps(4);
    camera->SetTarget(MakeUnit("loner"));
    EXPECT_EQ(camera->CrowdShare(), 0);
}

TEST_F(GameplayCameraTest, TheHeadingTurnsTowardAMovingLeaderAndStaysForAStandingOne) {
    GameplayCamera* camera = MakeCamera();
    Unit* leader = LocalLeader(1);
    camera->SetTarget(leader);
    leader->SetEnabled(false);  // the leader keeps its heading but does not move

    const glm::vec2 start(camera->direction);
    for (int i = 0; i < 20; ++i) Engine::Runtime::Frame(kFrame);
    EXPECT_FLOAT_EQ(camera->direction.x, start.x);
    EXPECT_FLOAT_EQ(camera->direction.y, start.y);

    leader->SetMoveDirection({3, 0});
    Engine::Runtime::Frame(kFrame);
    const float t = Engine::Time::deltaTime() * 10;
    EXPECT_NEAR(camera->direction.x, start.x + (1 - start.x) * t, 1e-5f);
    EXPECT_NEAR(camera->direction.y, start.y + (0 - start.y) * t, 1e-5f);
    for (int i = 0; i < 120; ++i) Engine::Runtime::Frame(kFrame);
    EXPECT_NEAR(camera->direction.x, 1, 1e-4f);
    EXPECT_NEAR(camera->direction.y, 0, 1e-4f);
}

TEST_F(GameplayCameraTest, NoTurningRateKeepsTheHeading) {
    GameplayCamera* camera = MakeCamera([](GameplayCamera& g) { g.rotationSpeed = 0; });
    Unit* leader = LocalLeader(1);
    leader->SetEnabled(false);
    leader->SetMoveDirection({1, 0});
    camera->SetTarget(leader);
    const glm::vec2 start(camera->direction);
    for (int i = 0; i < 20; ++i) Engine::Runtime::Frame(kFrame);
    EXPECT_FLOAT_EQ(camera->direction.x, start.x);
    EXPECT_FLOAT_EQ(camera->direction.y, start.y);
}

TEST(SmoothDampTest, FollowsTheCriticallyDampedSpring) {
    // Smooth time 0.1 s, one frame of 1/60 s from 0 toward 10: ω = 20, x = 1/3, e = 1 / 1.395370.
    float velocity = 0;
    const float result = Gameplay::SmoothDamp(0, 10, velocity, 0.1f, 1.0f / 60);
    EXPECT_NEAR(result, 0.444594f, 1e-4f);
    EXPECT_NEAR(velocity, 47.7771f, 1e-2f);

    glm::vec3 velocity3(0);
    const glm::vec3 moved = Gameplay::SmoothDamp(glm::vec3(0), glm::vec3(0, 10, 0), velocity3, 0.1f, 1.0f / 60);
    ExpectNear(moved, {0, 0.444594f, 0}, 1e-4f);
    ExpectNear(velocity3, {0, 47.7771f, 0}, 1e-2f);

    // Repeated frames close on the goal without passing it.
    float value = 0;
    velocity = 0;
    for (int i = 0; i < 120; ++i) {
        value = Gameplay::SmoothDamp(value, 10, velocity, 0.1f, 1.0f / 60);
        EXPECT_LE(value, 10);
    }
    EXPECT_NEAR(value, 10, 1e-3f);
}

TEST(SmoothDampTest, AResultPastTheGoalIsTheGoalWithZeroVelocity) {
    float velocity = 500;
    EXPECT_EQ(Gameplay::SmoothDamp(0, 1, velocity, 0.1f, 0.1f), 1);
    EXPECT_EQ(velocity, 0);
    velocity = -500;
    EXPECT_EQ(Gameplay::SmoothDamp(0, -1, velocity, 0.1f, 0.1f), -1);
    EXPECT_EQ(velocity, 0);

    glm::vec3 velocity3(500, 0, 0);
    ExpectNear(Gameplay::SmoothDamp(glm::vec3(0), glm::vec3(1, 0, 0), velocity3, 0.1f, 0.1f), {1, 0, 0}, 0);
    ExpectNear(velocity3, glm::vec3(0), 0);

    // No time passed: nothing moves.
    velocity = 3;
    EXPECT_EQ(Gameplay::SmoothDamp(2, 10, velocity, 0.1f, 0), 2);
}

TEST_F(GameplayCameraTest, DampedFramesApplyTheTiltAndPositionFollows) {
    GameplayCamera* camera = MakeCamera([](GameplayCamera& g) { g.TargetHeight = 0.6f; });
    Unit* leader = LocalLeader(1, {5, 5});
    leader->SetEnabled(false);
    camera->SetTarget(leader);
    // The first frame sets TargetHeight from the field of view, so the second one starts with a tilt to close.
    Engine::Runtime::Frame(kFrame);
    const float z0 = camera->direction.z;
    const float h0 = camera->TargetHeight;
    ASSERT_GT(std::abs(h0 - z0), 0.01f);
    const glm::vec3 p0 = camera->transform().position();
    const glm::vec3 v0 = camera->positionVelocity;
    Engine::Runtime::Frame(kFrame);
    const float dt = Engine::Time::deltaTime();
    EXPECT_NEAR(camera->direction.z, z0 + (h0 - z0) * (dt / 0.1f), 1e-6f);
    glm::vec3 velocity = v0;
    const glm::vec3 goal = leader->transform().position() - camera->direction * 100.0f;
    ExpectNear(camera->transform().position(), Gameplay::SmoothDamp(p0, goal, velocity, 0.1f, dt), 1e-3f);
    ExpectNear(camera->positionVelocity, velocity, 1e-2f);
    // It settles behind the leader, the tilt on the field of view ÷ 100.
    for (int i = 0; i < 240; ++i) Engine::Runtime::Frame(kFrame);
    ExpectNear(camera->transform().position(), leader->transform().position() - camera->direction * 100.0f, 1e-2f);
    EXPECT_NEAR(camera->direction.z, camera->Camera()->fieldOfView / 100, 1e-3f);
}

// Whatever the heading, the leader shows at the centre of the virtual portrait screen, a unit ahead of it above, and
// the camera's right (where the stick's right steers the leader) to the right.
class GameplayCameraPictureTest : public GameplayCameraTest, public testing::WithParamInterface<glm::vec2> {};

TEST_P(GameplayCameraPictureTest, TheLeaderShowsCentredWithWhatIsAheadAboveAndRightToTheRight) {
    const glm::vec2 heading = GetParam();
    GameplayCamera* camera = MakeCamera([](GameplayCamera& g) { g.movementDamp = 0; });
    Unit* leader = LocalLeader(1, {20, -30});
    leader->SetEnabled(false);
    leader->SetMoveDirection(heading);
    camera->SetTarget(leader);
    for (int i = 0; i < 180; ++i) Engine::Runtime::Frame(kFrame);
    ASSERT_NEAR(camera->direction.x, heading.x, 1e-3f);
    ASSERT_NEAR(camera->direction.y, heading.y, 1e-3f);

    const Engine::Camera& view = *camera->Camera();
    EXPECT_EQ(view.pixelWidth(), 1080);
    EXPECT_EQ(view.pixelHeight(), 1920);
    const glm::vec3 at = leader->transform().position();
    const glm::vec3 centre = view.WorldToViewportPoint(at);
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    EXPECT_GT(centre.z, 0);
    EXPECT_GT(view.WorldToViewportPoint(at + glm::vec3(heading, 0) * 5.0f).y, centre.y + 0.01f);
    const glm::vec3 right = view.transform().right();
    EXPECT_NEAR(right.z, 0, 1e-5f);  // the horizon stays level
    EXPECT_GT(view.WorldToViewportPoint(at + right * 5.0f).x, centre.x + 0.01f);
    EXPECT_NEAR(view.WorldToViewportPoint(at + right * 5.0f).y, centre.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Headings, GameplayCameraPictureTest,
                         testing::Values(glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(-0.6f, -0.8f)));

// Obstacles: the camera stands still at (0, -100, -30); the leader at the origin.
class GameplayCameraObstaclesTest : public GameplayCameraTest {
protected:
    void SetUp() override {
        GameplayCameraTest::SetUp();
        camera = MakeCamera();
        camera->SetEnabled(false);  // keeps the camera where it is put
        camera->transform().SetPosition({0, -100, -30});
        obstacles = camera->gameObject().GetComponent<GameplayCameraObstacles>();
        leader = LocalLeader(1, {0, 0});
        leader->SetEnabled(false);
    }

    /// A building on the Default layer at `centre` with a renderer on a child, like the city's.
    Engine::MeshRenderer* Building(glm::vec2 centre, std::shared_ptr<Engine::Material> material,
                                   Engine::Transform* parent = nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create("Building", parent);
        object->SetLayer(Gameplay::Units::Layers::Default);
        object->transform().SetPosition(glm::vec3(centre, 0));
        object->AddComponent<Engine::BoxCollider2D>()->SetSize({10, 10});
        Engine::GameObject* view = Engine::GameObject::Create("View", &object->transform());
        auto* renderer = view->AddComponent<Engine::MeshRenderer>();
        renderer->sharedMaterial = std::move(material);
        return renderer;
    }

    GameplayCamera* camera = nullptr;
    GameplayCameraObstacles* obstacles = nullptr;
    Unit* leader = nullptr;
    std::shared_ptr<Engine::Material> brick = Engine::Material::Create("Brick", {0.8f, 0.4f, 0.3f, 1});
    std::shared_ptr<Engine::Material> stone = Engine::Material::Create("Stone", {0.6f, 0.6f, 0.6f, 1});
};

TEST_F(GameplayCameraObstaclesTest, OnlyWhatStandsOnTheLineTurnsSeeThroughAndGetsItsMaterialBack) {
    ASSERT_NE(obstacles, nullptr);
    ASSERT_TRUE(obstacles->transparentMaterial);
    Engine::MeshRenderer* between = Building({0, -50}, brick);
    Engine::MeshRenderer* aside = Building({40, -50}, stone);
    Engine::MeshRenderer* nearer = Building({0, -20}, stone);

    // No target yet: nothing happens.
    Steps(2);
    EXPECT_EQ(between->sharedMaterial, brick);

    camera->SetTarget(leader);
    Steps(1);
    EXPECT_EQ(between->sharedMaterial, obstacles->transparentMaterial);
    EXPECT_EQ(nearer->sharedMaterial, obstacles->transparentMaterial);
    EXPECT_EQ(aside->sharedMaterial, stone);
    ASSERT_EQ(obstacles->OriginalMaterials().size(), 2u);
    EXPECT_EQ(obstacles->OriginalMaterials()[0].material, brick);  // nearest the camera first
    EXPECT_EQ(obstacles->OriginalMaterials()[1].material, stone);

    // It stays see-through while it hides the leader...
    Steps(3);
    EXPECT_EQ(between->sharedMaterial, obstacles->transparentMaterial);
    // ...and the leader stepping out of its shadow gives it its own material back in the next step.
    leader->SetPosition({40, 0});
    Steps(1);
    EXPECT_EQ(between->sharedMaterial, brick);
    EXPECT_EQ(nearer->sharedMaterial, stone);
    EXPECT_EQ(aside->sharedMaterial, stone);
    EXPECT_TRUE(obstacles->OriginalMaterials().empty());
}

TEST_F(GameplayCameraObstaclesTest, ARendererSharedByTwoHitCollidersIsSwappedOnce) {
    // An annex with a collider of its own under the building, both on the line: the annex's renderer belongs to both.
    Engine::MeshRenderer* renderer = Building({0, -50}, brick);
    Engine::Transform* building = renderer->transform().parent();
    Engine::MeshRenderer* annex = Building({0, -30}, stone, building);
    camera->SetTarget(leader);
    Steps(1);
    EXPECT_EQ(renderer->sharedMaterial, obstacles->transparentMaterial);
    EXPECT_EQ(annex->sharedMaterial, obstacles->transparentMaterial);
    EXPECT_EQ(obstacles->OriginalMaterials().size(), 2u);
    leader->SetPosition({60, 0});
    Steps(1);
    // Each got its own material back, not the see-through one remembered the second time.
    EXPECT_EQ(renderer->sharedMaterial, brick);
    EXPECT_EQ(annex->sharedMaterial, stone);
}

TEST_F(GameplayCameraObstaclesTest, EveryObstacleOnALongLineCounts) {
    // More obstacles than the cast's first buffer holds.
    std::vector<Engine::MeshRenderer*> row;
    for (int i = 0; i < 40; ++i) {
        Engine::MeshRenderer* renderer = Building({0, -97.5f + 2.4f * static_cast<float>(i)}, brick);
        renderer->transform().parent()->gameObject().GetComponent<Engine::BoxCollider2D>()->SetSize({1, 1});
        row.push_back(renderer);
    }
    camera->SetTarget(leader);
    Steps(1);
    for (Engine::MeshRenderer* renderer : row) EXPECT_EQ(renderer->sharedMaterial, obstacles->transparentMaterial);
}

TEST_F(GameplayCameraObstaclesTest, DisablingTheFaderPutsEveryMaterialBack) {
    Engine::MeshRenderer* between = Building({0, -50}, brick);
    camera->SetTarget(leader);
    Steps(1);
    ASSERT_EQ(between->sharedMaterial, obstacles->transparentMaterial);
    obstacles->SetEnabled(false);
    EXPECT_EQ(between->sharedMaterial, brick);
}

TEST_F(GameplayCameraObstaclesTest, ObstaclesOutsideTheMaskStayOpaque) {
    Engine::MeshRenderer* between = Building({0, -50}, brick);
    obstacles->obstaclesMask = Gameplay::Units::Layers::BonusMask;
    camera->SetTarget(leader);
    Steps(1);
    EXPECT_EQ(between->sharedMaterial, brick);
}

// The trigger zone: a mesh that enters takes the zone's material; when it leaves it gets back its own material, each
// mesh its own however many were inside and in whatever order they leave.
class TransparencyTest : public TestSupport::MatchTest {
protected:
    Transparency* Zone() {
        Engine::GameObject* object = Engine::GameObject::Create("Zone");
        object->SetActive(false);
        auto* trigger = object->AddComponent<Engine::Collider3D>();
        trigger->size = {10, 10, 10};
        trigger->isTrigger = true;
        auto* zone = object->AddComponent<Transparency>();
        zone->m_Mat = Engine::Material::Create("Glass", {1, 1, 1, 0.3f}, true);
        zone->m_Mat->lit = false;
        object->SetActive(true);
        return zone;
    }
    Engine::MeshRenderer* Mesh(glm::vec2 at, std::shared_ptr<Engine::Material> material) {
        Engine::GameObject* object = Engine::GameObject::Create("Mesh");
        object->transform().SetPosition(glm::vec3(at, 0));
        object->AddComponent<Engine::Collider3D>()->size = {2, 2, 2};
        auto* renderer = object->AddComponent<Engine::MeshRenderer>();
        renderer->sharedMaterial = std::move(material);
        return renderer;
    }
    static void MoveTo(Engine::MeshRenderer* mesh, glm::vec2 at) { mesh->transform().SetPosition(glm::vec3(at, 0)); }
};

TEST_F(TransparencyTest, EachMeshGetsItsOwnMaterialBackWhenItLeaves) {
    Transparency* zone = Zone();
    auto green = Engine::Material::Create("Green", {0.2f, 0.7f, 0.3f, 1});
    auto brick = Engine::Material::Create("Brick", {0.8f, 0.4f, 0.3f, 1});
    Engine::MeshRenderer* first = Mesh({30, 0}, green);
    Engine::MeshRenderer* second = Mesh({-30, 0}, brick);
    Steps(1);
    EXPECT_EQ(first->sharedMaterial, green);

    MoveTo(first, {0, 0});
    Steps(1);
    MoveTo(second, {2, 2});
    Steps(1);
    EXPECT_EQ(first->sharedMaterial, zone->m_Mat);
    EXPECT_EQ(second->sharedMaterial, zone->m_Mat);
    EXPECT_EQ(zone->Inside().size(), 2u);
    EXPECT_EQ(zone->currentTexture, brick->color);  // the last that entered

    // The first one in leaves first: it gets its own green, not the colour of the last one seen.
    MoveTo(first, {30, 0});
    Steps(1);
    EXPECT_EQ(first->sharedMaterial, green);
    EXPECT_EQ(second->sharedMaterial, zone->m_Mat);
    MoveTo(second, {-30, 0});
    Steps(1);
    EXPECT_EQ(second->sharedMaterial, brick);
    EXPECT_TRUE(zone->Inside().empty());
    EXPECT_TRUE(zone->m_Mat->transparent);
    EXPECT_FALSE(zone->m_Mat->lit);
}

TEST_F(TransparencyTest, SwitchingTheZoneOffPutsEveryMaterialBack) {
    Transparency* zone = Zone();
    auto green = Engine::Material::Create("Green", {0.2f, 0.7f, 0.3f, 1});
    Engine::MeshRenderer* mesh = Mesh({0, 0}, green);
    Steps(1);
    ASSERT_EQ(mesh->sharedMaterial, zone->m_Mat);
    zone->SetEnabled(false);
    EXPECT_EQ(mesh->sharedMaterial, green);
}

// The match's sight zone rides along the line from the camera to the leader: what stands on the line fades, what
// stands beside it or right by the leader does not.
TEST_F(TransparencyTest, TheSightZoneFadesWhatStandsBetweenTheCameraAndTheLeader) {
    Engine::Screen::ResetToHeadless();
    UnitsController::RegisterDefaultTemplates();
    Engine::GameObject::Create("UnitsController")->AddComponent<UnitsController>();
    GameplayCamera* camera = Gameplay::CreateGameplayCamera();
    Gameplay::CreateSightZone();
    camera->movementDamp = 0;
    Unit* leader = Fill(*crowds->LocalPlayerCrowd(), 1, glm::vec2(0, 0));
    leader->SetEnabled(false);
    camera->SetTarget(leader);
    auto stone = Engine::Material::Create("Stone", {0.6f, 0.6f, 0.6f, 1});
    // The camera stands some 45 units behind (-y) and above the leader.
    Engine::MeshRenderer* between = Mesh({0, -25}, stone);
    Engine::MeshRenderer* beside = Mesh({12, -25}, stone);
    Engine::MeshRenderer* byTheLeader = Mesh({0, 1}, stone);
    Engine::MeshRenderer* beyond = Mesh({0, 20}, stone);
    Engine::Runtime::Frame(0.02f);
    Steps(2);
    EXPECT_NE(between->sharedMaterial, stone);
    EXPECT_EQ(beside->sharedMaterial, stone);
    EXPECT_EQ(byTheLeader->sharedMaterial, stone);
    EXPECT_EQ(beyond->sharedMaterial, stone);
    // The leader walks off to the side: the building in between is off the line now.
    leader->SetPosition({40, 0});
    Steps(2);
    EXPECT_EQ(between->sharedMaterial, stone);
}

}  // namespace
