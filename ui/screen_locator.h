#pragma once
// ScreenLocator: finds the screen of a class, in this order: the registry of screens already found in this scene,
// every screen the program holds (a template's screen is copied), then the packaged templates under the resource
// folder (resources/screens/, always copied). A screen found outside the registry is initialised once and added.
#include <string>
#include <typeindex>
#include <vector>

#include "ui/i_screen.h"
#include "ui/screen_ref.h"

namespace UI {

class ScreenLocator {
public:
    explicit ScreenLocator(std::string resourcesPath) : _resourcesPath(std::move(resourcesPath)) {}

    /// The screen whose class is exactly `type` (a subclass does not match); nullptr, with the error
    /// "Unable to find screen <class>", when no source has one.
    IScreen* FindScreenOfType(std::type_index type);
    template <class T>
    T* FindScreenOfType() {
        return dynamic_cast<T*>(FindScreenOfType(typeid(T)));
    }
    bool HasScreenInList(const IScreen* screen) const;
    /// Registers a screen: nothing when it is held already, else Init() and append. The registry drops a screen
    /// once its component is destroyed.
    void AddScreenToCreated(IScreen* screen);
    /// Forgets the registry (every scene load).
    void ResetCreated();

private:
    std::string _resourcesPath;
    std::vector<ScreenRef> _createdScreenList;
};

}  // namespace UI
