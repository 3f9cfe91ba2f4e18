/*
 * Finds a screen by its exact class and keeps a registry of those found, so that later requests
 * get the same one. A lookup tries its sources in turn, from the registry to copies of packaged
 * templates, and a result from outside the registry is initialised and added before it is
 * returned. The registry holds references that can go dead, so a lookup first drops the dead
 * entries.
 */
#include "ui/screen_locator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "ui/abstract_screen.h"
#include "ui/screen_classes.h"
#include "ui/screen_templates.h"

namespace UI {

namespace {

bool IsExactly(const IScreen& screen, std::type_index type) { return std::type_index(typeid(screen)) == type; }

/// The screen component of exactly `type` on an object, or nullptr.
IScreen* ScreenOn(const Engine::GameObject& object, std::type_index type) {
    std::vector<AbstractScreen*> screens;
    object.GetComponents(screens);
    for (AbstractScreen* screen : screens)
        if (IsExactly(*screen, type)) return screen;
    return nullptr;
}

// An unregistered class falls back to the compiler's type name, which serves the error text alone.
std::string ClassName(std::type_index type) {
    std::string name = ScreenClasses::NameOf(type);
    return name.empty() ? type.name() : name;
}

}  // namespace

IScreen* ScreenLocator::FindScreenOfType(std::type_index type) {
    // 1. The registry.
    std::erase_if(_createdScreenList, [](const ScreenRef& screen) { return !screen; });
    // Dead references were erased just above, so Get() can be dereferenced here.
    for (const ScreenRef& screen : _createdScreenList)
        if (IsExactly(*screen.Get(), type)) return screen.Get();

    IScreen* found = nullptr;
    // 2. Every screen the program holds, active or not; one whose object belongs to no scene is a template.
    for (AbstractScreen* screen : Engine::SceneManager::FindObjectsOfType<AbstractScreen>(true)) {
        if (!IsExactly(*screen, type)) continue;
        const Engine::Scene* scene = screen->gameObject().scene();
        // A scene with an empty name counts as no scene, so such a screen is copied, never used
        // directly.
        if (scene && !scene->name().empty()) {
            found = screen;
        } else if (Engine::GameObject* copy = Engine::Templates::Clone(screen->gameObject())) {
            found = ScreenOn(*copy, type);
        }
        // The first match settles this step; if its copy failed, found is still null and the
        // packaged templates are tried.
        break;
    }
    // 3. The packaged templates, always copied.
    if (!found) {
        const std::string name = ScreenClasses::NameOf(type);
        for (const ScreenTemplate& entry : ScreenTemplates::In(_resourcesPath)) {
            // A class without a registered name cannot match an entry.
            if (name.empty() || entry.className != name) continue;
            if (Engine::GameObject* copy = Engine::Templates::Instantiate(entry.path)) found = ScreenOn(*copy, type);
            break;
        }
    }
    if (!found) {
        Engine::Log::Error("Unable to find screen " + ClassName(type));
        return nullptr;
    }
    AddScreenToCreated(found);
    return found;
}

bool ScreenLocator::HasScreenInList(const IScreen* screen) const {
    if (!screen) return false;
    return std::any_of(_createdScreenList.begin(), _createdScreenList.end(),
                       [&](const ScreenRef& entry) { return entry == screen; });
}

void ScreenLocator::AddScreenToCreated(IScreen* screen) {
    if (!screen || HasScreenInList(screen)) return;
    // Init runs before the append, so the screen is not yet in the registry while it initialises.
    screen->Init();
    _createdScreenList.emplace_back(screen);
}

void ScreenLocator::ResetCreated() { _createdScreenList.clear(); }

}  // namespace UI
