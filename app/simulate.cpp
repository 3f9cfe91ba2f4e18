#include "app/simulate.h"

#include <iomanip>
#include <ostream>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "match/gameplay_controller.h"
#include "scenes/scenes.h"

namespace App {
namespace {

constexpr float kFrame = 1.0f / 60;
// Until the game mode's countdown ends matches, a match lasts its default length here.
constexpr float kMatchSeconds = 90;
// A match that has not finished after this much game time is stopped: something is wrong.
constexpr float kGiveUpSeconds = 600;

const char* StateName(Gameplay::GameState state) {
    switch (state) {
        case Gameplay::GameState::PreStart: return "PreStart";
        case Gameplay::GameState::Started: return "Started";
        case Gameplay::GameState::Finished: return "Finished";
    }
    return "?";
}

void PrintState(std::ostream& out, int match, Gameplay::GameState state) {
    out << "match " << match << ": " << std::left << std::setw(8) << StateName(state) << " at " << std::fixed
        << std::setprecision(3) << Engine::Time::timeSinceLevelLoad() << " s\n";
}

bool PlayMatch(int match, std::ostream& out) {
    if (!Engine::SceneManager::LoadSceneNow(Scenes::kGameplayScene)) return false;
    auto* gameplay = Gameplay::GameplayController::Instance();
    if (!gameplay) return false;
    bool initialized = false;
    gameplay->OnInitialized.AddListener([&](Gameplay::GameplayController*) { initialized = true; });
    gameplay->OnStarted.AddListener([&] { PrintState(out, match, gameplay->State()); });
    gameplay->OnFinished.AddListener([&] { PrintState(out, match, gameplay->State()); });
    PrintState(out, match, gameplay->State());

    while (!initialized && Engine::Time::timeSinceLevelLoad() < kGiveUpSeconds) Engine::Runtime::Frame(kFrame);
    gameplay->SetIsStarted(true);
    while (!gameplay->IsFinished() && Engine::Time::timeSinceLevelLoad() < kGiveUpSeconds) {
        Engine::Runtime::Frame(kFrame);
        if (gameplay->GameTime() >= kMatchSeconds) gameplay->SetIsFinished(true);
    }
    return gameplay->IsFinished();
}

}  // namespace

int RunSimulate(const SimulateOptions& options, std::ostream& out) {
    Scenes::RegisterAll();
    for (int match = 0; match < options.matches; ++match) {
        if (!PlayMatch(match, out)) {
            out.flush();
            return 1;
        }
    }
    out.flush();
    return 0;
}

}  // namespace App
