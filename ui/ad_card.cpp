/*
 * Shows a full-screen ad over a stopped game and reports its stages through the send callback.
 * Awake freezes game time, builds the card and sends Opened; Update counts real time until Finish
 * reveals the close button; Close restores time, sends Closed and destroys the object. A rewarded
 * video sends RewardEarned in between. The flags _finished, _closed and _gamePaused keep these
 * steps in order and stop them from running twice.
 */
#include "ui/ad_card.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/element_view.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "ui/ui_canvas.h"
#include "ui/unwatched_run.h"

namespace UI {
namespace {

/// A frame's worth of slack: sixty frames of 1/60 s add up to a little less than one second in floats.
constexpr float kFrameSlack = 1e-4f;

Engine::UI::Text& AddText(Engine::UI::Element& parent, const char* name, std::string_view text, float size,
                          Engine::TextAnchor alignment) {
    auto& label = parent.Add<Engine::UI::Text>(name, text);
    label.style.fontSize = size;
    label.style.alignment = alignment;
    label.style.richText = false;
    label.effect = Engine::UI::TextEffect::Shadow;
    return label;
}

}  // namespace

AdCard::AdCard(Kind kind, Promotion promotion, std::function<void(Services::AdEvent)> send)
    : _kind(kind), _promotion(std::move(promotion)), _send(std::move(send)) {}

// Clamped, as the last frame usually overshoots the length.
float AdCard::SecondsLeft() const {
    const float length = _kind == Kind::RewardedVideo ? kVideoSeconds : kCloseAfterSeconds;
    return std::max(0.0f, length - _elapsed);
}

bool AdCard::CloseButtonShown() const { return _close && _close->active(); }

void AdCard::Awake() {
    // Saved before the scale is zeroed, so that ResumeGame brings back whatever speed the game
    // had, not simply 1.
    _timeScaleBefore = Engine::Time::timeScale();
    _gamePaused = true;
    Engine::Time::SetTimeScale(0);
    BuildLook();
    ShowSecondsLeft();
    if (_send) _send(Services::AdEvent::Opened);
}

void AdCard::BuildLook() {
    UICanvas* canvas = UICanvas::Instance();
    if (!canvas) return;
    Engine::UI::Element& layer = canvas->Layer(UILayer::Overlay);
    auto& card = layer.Add<Engine::UI::Image>(kCardName);
    card.rect.StretchToParent();
    card.color = {0.06f, 0.07f, 0.12f, 1};
    card.raycastTarget = true;  // nothing under the card takes a tap while it is up
    _card = &card;

    auto& swatch = card.Add<Engine::UI::Image>("Skin");
    swatch.rect.PinTo({0.5f, 0.5f}, {0, 0}, {640, 640});
    swatch.rect.anchoredPosition = {0, 160};
    swatch.color = _promotion.color;
    swatch.color.a = 1;

    AddText(card, "Badge", Brimlark::Localizator::s("ad_badge"), 44, Engine::TextAnchor::UpperLeft)
        .rect.PinTo({0, 1}, {40, -40}, {200, 60});
    AddText(card, "Title", _promotion.skinName, 96, Engine::TextAnchor::MiddleCenter)
        .rect.PinTo({0.5f, 0.5f}, {0, -280}, {1000, 120});
    AddText(card, "Pitch", Brimlark::Localizator::s("ad_pitch"), 52, Engine::TextAnchor::MiddleCenter)
        .rect.PinTo({0.5f, 0.5f}, {0, -420}, {1000, 140});
    _countdown = &AddText(card, kCountdownName, "", 64, Engine::TextAnchor::UpperRight);
    _countdown->rect.PinTo({1, 1}, {-40, -40}, {240, 90});

    // Shares the top right corner with the countdown, so it stays hidden until Finish clears or
    // moves that text.
    auto& close = card.Add<Engine::UI::Button>(kCloseName);
    close.rect.PinTo({1, 1}, {-40, -40}, {120, 120});
    close.color = {1, 1, 1, 0.9f};
    close.raycastTarget = true;
    AddText(close, "Label", "X", 72, Engine::TextAnchor::MiddleCenter).rect.StretchToParent();
    close.AddClickListener([this] { Close(); });
    close.SetActive(false);
    _close = &close;

    // Puts the card over what the overlay layer already holds, such as a banner strip.
    card.SetAsLastSibling();
    gameObject().AddComponent<Engine::UI::ElementView>()->Bind(canvas->Canvas(), card);
}

void AdCard::ShowSecondsLeft() {
    if (!_countdown) return;
    // Rounds up, so 2.4 s left reads 3. The slack keeps a float remainder such as 3.00005 from
    // reading 4. Update finishes the card once the time left is within the slack, so a running
    // count stays at 1 or more and 0 is left to mean finished.
    const int seconds = _finished ? 0 : static_cast<int>(std::ceil(SecondsLeft() - kFrameSlack));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    if (_finished)
        _countdown->SetText(_kind == Kind::RewardedVideo ? Brimlark::Localizator::s("ad_reward_earned") : "");
    else
        _countdown->SetText(std::to_string(seconds));
}

void AdCard::Update() {
    if (_finished) return;
    // Unscaled, because the card itself holds the time scale at 0 and scaled time would never
    // advance.
    _elapsed += Engine::Time::unscaledDeltaTime();
    if (SecondsLeft() <= kFrameSlack) Finish();
    ShowSecondsLeft();
}

// The reward goes out before the card can be closed, so RewardEarned precedes Closed even when the
// card closes itself at the end of this method.
void AdCard::Finish() {
    _finished = true;
    if (_kind == Kind::RewardedVideo && _send) _send(Services::AdEvent::RewardEarned);
    if (_close) {
        _close->SetActive(true);
        // The countdown's corner is the close button's now.
        if (_countdown && _kind == Kind::Interstitial) _countdown->SetActive(false);
        // The close button is 120 wide and sits 40 in from the edge, reaching 160; at 180 the
        // reward text clears it by 20.
        if (_countdown && _kind == Kind::RewardedVideo) _countdown->rect.anchoredPosition = {-180, -40};
    }
    if (CurrentUnwatchedRun().adCardsCloseThemselves) Close();
}

void AdCard::Close() {
    // A close before the end is ignored, and so is a second one, which would send Closed again.
    if (!_finished || _closed) return;
    _closed = true;
    // Time runs again before Closed is sent, so the receiver already finds the game's own time
    // scale.
    ResumeGame();
    if (_send) _send(Services::AdEvent::Closed);
    Engine::GameObject::Destroy(&gameObject());
}

// Covers a card destroyed without Close, which would otherwise leave the game frozen; no Closed is
// sent on that path.
void AdCard::OnDestroy() { ResumeGame(); }

void AdCard::ResumeGame() {
    // After Close this makes the call from OnDestroy do nothing, so a time scale set in the
    // meantime is not overwritten.
    if (!_gamePaused) return;
    _gamePaused = false;
    Engine::Time::SetTimeScale(_timeScaleBefore);
}

}  // namespace UI
