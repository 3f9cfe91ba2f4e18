/*
 * Flies a decorative burst of coins from a launch point to a target, using elements made once in
 * Awake. Animate moves coins from the idle pool into the list of flights, and Update advances the
 * flights on unscaled time and returns each coin when it lands. The element binding and the coin
 * factory must be set before Awake, which otherwise leaves the pool empty.
 */
#include "ui/coins_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/element.h"
#include "engine/ui/element_view.h"
#include "engine/ui/text.h"
#include "foundation/sound_on_disable_sound.h"
#include "services/coin_balance.h"
#include "ui/element_animator.h"
#include "ui/graphic.h"

namespace UI {
namespace {

void PlaceAt(Engine::UI::Element& coin, glm::vec2 position) {
    coin.rect.anchorMin = coin.rect.anchorMax = glm::vec2(0);
    coin.rect.anchoredPosition = position;
}

}  // namespace

void CoinsManager::BindElements(Engine::UI::Element& view) {
    coinUIText = FindElement<Engine::UI::Text>(view, "CoinsText");
    target = view.Find("Target");
}

Engine::UI::Element* CoinsManager::Container() const {
    const auto* bound = gameObject().GetComponent<Engine::UI::ElementView>();
    return bound ? bound->element() : nullptr;
}

void CoinsManager::SetCoins(int value) {
    _c = value;
    if (coinUIText) SetNumber(*coinUIText, Services::CoinBalance::Stored());
}

void CoinsManager::TakeTargetPosition() {
    if (!target) return;
    // The target's centre in the container's space, from the container's lower-left corner.
    const glm::vec2 centre = Engine::UI::TransformPoint(target->toCanvas(), target->localRect().center());
    Engine::UI::Element* container = Container();
    // CanvasToLocal measures from the container's own origin, so the rectangle's minimum is
    // subtracted to count from the lower-left corner: with a minimum of (-100, -50), local (20,
    // 10) becomes (120, 60).
    targetPosition = container ? container->CanvasToLocal(centre) - container->localRect().min : centre;
}

void CoinsManager::Awake() {
    TakeTargetPosition();
    Engine::UI::Element* container = Container();
    if (!container || !animatedCoinPrefab) {
        if (maxCoins > 0) Engine::Log::Warning(gameObject().name() + ": no coin element to fly; no coins will fly");
        return;
    }
    // Both lists get room for the whole pool, since a coin is either idle or flying; a negative
    // maxCoins is raised to 0 before the unsigned cast, which would make it huge.
    _flights.reserve(static_cast<size_t>(std::max(maxCoins, 0)));
    coinsQueue.reserve(static_cast<size_t>(std::max(maxCoins, 0)));
    for (int i = 0; i < maxCoins; ++i) {
        Engine::UI::Element* coin = animatedCoinPrefab(*container);
        if (!coin) break;
        coin->SetActive(false);
        coinsQueue.push_back(coin);
    }
}

float CoinsManager::Eased(float t) const {
    switch (easeType) {
        case Ease::In: return ElementAnimator::EaseIn(t, easeJump);
        case Ease::Out: return ElementAnimator::EaseOut(t, easeJump);
        case Ease::Linear: break;
    }
    return t;
}

void CoinsManager::Animate(glm::vec2 collectedCoinPosition, int amount) {
    // The canvas may have been laid out again since the last launch (a window of another size): the coins fly to
    // where the target is now.
    TakeTargetPosition();
    for (int i = 0; i < amount; ++i) {
        if (coinsQueue.empty()) continue;  // skipped, not queued
        Engine::UI::Element* coin = coinsQueue.back();
        coinsQueue.pop_back();
        coin->SetActive(true);
        // Draws of the interface's own: a flight on the menu never changes the match that follows.
        const glm::vec2 from = collectedCoinPosition + glm::vec2(Engine::Random::SideRange(-spread, spread), 0);
        PlaceAt(*coin, from);
        const float duration = Engine::Random::SideRange(minAnimDuration, maxAnimDuration);
        // Tested after the coin is taken: from a full pool of 20, the fifth coin leaves 15 and
        // plays the sound, while a launch of 4 stays silent.
        if (static_cast<int>(coinsQueue.size()) == kSoundAtIdle)
            if (auto* sound = Engine::SceneManager::FindObjectOfType<OnDesebleSound>()) sound->PlaySound();
        _flights.push_back({coin, from, duration, 0});
    }
}

void CoinsManager::Update() {
    const float dt = Engine::Time::unscaledDeltaTime();
    for (size_t i = 0; i < _flights.size();) {
        Flight& flight = _flights[i];
        flight.elapsed += dt;
        // A zero duration lands at once instead of dividing by zero, and the cap at 1 keeps a long
        // frame from running past the curve's end.
        const float t = flight.duration > 0 ? std::min(flight.elapsed / flight.duration, 1.0f) : 1.0f;
        PlaceAt(*flight.coin, flight.from + (targetPosition - flight.from) * Eased(t));
        if (t < 1) {
            ++i;
            continue;
        }
        flight.coin->SetActive(false);
        coinsQueue.push_back(flight.coin);
        // The last flight fills the gap and `i` stays put, so the moved flight is still advanced
        // in this frame.
        flight = _flights.back();
        _flights.pop_back();
    }
}

}  // namespace UI
