#pragma once
// InputProviderStandard: the keyboard or joystick as a direction provider, through the engine's named axes
// "Horizontal" and "Vertical" and its named buttons.
#include <glm/vec2.hpp>

#include "input/i_input_buttons_provider.h"
#include "input/i_input_direction_provider.h"

namespace InputWrapper {

class InputProviderStandard : public IInputDirectionProvider, public IInputButtonsProvider {
public:
    /// (axis "Horizontal", axis "Vertical"), each -1..1 (not clamped as a vector: a diagonal reads (1, 1)).
    glm::vec2 Direction() const override;
    /// The engine's button of the button's name ("Attack1").
    bool operator[](InputButton button) const override;
};

}  // namespace InputWrapper
