#pragma once
// InputUISpawner: lives in the match's UI and keeps one instance of the chosen direction provider's template as its
// child, replacing it whenever the stored provider index changes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/event.h"
#include "input/input_direction_provider.h"

namespace InputWrapper {

class InputUISpawner : public Engine::Component {
public:
    /// The provider it spawned, or none.
    Engine::Ref<InputDirectionProvider> directionProvider;

    /// Subscribes to the controller's OnDirectionProviderIndexChanged and spawns the provider at the stored index.
    void Awake() override;
    void OnDestroy() override;

    /// Destroys the spawned provider's object, then instantiates the template for `index` (see
    /// InputController::GetDirectionProviderPrefab) as a child of the spawner. An empty slot spawns nothing; an
    /// unknown template logs a warning and spawns nothing.
    void OnDirectionProviderChanged(int index);

private:
    Engine::Ref<Engine::GameObject> _spawned;
    Brimlark::ScopedConnection _indexChanged;
};

}  // namespace InputWrapper
