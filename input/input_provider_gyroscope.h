#pragma once
// InputProviderGyroscope: steering by tilting the phone. While it is the current provider the motion sensors run at the
// physics rate and the screen stays in portrait.
#include "input/input_direction_provider.h"

namespace InputWrapper {

class InputProviderGyroscope : public InputDirectionProvider {
public:
    /// Direction per g of tilt (typically 20: a sideways tilt of 0.05 g is already full deflection).
    float sensitivity = 20;

    /// Switches the gyroscope on at the physics step's rate, locks the screen to portrait, then becomes current.
    void OnEnable() override;
    /// Switches the gyroscope off, lets the screen rotate again, then leaves no provider current if it was current.
    void OnDisable() override;
    /// direction = (a.x, a.y + 0.1) × sensitivity from the device acceleration a in g; (0, 0) on a device without an
    /// accelerometer.
    void FixedUpdate() override;
};

}  // namespace InputWrapper
