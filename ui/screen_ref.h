#pragma once
// ScreenRef: a reference to a screen that reads as none once the screen's component has been destroyed (or its
// destruction requested), so that the controller's stacks and the locator's registry never call a screen that has
// gone with its scene. A screen that is not a scene component (none in the game) is taken as always alive.
#include <memory>

#include "engine/core/game_object.h"
#include "ui/i_screen.h"

namespace UI {

class ScreenRef {
public:
    ScreenRef() = default;
    ScreenRef(std::nullptr_t) {}
    ScreenRef(IScreen* screen) : _screen(screen) {
        if (const auto* component = dynamic_cast<const Engine::Component*>(screen)) {
            _life = component->LifeToken();
            _objectLife = component->gameObject().LifeToken();
        }
    }

    /// The screen, or nullptr when there is none or it (or its object) has been destroyed.
    IScreen* Get() const {
        if (Gone(_life) || Gone(_objectLife)) return nullptr;
        return _screen;
    }
    IScreen* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when both refer to the same live screen (two gone references are equal too).
    bool operator==(const ScreenRef& other) const { return Get() == other.Get(); }
    bool operator==(const IScreen* other) const { return Get() == other; }

private:
    static bool Gone(const std::shared_ptr<Engine::Object::Life>& life) {
        return life && (!life->alive || life->destroying);
    }

    IScreen* _screen = nullptr;
    std::shared_ptr<Engine::Object::Life> _life;
    std::shared_ptr<Engine::Object::Life> _objectLife;
};

}  // namespace UI
