#include "screen_reading_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/element.h"
#include "engine/ui/text.h"
#include "input/input_controller.h"
#include "ui/player_team_size_mark.h"
#include "ui/ui_canvas.h"

namespace Tools {
namespace {

// How strongly each thing seen pulls or pushes, against its distance in screen heights.
constexpr float kThreatWeight = 2.0f;
constexpr float kPreyWeight = 0.6f;
constexpr float kWandererWeight = 0.25f;
// Keeps the weights finite for things right at the leader's feet.
constexpr float kNearDistance = 0.05f;
// A badge on the screen's border stands for a crowd at least this far (screen heights).
constexpr float kBeyondBorder = 0.6f;
// The player's own badge is the one with the ring round it.
constexpr const char* kOwnBadgeRing = "Ring";
// The grey of the creeps, matched per channel.
constexpr float kColourTolerance = 0.01f;

bool Shows(const Engine::UI::Element* element) { return element && element->activeInHierarchy(); }

std::optional<SeenBadge> ReadBadge(const UI::Gameplay::PlayerTeamSizeMark& mark, float canvasScale) {
    if (!Shows(mark.rect)) return std::nullopt;
    SeenBadge badge;
    const auto corners = mark.rect->CanvasCorners();
    badge.position = (corners[0] + corners[2]) * 0.5f * canvasScale;
    badge.onScreen = std::any_of(mark.visibleInView.begin(), mark.visibleInView.end(), Shows);
    if (Shows(mark.size)) badge.size = std::atoi(mark.size->text().c_str());
    if (Shows(mark.nickname)) badge.nickname = mark.nickname->text();
    badge.own = Shows(mark.rect->Find(kOwnBadgeRing));
    return badge;
}

bool SameColour(const glm::vec4& a, const glm::vec4& b) {
    return std::abs(a.r - b.r) < kColourTolerance && std::abs(a.g - b.g) < kColourTolerance &&
           std::abs(a.b - b.b) < kColourTolerance;
}

}  // namespace

SeenScreen LookAtScreen(const glm::vec4& wandererColour) {
    SeenScreen seen;
    seen.screenSize = {static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
    UI::UICanvas* canvas = UI::UICanvas::Instance();
    if (!canvas) return seen;
    const float scale = canvas->Canvas().scaleFactor();
    for (const UI::Gameplay::PlayerTeamSizeMark* mark :
         Engine::SceneManager::FindObjectsOfType<UI::Gameplay::PlayerTeamSizeMark>()) {
        std::optional<SeenBadge> badge = ReadBadge(*mark, scale);
        if (!badge) continue;
        if (badge->own && !seen.own)
            seen.own = std::move(*badge);
        else
            seen.others.push_back(std::move(*badge));
    }
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return seen;
    for (const Engine::Renderer* renderer : Engine::RenderWorld::Get().renderers()) {
        if (!renderer->isActiveAndEnabled() || !SameColour(renderer->color, wandererColour)) continue;
        const glm::vec3 at = camera->WorldToScreenPoint(renderer->bounds().Center());
        if (at.z <= 0 || at.x < 0 || at.y < 0 || at.x >= seen.screenSize.x || at.y >= seen.screenSize.y) continue;
        seen.wanderers.emplace_back(at.x, at.y);
    }
    return seen;
}

glm::vec2 ChooseDirection(const SeenScreen& seen) {
    if (!seen.own || seen.screenSize.y <= 0) return {0, 0};
    const SeenBadge& own = *seen.own;
    const float ownSize = static_cast<float>(std::max(own.size, 1));
    glm::vec2 push{0, 0};
    // `weight` toward `where` (away when negative), fading with the distance (its square when `steep`); a badge on
    // the border stands for a crowd at least that far.
    const auto pull = [&](glm::vec2 where, float weight, bool steep, float atLeast) {
        const glm::vec2 offset = (where - own.position) / seen.screenSize.y;
        const float length = glm::length(offset);
        if (length < 1e-6f) return;
        const float distance = std::max(length, atLeast) + kNearDistance;
        push += offset / length * weight / (steep ? distance * distance : distance);
    };
    for (const SeenBadge& other : seen.others) {
        const float ratio = static_cast<float>(other.size) / ownSize;
        if (other.size > own.size)
            pull(other.position, -kThreatWeight * ratio, true, other.onScreen ? 0 : kBeyondBorder);
        else if (other.size < own.size && other.onScreen)
            pull(other.position, kPreyWeight * (1 - ratio), false, 0);
    }
    for (const glm::vec2& wanderer : seen.wanderers) pull(wanderer, kWandererWeight, true, 0);
    const float length = glm::length(push);
    return length > 1e-4f ? push / length : glm::vec2{0, 0};
}

ScreenReadingPlayer::~ScreenReadingPlayer() {
    if (auto* input = InputWrapper::InputController::Instance(); input && input->IsUsing(this)) input->Use(nullptr);
}

void ScreenReadingPlayer::Look() {
    auto* input = InputWrapper::InputController::Instance();
    if (!input) return;
    if (!input->IsUsing(this)) input->Use(this);
    _seen = LookAtScreen(_wandererColour);
    if (const glm::vec2 push = ChooseDirection(_seen); push != glm::vec2{0, 0}) _direction = push;
}

}  // namespace Tools
