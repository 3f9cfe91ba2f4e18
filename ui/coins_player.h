#pragma once
// (The class keeps the name the scenes spell it with; it has nothing to do with a match's players, and the file name
// says what it is.)
// Player: launches flying coins. CoinMove is the 30-coin effect of a bonus from the launch point; a touch of its 3D
// trigger with an object tagged "coin" plays the 7-coin effect from where that coin shows on the main camera's
// picture, takes the coin away and shows a short-lived number there for 1 second. Neither changes the balance.
#include "engine/core/component.h"
#include "ui/element_factory.h"

namespace Engine::UI {
class Element;
}

namespace UI {

class CoinsManager;

class Player : public Engine::Component {
public:
    static constexpr int kBonusCoins = 30;
    static constexpr int kPickUpCoins = 7;
    static constexpr float kNumberSeconds = 1;

    /// The short-lived number shown where a coin was picked up (made under the coins manager's element).
    ElementFactory coinNumPrefab;
    CoinsManager* coinsManager = nullptr;
    /// The launch point of bonus coins (its centre).
    Engine::UI::Element* StartObj = nullptr;

    /// The 30-coin effect from StartObj (nothing without a coins manager or a launch point).
    void CoinMove();
    void OnTriggerEnter3D(Engine::Collider3D& other) override;
};

}  // namespace UI
