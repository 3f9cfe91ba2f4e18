#include "input/input_provider_gyroscope.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace InputWrapper {
namespace {
// The phone is held tilted a little toward the player; this much y acceleration counts as level.
constexpr float kHoldingTilt = 0.1f;
}  // namespace

void InputProviderGyroscope::OnEnable() {
    Engine::Input::SetGyroscopeUpdateInterval(Engine::Time::fixedDeltaTime());
    Engine::Input::SetGyroscopeEnabled(true);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    InputDirectionProvider::OnEnable();
}

void InputProviderGyroscope::OnDisable() {
    Engine::Input::SetGyroscopeEnabled(false);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::AutoRotation);
    InputDirectionProvider::OnDisable();
}

void InputProviderGyroscope::FixedUpdate() {
    // Without a sensor the reading is (0, 0, 0), which the holding tilt would turn into a steady walk up the screen.
    if (!Engine::Input::accelerationAvailable()) {
        direction = glm::vec2(0);
        return;
    }
    const glm::vec3 a = Engine::Input::acceleration();
    direction = glm::vec2(a.x, a.y + kHoldingTilt) * sensitivity;
}

}  // namespace InputWrapper
