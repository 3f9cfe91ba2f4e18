#pragma once
// ScreenController: the one controller of the interface's screens for the whole run. It knows the current screen,
// keeps a stack of full screens and one of popups, finds a screen by its class (ScreenLocator) and creates it on
// first use, runs the transition between two screens (hide the old, then show the new) and routes the back key
// (Escape on a keyboard) to the current screen. The stacks and the current screen are updated at once, before any
// hide animation ends, so a second request during an animation already sees the new current screen.
//
//   UI::ScreenController::Show<UI::Screens::GameplayScreen>();
//   UI::ScreenController::Show<UI::Screens::KillPopup>({player});
//   UI::ScreenController::GoBack();
#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <typeindex>

#include "foundation/singleton_behaviour.h"
#include "ui/i_screen.h"
#include "ui/screen_locator.h"
#include "ui/screen_ref.h"

namespace Engine {
class Scene;
}

namespace UI {

/// A scene change of the controller's own under way and the screen that opens once its scene is up: a slot of the
/// run's game state, so a new run waits for nothing.
struct PendingScreenChange {
    /// The scene the change waits for; nullopt when none is under way.
    std::optional<std::string> waitForLoadedScene;
    /// The screen to open then, and its arguments.
    std::optional<std::type_index> type;
    ScreenArgs args;
    bool IsFresh() const { return !waitForLoadedScene && !type && args.empty(); }  // arguments are std::any
};

class ScreenController : public Brimlark::SingletonBehaviour<ScreenController> {
public:
    /// Full class name ("UI.Screens.MainMenuScreen") of the screen opened at start-up; empty: none.
    std::string FirstScreen = "Brimlark.UI.MainMenuScreen";
    /// Resource folder of the packaged screen templates ("Screens": resources/screens/).
    std::string ResourcesPath = "Screens";
    /// Back with nothing to go back to quits the application (true on the desktop).
    bool ExitFromAppAtBackPressed = false;

    /// Opens the screen of class T over or instead of the current one; nothing when there is no controller.
    template <class T>
    static void Show(const ScreenArgs& args = {}, const std::optional<std::string>& sceneName = std::nullopt) {
        if (ScreenController* controller = GetInstance()) controller->ShowOfType(typeid(T), args, sceneName);
    }
    /// The current screen when it is a T (or derives from one); nullptr otherwise, or when there is no controller.
    template <class T>
    static T* CurrentOfType() {
        ScreenController* controller = GetInstance();
        return controller ? dynamic_cast<T*>(controller->CurrentScreen()) : nullptr;
    }
    /// Goes back one step from the current screen; nothing when there is no controller.
    static void GoBack();
    /// The recorded instance, else the first controller found in the open scenes (never creates one).
    static ScreenController* GetInstance();

    /// The transition from `currentScreen` (nullptr: none) to `nextScreen`.
    void Show(IScreen* currentScreen, IScreen* nextScreen, const ScreenArgs& args = {});
    void GoBack(IScreen* currentScreen);
    void GoToScreenAtCurrentScene(std::type_index type, IScreen* currentScreen, const ScreenArgs& args);
    /// Deactivates every active screen of the open scenes that the registry does not hold.
    void HideActiveScreens();
    /// The open-by-class procedure (Show<T> calls it).
    void ShowOfType(std::type_index type, const ScreenArgs& args, const std::optional<std::string>& sceneName);

    /// The current screen; nullptr when there is none (or it has gone with its scene).
    IScreen* CurrentScreen() const { return _currentScreen.Get(); }
    /// The first screen found at start-up; nullptr when none was.
    IScreen* FirstAbstractScreen() const { return _firstAbstractScreen.Get(); }
    size_t ScreenStackSize() const { return _screenStack.size(); }
    size_t PopupStackSize() const { return _popupStack.size(); }
    /// The scene a scene change of the controller's own waits for; nullopt when none is under way.
    static const std::optional<std::string>& WaitForLoadedScene() { return Pending().waitForLoadedScene; }
    ScreenLocator& Locator() { return *_locator; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;  // the back key

private:
    static PendingScreenChange& Pending() { return Brimlark::GameSlot<PendingScreenChange>(); }
    /// Forgets the scene change under way and the screen pending after it.
    static void ResetPending();
    /// Runs the scene-loaded procedure for `scene`.
    void OnSceneLoaded(const Engine::Scene& scene);
    /// Starts the scene change to `sceneName` that opens the screen of `type` once the scene is up.
    void ChangeScene(const std::string& sceneName, std::type_index type, const ScreenArgs& args);
    /// Shows / hides a screen that may have gone: a gone screen is not shown, but a hide still calls the callback. A
    /// shown screen comes to the front of its layer.
    static void ShowScreen(const ScreenRef& screen, const ScreenArgs& args);
    static void HideScreen(const ScreenRef& screen, Action onHideCallback);

    ScreenRef _firstAbstractScreen;
    std::stack<ScreenRef> _screenStack;
    std::stack<ScreenRef> _popupStack;
    ScreenRef _currentScreen;
    std::unique_ptr<ScreenLocator> _locator;
    int _sceneLoadedListener = 0;
};

}  // namespace UI
