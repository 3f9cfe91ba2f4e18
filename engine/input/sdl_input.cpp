/*
 * Feeds InputFeed from two sides: HandleEvent translates SDL events as they arrive, and
 * PollSensors reads the motion sensors on demand. State lives in two places: open devices and the
 * window mapping sit in a function-local static, while what is currently held (mouse button,
 * finger slots, stick) sits in the engine state and is looked up again on each use. Positions pass
 * through the mapping from SetWindowMapping, so that call must come before pointer events for them
 * to land on the picture. OpenDevices has to run before PollSensors has a sensor to read.
 */
#include "engine/input/sdl_input.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/core/engine_state.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/render/screen.h"

namespace Engine {

namespace {

// FingerSlot stores and compares these ids directly; a different type would be converted silently,
// so the build stops instead.
static_assert(std::is_same_v<SDL_FingerID, int64_t>, "the input state keeps SDL's finger ids as int64_t");

/// What lives as long as the window: the devices opened with it and how its coordinates map to the screen's.
struct WindowDevices {
    // Drawable pixels per window unit. SetWindowMapping keeps both above zero, because ToPixels
    // divides by scaleY.
    float scaleX = 1, scaleY = 1;
    // Zero means not known yet; ToPixels then derives a height from the screen.
    int windowHeight = 0;
    // While the drawable size is zero, finger positions are scaled by the Screen's size instead.
    int originX = 0, originY = 0, drawableWidth = 0, drawableHeight = 0;
    // Open handles owned here: each is closed either when its device is removed or in
    // CloseDevices.
    std::vector<SDL_GameController*> controllers;
    SDL_Sensor* accelerometer = nullptr;
    SDL_Sensor* gyroscope = nullptr;
};
WindowDevices& Devices() {
    static WindowDevices devices;
    return devices;
}

/// What the run's events have left held (the input area of the engine state).
InputState::WindowPointers& Held() { return CurrentEngineState().input->window; }

// Works on keycodes, which follow the keyboard layout, not on physical key positions. Keys without
// a counterpart give None, which HandleEvent drops.
KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_a: return KeyCode::A;
        case SDLK_d: return KeyCode::D;
        case SDLK_s: return KeyCode::S;
        case SDLK_w: return KeyCode::W;
        case SDLK_q: return KeyCode::Q;
        case SDLK_e: return KeyCode::E;
        case SDLK_r: return KeyCode::R;
        case SDLK_f: return KeyCode::F;
        case SDLK_p: return KeyCode::P;
        default: break;
    }
    // Relies on both enumerations listing the digits consecutively: SDLK_3 is SDLK_0 + 3 and so
    // becomes Alpha0 + 3.
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::None;
}

// Flips y in window units, scales to drawable pixels, then subtracts the picture's origin. With
// scale 2, window height 600 and origin (100, 0), the point (400, 100) becomes (400 * 2 - 100,
// (600 - 100) * 2) = (700, 1000).
glm::vec2 ToPixels(int x, int y) {
    const auto& s = Devices();
    // The fallback divides by the scale because the flip below happens before scaling: a screen
    // 1200 pixels high at scale 2 gives 600.
    const int h =
        s.windowHeight > 0 ? s.windowHeight : static_cast<int>(static_cast<float>(Screen::height()) / s.scaleY);
    return {static_cast<float>(x) * s.scaleX - static_cast<float>(s.originX),
            static_cast<float>(h - y) * s.scaleY - static_cast<float>(s.originY)};
}

// Gives a finger a small index that stays its own until it lifts. If ids 7 and 9 hold slots 0 and
// 1 and 7 lifts, the next new finger gets 0 while 9 keeps 1. Returns -1 for an unknown finger when
// not creating, or when every slot is taken.
int FingerSlot(SDL_FingerID id, bool create) {
    auto& s = Held();
    // Known fingers are searched first, so a repeated down reuses its slot. The used flag must be
    // tested too, since a released slot keeps its old id.
    for (size_t i = 0; i < s.fingers.size(); ++i)
        if (s.fingerUsed[i] && s.fingers[i] == id) return static_cast<int>(i);
    if (!create) return -1;
    for (size_t i = 0; i < s.fingers.size(); ++i)
        if (!s.fingerUsed[i]) {
            s.fingerUsed[i] = true;
            s.fingers[i] = id;
            return static_cast<int>(i);
        }
    return -1;
}

// Takes a device index, not an instance id. Joysticks for which SDL has no game controller mapping
// are skipped.
void OpenController(int index) {
    if (!SDL_IsGameController(index)) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(index)) Devices().controllers.push_back(c);
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
float StickValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

void SdlInput::OpenDevices() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
    auto& s = Devices();
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        const SDL_SensorType type = SDL_SensorGetDeviceType(i);
        // Only the first sensor of a kind is kept; the null test also prevents a second open from
        // overwriting a handle that still has to be closed.
        if (type == SDL_SENSOR_ACCEL && !s.accelerometer) s.accelerometer = SDL_SensorOpen(i);
        if (type == SDL_SENSOR_GYRO && !s.gyroscope) s.gyroscope = SDL_SensorOpen(i);
    }
    // No sensor (a desktop): report the sensors absent.
    InputFeed::Acceleration(glm::vec3(0), s.accelerometer != nullptr);
    InputFeed::Gyroscope(glm::vec3(0), s.gyroscope != nullptr);
}

void SdlInput::CloseDevices() {
    auto& s = Devices();
    for (SDL_GameController* c : s.controllers) SDL_GameControllerClose(c);
    s.controllers.clear();
    if (s.accelerometer) SDL_SensorClose(s.accelerometer);
    if (s.gyroscope) SDL_SensorClose(s.gyroscope);
    // Cleared so that PollSensors skips the closed sensors and a second CloseDevices does nothing.
    s.accelerometer = s.gyroscope = nullptr;
}

void SdlInput::SetWindowMapping(float scaleX, float scaleY, int windowHeight, int originX, int originY,
                                int drawableWidth, int drawableHeight) {
    auto& s = Devices();
    s.scaleX = scaleX > 0 ? scaleX : 1;
    s.scaleY = scaleY > 0 ? scaleY : 1;
    s.windowHeight = windowHeight;
    s.originX = originX;
    s.originY = originY;
    s.drawableWidth = drawableWidth;
    s.drawableHeight = drawableHeight;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    auto& s = Devices();
    auto& held = Held();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL repeats the down event while a key is held; only the real press and release go
            // on.
            if (e.key.repeat) break;
            if (const KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None)
                InputFeed::Key(k, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT: InputFeed::Text(e.text.text); break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id. Fingers have their own case
            // below, so letting these through would count one touch as two pointers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            held.mouseDown = true;
            InputFeed::Pointer(PointerPhase::Down, ToPixels(e.button.x, e.button.y), 0);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press that was seen here, so an Up always follows a
            // Down.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !held.mouseDown) break;
            held.mouseDown = false;
            InputFeed::Pointer(PointerPhase::Up, ToPixels(e.button.x, e.button.y), 0);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (held.mouseDown) {
                InputFeed::Pointer(PointerPhase::Drag, ToPixels(e.motion.x, e.motion.y), 0);
            } else {
                InputFeed::PointerMove(ToPixels(e.motion.x, e.motion.y));
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE && held.mouseDown) {
                int x = 0, y = 0;
                // The leave event carries no position, so SDL is asked for the last one. mouseDown
                // stays set: later motion is still a Drag and the release still an Up.
                SDL_GetMouseState(&x, &y);
                InputFeed::Pointer(PointerPhase::Exit, ToPixels(x, y), 0);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a down event may claim a slot; motion or release of a finger that never got one
            // is dropped.
            const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;
            // Fingers come normalised to the window: over the drawable, less the picture's place in it.
            const float dw = static_cast<float>(s.drawableWidth > 0 ? s.drawableWidth : Screen::width());
            const float dh = static_cast<float>(s.drawableHeight > 0 ? s.drawableHeight : Screen::height());
            const glm::vec2 p(e.tfinger.x * dw - static_cast<float>(s.originX),
                              (1 - e.tfinger.y) * dh - static_cast<float>(s.originY));
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Drag;
            // Pointer 0 is the mouse, so slot 0 becomes pointer 1.
            InputFeed::Pointer(phase, p, slot + 1);
            if (e.type == SDL_FINGERUP) held.fingerUsed[static_cast<size_t>(slot)] = false;
            break;
        }
        // Here `which` is a device index, as OpenController expects; in the removal event it is an
        // instance id, hence the comparison through the joystick below.
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = s.controllers.begin(); it != s.controllers.end(); ++it)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    // Erasing invalidates the iterator, so the loop must be left right after this
                    // block.
                    s.controllers.erase(it);
                    // A removed controller sends no centring event; without this the stick would
                    // stay pushed.
                    held.stick = glm::vec2(0);
                    InputFeed::Stick(held.stick);
                    break;
                }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) held.stick.x = StickValue(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                held.stick.y = -StickValue(e.caxis.value);  // SDL's y runs down
            // Each event carries one axis, so the other is remembered in held.stick and both are
            // sent together: x at 0.5, then a raw y of 32767, gives (0.5, -1).
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                InputFeed::Stick(held.stick);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_A:
                    InputFeed::Button("Attack1", down);
                    InputFeed::Button("Submit", down);
                    break;
                case SDL_CONTROLLER_BUTTON_B: InputFeed::Button("Cancel", down); break;
                case SDL_CONTROLLER_BUTTON_BACK: InputFeed::Key(KeyCode::Escape, down); break;
                // The d-pad is the arrows: it moves a menu's focus and steers like the keyboard's.
                case SDL_CONTROLLER_BUTTON_DPAD_UP: InputFeed::Key(KeyCode::UpArrow, down); break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: InputFeed::Key(KeyCode::DownArrow, down); break;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: InputFeed::Key(KeyCode::LeftArrow, down); break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: InputFeed::Key(KeyCode::RightArrow, down); break;
                default: break;
            }
            break;
        }
        default: break;
    }
}

void SdlInput::PollSensors() {
    auto& s = Devices();
    float data[3] = {0, 0, 0};
    // The platform reports m/s² with a face-up device reading +g on z; the game reads g with face up as -1.
    if (s.accelerometer && SDL_SensorGetData(s.accelerometer, data, 3) == 0)
        InputFeed::Acceleration(-glm::vec3(data[0], data[1], data[2]) / SDL_STANDARD_GRAVITY, true);
    // The enabled test comes before the read, so a gyroscope that is switched off is not queried.
    // A failed read queues nothing.
    if (s.gyroscope && Input::gyroscopeEnabled() && SDL_SensorGetData(s.gyroscope, data, 3) == 0)
        InputFeed::Gyroscope(glm::vec3(data[0], data[1], data[2]), true);
}

}  // namespace Engine
