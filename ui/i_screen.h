#pragma once
// IScreen: what every page of the interface answers to (the main menu, the match screen, the finish screen, every
// popup). The screen controller drives screens only through it; AbstractScreen is the one implementation to derive
// from. The slot order below is the order every screen class overrides them in.
#include <any>
#include <functional>
#include <string>
#include <vector>

namespace UI {

/// The optional values a screen is opened with; each screen reads its own (the kill popup: one Gameplay::Player*).
using ScreenArgs = std::vector<std::any>;
/// A callback with no arguments (a hide's "then show the next one").
using Action = std::function<void()>;

class IScreen {
public:
    virtual ~IScreen() = default;
    /// One-time set-up when the screen is registered in the controller's registry.
    virtual void Init() = 0;
    /// Brings the screen in; `args` as the screen interprets them.
    virtual void Show(const ScreenArgs& args) = 0;
    /// Brings the screen back when the user comes back to it.
    virtual void Return() = 0;
    /// Takes the screen out, then (after the animation, or at once) calls `onHideCallback` if it is set.
    virtual void Hide(Action onHideCallback) = 0;
    virtual void Hide() = 0;
    /// The back key went down while this screen is current.
    virtual void OnBackPressed() = 0;
    virtual void InstantShow() = 0;
    virtual void InstantHide() = 0;
    /// The scene the screen's object belongs to, recorded by Init.
    virtual std::string GetSceneName() const = 0;
    virtual bool IsPopup() const = 0;
    virtual bool IsPanel() const = 0;
};

}  // namespace UI
