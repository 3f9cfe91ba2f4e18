#include "app/screen_shots.h"

#include <optional>

#include "app/match_session.h"
#include "engine/core/scene.h"
#include "match/game_mode_controller.h"
#include "match/gameplay_controller.h"
#include "profile/score.h"
#include "profile/user.h"
#include "ui/finish_screen.h"
#include "ui/gameplay_screen.h"
#include "ui/hud_marks.h"
#include "ui/kill_popup.h"
#include "ui/local_user.h"
#include "ui/main_menu_screen.h"
#include "ui/screen_classes.h"
#include "ui/screen_controller.h"

namespace App {
namespace {

// Frames given to a screen's show animation before the picture (the longest is half a second).
constexpr int kSettleFrames = 45;
// Frames into the search for opponents (each slot takes 0.1 to 0.4 s): the first slots are filled.
constexpr int kSearchFrames = 15;
// Seconds of match the finish picture's match plays before its time is called.
constexpr float kFinishAfter = 3;
// Frames any one stage may take (the loading scene alone holds for 3 s); past it something is stuck.
constexpr int kStageFrames = 60 * 60;

struct ShotScreen {
    const char* name;
    /// The screen's class, to tell a missing one.
    const char* className;
};

constexpr ShotScreen kScreens[] = {
    {"main-menu", "UI.Screens.MainMenuScreen"}, {"options", "UI.Screens.OptionsPopup"},
    {"skins", "UI.Screens.SkinsScreen"},        {"searching", "UI.Screens.MainMenuScreen"},
    {"finish", "UI.Screens.FinishScreen"},      {"reward", "UI.Screens.RewardPopup"},
    {"half-time", "UI.Screens.GameplayScreen"}, {"kill-popup", "UI.Screens.KillPopup"},
    {"consent", "UI.Screens.ConsentPopup"},
};

/// The moments of a match the picture waits for (the match plays on the autopilot until then).
bool IsMatchMoment(const std::string& name) { return name == "half-time" || name == "kill-popup"; }

const ShotScreen* Find(const std::string& name) {
    for (const ShotScreen& screen : kScreens)
        if (name == screen.name) return &screen;
    return nullptr;
}

template <class T>
T* Current() {
    return UI::ScreenController::CurrentOfType<T>();
}

std::string KnownNames() {
    std::string names;
    for (const ShotScreen& screen : kScreens) names += std::string(names.empty() ? "" : ", ") + screen.name;
    return names;
}

}  // namespace

std::vector<std::string> ShotScreenNames() {
    std::vector<std::string> names;
    for (const ShotScreen& screen : kScreens) names.emplace_back(screen.name);
    return names;
}

ScreenShotScript::ScreenShotScript(std::string name) : _name(std::move(name)) {
    if (!Find(_name)) _problem = "there is no screen \"" + _name + "\" (known: " + KnownNames() + ")";
}

ScreenShotScript::State ScreenShotScript::Fail(std::string problem) {
    _problem = std::move(problem);
    return State::Failed;
}

bool ScreenShotScript::Open(const std::string& className, const std::string& what) {
    const std::optional<std::type_index> type = UI::ScreenClasses::TypeOf(className);
    UI::ScreenController* controller = UI::ScreenController::GetInstance();
    if (!type || !controller) {
        _problem = "the " + what + " screen is not part of this build (no screen class " + className + ")";
        return false;
    }
    controller->ShowOfType(*type, {}, std::nullopt);
    return true;
}

ScreenShotScript::State ScreenShotScript::Step(MatchSession& session) {
    if (!_problem.empty()) return State::Failed;
    const ShotScreen& screen = *Find(_name);
    if (++_frames > kStageFrames)
        return Fail("the " + _name + " screen did not come up (stuck at step " + std::to_string(_stage) + ")");
    const auto next = [this] {
        ++_stage;
        _frames = 0;
    };
    switch (_stage) {
        case 0:  // the loading scene, then the main menu over the idle map
            if (session.Phase() == PlayPhase::Idle && Current<UI::Screens::MainMenuScreen>()) next();
            return State::Running;
        case 1:  // what the screen needs
            if (_name == "options" || _name == "skins" || _name == "consent") {
                if (!Open(screen.className, _name)) return State::Failed;
            } else if (_name == "searching") {
                Current<UI::Screens::MainMenuScreen>()->SearchingPlayer();
            } else if (_name == "finish" || _name == "reward" || IsMatchMoment(_name)) {
                session.Start();
            }
            next();
            return State::Running;
        case 2:  // a match for the finish screen: a few seconds, then its time is called
            if (IsMatchMoment(_name)) {
                if (session.Phase() == PlayPhase::Finished)
                    return Fail(_name == "kill-popup"
                                    ? "the local crowd made no kill in this match (try another --seed)"
                                    : "the match ended before half time");
                const auto* match = Current<UI::Screens::GameplayScreen>();
                const bool up = _name == "kill-popup" ? Current<UI::Screens::KillPopup>() != nullptr
                                                      : match && match->marks && match->marks->IsHalfTimePanelUp();
                if (!up) return State::Running;
                _stage = 4;  // straight to the settling frames
                _frames = 0;
                return State::Running;
            }
            if (_name == "finish" || _name == "reward") {
                if (session.Phase() != PlayPhase::Running || session.MatchTime() < kFinishAfter) return State::Running;
                Gameplay::GameModeController::Instance()->FinishGame(Gameplay::Outcome::TimeOut);
            }
            next();
            return State::Running;
        case 3:
            if (_name == "finish" || _name == "reward") {
                if (!Current<UI::Screens::FinishScreen>()) return State::Running;
                if (_name == "reward") {
                    const std::optional<std::type_index> type = UI::ScreenClasses::TypeOf(screen.className);
                    Data::User* user = UI::LocalUser();
                    if (!type || !user)
                        return Fail("the reward popup is not part of this build (no screen class " +
                                    std::string(screen.className) + ")");
                    UI::ScreenController::GetInstance()->ShowOfType(*type, {user, Data::Score::Experience},
                                                                    std::nullopt);
                }
            }
            next();
            return State::Running;
        default:  // the show animations end; the search is shot while it is still under way, and a match moment
                  // before the program passes it (the half-time panel after a second, the popup after two)
            return _frames >= (_name == "searching" || IsMatchMoment(_name) ? kSearchFrames : kSettleFrames)
                       ? State::Ready
                       : State::Running;
    }
}

}  // namespace App
