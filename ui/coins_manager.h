#pragma once
// CoinsManager: coins flying to the coin display to decorate a gain. A fixed pool of coin elements is made once and
// reused: a launch takes idle coins from the pool, flies each from near the launch point to the target over a random
// time (drawn from the interface's own random numbers) along one of the element animator's easing curves, and puts it
// back when it lands. A launch asking for more coins than are idle launches only as many as there are; the rest are
// skipped, not queued. The effect never changes the balance.
//
// Positions are in the canvas units of the element the component is bound to (its ElementView), from its lower-left
// corner; the coins are its children, anchored at that corner. Flights run on real time, so a paused or slowed game
// still sees its coins land; a steady frame allocates nothing.
//
// Elements: "CoinsText" (text, optional), "Target" (where the coins fly to, optional: the element's centre).
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "ui/element_factory.h"

namespace Engine::UI {
class Element;
class Text;
}  // namespace Engine::UI

namespace UI {

class CoinsManager : public Engine::Component {
public:
    /// The curves a flight can take (the element animator's easing).
    enum class Ease { Linear, In, Out };

    /// A balance text, written by SetCoins with the stored balance.
    Engine::UI::Text* coinUIText = nullptr;
    /// Makes one flying coin under the element it is given.
    ElementFactory animatedCoinPrefab;
    /// Where coins fly to; its position is taken when the component is created and again at each launch.
    Engine::UI::Element* target = nullptr;
    /// Size of the pool.
    int maxCoins = 20;
    /// The idle coins (the last one to land is the next to fly; a vector kept at its full size, so that taking and
    /// giving back allocates nothing).
    std::vector<Engine::UI::Element*> coinsQueue;
    /// Range of one coin's flight time, seconds.
    float minAnimDuration = 0.5f;
    float maxAnimDuration = 1.0f;
    /// The flight's curve, and the overshoot handed to the animator's easing.
    Ease easeType = Ease::Out;
    float easeJump = 0;
    /// Horizontal scatter of the launch point, canvas units either side.
    float spread = 60;
    /// Where the coins land (the target's position when there is a target).
    glm::vec2 targetPosition{0};
    /// When this many coins are idle right after a launch takes one, the coin sound plays.
    static constexpr int kSoundAtIdle = 15;

    void BindElements(Engine::UI::Element& view);

    /// Informational; writing also shows the stored balance (not the value written) in coinUIText.
    int Coins() const { return _c; }
    void SetCoins(int value);

    /// Plays the effect for `amount` coins from `collectedCoinPosition` (the same as Animate).
    void AddCoins(glm::vec2 collectedCoinPosition, int amount) { Animate(collectedCoinPosition, amount); }
    void Animate(glm::vec2 collectedCoinPosition, int amount);
    /// The coins in flight.
    int InFlight() const { return static_cast<int>(_flights.size()); }
    /// The value of the flight's curve at `t` (0..1).
    float Eased(float t) const;

    /// Takes the target's position and fills the pool.
    void Awake() override;
    /// Moves the coins in flight; the landed ones go back to the pool.
    void Update() override;

private:
    /// targetPosition = the target's centre now (nothing without a target).
    void TakeTargetPosition();

    struct Flight {
        Engine::UI::Element* coin = nullptr;
        glm::vec2 from{0};
        float duration = 0;
        float elapsed = 0;
    };
    Engine::UI::Element* Container() const;

    int _c = 1000;
    std::vector<Flight> _flights;
};

}  // namespace UI
