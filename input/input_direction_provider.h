#pragma once
// InputDirectionProvider: the base of the scene components that produce a steering direction (touch providers, the
// gyroscope). At most one is current at a time: a provider that becomes enabled makes itself the controller's current
// provider and every other provider disables itself; the current one, when disabled, leaves none current.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "foundation/event.h"
#include "input/i_input_direction_provider.h"

namespace InputWrapper {

class InputDirectionProvider : public Engine::Component, public IInputDirectionProvider {
public:
    /// The raw direction the provider computed, unclamped (a floating stick dragged far reads beyond 1). (0, 0) at
    /// creation.
    glm::vec2 direction{0};

    /// `direction` clamped to length at most 1.
    glm::vec2 Direction() const override;
    /// Stores the vector unclamped.
    void SetDirection(glm::vec2 value) { direction = value; }

    /// The controller's OnDirectionProviderChanged listener: enables this component when `provider` is itself,
    /// disables it otherwise. Writes the enabled flag only when it changes.
    void OnInputDirectionProviderChanged(IInputDirectionProvider* provider);

    /// Subscribes to the controller's OnDirectionProviderChanged when the controller exists.
    void Awake() override;
    /// Becomes the current provider (when the controller exists).
    void OnEnable() override;
    /// Leaves no provider current when this one was current.
    void OnDisable() override;
    void OnDestroy() override;

private:
    Brimlark::ScopedConnection _providerChanged;
};

}  // namespace InputWrapper
