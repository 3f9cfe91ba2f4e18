/*
 * Reads the axes and buttons from the engine's input by name on each call, keeping no state.
 */
#include "input/input_provider_standard.h"

#include "engine/input/input.h"

namespace InputWrapper {

glm::vec2 InputProviderStandard::Direction() const {
    return glm::vec2(Engine::Input::GetAxis("Horizontal"), Engine::Input::GetAxis("Vertical"));
}

bool InputProviderStandard::operator[](InputButton button) const {
    const std::string_view name = InputButtonName(button);
    // A value outside the enumeration has an empty name and reads as not held.
    return !name.empty() && Engine::Input::GetButton(name);
}

}  // namespace InputWrapper
