#pragma once
// SkinButton: one skin's cell on the skins screen, a component on the object bound to the cell's toggle. It shows the
// skin's picture (tinted with the skin's colour), its unlock condition's message while the skin is locked, and a
// selection mark while it is the previewed skin; turning it on calls the screen back. Like the cells of one group, an
// on cell stays on when clicked again.
//
// Elements: the toggle itself, "View" (image), "InfoText" (a text, or a strip holding the text "Info"; optional),
// "SelectImage" (optional).
#include <functional>

#include "engine/core/component.h"
#include "profile/content_controller.h"

namespace Data::Skins {
class Skin;
}
namespace Engine::UI {
class Element;
class Image;
class Text;
class Toggle;
}  // namespace Engine::UI

namespace UI {

class SkinButton : public Engine::Component {
public:
    /// The skin's picture; property View.
    Engine::UI::Image* view = nullptr;
    /// The condition's message; optional.
    Engine::UI::Text* infoText = nullptr;
    /// What is shown and hidden with the message: the text itself, or the strip it lies on.
    Engine::UI::Element* infoPanel = nullptr;
    /// The toggle the component sits on (the bound element).
    Engine::UI::Toggle* toggle = nullptr;
    /// Shown while the button is on; optional.
    Engine::UI::Element* SelectImage = nullptr;

    Engine::UI::Image* View() const { return view; }
    void BindElements(Engine::UI::Element& cell);

    /// Shows `condition`'s message (first letter upper case) in infoText exactly when there is a condition, puts the
    /// toggle in `isOn` without calling anyone, shows SelectImage exactly when on, and from now on calls `callback`
    /// when the toggle is turned on.
    void Init(bool isOn, std::function<void()> callback,
              const ::Gameplay::ContentController::DeliveryCondition* deliveryCondition);
    /// Puts the toggle and SelectImage in `isOn` without calling anyone (the listener stays).
    void SetOn(bool isOn);
    /// Stops calling back.
    void Deinit();
    void OnDestroy() override { Deinit(); }
    /// Tints the picture with the skin's colour (opaque); nothing without a picture or a skin.
    void ShowSkin(const Data::Skins::Skin* skin);
};

}  // namespace UI
