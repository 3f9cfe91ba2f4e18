/*
 * Ties the overlay to the scene loader's three events, which drive SetShown and ShowProgress; the
 * connections are members, so they last as long as the overlay.
 */
#include "ui/loading.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/scenes_controller.h"

namespace UI {

void Loading::Awake() {
    if (!SingletonAwake()) return;
    Scenes::ScenesController* loader = Scenes::ScenesController::Instance();
    if (!loader) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    _start = loader->OnLoadingStart.AddListener([this](const std::string&) { SetShown(true); });
    _finish = loader->OnLoadingFinish.AddListener([this](const std::string&) { SetShown(false); });
    _progress = loader->OnLoadingProgress.AddListener([this](float p) { ShowProgress(p); });
    _look = MakeLoadingLook(gameObject(), "Loading");
}

void Loading::SetShown(bool shown) {
    // A repeated show or hide ends here, so OnShownChanged fires on real changes only.
    if (gameObject().activeSelf() == shown) return;
    gameObject().SetActive(shown);
    OnShownChanged.Invoke(shown);
}

void Loading::ShowProgress(float p) {
    loadingBarFill = p;
    // Without a built look the value and the event still go out.
    if (_look.IsBuilt()) _look.loadingBarImage->fillAmount = p;
    OnBarFillChanged.Invoke(p);
    Engine::Log::Info(Engine::Str("Loading Progress :-", p));
}

}  // namespace UI
