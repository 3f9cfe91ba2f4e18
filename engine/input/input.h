#pragma once
// The input manager: named axes and buttons, keys, pointer events (the mouse acts as a touch), typed text, and the
// device's motion sensors. Events are queued as they arrive (from the window, or from tests through InputFeed) and
// take effect at the start of the next frame (the runtime's input phase, Input::BeginFrame), so a key pressed between
// two frames reads as "down" during exactly one frame.
//
// Axes: "Horizontal" (left/right arrows, A/D, a gamepad's left stick x) and "Vertical" (up/down arrows, W/S, the
// stick's y, up positive), each -1..1. Buttons: "Attack1" (Space, left Ctrl, gamepad A), "Submit" (Return, gamepad
// A), "Cancel" (Escape, gamepad B or Back). Escape is also the back key (the phone's back button maps to it).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

enum class KeyCode : uint8_t {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Delete,
    LeftShift,
    LeftControl,
    LeftAlt,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    S,
    W,
    Q,
    E,
    R,
    F,
    P,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum class PointerPhase : uint8_t {
    Down,  ///< the finger or mouse button went down
    Drag,  ///< it moved while down
    Up,    ///< it was lifted
    Exit,  ///< it left the screen (the window) while down; an Up follows when it is lifted
};

/// One pointer event: position in pixels with the origin at the bottom left of the screen.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;  ///< 0 for the mouse, 1.. for fingers
    glm::vec2 position{0};
    glm::vec2 delta{0};  ///< movement since the pointer's previous event, pixels

    bool operator==(const PointerEvent&) const = default;
};

class Input {
public:
    /// An axis in -1..1, smoothed for keys (it ramps at 3 per second and snaps to 0 on reversal), raw for the stick
    /// and for values set with InputFeed::SetAxis. 0 for an unknown name.
    static float GetAxis(std::string_view name);
    /// An axis without smoothing: -1, 0 or 1 from keys, or the stick's value past its dead zone (0.19).
    static float GetAxisRaw(std::string_view name);
    /// A named button: held, went down this frame, went up this frame. False for an unknown name.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    /// A key: held, went down this frame, went up this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// The back key (Escape, the phone's back button) or a gamepad's B ("Cancel") went down this frame.
    static bool BackPressed() { return GetKeyDown(KeyCode::Escape) || GetButtonDown("Cancel"); }

    /// This frame's pointer events, in arrival order.
    static std::span<const PointerEvent> pointerEvents();
    /// Where the mouse (or the last finger) is, pixels from the bottom left.
    static glm::vec2 pointerPosition();
    /// Whether some pointer is down.
    static bool pointerDown();
    /// Text typed during this frame (UTF-8), for text fields.
    static const std::string& inputString();

    /// Whether the device reports acceleration (false on a desktop).
    static bool accelerationAvailable();
    /// Device acceleration in g, device axes (x right, y up the screen, z out of it: flat face up reads (0, 0, -1));
    /// (0, 0, 0) when there is no sensor.
    static glm::vec3 acceleration();
    /// The gyroscope: present or not, switched on or off, and its update interval in seconds.
    static bool gyroscopeAvailable();
    static bool gyroscopeEnabled();
    static void SetGyroscopeEnabled(bool enabled);
    static float gyroscopeUpdateInterval();
    static void SetGyroscopeUpdateInterval(float seconds);
    /// Rotation rate in radians per second around the device axes; (0, 0, 0) without a gyroscope or when disabled.
    static glm::vec3 gyroscopeRotationRate();

    /// The runtime's input phase: applies the queued events and advances the axes by the frame's real time.
    static void BeginFrame();
    /// Forgets every state, queued event and override (tests call it between cases).
    static void Reset();
};

/// The input source of headless runs and tests, and the window's way in: everything queued here takes effect at the
/// next Input::BeginFrame, except SetAxis, which holds at once.
class InputFeed {
public:
    /// Fixes an axis at `value` (clamped to -1..1) from now on, overriding keys and stick, until ClearAxis.
    static void SetAxis(std::string_view name, float value);
    static void ClearAxis(std::string_view name);
    /// Presses or releases a key (which also drives the axes and buttons mapped to it).
    static void Key(KeyCode key, bool down);
    /// Presses or releases a named button directly (a gamepad's button, an on-screen button).
    static void Button(std::string_view name, bool down);
    /// A gamepad's left stick, -1..1 each, y up; the dead zone applies.
    static void Stick(const glm::vec2& value);
    /// A pointer event at `position` pixels from the bottom left; the delta is worked out from the pointer's last one.
    static void Pointer(PointerPhase phase, const glm::vec2& position, int pointerId = 0);
    /// Moves the mouse without a button down (updates the pointer position only).
    static void PointerMove(const glm::vec2& position);
    /// Typed text.
    static void Text(std::string_view utf8);
    /// Sets the accelerometer reading in g (and makes it available), or removes the sensor with `available` false.
    static void Acceleration(const glm::vec3& g, bool available = true);
    /// Sets the gyroscope's presence and rotation rate (radians per second).
    static void Gyroscope(const glm::vec3& rate, bool available = true);
};

}  // namespace Engine
