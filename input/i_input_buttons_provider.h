#pragma once
// Named on-screen or keyboard buttons.
#include <cstdint>
#include <string_view>

namespace InputWrapper {

/// The game's buttons. A button's number is its bit in InputButtonsProvider::buttonsBitMap.
enum class InputButton : int32_t { Attack1 = 0 };

/// The button's name as the input configuration spells it ("Attack1"); "" for a value outside the enumeration.
constexpr std::string_view InputButtonName(InputButton button) {
    switch (button) {
        case InputButton::Attack1: return "Attack1";
    }
    return "";
}

class IInputButtonsProvider {
public:
    virtual ~IInputButtonsProvider() = default;
    /// True while the button is held.
    virtual bool operator[](InputButton button) const = 0;
};

}  // namespace InputWrapper
