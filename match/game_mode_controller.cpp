/*
 * Runs a timed match from its start to its result. Init subscribes to the start event, whose
 * handler takes statistics baselines, watches the local leader for a change of crowd and launches
 * the countdown. That change and the end of the countdown both lead to FinishGame, which uses
 * GameResult to let only the first of them through. It then adjusts the stored difficulty, pays
 * experience by place, logs the statistics and sets the Finished state. Mode and difficulty are
 * kept in preferences, so they carry over from match to match.
 */
#include "match/game_mode_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "foundation/save_prefs.h"
#include "foundation/sound_manager.h"
#include "foundation/sound_names.h"
#include "foundation/wait_for.h"
#include "match/crowd.h"
#include "match/crowd_controller.h"
#include "match/gameplay_controller.h"
#include "match/unit.h"
#include "match/units_controller.h"
#include "profile/skin.h"
#include "profile/user.h"
#include "profile/users.h"

namespace Gameplay {

namespace {

using Data::Statistics::UserStat;

/// The countdown ends once this little is left.
constexpr float kTimeOutEpsilon = 0.000001f;
/// The tick of the last seconds starts below this many seconds left.
constexpr float kTickStart = 10;

Data::User* LocalUser() {
    Data::Users* users = Data::Users::Instance();
    return users ? users->Local() : nullptr;
}

// Gives nullptr when the crowd, its player or the player's user is absent, so callers test only
// the result.
Data::User* UserOf(const Crowd* crowd) {
    const PlayersController::Player* player = crowd ? crowd->Player() : nullptr;
    return player ? player->User : nullptr;
}

CrowdController* Crowds() { return CrowdController::Instance(); }

}  // namespace

std::string GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::Timer: return "Timer";
    }
    // Reached only by a value outside the enumerators, which is then named by its number.
    return std::to_string(static_cast<int>(mode));
}

float GameModeController::Difficulty() {
    float stored = 0;
    try {
        stored = Brimlark::SavePrefs::GetFloat(KeyDifficulty, 0);
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("Stored difficulty cannot be read, 0 is used: ") + error.what());
        return 0;
    }
    // std::clamp lets NaN through, so a non-finite value is turned away first and reads as 0, like
    // one that cannot be read.
    if (!std::isfinite(stored)) return 0;
    return std::clamp(stored, 0.0f, 1.0f);
}

void GameModeController::SetDifficulty(float value) {
    if (!std::isfinite(value)) value = 0;
    Brimlark::SavePrefs::SetFloat(KeyDifficulty, std::clamp(value, 0.0f, 1.0f));
}

float GameModeController::ExperienceDifficulty() {
    Data::User* local = LocalUser();
    if (!local) return 0;
    // A negative count is raised to 0, because -1 would make the divisor below zero.
    const int wins = std::max(0, local->Statistics().Get(UserStat::GameWon));
    // Rises quickly at first and then flattens toward 1: no wins give 0, one gives 0.5, three give
    // 0.75.
    return 1.0f - 1.0f / (static_cast<float>(wins) + 1.0f);
}

GameMode GameModeController::Mode() {
    const int stored = Engine::PlayerPrefs::GetInt(KeyMode, 0);
    switch (static_cast<GameMode>(stored)) {
        case GameMode::Timer: return GameMode::Timer;
    }
    // A stored number that matches no enumerator falls back to Timer.
    return GameMode::Timer;
}

void GameModeController::SetMode(GameMode value) { Engine::PlayerPrefs::SetInt(KeyMode, static_cast<int>(value)); }

// Has to run before the match starts, since the start handler is attached here and the countdown
// begins nowhere else.
void GameModeController::Init(GameplayController& gameplayController, Units::UnitsController& unitsController) {
    gameplay = Engine::Ref<GameplayController>(&gameplayController);
    units = Engine::Ref<Units::UnitsController>(&unitsController);
    _started = gameplayController.OnStarted.AddListener([this] { OnGameStart(); });
}

int GameModeController::GetRewardExperience(int placeIndex) const {
    if (experienceByPlace.empty()) return 0;
    const int last = static_cast<int>(experienceByPlace.size()) - 1;
    // Places beyond the table earn its last entry: with three entries, place index 5 is paid as
    // index 2.
    return experienceByPlace[static_cast<size_t>(std::clamp(placeIndex, 0, last))];
}

void GameModeController::OnGameStart() {
    if (Data::User* local = LocalUser()) local->Statistics().Log(UserStat::GameStart, 1);

    // Baselines on every player's statistics, so the finish screen can show what each gained in this match.
    if (CrowdController* crowds = Crowds()) {
        for (Crowd* crowd : crowds->Crowds()) {
            Data::User* user = UserOf(crowd);
            if (!user) continue;
            Data::Statistics::UserStatistics& statistics = user->Statistics();
            statistics.CaptureChange(UserStat::AbilityUsed);
            statistics.CaptureChange(UserStat::EnergyGain);
            statistics.CaptureChange(UserStat::Kill);
        }
    }

    const GameMode mode = Mode();
    if (mode != GameMode::Timer) {
        Engine::Log::Error("Start " + GameModeName(mode) + " is not implemented.");
        SetMode(GameMode::Timer);
        return;
    }
    Units::Unit* leader = units ? units->LocalPlayerUnit() : nullptr;
    if (leader)
        _localCrowdChanged =
            leader->OnCrowdChanged.AddListener([this](Crowd* crowd) { OnLocalPlayerCrowdChanged(crowd); });
    else
        Engine::Log::Warning("GameModeController: the match has no local leader to watch.");
    // An earlier countdown is stopped first, so two never run side by side and write TimeLeft in
    // turn.
    StopCoroutine(_timer);
    _timer = StartCoroutine(TimerRoutine());
}

Engine::Routine GameModeController::TimerRoutine() {
    bool tickStarted = false;
    TimeLeft = modeTimerDuration;
    co_await Brimlark::WaitFor::PhysicsStep();
    while (true) {
        const float elapsed = gameplay ? gameplay->GameTime() : 0;
        // Taken from the game clock at each step rather than counted down, so rounding errors do
        // not build up.
        TimeLeft = modeTimerDuration - elapsed;
        // One try only: an unknown sound is reported once, not every step.
        if (TimeLeft < kTickStart && !tickStarted) {
            tickStarted = true;
            _tickSound = Engine::Ref<Engine::AudioSource>(
                Brimlark::SoundManager::Play(std::string(Brimlark::SoundNames::TickTock), true));
        }
        if (TimeLeft <= kTimeOutEpsilon) {
            TimeLeft = 0;
            StopTickSound();
            // After an earlier loss this call returns at once, so the countdown may safely outlast
            // the match's result.
            FinishGame(Outcome::TimeOut);
            co_return;
        }
        co_await Brimlark::WaitFor::PhysicsStep();
    }
}

// Whichever crowd the leader ends up in, the change itself ends the match; FinishGame still
// settles the final outcome by place.
void GameModeController::OnLocalPlayerCrowdChanged(Crowd*) { FinishGame(Outcome::Lose); }

void GameModeController::FinishGame(Outcome result) {
    // A second call would pay the rewards and move the difficulty again.
    if (GameResult != Outcome::None) return;

    Data::User* local = LocalUser();
    CrowdController* crowds = Crowds();
    Crowd* localCrowd = crowds ? crowds->LocalPlayerCrowd() : nullptr;

    if (local) {
        Data::User* localCrowdUser = UserOf(localCrowd);
        const Data::Skins::Skin* skin = localCrowdUser ? localCrowdUser->Skin() : nullptr;
        local->Statistics().LogSkinKindUsed(skin ? skin->Kind() : nullptr);
        local->Statistics().Log(UserStat::GameOver, 1);
    }

    GameResult = result;
    // Zero-based, 0 being the largest crowd; the difficulty step, the win test, the statistics and
    // the tune below all use this one value.
    const int place = crowds && localCrowd ? crowds->GetCrowdIndexInRating(*localCrowd) : 0;

    // 1st +1/3, 2nd +1/6, 3rd 0, 4th -1/6, 5th and below -1/3 with three wins to the top.
    const float step = std::clamp(static_cast<float>(2 - place) * 0.5f, -1.0f, 1.0f);
    SetDifficulty(Difficulty() + step / static_cast<float>(std::max(1, winsForMaxDifficulty)));

    if (crowds) {
        // The list is in rating order, so the loop index is the place that is paid. Crowds without
        // a user are skipped but still occupy their place.
        const auto rated = crowds->RatedCrowds();
        for (size_t i = 0; i < rated.size(); ++i) {
            Data::User* user = UserOf(rated[i]);
            if (!user) continue;
            const int reward = GetRewardExperience(static_cast<int>(i));
            // Added in 64 bits: SetScore clamps to the score's limits, which may reach the largest 32-bit integer.
            const int64_t total = int64_t{user->GetScore(Data::Score::Experience)} + reward;
            user->SetScore(Data::Score::Experience,
                           static_cast<int>(std::clamp<int64_t>(total, std::numeric_limits<int>::min(),
                                                                std::numeric_limits<int>::max())));
        }
    }

    // First place overrides the outcome passed in: a TimeOut at place 0 becomes Win, while at
    // place 1 it stays TimeOut.
    if (place == 0) {
        GameResult = Outcome::Win;
        if (local) local->Statistics().Log(UserStat::GameWon, 1);
    }
    if (local) {
        local->Statistics().Log(UserStat::PlaceSumm, place);
        local->Statistics().Log(UserStat::ScoreMax, localCrowd ? localCrowd->Count() : 0);
    }

    // The winning tune covers places 0 to 2, so it can play when GameResult is not Win.
    Brimlark::SoundManager::Play(
        std::string(place < 3 ? Brimlark::SoundNames::WinTune : Brimlark::SoundNames::LoseBells));

    const GameMode mode = Mode();
    if (mode != GameMode::Timer) {
        Engine::Log::Error("Finish " + GameModeName(mode) + " is not implemented.");
        SetMode(GameMode::Timer);
    }

    // Comes after the last Log call of this method, so the win, place and size entries are part of
    // what is saved.
    if (local) local->Statistics().Save();
    // The countdown goes on after a loss, but its tick has no business over the finish screen.
    StopTickSound();
    // Set last, so code that reacts to the Finished state finds the result, difficulty and rewards
    // already settled.
    if (gameplay) gameplay->SetState(GameState::Finished);
}

void GameModeController::StopTickSound() {
    Engine::AudioSource* tick = _tickSound.Get();
    // The reference is dropped before the null test, so repeated calls from the countdown, the
    // finish and the teardown do nothing further.
    _tickSound.Reset();
    if (!tick) return;
    tick->Stop();
    tick->gameObject().SetActive(false);
}

// The sound manager outlives the scene: a tick still looping would carry on into the next match.
void GameModeController::OnDestroy() {
    // Done before the base class's teardown, while this object's members are still in use.
    StopTickSound();
    SingletonBehaviour::OnDestroy();
}

}  // namespace Gameplay
