/*
 * Keeps track of which screen is current and what lies under it, and carries a request for a
 * screen across a scene change. Show files the covered screen on _screenStack or _popupStack, and
 * GoBack takes it off again, popups first. While a popup is current, the top of _screenStack is
 * the full screen beneath it. A change of scene is recorded in Pending(), which turns away Show,
 * GoBack and back presses until OnSceneLoaded clears the stacks and opens the requested screen.
 */
#include "ui/screen_controller.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/element.h"
#include "ui/abstract_screen.h"
#include "ui/screen_classes.h"

namespace UI {

void ScreenController::GoBack() {
    if (ScreenController* controller = GetInstance()) controller->GoBack(controller->CurrentScreen());
}

ScreenController* ScreenController::GetInstance() {
    if (IsInstanced()) return Instance();  // the held one: no lookup, nothing created
    ScreenController* found = Engine::SceneManager::FindObjectOfType<ScreenController>();
    if (found) SetInstance(found);
    return found;
}

void ScreenController::ResetPending() { Pending() = {}; }

void ScreenController::Awake() {
    // A controller refused here gets no locator and no listener, which is why Update checks
    // _locator and OnDestroy checks the listener's handle.
    if (!SingletonAwake()) return;
    ResetPending();  // a new controller starts as a fresh program's
    _locator = std::make_unique<ScreenLocator>(ResourcesPath);
    _sceneLoadedListener =
        Engine::SceneManager::AddSceneLoadedListener([this](Engine::Scene& scene) { OnSceneLoaded(scene); });
    HideActiveScreens();
    if (FirstScreen.empty()) return;
    if (const std::optional<std::type_index> type = ScreenClasses::TypeOf(FirstScreen))
        _firstAbstractScreen = _locator->FindScreenOfType(*type);
    if (_firstAbstractScreen)
        Show(nullptr, _firstAbstractScreen.Get());
    else
        Engine::Log::Error("Unable to find first screen!");
}

void ScreenController::OnDestroy() {
    // The listener captures this, so it must not outlive the controller.
    if (_sceneLoadedListener) Engine::SceneManager::RemoveSceneLoadedListener(_sceneLoadedListener);
    _sceneLoadedListener = 0;
    SingletonBehaviour::OnDestroy();
}

void ScreenController::Update() {
    // No back press counts while a scene change of the controller's own is under way.
    if (!_locator || Pending().waitForLoadedScene || !Engine::Input::BackPressed()) return;
    if (IScreen* current = CurrentScreen()) current->OnBackPressed();
}

void ScreenController::ShowScreen(const ScreenRef& screen, const ScreenArgs& args) {
    IScreen* s = screen.Get();
    if (!s) return;
    // An opened screen is drawn over the others of its layer: a popup opened over a popup is the one seen (and the
    // one the back key closes first).
    if (const auto* abstract = dynamic_cast<AbstractScreen*>(s))
        if (Engine::UI::Element* view = abstract->View()) view->SetAsLastSibling();
    s->Show(args);
}

// The callback runs even when the screen is already gone; otherwise whatever was waiting for the
// hide, such as the next screen's Show, would never happen.
void ScreenController::HideScreen(const ScreenRef& screen, Action onHideCallback) {
    if (IScreen* s = screen.Get())
        s->Hide(std::move(onHideCallback));
    else if (onHideCallback)
        onHideCallback();
}

void ScreenController::Show(IScreen* currentScreen, IScreen* nextScreen, const ScreenArgs& args) {
    if (!nextScreen || Pending().waitForLoadedScene || nextScreen == CurrentScreen()) return;
    const ScreenRef next(nextScreen);
    if (!currentScreen) {
        _currentScreen = next;
        ShowScreen(next, args);
        return;
    }
    // A panel is shown without becoming current or entering a stack, so the back key still goes to
    // the screen it was opened over.
    if (nextScreen->IsPanel()) {
        ShowScreen(next, args);
        return;
    }
    if (nextScreen->IsPopup()) {
        if (currentScreen->IsPopup())
            _popupStack.emplace(currentScreen);
        else if (!currentScreen->IsPanel())
            _screenStack.emplace(currentScreen);
        _currentScreen = next;
        ShowScreen(next, args);
        return;
    }
    if (currentScreen->IsPanel()) return;
    if (currentScreen->IsPopup()) {
        // The popup stays open and current; the full screen under it changes.
        if (_screenStack.empty()) {
            _screenStack.push(next);
            ShowScreen(next, args);
            return;
        }
        // Example: popup P is open over A and B is requested. The stack goes from [A] to [A, B], A
        // hides and P stays current. The first GoBack closes P and makes B current; the second
        // hides B and returns to A.
        const ScreenRef under = _screenStack.top();
        _screenStack.push(next);
        HideScreen(under, [next, args] { ShowScreen(next, args); });
        return;
    }
    _screenStack.emplace(currentScreen);
    // The next screen is current at once, though its Show waits for the hide to finish, so a back
    // press in between already goes to it.
    _currentScreen = next;
    HideScreen(ScreenRef(currentScreen), [next, args] { ShowScreen(next, args); });
}

void ScreenController::GoBack(IScreen* currentScreen) {
    if (Pending().waitForLoadedScene) return;
    if (!_popupStack.empty()) {
        const ScreenRef previous = _popupStack.top();
        _popupStack.pop();
        HideScreen(ScreenRef(currentScreen), nullptr);
        _currentScreen = previous;
        return;
    }
    if (!_screenStack.empty()) {
        const ScreenRef previous = _screenStack.top();
        _screenStack.pop();
        // Closing a popup uncovers a screen that was never hidden, so only a full screen's hide is
        // followed by Return on the previous one.
        if (currentScreen && currentScreen->IsPopup())
            HideScreen(ScreenRef(currentScreen), nullptr);
        else
            HideScreen(ScreenRef(currentScreen), [previous] {
                if (IScreen* s = previous.Get()) s->Return();
            });
        _currentScreen = previous;
        return;
    }
    if (ExitFromAppAtBackPressed) Engine::Runtime::Quit();
}

void ScreenController::GoToScreenAtCurrentScene(std::type_index type, IScreen* currentScreen, const ScreenArgs& args) {
    // A type the locator can't find comes as null, which Show ignores.
    Show(currentScreen, _locator->FindScreenOfType(type), args);
}

void ScreenController::HideActiveScreens() {
    for (AbstractScreen* screen : Engine::SceneManager::FindObjectsOfType<AbstractScreen>(false))
        if (!_locator->HasScreenInList(screen)) screen->gameObject().SetActive(false);
}

void ScreenController::ShowOfType(std::type_index type, const ScreenArgs& args,
                                  const std::optional<std::string>& sceneName) {
    IScreen* current = CurrentScreen();
    // A request for the type already current is dropped, even when its arguments differ.
    if (Pending().waitForLoadedScene || (current && std::type_index(typeid(*current)) == type)) return;
    if (!sceneName || *sceneName == Engine::SceneManager::ActiveScene().name()) {
        GoToScreenAtCurrentScene(type, current, args);
        return;
    }
    const std::string& name = *sceneName;
    // The callback may run after a hide animation: it checks that the controller is still there.
    Action change = [self = Engine::Ref<ScreenController>(this), name, type, args] {
        if (ScreenController* controller = self.Get()) controller->ChangeScene(name, type, args);
    };
    if (!current) {
        // Nothing to hide first: the scene change starts at once.
        change();
    } else if (current->IsPopup()) {
        if (_screenStack.empty()) return;
        // The change is handed to the full screen's hide alone, so it runs once; the popup closes
        // alongside without a callback.
        HideScreen(_screenStack.top(), std::move(change));
        current->Hide();
    } else {
        current->Hide(std::move(change));
    }
}

void ScreenController::ChangeScene(const std::string& sceneName, std::type_index type, const ScreenArgs& args) {
    // Recorded before the load starts, so that OnSceneLoaded finds the request however soon the
    // scene arrives.
    Pending() = {.waitForLoadedScene = sceneName, .type = type, .args = args};
    if (!Engine::SceneManager::LoadSceneAsync(sceneName)) {
        // The scene is not known, so it will never load: no wait that would turn every later request away.
        Engine::Log::Error("Unable to change to scene " + sceneName + ": it is not registered");
        ResetPending();
    }
}

void ScreenController::OnSceneLoaded(const Engine::Scene& scene) {
    // Done for every loaded scene, including those this controller did not ask for; only the
    // awaited one goes on to open a screen.
    _currentScreen = nullptr;
    _screenStack = {};
    _popupStack = {};
    _locator->ResetCreated();
    const std::optional<std::string>& waited = Pending().waitForLoadedScene;
    if (!waited || scene.name() != *waited) return;
    HideActiveScreens();
    // Pending must be emptied before the screen is opened, because Show refuses everything while a
    // scene is awaited. Moving the request out also keeps its arguments intact if the opened
    // screen starts another change.
    const PendingScreenChange arrived = std::exchange(Pending(), {});
    if (arrived.type) GoToScreenAtCurrentScene(*arrived.type, nullptr, arrived.args);
}

}  // namespace UI
