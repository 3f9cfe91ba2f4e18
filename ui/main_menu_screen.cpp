#include "ui/main_menu_screen.h"

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "match/gameplay_controller.h"
#include "ui/graphic.h"

namespace UI::Screens {

void MainMenuScreen::Init() {
    AbstractScreen::Init();
    Engine::UI::Element* view = View();
    if (!view) return;
    if (auto* play = FindElement<Engine::UI::Button>(*view, "PlayButton"))
        AddClickListener(*play, [ref = Engine::Ref<MainMenuScreen>(this)] {
            if (MainMenuScreen* screen = ref.Get()) screen->Play();
        });
}

void MainMenuScreen::Play() {
    if (!::Gameplay::GameplayController::IsInstanced()) return;
    ::Gameplay::GameplayController* gameplay = ::Gameplay::GameplayController::Instance();
    if (gameplay->State() == ::Gameplay::GameState::PreStart) gameplay->SetIsStarted(true);
}

void MainMenuScreen::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) Play();
}

}  // namespace UI::Screens
