/*
 * Combines the standard axes with one optional direction provider, and keeps the player's choice
 * of provider template as an index in the preferences. The current provider, set through Use, and
 * the stored index are independent: changing the index only stores it and raises an event. The
 * provider is held as a raw pointer, with a component reference beside it to detect its
 * destruction.
 */
#include "input/input_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "foundation/json_fields.h"
#include "input/clamp_length.h"

namespace InputWrapper {
namespace {

// The empty case is handled apart because std::clamp is undefined when its upper bound, here -1,
// is below the lower.
int ClampIndex(int value, int count) { return count <= 0 ? 0 : std::clamp(value, 0, count - 1); }

}  // namespace

glm::vec2 InputController::Direction() const {
    glm::vec2 v = inputProviderStandard.Direction();
    if (const IInputDirectionProvider* provider = directionProvider()) v += provider->Direction();
    // Axes (1, 0) plus provider (0, 1) have length 1.41 and come out as about (0.71, 0.71).
    return ClampLength(v, 1);
}

int InputController::DirectionProviderIndex() const {
    // Clamped on reading too, as the list may be shorter than when the index was stored: 5 with
    // three templates reads as 2.
    return ClampIndex(Engine::PlayerPrefs::GetInt(directionProviderIndexKey, 0),
                      static_cast<int>(directionProviderPrefabs.size()));
}

void InputController::SetDirectionProviderIndex(int value) {
    const int index = ClampIndex(value, static_cast<int>(directionProviderPrefabs.size()));
    Engine::PlayerPrefs::SetInt(directionProviderIndexKey, index);
    OnDirectionProviderIndexChanged.Invoke(index);
}

// All three fields are set before the event, so a listener calling IsUsing already sees the new
// provider. The outgoing provider relies on this when it disables itself: it finds it is no longer
// current and does not clear its successor.
void InputController::Use(IInputDirectionProvider* provider) {
    _directionProvider = provider;
    auto* component = dynamic_cast<Engine::Component*>(provider);
    _directionProviderComponent = Engine::Ref<Engine::Component>(component);
    // Tells a provider that never was a component from one whose component is gone; both leave the
    // reference empty.
    _directionProviderIsComponent = component != nullptr;
    OnDirectionProviderChanged.Invoke(provider);
}

IInputDirectionProvider* InputController::directionProvider() const {
    if (!_directionProvider) return nullptr;
    // A provider that is a scene component counts only while it and its object live (a destroyed object's components
    // go at the end of the frame, the object's destruction is requested at once).
    if (_directionProviderIsComponent) {
        const Engine::Component* component = _directionProviderComponent.Get();
        if (!component || component->gameObject().IsDestroying()) return nullptr;
    }
    return _directionProvider;
}

const std::string& InputController::GetDirectionProviderPrefab(int index) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    const int count = static_cast<int>(directionProviderPrefabs.size());
    if (count == 0) return none;
    // The default argument -1 takes this path to the stored choice.
    if (index < 0 || index >= count) index = DirectionProviderIndex();
    return directionProviderPrefabs[static_cast<size_t>(index)];
}

void InputController::LoadFromJson(const nlohmann::json& json) {
    const Brimlark::JsonFields fields(json);
    if (const nlohmann::json* prefabs = fields.RawArray("directionProviderPrefabs")) {
        std::vector<std::string> paths;
        paths.reserve(prefabs->size());
        for (size_t i = 0; i < prefabs->size(); ++i) {
            const nlohmann::json& path = (*prefabs)[i];
            if (!path.is_string())
                fields.Fail("directionProviderPrefabs[" + std::to_string(i) + "]",
                            "must be a template path string (\"\" for an empty slot), found " + path.dump());
            paths.push_back(path.get<std::string>());
        }
        // Replaced only after the whole array is read, so an exception on a bad entry leaves the
        // previous list in place.
        directionProviderPrefabs = std::move(paths);
    }
    fields.Float("relativeCenterRadius", relativeCenterRadius, 0.01f, 0.5f);
    fields.Float("forwardDeltaRadius", forwardDeltaRadius, 0.01f, 1.0f);
    fields.Float("forwardDeltaSteeringAngleMax", forwardDeltaSteeringAngleMax, 1.0f, 180.0f);
    fields.Float("gyroscopeSensitivity", gyroscopeSensitivity, 0.1f, 100.0f);
}

}  // namespace InputWrapper
