#pragma once
// AdCard: the built-in provider's full-screen advertisement, a card promoting one of the game's skins, drawn in the
// overlay layer of the game's canvas over everything else and taking every tap while it is up. It counts real
// seconds, so the match's slow motion does not lengthen it:
//
//   an interstitial: the close button appears after 3 seconds; closing it ends the card;
//   a rewarded video: a 5-second countdown, then the reward and the close button.
//
// While a card is up the game stands still: its time scale is 0, so neither the clock nor the crowds move, and the
// scale it had comes back when the card goes.
//
// The card reports through `send`: Opened when made, RewardEarned at the end of a video's countdown, Closed when it
// closes. Where nobody watches (headless runs, the autopilot), the run's UnwatchedRun::adCardsCloseThemselves makes a
// card close when its close button would appear.
#include <functional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "services/ad_mediation.h"

namespace Engine::UI {
class Button;
class Element;
class Text;
}  // namespace Engine::UI

namespace UI {

class AdCard : public Engine::Component {
public:
    enum class Kind { Interstitial, RewardedVideo };
    /// Real seconds of a video before its reward.
    static constexpr float kVideoSeconds = 5;
    /// Real seconds before an interstitial can be closed.
    static constexpr float kCloseAfterSeconds = 3;
    /// The element names of the card's look.
    static constexpr const char* kCardName = "AdCard";
    static constexpr const char* kCountdownName = "Countdown";
    static constexpr const char* kCloseName = "Close";

    /// What the card promotes.
    struct Promotion {
        std::string skinName;
        glm::vec4 color{1};
    };

    AdCard(Kind kind, Promotion promotion, std::function<void(Services::AdEvent)> send);

    /// Real seconds until the reward (a video) or the close button (an interstitial); 0 once there.
    float SecondsLeft() const;
    bool CloseButtonShown() const;
    /// The close button of the look (always there; hidden until it may be pressed).
    Engine::UI::Button* CloseButton() const { return _close; }
    /// The card's top element in the canvas.
    Engine::UI::Element* View() const { return _card; }
    /// Ends the card (the close button's press): Closed is sent and the object goes. Ignored before the close button
    /// shows and after the card has closed.
    void Close();

    /// Stops the game's time, builds the look and sends Opened.
    void Awake() override;
    void Update() override;
    /// Gives the game its time back, however the card goes (closed, or taken with its provider).
    void OnDestroy() override;

private:
    void BuildLook();
    void ResumeGame();
    void ShowSecondsLeft();
    void Finish();

    Kind _kind;
    Promotion _promotion;
    std::function<void(Services::AdEvent)> _send;
    float _elapsed = 0;
    bool _finished = false;
    bool _closed = false;
    int _shownSeconds = -1;
    /// The game's time scale when the card came up, given back when it goes.
    float _timeScaleBefore = 1;
    bool _gamePaused = false;
    Engine::UI::Element* _card = nullptr;
    Engine::UI::Text* _countdown = nullptr;
    Engine::UI::Button* _close = nullptr;
};

}  // namespace UI
