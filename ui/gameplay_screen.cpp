/*
 * Builds the HUD of a match in two steps. BuildWidgets puts widgets on the named elements found in
 * the layout and leaves the pointer null where one is missing; Wire then hands those widgets the
 * controllers of the match. Init runs both in that order, and Show calls Wire again for a screen
 * that was made before the match started. The flags _built and _wired keep either step from being
 * repeated.
 */
#include "ui/gameplay_screen.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/element.h"
#include "foundation/scenes_controller.h"
#include "match/bonuses_controller.h"
#include "match/crowd_controller.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_controller.h"
#include "match/units_controller.h"
#include "ui/ability_button.h"
#include "ui/ability_hint.h"
#include "ui/bonus_out_of_view_mark.h"
#include "ui/graphic.h"
#include "ui/hud_marks.h"
#include "ui/imposter_screen.h"
#include "ui/kills_count.h"
#include "ui/layout_factory.h"
#include "ui/open_and_close_ad.h"
#include "ui/player_direction_mark.h"
#include "ui/player_out_of_view_mark.h"
#include "ui/player_team_size_mark.h"
#include "ui/scores_bar.h"
#include "ui/timer.h"
#include "ui/widget_object.h"

namespace UI::Screens {
namespace {

/// The layouts of the marks and blobs (resources/screens/marks/).
constexpr const char* kMarksFolder = "screens/marks/";

// The folder is put before the name, so "ScoresBarBlob" gives a factory for
// "screens/marks/ScoresBarBlob".
ElementFactory Layout(const char* name) { return LayoutFactory(std::string(kMarksFolder) + name); }

/// The timer's colours: calm blue at the start, amber past half time, red in the last seconds.
ColorGradient TimerColors() {
    // Each key is a position from 0 to 1 and an RGBA colour. The equal colours at 0 and 0.5, and
    // at 0.9 and 1, leave nothing to blend there, so the change falls between 0.5 and 0.9.
    return {{{0, {0.36f, 0.78f, 1, 1}},
             {0.5f, {0.36f, 0.78f, 1, 1}},
             {0.75f, {1, 0.76f, 0.2f, 1}},
             {0.9f, {1, 0.33f, 0.27f, 1}},
             {1, {1, 0.33f, 0.27f, 1}}}};
}

}  // namespace

void GameplayScreen::BuildWidgets() {
    if (_built) return;
    // Set before the layout is looked up, so a screen without one warns once and is not tried
    // again.
    _built = true;
    Engine::UI::Element* view = View();
    if (!view) {
        Engine::Log::Warning("GameplayScreen: no layout, no widgets");
        return;
    }
    Engine::GameObject& self = gameObject();
    if (Engine::UI::Element* element = view->Find("ScoresBar")) {
        scoresBar = CreateWidget<Gameplay::ScoresBar>(self, "ScoresBar", *element);
        // The blob layouts are set here because Wire calls the bar's Init later, possibly not
        // before the first show.
        scoresBar->playerPrefab = Layout("ScoresBarBlob");
        scoresBar->localPlayerPrefab = Layout("ScoresBarBlobLocal");
    }
    if (Engine::UI::Element* element = view->Find("Timer")) {
        timer = CreateWidget<Gameplay::Timer>(self, "Timer", *element);
        timer->colors = TimerColors();
    }
    if (Engine::UI::Element* element = view->Find("KillsCount"))
        killsCount = CreateWidget<Gameplay::KillsCount>(self, "KillsCount", *element);
    if (Engine::UI::Element* element = view->Find("AbilityButton"))
        abilityButton = CreateWidget<Gameplay::AbilityButton>(self, "AbilityButton", *element);
    if (Engine::UI::Element* element = view->Find("AbilityHint")) {
        // The hint's fields are read when it is created, so its object is made before it is activated.
        Engine::GameObject* object = Engine::GameObject::Create("AbilityHint", &self.transform());
        object->SetActive(false);
        if (Engine::UI::Canvas* canvas = element->canvas())
            object->AddComponent<Engine::UI::ElementView>()->Bind(*canvas, *element);
        abilityHint = object->AddComponent<Gameplay::AbilityHint>();
        abilityHint->BindElements(*element);
        // The ability button has to be built before the hint, which borrows its button; without an
        // ability button the hint's field is left as it was.
        if (abilityButton) abilityHint->abilityButton = abilityButton->button;
        object->SetActive(true);
    }
    if (Engine::UI::Element* element = view->Find("Marks")) {
        Engine::GameObject* object = Engine::GameObject::Create("HUDMarks", &self.transform());
        // The object stays inactive until its fields are filled: HUDMarks::Awake adds the Continue
        // handler only if imposterButton is already set, so waking it earlier would leave the
        // panel's button without one.
        object->SetActive(false);
        if (Engine::UI::Canvas* canvas = element->canvas())
            object->AddComponent<Engine::UI::ElementView>()->Bind(*canvas, *element);
        marks = object->AddComponent<Gameplay::HUDMarks>();
        marks->BindElements(*element);
        marks->ImposterPanel = view->Find("ImposterPanel");
        if (marks->ImposterPanel) {
            marks->imposterButton = FindElement<Engine::UI::Button>(*marks->ImposterPanel, "ContinueButton");
            Engine::GameObject* panel = Engine::GameObject::Create("ImposterScreen", &object->transform());
            marks->imposterScreen = panel->AddComponent<Gameplay::ImposterScreen>();
            marks->imposterScreen->BindElements(*marks->ImposterPanel);
        }
        // HUDMarks hides this object during the half-time alarm and also finds the button's
        // element through it, which is why "AbilityButton" is not in the list of HUD elements
        // below.
        if (abilityButton) marks->AbilityButton = Engine::Ref<Engine::GameObject>(&abilityButton->gameObject());
        for (const char* hud : {"ScoresBar", "Timer", "KillsCount", "AbilityHint"})
            if (Engine::UI::Element* part = view->Find(hud)) marks->hudElements.push_back(part);
        using Gameplay::HUDMarks;
        // The player's leader: its heading, its size, and an arrow on the border should the camera lose it. A bot's
        // leader: a badge with its size and name, which points at it from the border while it is out of sight.
        marks->localPlayerInfoPrefabs = {
            HUDMarks::TemplateOf<Gameplay::PlayerDirectionMark>("PlayerDirectionMark", Layout("PlayerDirectionMark")),
            HUDMarks::TemplateOf<Gameplay::PlayerTeamSizeMark>("PlayerTeamSizeMark", Layout("PlayerTeamSizeMarkLocal")),
            HUDMarks::TemplateOf<Gameplay::PlayerOutOfViewMark>("PlayerOutOfViewMark", Layout("PlayerOutOfViewMark")),
        };
        marks->playerInfoPrefabs = {
            HUDMarks::TemplateOf<Gameplay::PlayerTeamSizeMark>("PlayerTeamSizeMark", Layout("PlayerTeamSizeMark")),
        };
        // The second template argument is needed because TemplateOf makes player marks by default,
        // and those take a unit rather than a bonus.
        marks->bonusInfoPrefabs = {HUDMarks::TemplateOf<Gameplay::BonusOutOfViewMark, HUDMarks::BonusMarkBehaviour>(
            "BonusOutOfViewMark", Layout("BonusOutOfViewMark"))};
        object->SetActive(true);
    }
    // The match has begun: the cross-promotion panel of the menu closes.
    self.AddComponent<OpenandCloseAd>();
    // The handler holds a reference and not a bare pointer, so a click that comes after the screen
    // is gone does nothing.
    if (auto* restart = FindElement<Engine::UI::Button>(*view, "RestartButton"))
        AddClickListener(*restart, [ref = Engine::Ref<GameplayScreen>(this)] {
            if (GameplayScreen* screen = ref.Get()) screen->RestartLevel();
        });
}

void GameplayScreen::Init() {
    AbstractScreen::Init();
    // Widgets come before wiring: in a started match Wire would skip the null pointers and still
    // count itself as done.
    BuildWidgets();
    Wire();
}

void GameplayScreen::Show(const ScreenArgs& args) {
    AbstractScreen::Show(args);
    Wire();
}

void GameplayScreen::Wire() {
    // Wiring twice would make a second set of marks, as HUDMarks::Init adds to those it already
    // has.
    if (_wired) return;
    auto* gameplay =
        ::Gameplay::GameplayController::IsInstanced() ? ::Gameplay::GameplayController::Instance() : nullptr;
    // Leaves _wired false, so the next Show tries again.
    if (!gameplay || !gameplay->IsStarted()) return;
    _wired = true;
    if (scoresBar)
        if (auto* crowds = ::Gameplay::CrowdController::Instance()) scoresBar->Init(*crowds);
    // The bonuses controller may be null here; HUDMarks::Init then makes no bonus marks. The units
    // controller is required, since the marks are made from its units.
    if (marks)
        if (auto* units = ::Gameplay::Units::UnitsController::Instance())
            marks->Init(*units, ::Gameplay::Bonuses::BonusesController::Instance());
    if (timer)
        if (auto* mode = ::Gameplay::GameModeController::Instance()) timer->Init(*mode);
    if (killsCount) killsCount->Init();
}

void GameplayScreen::RestartLevel() {
    if (auto* loader = ::Scenes::ScenesController::Instance()) loader->Restart();
}

}  // namespace UI::Screens
