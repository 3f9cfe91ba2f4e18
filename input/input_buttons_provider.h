#pragma once
// InputButtonsProvider: the on-screen buttons' states as a bit map, set by the InputUIButton children below it.
#include <cstdint>

#include "engine/core/component.h"
#include "input/i_input_buttons_provider.h"

namespace InputWrapper {

class InputButtonsProvider : public Engine::Component, public IInputButtonsProvider {
public:
    /// Bit n is the state of button n (1 while held). 0 at creation.
    int32_t buttonsBitMap = 0;

    /// Bit (button mod 32) of buttonsBitMap.
    bool operator[](InputButton button) const override {
        return (static_cast<uint32_t>(buttonsBitMap) & Bit(button)) != 0;
    }
    /// Sets (true) or clears (false) that bit.
    void Set(InputButton button, bool value) {
        uint32_t bits = static_cast<uint32_t>(buttonsBitMap);
        bits = value ? (bits | Bit(button)) : (bits & ~Bit(button));
        buttonsBitMap = static_cast<int32_t>(bits);
    }

private:
    static uint32_t Bit(InputButton button) {
        const int32_t n = static_cast<int32_t>(button);
        return 1u << static_cast<uint32_t>(((n % 32) + 32) % 32);
    }
};

}  // namespace InputWrapper
