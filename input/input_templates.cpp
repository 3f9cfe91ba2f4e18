/*
 * Registers four factories, each building one provider object under the parent it is given. They
 * share BuildProvider, which creates the object inactive, adds the provider, runs the factory's
 * own configuration, gives touch providers a pad and activates the whole. The controller's
 * tunables are read when a template is built, not when it is registered, so an instance carries
 * copies of the values in force at that moment.
 */
#include "input/input_templates.h"

#include <string>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_rectangle.h"
#include "input/input_controller.h"
#include "input/input_provider_gyroscope.h"
#include "input/input_provider_ui_absolute_center.h"
#include "input/input_provider_ui_forward_delta.h"
#include "input/input_provider_ui_relative_center.h"
#include "input/input_ui_touch_pad.h"

namespace InputWrapper {
namespace {

// The objects are built inactive so that the tunables are in place before the components' creation hooks run, then
// activated (which runs them when the parent is active).
template <class Provider, class Configure>
Engine::GameObject* BuildProvider(const char* name, Engine::Transform* parent, Configure configure) {
    Engine::GameObject* root = Engine::GameObject::Create(name, parent);
    root->SetActive(false);
    Provider* provider = root->AddComponent<Provider>();
    // Has to precede activation: the floating stick's Awake derives its start rectangle from
    // radius, and the absolute zone's Awake searches for a canvas that this call adds.
    configure(*root, *provider);
    // The gyroscope provider derives straight from InputDirectionProvider and takes no pointer
    // events, so this branch is dropped for it at compile time.
    if constexpr (std::is_base_of_v<InputProviderUI, Provider>) {
        Engine::GameObject* pad = Engine::GameObject::Create("TouchPad", &root->transform());
        pad->AddComponent<InputUITouchPad>()->inputProvider = Engine::Ref<InputProviderUI>(provider);
    }
    // Comes after the pad is wired, so the pad already has its inputProvider when the object goes
    // live.
    root->SetActive(true);
    return root;
}

// Can be null; the callers then leave the component's own defaults in place, such as a radius of
// 0.1.
const InputController* Settings() { return InputController::Instance(); }

// The path is the key the spawner looks up from directionProviderPrefabs, so both places must
// spell it alike.
void Register(const std::string& path, Engine::Templates::Factory factory) {
    Engine::Templates::Register(path, std::move(factory));
}

}  // namespace

void RegisterDirectionProviderTemplates() {
    Register("InputWrapper/InputProviderUIRelativeCenter", [](Engine::Transform* parent) {
        return BuildProvider<InputProviderUIRelativeCenter>("InputProviderUIRelativeCenter", parent,
                                                            [](Engine::GameObject&, InputProviderUIRelativeCenter& p) {
                                                                if (const InputController* s = Settings())
                                                                    p.radius = s->relativeCenterRadius;
                                                            });
    });
    Register("InputWrapper/InputProviderUIForwardDelta", [](Engine::Transform* parent) {
        return BuildProvider<InputProviderUIForwardDelta>("InputProviderUIForwardDelta", parent,
                                                          [](Engine::GameObject&, InputProviderUIForwardDelta& p) {
                                                              if (const InputController* s = Settings()) {
                                                                  p.radius = s->forwardDeltaRadius;
                                                                  // Stays in degrees here; the provider converts to
                                                                  // radians while steering.
                                                                  p.steeringAngleMax = s->forwardDeltaSteeringAngleMax;
                                                              }
                                                          });
    });
    Register("InputWrapper/InputProviderUIAbsoluteCenter", [](Engine::Transform* parent) {
        return BuildProvider<InputProviderUIAbsoluteCenter>(
            "InputProviderUIAbsoluteCenter", parent, [](Engine::GameObject& root, InputProviderUIAbsoluteCenter& p) {
                // Until the match UI has a canvas the template carries its own: one canvas unit per pixel, centred on
                // the screen. The zone is a square of 0.4 screen widths in the lower part of the screen.
                const float w = static_cast<float>(Engine::Screen::width());
                const float h = static_cast<float>(Engine::Screen::height());
                auto* canvas = root.AddComponent<Engine::UI::UIRectangle>();
                canvas->isCanvas = true;
                // On a 1080 by 1920 screen the rectangle starts at (-540, -960), and the root's
                // position of (540, 960) moves that corner to pixel (0, 0), so canvas and pointer
                // positions line up.
                canvas->rect = Engine::UI::UiRect{{-w / 2, -h / 2}, {w, h}};
                root.transform().SetPosition(glm::vec3(w / 2, h / 2, 0));
                Engine::GameObject* zoneObject = Engine::GameObject::Create("DirectionChangeZone", &root.transform());
                // Relative to the canvas centre: at a height of 1920 this is 576 down, which puts
                // the zone's centre at pixel y 384.
                zoneObject->transform().SetLocalPosition(glm::vec3(0, -0.3f * h, 0));
                auto* zone = zoneObject->AddComponent<Engine::UI::UIRectangle>();
                // Half the side, taken from the width alone so that the zone stays square: a width
                // of 1080 gives 216, hence a side of 432.
                const float half = 0.2f * w;
                zone->rect = Engine::UI::UiRect{{-half, -half}, {2 * half, 2 * half}};
                // canvasTransform is not set here, because the provider's Awake looks it up on
                // activation, when the canvas above already exists.
                p.directionChangeZone = Engine::Ref<Engine::UI::UIRectangle>(zone);
            });
    });
    Register("InputWrapper/InputProviderGyroscope", [](Engine::Transform* parent) {
        return BuildProvider<InputProviderGyroscope>("InputProviderGyroscope", parent,
                                                     [](Engine::GameObject&, InputProviderGyroscope& p) {
                                                         if (const InputController* s = Settings())
                                                             p.sensitivity = s->gyroscopeSensitivity;
                                                     });
    });
}

}  // namespace InputWrapper
