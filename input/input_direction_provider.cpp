/*
 * Keeps the enabled flag and the controller's current provider in step. Enabling one calls Use,
 * whose event makes the other subscribed providers disable themselves.
 */
#include "input/input_direction_provider.h"

#include "input/clamp_length.h"
#include "input/input_controller.h"

namespace InputWrapper {

glm::vec2 InputDirectionProvider::Direction() const { return ClampLength(direction, 1); }

void InputDirectionProvider::OnInputDirectionProviderChanged(IInputDirectionProvider* provider) {
    const bool wanted = provider == this;
    // Skipping an unchanged flag keeps the event from toggling a provider already in the right
    // state.
    if (enabled() != wanted) SetEnabled(wanted);
}

void InputDirectionProvider::Awake() {
    InputController* controller = InputController::Instance();
    if (!controller) return;
    _providerChanged = controller->OnDirectionProviderChanged.AddListener(
        [this](IInputDirectionProvider* provider) { OnInputDirectionProviderChanged(provider); });
}

void InputDirectionProvider::OnEnable() {
    if (InputController* controller = InputController::Instance()) controller->Use(this);
}

void InputDirectionProvider::OnDisable() {
    InputController* controller = InputController::Instance();
    // A provider displaced by another is no longer current here, so it must not clear the new one.
    if (controller && controller->IsUsing(this)) controller->Use(nullptr);
}

// The listener captures this, so it must not outlive the component.
void InputDirectionProvider::OnDestroy() { _providerChanged.Disconnect(); }

}  // namespace InputWrapper
