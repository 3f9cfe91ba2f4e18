#pragma once
// ScreenClasses: the game's screen classes by name, so that data can name a class ("UI.Screens.GameplayScreen" in a
// screen file, ScreenController::FirstScreen) and the locator can build a screen of a class from its packaged
// template. Each screen class registers itself once at start-up (UI::RegisterScreenClasses()).
#include <functional>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/game_object.h"
#include "foundation/type_name.h"

namespace UI {

class AbstractScreen;

class ScreenClasses {
public:
    /// Adds the screen component of the class to an object.
    using AddTo = std::function<AbstractScreen*(Engine::GameObject&)>;

    /// Registers T under its full name ("UI.Screens.KillPopup"); registering again replaces the entry.
    template <class T>
    static void Register() {
        Register(Brimlark::FullTypeName<T>(), typeid(T),
                 [](Engine::GameObject& object) -> AbstractScreen* { return object.AddComponent<T>(); });
    }
    static void Register(std::string fullName, std::type_index type, AddTo addTo);

    /// The class of a full name; nullopt when none is registered under it.
    static std::optional<std::type_index> TypeOf(const std::string& fullName);
    /// The full name of a registered class; empty when it is not registered.
    static std::string NameOf(std::type_index type);
    /// Adds a component of a registered class; nullptr when it is not registered.
    static AbstractScreen* AddScreen(const std::string& fullName, Engine::GameObject& object);
};

}  // namespace UI
