/*
 * Turns queued input events into per-frame state that game code polls. The InputFeed methods
 * append to a queue, apart from the axis overrides, which are written directly. BeginFrame raises
 * the frame tag, applies the queue in arrival order and then ramps the key axes, so the frame's
 * unscaled delta must be set before it runs. Down and up queries compare the tag stored in an edge
 * with the current one, so edges need no clearing between frames.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/engine_state.h"
#include "engine/core/time.h"
#include "engine/input/input_state.h"

namespace Engine {

namespace {

constexpr float kAxisSensitivity = 3;  // units per second toward a held key
constexpr float kAxisGravity = 3;      // units per second back to rest
constexpr float kStickDeadZone = 0.19f;
constexpr int kMaxPointers = InputState::kMaxPointers;

struct ButtonDef {
    const char* name;
    std::array<KeyCode, 2> keys;
};
// A button's position here is also its index in InputState::buttons. Raising kButtonCount without
// adding a row would leave a null name for ButtonIndex to compare.
constexpr std::array<ButtonDef, InputState::kButtonCount> kButtons{{
    {"Attack1", {KeyCode::Space, KeyCode::LeftControl}},
    {"Submit", {KeyCode::Return, KeyCode::None}},
    {"Cancel", {KeyCode::Escape, KeyCode::None}},
}};

struct AxisDef {
    const char* name;
    std::array<KeyCode, 2> negative, positive;
};
// The order matters: BeginFrame writes the stick's x to axis 0 and its y to axis 1.
constexpr std::array<AxisDef, InputState::kAxisCount> kAxes{{
    {"Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}},
    {"Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}},
}};

using Edge = InputState::Edge;
using ButtonState = InputState::ButtonState;
using AxisState = InputState::AxisState;
using Queued = InputState::Queued;

InputState& State() { return *CurrentEngineState().input; }

int ButtonIndex(std::string_view name) {
    for (size_t i = 0; i < kButtons.size(); ++i)
        if (name == kButtons[i].name) return static_cast<int>(i);
    return -1;
}
int AxisIndex(std::string_view name) {
    for (size_t i = 0; i < kAxes.size(); ++i)
        if (name == kAxes[i].name) return static_cast<int>(i);
    return -1;
}
bool KeyHeld(KeyCode k) { return k != KeyCode::None && State().keys[static_cast<size_t>(k)].held; }

// Opposite keys held together cancel to 0.
float KeyAxisRaw(size_t axis) {
    const AxisDef& def = kAxes[axis];
    const bool neg = KeyHeld(def.negative[0]) || KeyHeld(def.negative[1]);
    const bool pos = KeyHeld(def.positive[0]) || KeyHeld(def.positive[1]);
    return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
}

// Rescales what lies past the dead zone so that the value grows from 0 instead of jumping to 0.19.
// For example 0.595 gives 0.405 / 0.81 = 0.5, and -1 stays -1.
float DeadZone(float v) {
    const float a = std::abs(v);
    if (a < kStickDeadZone) return 0;
    return std::copysign(std::min(1.0f, (a - kStickDeadZone) / (1 - kStickDeadZone)), v);
}

// A button is held while any of its sources is. Letting go of Space with left Ctrl still down
// takes keysHeld from 2 to 1 and makes no up edge.
void RefreshButton(ButtonState& b, long tag) { b.edge.Set(b.direct || b.keysHeld > 0, tag); }

void ApplyKey(KeyCode key, bool down, long tag) {
    auto& s = State();
    Edge& edge = s.keys[static_cast<size_t>(key)];
    // Repeated presses must stop here: each would raise keysHeld again, and the single release
    // could not bring it back to 0.
    if (edge.held == down) return;
    edge.Set(down, tag);
    for (size_t i = 0; i < kButtons.size(); ++i)
        for (KeyCode k : kButtons[i].keys)
            if (k == key) {
                s.buttons[i].keysHeld += down ? 1 : -1;
                RefreshButton(s.buttons[i], tag);
            }
}

void ApplyPointer(PointerPhase phase, const glm::vec2& position, int id) {
    auto& s = State();
    // Ids outside the range share the first or last slot (14 uses slot 10), while the event keeps
    // the id it came with.
    const size_t slot = static_cast<size_t>(std::clamp(id, 0, kMaxPointers - 1));
    PointerEvent e;
    e.phase = phase;
    e.pointerId = id;
    e.position = position;
    // A press has no earlier position of its own, so its delta is 0 rather than the distance from
    // where the slot was last used.
    e.delta = phase == PointerPhase::Down ? glm::vec2(0) : position - s.lastPosition[slot];
    s.lastPosition[slot] = position;
    s.pointerPosition = position;
    if (phase == PointerPhase::Down) s.down[slot] = true;
    if (phase == PointerPhase::Up) s.down[slot] = false;
    s.pointers.push_back(e);
}

void Push(Queued q) { State().queue.push_back(std::move(q)); }

}  // namespace

float Input::GetAxis(std::string_view name) {
    const int i = AxisIndex(name);
    if (i < 0) return 0;
    const AxisState& a = State().axes[static_cast<size_t>(i)];
    if (a.forced) return *a.forced;
    // The source pushed further wins: a stick at 0.5 beats keys at -0.3. On a tie the keys' value
    // is returned.
    return std::abs(a.stick) > std::abs(a.smoothed) ? a.stick : a.smoothed;
}

float Input::GetAxisRaw(std::string_view name) {
    const int i = AxisIndex(name);
    if (i < 0) return 0;
    const AxisState& a = State().axes[static_cast<size_t>(i)];
    if (a.forced) return *a.forced;
    const float keys = KeyAxisRaw(static_cast<size_t>(i));
    // Keys take priority here whatever the stick's size; the stick shows through when no key is
    // held or opposite keys cancel.
    return keys != 0 ? keys : a.stick;
}

bool Input::GetButton(std::string_view name) {
    const int i = ButtonIndex(name);
    return i >= 0 && State().buttons[static_cast<size_t>(i)].edge.held;
}
bool Input::GetButtonDown(std::string_view name) {
    const int i = ButtonIndex(name);
    // A press and release applied in the same frame sets both tags, so down and up are both true
    // while GetButton is false.
    return i >= 0 && State().buttons[static_cast<size_t>(i)].edge.downTag == State().tag;
}
bool Input::GetButtonUp(std::string_view name) {
    const int i = ButtonIndex(name);
    return i >= 0 && State().buttons[static_cast<size_t>(i)].edge.upTag == State().tag;
}
bool Input::GetKey(KeyCode key) { return key < KeyCode::Count && State().keys[static_cast<size_t>(key)].held; }
bool Input::GetKeyDown(KeyCode key) {
    return key < KeyCode::Count && State().keys[static_cast<size_t>(key)].downTag == State().tag;
}
bool Input::GetKeyUp(KeyCode key) {
    return key < KeyCode::Count && State().keys[static_cast<size_t>(key)].upTag == State().tag;
}

// The span points into state that the next BeginFrame clears, so copy events that must outlive the
// frame.
std::span<const PointerEvent> Input::pointerEvents() { return State().pointers; }
glm::vec2 Input::pointerPosition() { return State().pointerPosition; }
bool Input::pointerDown() {
    const auto& d = State().down;
    return std::any_of(d.begin(), d.end(), [](bool b) { return b; });
}
const std::string& Input::inputString() { return State().text; }

bool Input::accelerationAvailable() { return State().accelAvailable; }
glm::vec3 Input::acceleration() { return State().accelAvailable ? State().accel : glm::vec3(0); }
bool Input::gyroscopeAvailable() { return State().gyroAvailable; }
bool Input::gyroscopeEnabled() { return State().gyroEnabled; }
void Input::SetGyroscopeEnabled(bool enabled) { State().gyroEnabled = enabled; }
float Input::gyroscopeUpdateInterval() { return State().gyroInterval; }
void Input::SetGyroscopeUpdateInterval(float seconds) { State().gyroInterval = std::max(seconds, 0.0f); }
glm::vec3 Input::gyroscopeRotationRate() {
    const auto& s = State();
    return s.gyroAvailable && s.gyroEnabled ? s.gyroRate : glm::vec3(0);
}

void Input::BeginFrame() {
    auto& s = State();
    // Raised before any event is applied, so that the edges set below carry the new frame's tag.
    ++s.tag;
    s.pointers.clear();
    s.text.clear();
    // Swapping lets both vectors keep their storage and leaves the loop a list that Push does not
    // touch.
    std::swap(s.queue, s.applying);
    s.queue.clear();
    for (const Queued& q : s.applying) {
        switch (q.kind) {
            case Queued::Kind::Key: ApplyKey(q.key, q.down, s.tag); break;
            case Queued::Kind::Button: {
                ButtonState& b = s.buttons[static_cast<size_t>(q.index)];
                // Kept apart from keysHeld, so a direct release does not let go of a button whose
                // key is still down.
                b.direct = q.down;
                RefreshButton(b, s.tag);
                break;
            }
            case Queued::Kind::Stick:
                s.axes[0].stick = DeadZone(q.value.x);
                s.axes[1].stick = DeadZone(q.value.y);
                break;
            case Queued::Kind::Pointer: ApplyPointer(q.phase, glm::vec2(q.value), q.index); break;
            case Queued::Kind::PointerMove: s.pointerPosition = glm::vec2(q.value); break;
            case Queued::Kind::Text: s.text += q.text; break;
            case Queued::Kind::Acceleration:
                // For the sensor events, down carries whether the sensor is present.
                s.accelAvailable = q.down;
                s.accel = q.value;
                break;
            case Queued::Kind::Gyroscope:
                s.gyroAvailable = q.down;
                s.gyroRate = q.value;
                break;
        }
    }
    s.applying.clear();
    // Key axes ramp toward the keys' value in real time, snapping through zero when the direction reverses.
    const float dt = Time::unscaledDeltaTime();
    for (size_t i = 0; i < kAxes.size(); ++i) {
        float& v = s.axes[i].smoothed;
        const float target = KeyAxisRaw(i);
        // Without this a reversal would first have to unwind the old direction. With dt 0.02, an
        // axis at 1 whose target turns to -1 goes to 0 here and to -0.06 below, within one frame.
        if (target != 0 && v != 0 && (target > 0) != (v > 0)) v = 0;
        const float rate = target != 0 ? kAxisSensitivity : kAxisGravity;
        if (v < target) {
            // The min stops an overshoot: at dt 0.02, 0.98 + 0.06 ends at 1. A full ramp from rest
            // takes a third of a second.
            v = std::min(target, v + rate * dt);
        } else if (v > target) {
            v = std::max(target, v - rate * dt);
        }
    }
}

void Input::Reset() {
    auto& s = State();
    const long tag = s.tag;
    // This also switches the gyroscope off and restores its default interval.
    s = InputState{};
    s.tag = tag + 1;  // nothing reads as "this frame" after a reset
}

void InputFeed::SetAxis(std::string_view name, float value) {
    const int i = AxisIndex(name);
    if (i >= 0) State().axes[static_cast<size_t>(i)].forced = std::clamp(value, -1.0f, 1.0f);
}
// The stick and smoothed values keep updating beneath an override, so the axis returns to their
// present state, not to the one from before SetAxis.
void InputFeed::ClearAxis(std::string_view name) {
    const int i = AxisIndex(name);
    if (i >= 0) State().axes[static_cast<size_t>(i)].forced.reset();
}
void InputFeed::Key(KeyCode key, bool down) {
    // ApplyKey indexes the key array without a check and relies on this one; Count is that array's
    // size.
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    Queued q;
    q.kind = Queued::Kind::Key;
    q.key = key;
    q.down = down;
    Push(std::move(q));
}
void InputFeed::Button(std::string_view name, bool down) {
    const int i = ButtonIndex(name);
    // Unknown names are dropped here because BeginFrame uses the index unchecked.
    if (i < 0) return;
    Queued q;
    q.kind = Queued::Kind::Button;
    q.index = i;
    q.down = down;
    Push(std::move(q));
}
void InputFeed::Stick(const glm::vec2& value) {
    Queued q;
    q.kind = Queued::Kind::Stick;
    q.value = glm::vec3(value, 0);
    Push(std::move(q));
}
void InputFeed::Pointer(PointerPhase phase, const glm::vec2& position, int pointerId) {
    Queued q;
    q.kind = Queued::Kind::Pointer;
    q.phase = phase;
    q.value = glm::vec3(position, 0);
    q.index = pointerId;
    Push(std::move(q));
}
// Makes no pointer event and leaves lastPosition alone, so it does not affect the delta of a later
// drag.
void InputFeed::PointerMove(const glm::vec2& position) {
    Queued q;
    q.kind = Queued::Kind::PointerMove;
    q.value = glm::vec3(position, 0);
    Push(std::move(q));
}
void InputFeed::Text(std::string_view utf8) {
    Queued q;
    q.kind = Queued::Kind::Text;
    // Copies the text, since the caller's view need not last until the next BeginFrame.
    q.text.assign(utf8);
    Push(std::move(q));
}
void InputFeed::Acceleration(const glm::vec3& g, bool available) {
    Queued q;
    q.kind = Queued::Kind::Acceleration;
    q.value = g;
    q.down = available;
    Push(std::move(q));
}
void InputFeed::Gyroscope(const glm::vec3& rate, bool available) {
    Queued q;
    q.kind = Queued::Kind::Gyroscope;
    // The rate is stored even while the gyroscope is disabled, so enabling it shows the latest
    // reading at once.
    q.value = rate;
    q.down = available;
    Push(std::move(q));
}

}  // namespace Engine
