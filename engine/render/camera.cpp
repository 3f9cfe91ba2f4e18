/*
 * Turns a transform and a few lens settings into view and projection matrices, and converts points
 * between world, viewport (0 to 1 across the picture) and screen pixels. Screen conversions go
 * through viewport space, which takes its scale from the current Screen size, so results change
 * when the window does. In both spaces z carries the depth along the camera's forward axis in
 * world units, not a depth-buffer value. Matrices are rebuilt on every call, so nothing needs
 * refreshing after the transform or lens changes.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"

namespace Engine {

namespace {

struct Basis {
    glm::vec3 position, right, up, forward;
};
Basis BasisOf(const Transform& t) {
    const glm::quat r = t.rotation();
    return {t.position(), r * glm::vec3(1, 0, 0), r * glm::vec3(0, 1, 0), r * glm::vec3(0, 0, 1)};
}
}  // namespace

glm::quat LookRotation(const glm::vec3& forwardIn, const glm::vec3& upIn) {
    const float len = glm::length(forwardIn);
    // A direction too short to normalise gives the identity rotation instead of a division by
    // nearly zero.
    if (len < 1e-9f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 forward = forwardIn / len;
    glm::vec3 right = glm::cross(upIn, forward);
    // With up parallel to forward the cross product vanishes, so another axis stands in: for
    // forward and up both (0, 1, 0), |y| is not below 0.9, X is taken and right becomes (0, 0, 1).
    if (glm::length(right) < 1e-6f) {
        const glm::vec3 other = std::abs(forward.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        right = glm::cross(other, forward);
    }
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, up, forward));
}

// Solves origin.z + t * direction.z = z. From z = -10 with direction.z = 0.5, the plane z = 0 is
// met at t = 20. A parallel ray or a plane behind the origin returns false and leaves `hit`
// untouched.
bool Ray::IntersectPlaneZ(glm::vec3& hit, float z) const {
    if (std::abs(direction.z) < 1e-7f) return false;
    const float t = (z - origin.z) / direction.z;
    if (t < 0) return false;
    hit = GetPoint(t);
    return true;
}

float Camera::ClampedFov() const { return std::clamp(fieldOfView, 0.01f, 179.0f); }
float Camera::ClampedNear() const { return std::max(nearClipPlane, 0.001f); }
// Stays above the near plane whatever was set, since the projection divides by far minus near.
float Camera::ClampedFar() const { return std::max(farClipPlane, ClampedNear() * 1.001f + 0.001f); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::worldToCameraMatrix() const {
    const Basis b = BasisOf(transform());
    // Rows: right, up and -forward, so that the camera looks down -z of camera space as OpenGL expects. This is a
    // mirror when the world is read as right-handed; the renderer flips its front-face winding to match.
    glm::mat4 view(1);
    // GLM indexes columns, so each assignment gathers one world component of all three axes.
    view[0] = glm::vec4(b.right.x, b.up.x, -b.forward.x, 0);
    view[1] = glm::vec4(b.right.y, b.up.y, -b.forward.y, 0);
    view[2] = glm::vec4(b.right.z, b.up.z, -b.forward.z, 0);
    view[3] =
        glm::vec4(-glm::dot(b.right, b.position), -glm::dot(b.up, b.position), glm::dot(b.forward, b.position), 1);
    return view;
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(ClampedFov()), aspect(), ClampedNear(), ClampedFar());
}

glm::mat4 Camera::viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Basis b = BasisOf(transform());
    const glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1);
    float w = clip.w;
    // A point level with the camera has w near 0; the floor keeps its sign, so the division stays
    // finite and does not switch sides.
    if (std::abs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, glm::dot(world - b.position, b.forward)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Inverts WorldToViewportPoint using the depth in z. With a 90 degree field of view tanHalf is 1,
// so viewport (0.5, 1, 10) lies 10 forward and 10 up.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Basis b = BasisOf(transform());
    const float tanHalf = std::tan(glm::radians(ClampedFov()) * 0.5f);
    const float d = viewport.z;
    return b.position + b.forward * d + b.right * ((2 * viewport.x - 1) * d * tanHalf * aspect()) +
           b.up * ((2 * viewport.y - 1) * d * tanHalf);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    const Basis b = BasisOf(transform());
    const float tanHalf = std::tan(glm::radians(ClampedFov()) * 0.5f);
    const glm::vec3 through =
        b.forward + b.right * ((2 * viewport.x - 1) * tanHalf * aspect()) + b.up * ((2 * viewport.y - 1) * tanHalf);
    Ray ray;
    ray.direction = glm::normalize(through);
    ray.origin = b.position + through * ClampedNear();  // `through` has unit depth, so this lies on the near plane
    return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

// The first registered camera with the tag wins; callers must handle nullptr when there is none.
Camera* Camera::main() {
    for (Camera* camera : RenderWorld::Get().cameras())
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return RenderWorld::Get().cameras(); }

void Camera::OnEnable() { RenderWorld::Get().AddCamera(this); }

void Camera::OnDisable() { RenderWorld::Get().RemoveCamera(this); }

}  // namespace Engine
