#pragma once
// The one thing every source of the steering direction offers.
#include <glm/vec2.hpp>

namespace InputWrapper {

class IInputDirectionProvider {
public:
    virtual ~IInputDirectionProvider() = default;
    /// The steering direction, each component in -1..1 and length at most 1; (0, 0) when there is no input.
    /// x is to the right of the screen, y up the screen.
    virtual glm::vec2 Direction() const = 0;
};

}  // namespace InputWrapper
