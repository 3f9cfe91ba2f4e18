#include "app/match_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/graphics.h"
#include "engine/render/overlay.h"
#include "engine/render/screen.h"
#include "match/crowd.h"
#include "match/crowd_controller.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_controller.h"
#include "match/unit.h"
#include "match/unit_controller_ai_player.h"
#include "match/units_controller.h"
#include "profile/skin.h"
#include "profile/user.h"

namespace App {

MatchSession::MatchSession(Options options) : _options(options) {
    _instance = Gameplay::GameplayController::OnInstanceChanged.AddListener(
        [this](Gameplay::GameplayController* gameplay) { Watch(gameplay); });
    Watch(Gameplay::GameplayController::Instance());
}

void MatchSession::Watch(Gameplay::GameplayController* gameplay) {
    _gameplay = Engine::Ref<Gameplay::GameplayController>(gameplay);
    _initialized = false;
    _startPending = false;
    _initializedConnection = {};
    _started = {};
    if (!gameplay) return;
    _initializedConnection = gameplay->OnInitialized.AddListener([this](Gameplay::GameplayController*) {
        _initialized = true;
        if (_options.autoStart) _startPending = true;
    });
    _started = gameplay->OnStarted.AddListener([this] {
        ++_matchesStarted;
        if (!_options.autopilot) return;
        if (auto* units = Gameplay::Units::UnitsController::Instance())
            if (Gameplay::Units::Unit* leader = units->LocalPlayerUnit())
                Gameplay::Units::UnitControllerAIPlayer::AddAutopilot(*leader);
    });
}

void MatchSession::AfterFrame() {
    if (!_startPending) return;
    _startPending = false;
    if (Gameplay::GameplayController* gameplay = _gameplay.Get(); gameplay && _initialized)
        gameplay->SetIsStarted(true);
}

void MatchSession::Start() {
    if (Phase() == PlayPhase::Idle) _startPending = true;
}

PlayPhase MatchSession::Phase() const {
    const Gameplay::GameplayController* gameplay = _gameplay.Get();
    if (!gameplay || !_initialized) return PlayPhase::Loading;
    switch (gameplay->State()) {
        case Gameplay::GameState::PreStart: return PlayPhase::Idle;
        case Gameplay::GameState::Started: return PlayPhase::Running;
        case Gameplay::GameState::Finished: return PlayPhase::Finished;
    }
    return PlayPhase::Loading;
}

float MatchSession::MatchTime() const {
    const Gameplay::GameplayController* gameplay = _gameplay.Get();
    return gameplay && gameplay->IsStarted() ? gameplay->GameTime() : 0.0f;
}

std::string FormatTimer(float seconds) {
    const int whole = seconds > 0 ? static_cast<int>(std::ceil(seconds - 1e-4f)) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kShade{0.08f, 0.10f, 0.16f, 0.55f};

/// A text with a soft dark copy under it, readable over the bright city.
void ShadowedText(const std::string& text, glm::vec2 at, float size, const glm::vec4& color,
                  Engine::TextAnchor anchor) {
    const float drop = std::max(1.0f, size * 0.06f);
    Engine::Overlay::DrawText(text, at + glm::vec2(drop, -drop), size, {0, 0, 0, 0.45f}, anchor);
    Engine::Overlay::DrawText(text, at, size, color, anchor);
}

void Prompt(const std::string& line, const std::string& hint, float w, float h, float unit) {
    const float y = h * 0.22f;
    Engine::Overlay::DrawRect({0, y - unit * 2.4f}, {w, unit * 5.2f}, kShade);
    ShadowedText(line, {w * 0.5f, y + unit * 1.2f}, unit * 1.6f, kWhite, Engine::TextAnchor::MiddleCenter);
    if (!hint.empty())
        ShadowedText(hint, {w * 0.5f, y - unit * 1.0f}, unit * 0.85f, {0.92f, 0.94f, 1, 1},
                     Engine::TextAnchor::MiddleCenter);
}

std::string PlaceText(int place, int of) {
    char text[32];
    std::snprintf(text, sizeof text, "#%d of %d", place, of);
    return text;
}

}  // namespace

void QueueMatchOverlay(const MatchSession& session, bool prompts) {
    if (!Engine::Graphics::HasGpu()) return;
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    const float unit = h / 40;  // 24 pixels on a 960-pixel window
    const PlayPhase phase = session.Phase();

    if (phase == PlayPhase::Running || phase == PlayPhase::Finished) {
        Engine::Overlay::DrawRect({0, h - unit * 3.2f}, {w, unit * 3.2f}, kShade);
        const auto* mode = Gameplay::GameModeController::Instance();
        const float left = mode ? mode->TimeLeft : 0.0f;
        const glm::vec4 timerColor = left < 10 && phase == PlayPhase::Running ? glm::vec4(1, 0.55f, 0.45f, 1) : kWhite;
        ShadowedText(FormatTimer(left), {w * 0.5f, h - unit * 1.6f}, unit * 1.7f, timerColor,
                     Engine::TextAnchor::MiddleCenter);

        auto* crowds = Gameplay::CrowdController::Instance();
        const Gameplay::Crowd* local = crowds ? crowds->LocalPlayerCrowd() : nullptr;
        if (local) {
            glm::vec4 swatch = kWhite;
            if (const auto* player = local->Player(); player && player->User && player->User->Skin())
                swatch = player->User->Skin()->Color();
            swatch.a = 1;
            const float s = unit * 1.1f;
            Engine::Overlay::DrawRect({unit * 0.8f - 2, h - unit * 1.6f - s * 0.5f - 2}, {s + 4, s + 4}, kWhite);
            Engine::Overlay::DrawRect({unit * 0.8f, h - unit * 1.6f - s * 0.5f}, {s, s}, swatch);
            ShadowedText(std::to_string(local->Count()), {unit * 0.8f + s + unit * 0.5f, h - unit * 1.6f}, unit * 1.2f,
                         kWhite, Engine::TextAnchor::MiddleLeft);
            const int place = crowds->GetCrowdIndexInRating(*local) + 1;
            ShadowedText(PlaceText(place, static_cast<int>(crowds->Crowds().size())),
                         {w - unit * 0.8f, h - unit * 1.6f}, unit * 1.2f, kWhite, Engine::TextAnchor::MiddleRight);
        }
    }

    if (!prompts) return;
    switch (phase) {
        case PlayPhase::Loading: break;
        case PlayPhase::Idle:
            Prompt("Tap or press Space to play", "Steer: drag, arrows or WASD    Esc: quit", w, h, unit);
            break;
        case PlayPhase::Running: break;
        case PlayPhase::Finished: {
            const auto* mode = Gameplay::GameModeController::Instance();
            const Gameplay::Outcome outcome = mode ? mode->GameResult : Gameplay::Outcome::None;
            std::string line = "Time's up!";
            if (outcome == Gameplay::Outcome::Win) line = "You win!";
            if (outcome == Gameplay::Outcome::Lose) line = "Your leader was taken";
            auto* crowds = Gameplay::CrowdController::Instance();
            if (const Gameplay::Crowd* local = crowds ? crowds->LocalPlayerCrowd() : nullptr;
                local && outcome != Gameplay::Outcome::Lose)
                line += "  " +
                        PlaceText(crowds->GetCrowdIndexInRating(*local) + 1, static_cast<int>(crowds->Crowds().size()));
            Prompt(line, "Tap or press Space to play again", w, h, unit);
            break;
        }
    }
}

}  // namespace App
