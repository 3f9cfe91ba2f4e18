#pragma once
// InputController: the one steering direction of the local player. It sums the keyboard or joystick axes with the one
// active direction provider (floating stick, forward steering, absolute zone or gyroscope) and clamps the sum to
// length 1. Which provider the match UI spawns is a stored index into `directionProviderPrefabs`.
//
// Read once per physics step by the local leader's controller:
//   glm::vec2 d = InputWrapper::InputController::Instance()->Direction();
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/event.h"
#include "foundation/singleton_asset.h"
#include "input/i_input_direction_provider.h"
#include "input/input_provider_standard.h"

namespace InputWrapper {

class InputController : public Brimlark::SingletonAsset<InputController>, public IInputDirectionProvider {
public:
    /// Engine stored preference holding the chosen provider's index (an int, default 0).
    static constexpr const char* directionProviderIndexKey = "InputController_DirectionProviderIndex";

    /// Raised by Use with the new current provider (nullptr when none).
    Brimlark::Event<IInputDirectionProvider*> OnDirectionProviderChanged;
    /// Raised by SetDirectionProviderIndex with the clamped index that was stored.
    Brimlark::Event<int> OnDirectionProviderIndexChanged;
    /// The keyboard or joystick axes ("Horizontal", "Vertical") and the named buttons.
    InputProviderStandard inputProviderStandard;
    /// Resource paths of the provider templates, in menu order; index 0 is the default. An empty path is an empty slot.
    std::vector<std::string> directionProviderPrefabs;

    // Tunables of the provider templates (InputWrapper::RegisterDirectionProviderTemplates applies them).
    /// Floating stick: full deflection at this fraction of the shorter screen side (0.01..0.5, typically 0.1).
    float relativeCenterRadius = 0.1f;
    /// Forward steering: full turn at a sideways drag of this fraction of the screen width (0.01..1, typically 0.1).
    float forwardDeltaRadius = 0.1f;
    /// Forward steering: the heading's largest turn in degrees (1..180, typically 120).
    float forwardDeltaSteeringAngleMax = 120;
    /// Gyroscope: direction per g of tilt (0.1..100, typically 20).
    float gyroscopeSensitivity = 20;

    InputController() = default;

    /// The axes plus the current provider's direction, clamped to length at most 1.
    glm::vec2 Direction() const override;

    /// The stored index clamped to 0..count-1 of directionProviderPrefabs (0 when the list is empty).
    int DirectionProviderIndex() const;
    /// Clamps `value` the same way, stores it under directionProviderIndexKey, then raises
    /// OnDirectionProviderIndexChanged with the clamped value.
    void SetDirectionProviderIndex(int value);

    /// Makes `provider` the current one (nullptr allowed), then raises OnDirectionProviderChanged with it.
    void Use(IInputDirectionProvider* provider);
    /// True when `provider` is the current provider (identity).
    bool IsUsing(const IInputDirectionProvider* provider) const { return provider == _directionProvider; }
    /// The current provider, or nullptr (also once its object has been destroyed).
    IInputDirectionProvider* directionProvider() const;

    /// The template path at `index` when it lies in 0..count-1, otherwise the one at DirectionProviderIndex().
    /// "" when the list is empty or the slot is empty.
    const std::string& GetDirectionProviderPrefab(int index = -1) const;

    /// Reads directionProviderPrefabs (array of template paths) and the provider tunables.
    void LoadFromJson(const nlohmann::json& json) override;

private:
    IInputDirectionProvider* _directionProvider = nullptr;
    // Watches the provider when it is a scene component, so one destroyed without Use(nullptr) reads as none.
    Engine::Ref<Engine::Component> _directionProviderComponent;
    bool _directionProviderIsComponent = false;
};

}  // namespace InputWrapper
