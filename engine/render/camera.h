#pragma once
// A perspective camera. It looks along its transform's forward axis (local +z) with its transform's up axis (local +y)
// toward the top of the screen and its right axis (local +x) toward the screen's right. The play plane is x-y (z = 0)
// and up is -z: a camera behind a unit looking along +y with up (0, 0, -1) has +x to the right of the screen, and
// units further along +y show higher on the screen.
//
// Positions: viewport points run 0..1 with the origin at the bottom left, and their z is the depth in world units in
// front of the camera (negative behind it); screen points are pixels of Screen::width() x Screen::height(), origin
// bottom left.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace Engine {

/// A half line: origin and unit direction.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
    /// The point `distance` world units along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
    /// Where the ray crosses the plane z = `z` (the play plane by default); false when it runs parallel to it or the
    /// crossing lies behind the origin.
    bool IntersectPlaneZ(glm::vec3& hit, float z = 0) const;
};

/// The rotation whose forward axis (local +z) points along `forward` and whose up axis (local +y) leans toward `up`;
/// its right axis (local +x) is cross(up, forward). Looking along +y with up (0, 0, -1) gives right = +x. When the
/// two are parallel another up is chosen. A zero forward gives the identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 0, -1));

class Camera : public Component {
public:
    /// Vertical field of view in degrees, typically 60; used clamped to 0.01 .. 179.
    float fieldOfView = 60;
    /// Distance of the near clipping plane in world units, typically 0.3 (at least 0.001 is used).
    float nearClipPlane = 0.3f;
    /// Distance of the far clipping plane in world units, typically 1000 (kept beyond the near plane).
    float farClipPlane = 1000;
    /// Colour the picture is cleared to before this camera draws (a clear sky by default), RGBA 0..1.
    glm::vec4 backgroundColor{0.56f, 0.80f, 0.96f, 1};
    /// Drawing order among several cameras: lower first. The first camera clears colour, later ones depth only.
    float depth = 0;
    /// Physics layers (bit per layer) this camera draws and counts for visibility; all by default.
    uint32_t cullingMask = 0xFFFFFFFFu;

    /// Pixel size of the picture: the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width ÷ height of the picture (0.5625 for a 1080 x 1920 portrait screen).
    float aspect() const;

    /// World to camera space, OpenGL convention (the camera looks down -z of camera space, x right, y up).
    glm::mat4 worldToCameraMatrix() const;
    /// Camera to clip space (OpenGL depth -1..1).
    glm::mat4 projectionMatrix() const;
    /// projectionMatrix() × worldToCameraMatrix().
    glm::mat4 viewProjectionMatrix() const;

    /// A world point to viewport (0..1, origin bottom left; z = depth in front, negative behind the camera).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// A world point to screen pixels (origin bottom left; z as for viewport points).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// The world point at viewport (x, y) and `viewport.z` world units in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    /// The world point at screen pixel (x, y) and `screen.z` world units in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    /// The ray from the near plane through a viewport point (z ignored).
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    /// The ray from the near plane through a screen pixel (z ignored).
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    /// Screen pixels to viewport (divides by the pixel size; z kept).
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    /// Viewport to screen pixels (z kept).
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

    /// The first enabled camera (in enabling order) on an active object tagged "MainCamera", or nullptr.
    static Camera* main();
    /// Every enabled camera on an active object, in enabling order.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    float ClampedFov() const;
    float ClampedNear() const;
    float ClampedFar() const;
};

}  // namespace Engine
