// Camera maths on the virtual 1080 x 1920 screen: the picture agrees with the camera's right and forward vectors, the
// mappings invert each other, and Camera::main() follows tags and enabled state.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public TestSupport::EngineTest {
protected:
    /// A camera behind and above the origin looking along +y and down, up = -z (the gameplay camera's pose).
    Camera* MakeChaseCamera(const char* tag = "MainCamera") {
        GameObject* object = GameObject::Create("Camera");
        object->SetTag(tag);
        const glm::vec3 direction = glm::normalize(glm::vec3(0, 1, 0.6f));
        object->transform().SetPosition(-direction * 100.0f);
        object->transform().SetRotation(LookRotation(direction, glm::vec3(0, 0, -1)));
        return object->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, LookRotationAlongPlusYHasRightPlusXAndUpToTheSky) {
    const glm::quat q = LookRotation(glm::vec3(0, 1, 0), glm::vec3(0, 0, -1));
    ExpectNear(q * glm::vec3(0, 0, 1), {0, 1, 0});
    ExpectNear(q * glm::vec3(1, 0, 0), {1, 0, 0});
    ExpectNear(q * glm::vec3(0, 1, 0), {0, 0, -1});
}

TEST_F(CameraTest, PictureAgreesWithRightAndForward) {
    Camera* camera = MakeChaseCamera();
    ExpectNear(camera->transform().right(), {1, 0, 0});
    const glm::vec3 leader = camera->WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(leader.x, 0.5f, 1e-4f);
    EXPECT_NEAR(leader.y, 0.5f, 1e-4f);
    EXPECT_NEAR(leader.z, 100.0f, 1e-3f);
    // A unit ahead of the leader shows above it; +x shows to the right; a point lifted off the plane (-z) shows higher.
    EXPECT_GT(camera->WorldToViewportPoint({0, 5, 0}).y, leader.y + 0.01f);
    EXPECT_GT(camera->WorldToViewportPoint({5, 0, 0}).x, leader.x + 0.01f);
    EXPECT_GT(camera->WorldToViewportPoint({0, 0, -5}).y, leader.y + 0.01f);
    // Moving along the camera's right vector moves right on screen, along its projected forward moves up.
    const glm::vec3 right = camera->transform().right();
    const glm::vec3 forward = camera->transform().forward();
    EXPECT_GT(camera->WorldToViewportPoint(right * 3.0f).x, leader.x);
    EXPECT_GT(camera->WorldToViewportPoint(glm::normalize(glm::vec3(forward.x, forward.y, 0)) * 3.0f).y, leader.y);
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Camera* camera = MakeChaseCamera();
    EXPECT_LT(camera->WorldToViewportPoint({0, -300, -200}).z, 0);
}

TEST_F(CameraTest, ViewportAndWorldMappingsInvertEachOther) {
    Camera* camera = MakeChaseCamera();
    for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(12, 30, 0), glm::vec3(-20, -15, -3), glm::vec3(7, 80, 0)}) {
        const glm::vec3 v = camera->WorldToViewportPoint(p);
        ExpectNear(camera->ViewportToWorldPoint(v), p, 2e-2f);
        const Ray ray = camera->ViewportPointToRay(v);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The ray passes through the point.
        const glm::vec3 toPoint = p - ray.origin;
        ExpectNear(ray.GetPoint(glm::dot(toPoint, ray.direction)), p, 2e-2f);
        // The ray starts on the near plane.
        EXPECT_NEAR(glm::dot(ray.origin - camera->transform().position(), camera->transform().forward()),
                    camera->nearClipPlane, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenPointToRayFindsTheGroundUnderThePointer) {
    Camera* camera = MakeChaseCamera();
    const glm::vec3 ground(14, 22, 0);
    const glm::vec3 screen = camera->WorldToScreenPoint(ground);
    glm::vec3 hit;
    ASSERT_TRUE(camera->ScreenPointToRay(screen).IntersectPlaneZ(hit));
    ExpectNear(hit, ground, 2e-2f);
    // Looking at the sky finds no ground.
    EXPECT_FALSE((Ray{{0, 0, -10}, {0, 0, -1}}).IntersectPlaneZ(hit));
}

TEST_F(CameraTest, ScreenAndViewportUseTheScreenSize) {
    Camera* camera = MakeChaseCamera();
    EXPECT_EQ(camera->pixelWidth(), 1080);
    EXPECT_EQ(camera->pixelHeight(), 1920);
    EXPECT_NEAR(camera->aspect(), 0.5625f, 1e-6f);
    ExpectNear(camera->ScreenToViewportPoint({540, 480, 7}), {0.5f, 0.25f, 7});
    ExpectNear(camera->ViewportToScreenPoint({1, 1, 2}), {1080, 1920, 2});
    Screen::SetSize(540, 960);
    ExpectNear(camera->ViewportToScreenPoint({0.5f, 0.5f, 0}), {270, 480, 0});
    // The vertical field of view does not depend on the screen size: the centre line maps the same.
    const glm::vec3 ahead = camera->WorldToViewportPoint({0, 20, 0});
    Screen::SetSize(1080, 1920);
    EXPECT_NEAR(camera->WorldToViewportPoint({0, 20, 0}).y, ahead.y, 1e-5f);
}

TEST_F(CameraTest, FieldOfViewWidensTheView) {
    Camera* camera = MakeChaseCamera();
    const float narrow = camera->WorldToViewportPoint({10, 0, 0}).x;
    camera->fieldOfView = 90;
    const float wide = camera->WorldToViewportPoint({10, 0, 0}).x;
    EXPECT_LT(wide, narrow);    // the same point lies nearer the centre in a wider view
    camera->fieldOfView = 500;  // out of range: clamped, still finite
    EXPECT_TRUE(std::isfinite(camera->WorldToViewportPoint({10, 0, 0}).x));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeChaseCamera("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeChaseCamera();
    Camera* second = MakeChaseCamera();
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras()[0], untagged);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    GameObject::Destroy(&first->gameObject());
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
