#include "ui/finish_screen.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/localizator.h"
#include "foundation/scenes_controller.h"
#include "match/crowd_controller.h"
#include "match/game_mode_controller.h"
#include "ui/graphic.h"
#include "ui/layout_factory.h"
#include "ui/leaderboard_row.h"
#include "ui/widget_object.h"

namespace UI::Screens {
namespace {

const char* OutcomeKey(::Gameplay::Outcome outcome) {
    switch (outcome) {
        case ::Gameplay::Outcome::Win: return LOC_KEY("Win_title");
        case ::Gameplay::Outcome::Lose: return LOC_KEY("Lose_title");
        case ::Gameplay::Outcome::TimeOut: return LOC_KEY("TimeOut_title");
        case ::Gameplay::Outcome::None: break;
    }
    return LOC_KEY("None_title");
}

}  // namespace

void FinishScreen::Init() {
    AbstractScreen::Init();
    if (!rowPrefab) rowPrefab = LayoutFactory("screens/marks/LeaderboardRow");
    Engine::UI::Element* view = View();
    if (!view) return;
    if (auto* button = FindElement<Engine::UI::Button>(*view, "PlayAgainButton"))
        AddClickListener(*button, [ref = Engine::Ref<FinishScreen>(this)] {
            if (FinishScreen* screen = ref.Get()) screen->PlayAgain();
        });
}

void FinishScreen::Show(const ScreenArgs& args) {
    AbstractScreen::Show(args);
    Fill();
}

void FinishScreen::ClearRows() {
    for (Gameplay::LeaderboardRow* row : rows) {
        Engine::UI::Element* element = row->row;
        if (element && element->parent()) element->parent()->Remove(*element);
        Engine::GameObject::Destroy(&row->gameObject());
    }
    rows.clear();
}

void FinishScreen::Fill() {
    ClearRows();
    Engine::UI::Element* view = View();
    if (!view) return;
    const auto* mode =
        ::Gameplay::GameModeController::IsInstanced() ? ::Gameplay::GameModeController::Instance() : nullptr;
    if (auto* title = FindElement<Engine::UI::Text>(*view, "Title"))
        title->SetText(Brimlark::Localizator::s(OutcomeKey(mode ? mode->GameResult : ::Gameplay::Outcome::None)));
    Engine::UI::Element* parent = view->Find("Rows");
    if (!parent || !rowPrefab || !::Gameplay::CrowdController::IsInstanced()) return;
    ::Gameplay::CrowdController* crowds = ::Gameplay::CrowdController::Instance();
    int placeIndex = 0;
    for (const ::Gameplay::Crowd* crowd : crowds->RatedCrowds()) {
        Engine::UI::Element* element = rowPrefab(*parent);
        if (!element) break;
        auto* row = CreateWidget<Gameplay::LeaderboardRow>(gameObject(), "LeaderboardRow", *element);
        row->Init(*crowd, mode ? mode->GetRewardExperience(placeIndex) : 0, placeIndex);
        rows.push_back(row);
        ++placeIndex;
    }
}

void FinishScreen::PlayAgain() {
    if (auto* loader = ::Scenes::ScenesController::Instance()) loader->Restart();
}

void FinishScreen::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) PlayAgain();
}

}  // namespace UI::Screens
