#pragma once
// A widget of a screen is a component on a child object of the screen's object, bound to the element of the
// screen's layout that shows it: activating the object shows the element. The object is made inactive, so that the
// component's fields (its elements, found by name) are set before its creation step runs, then activated.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element.h"
#include "engine/ui/element_view.h"

namespace UI {

/// A child object of `parent` named `name`, bound to `element` (when the element lies in a canvas), with a T whose
/// BindElements(element) has found its elements; activated at the end. Never null.
template <class T>
T* CreateWidget(Engine::GameObject& parent, const std::string& name, Engine::UI::Element& element) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent.transform());
    object->SetActive(false);
    if (Engine::UI::Canvas* canvas = element.canvas())
        object->AddComponent<Engine::UI::ElementView>()->Bind(*canvas, element);
    T* widget = object->template AddComponent<T>();
    widget->BindElements(element);
    object->SetActive(true);
    return widget;
}

}  // namespace UI
