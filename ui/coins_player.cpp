/*
 * Turns two events into flights of the coins manager: a call of CoinMove and a touch of a tagged
 * coin in the 3D world. Both hand over a launch point in the units of the manager's element,
 * counted from its lower-left corner, so a canvas point passes through InContainer and a world
 * point through the main camera's viewport. The touched coin is destroyed even when the effect
 * could not be shown.
 */
#include "ui/coins_player.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider3d.h"
#include "engine/render/camera.h"
#include "engine/ui/element.h"
#include "engine/ui/element_view.h"
#include "ui/coins_manager.h"

namespace UI {
namespace {

/// The coins manager's element: where its coins fly, and what their positions are measured in.
Engine::UI::Element* ContainerOf(const CoinsManager& manager) {
    const auto* bound = manager.gameObject().GetComponent<Engine::UI::ElementView>();
    return bound ? bound->element() : nullptr;
}

/// A canvas point in `container`'s units from its lower-left corner.
glm::vec2 InContainer(const Engine::UI::Element* container, glm::vec2 onCanvas) {
    // Subtracting the rect's min moves the origin to the lower-left corner: with min (-400, -300),
    // the local point (0, 0) becomes (400, 300).
    return container ? container->CanvasToLocal(onCanvas) - container->localRect().min : onCanvas;
}

/// Takes the number away after `seconds`; a number whose coins manager has gone went with its element.
Engine::Routine RemoveLater(Engine::Ref<CoinsManager> manager, Engine::UI::Element* number, float seconds) {
    co_await Engine::Wait::Seconds(seconds);
    if (!manager || !ContainerOf(*manager)) co_return;
    if (Engine::UI::Element* parent = number->parent()) parent->Remove(*number);
}

}  // namespace

void Player::CoinMove() {
    if (!coinsManager || !StartObj) return;
    const glm::vec2 onCanvas = Engine::UI::TransformPoint(StartObj->toCanvas(), StartObj->localRect().center());
    coinsManager->AddCoins(InContainer(ContainerOf(*coinsManager), onCanvas), kBonusCoins);
}

void Player::OnTriggerEnter3D(Engine::Collider3D& other) {
    Engine::GameObject& coin = other.gameObject();
    if (!coin.CompareTag("coin")) return;
    Engine::UI::Element* container = coinsManager ? ContainerOf(*coinsManager) : nullptr;
    const Engine::Camera* camera = Engine::Camera::main();
    if (coinsManager && container && camera) {
        const glm::vec3 viewport = camera->WorldToViewportPoint(coin.transform().position());
        // Viewport coordinates run from 0 to 1 across the picture, so on an 800 by 600 element
        // (0.5, 0.25) becomes (400, 150). This takes the element to cover the whole picture.
        const glm::vec2 at = glm::vec2(viewport) * container->localRect().size;
        coinsManager->AddCoins(at, kPickUpCoins);
        if (coinNumPrefab)
            if (Engine::UI::Element* number = coinNumPrefab(*container)) {
                // Both anchors sit at the lower-left corner, the origin `at` is counted from.
                number->rect.anchorMin = number->rect.anchorMax = glm::vec2(0);
                number->rect.anchoredPosition = at;
                StartCoroutine(RemoveLater(Engine::Ref<CoinsManager>(coinsManager), number, kNumberSeconds));
            }
    }
    Engine::GameObject::Destroy(&coin);
}

}  // namespace UI
