#pragma once
// The input of the frame, a member of the engine state (engine/core/engine_state.h). Only input.cpp, sdl_input.cpp and
// the engine state see it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/input.h"

namespace Engine {

struct InputState {
    static constexpr size_t kButtonCount = 3;  // Attack1, Submit, Cancel
    static constexpr size_t kAxisCount = 2;    // Horizontal, Vertical
    static constexpr int kMaxPointers = 11;    // the mouse and ten fingers

    struct Edge {
        bool held = false;
        long downTag = -1, upTag = -1;
        void Set(bool value, long frameTag) {
            if (value == held) return;
            held = value;
            (value ? downTag : upTag) = frameTag;
        }
        bool operator==(const Edge&) const = default;
    };

    struct ButtonState {
        bool direct = false;
        int keysHeld = 0;
        Edge edge;
        bool operator==(const ButtonState&) const = default;
    };

    struct AxisState {
        float smoothed = 0;
        float stick = 0;
        std::optional<float> forced;
        bool operator==(const AxisState&) const = default;
    };

    struct Queued {
        enum class Kind { Key, Button, Stick, Pointer, PointerMove, Text, Acceleration, Gyroscope } kind = Kind::Key;
        KeyCode key = KeyCode::None;
        bool down = false;
        int index = 0;  // button index or pointer id
        PointerPhase phase = PointerPhase::Down;
        glm::vec3 value{0};
        std::string text;
        bool operator==(const Queued&) const = default;
    };

    /// What the window's events have left held, as sdl_input.cpp follows them: the mouse's button, the fingers in their
    /// slots (pointer slot + 1, SDL's finger id in each) and the first gamepad's left stick. A new run starts with
    /// nothing held, as its input does.
    struct WindowPointers {
        static constexpr size_t kFingerSlots = 10;
        bool mouseDown = false;
        std::array<int64_t, kFingerSlots> fingers{};
        std::array<bool, kFingerSlots> fingerUsed{};
        glm::vec2 stick{0};
        bool operator==(const WindowPointers&) const = default;
    };

    long tag = 0;  // counts BeginFrame calls: "this frame"
    std::array<Edge, static_cast<size_t>(KeyCode::Count)> keys{};
    std::array<ButtonState, kButtonCount> buttons{};
    std::array<AxisState, kAxisCount> axes{};
    std::vector<Queued> queue, applying;
    std::vector<PointerEvent> pointers;
    std::array<glm::vec2, kMaxPointers> lastPosition{};
    std::array<bool, kMaxPointers> down{};
    glm::vec2 pointerPosition{0};
    std::string text;
    bool accelAvailable = false;
    glm::vec3 accel{0};
    bool gyroAvailable = false, gyroEnabled = false;
    float gyroInterval = 0.0167f;
    glm::vec3 gyroRate{0};
    WindowPointers window;

    bool operator==(const InputState&) const = default;
};

}  // namespace Engine
