#pragma once
// The shop's buttons of ChangeMesh: ChangeMeshTrue on the button that opens the skins shop starts the shop's model,
// ChangeMeshFalse on the one that closes it gives the character its own model back. Each listens to its button
// while it is enabled.
#include "engine/core/component.h"

namespace Engine::UI {
class Button;
}

namespace Gameplay {

class ChangeMeshTrue : public Engine::Component {
public:
    Engine::UI::Button* ShopOpenButton = nullptr;

    /// The instance wears the shop's model from the next frame on.
    void openShop();
    void OnEnable() override;
    void OnDisable() override;

private:
    int _listener = -1;
};

class ChangeMeshFalse : public Engine::Component {
public:
    Engine::UI::Button* ShopCloseButton = nullptr;

    /// The instance gives the character its own model back.
    void CloseShop();
    void OnEnable() override;
    void OnDisable() override;

private:
    int _listener = -1;
};

}  // namespace Gameplay
