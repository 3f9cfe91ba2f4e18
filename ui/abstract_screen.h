#pragma once
// AbstractScreen: the base of every screen. A screen is a component on an object of the interface whose look is an
// element subtree of the game's one canvas (UI::UICanvas), bound to the object by an Engine::UI::ElementView, so
// that activating the object shows the subtree. Shows and hides go to the ElementAnimator on the same object when
// there is one, else they are instant.
#include <string>

#include "engine/core/component.h"
#include "ui/i_screen.h"

namespace Engine::UI {
class Element;
}

namespace UI {

class IElementAnimator;

class AbstractScreen : public Engine::Component, public IScreen {
public:
    /// Init hides the screen at once.
    bool HideScreenAtInit = true;
    /// Handed to the animator at Init: a hide callback runs only when the hide animation has ended.
    bool ShowNextAfterAnimation = false;
    /// Return shows the screen at once instead of animating it in.
    bool InstantShowAtReturn = false;

    void Init() override;
    void Show(const ScreenArgs& args) override;
    void Return() override;
    void Hide(Action onHideCallback) override;
    void Hide() override;
    void OnBackPressed() override;
    void InstantShow() override;
    void InstantHide() override;
    std::string GetSceneName() const override { return _sceneName; }
    bool IsPopup() const override { return false; }
    bool IsPanel() const override { return false; }

    /// The animator on the same object, looked up on first use and kept; nullptr when it has none.
    IElementAnimator* GetAnimator();
    /// The screen's element subtree (from the ElementView on its object); nullptr when it has none.
    Engine::UI::Element* View() const;

protected:
    /// True once the component or its object has been destroyed (or is being destroyed): the shows and hides then
    /// do nothing, except that a hide still calls its callback.
    bool IsGone() const;

    std::string _sceneName;
    IElementAnimator* _animator = nullptr;
};

/// A screen that opens over the current one, which stays visible under it.
class AbstractPopup : public AbstractScreen {
public:
    bool IsPopup() const override { return true; }
};

/// An overlay shown without becoming current and without touching the controller's stacks.
class AbstractPanel : public AbstractScreen {
public:
    bool IsPanel() const override { return true; }
};

}  // namespace UI
