#pragma once
// GameModeController: how a match ends and what it pays. There is one mode, the timed match. When the match starts it
// takes the statistics baselines, runs the countdown and watches the local leader; the match ends when the countdown
// runs out (time-out) or when the local leader is taken (loss). The finish fixes the outcome (a first place always
// wins), pays experience to every player by place, moves the stored difficulty by the local place, logs the local
// statistics, plays the result tune and sets the match to Finished.
//
//   GameModeController::Instance()->Init(*gameplay, *units);   // step 7 of the scene initialisation
//   float left = GameModeController::Instance()->TimeLeft;     // the HUD timer
//   float boldness = GameModeController::ExperienceDifficulty(); // read by the bots
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "foundation/event.h"
#include "foundation/singleton_behaviour.h"

namespace Engine {
class AudioSource;
}

namespace Gameplay {

class Crowd;
class GameplayController;
namespace Units {
class UnitsController;
}

/// The modes a match can be played in, stored as an int under "GameplayController_Mode".
enum class GameMode : int { Timer = 0 };

/// How the match ended; None while it runs.
enum class Outcome : int { None = 0, TimeOut = 1, Win = 2, Lose = 3 };

/// "Timer" for the timed mode, else the number.
std::string GameModeName(GameMode mode);

class GameModeController : public Brimlark::SingletonBehaviour<GameModeController> {
public:
    /// Key of Difficulty in the preferences store (plain, not encrypted).
    static constexpr const char* KeyDifficulty = "GameModeController_Difficulty";
    /// Key of Mode in the engine's stored preferences (int).
    static constexpr const char* KeyMode = "GameplayController_Mode";

    /// Length of the match in seconds of game time, typically 90 (positive).
    float modeTimerDuration = 90;
    /// First places that move Difficulty from 0 to 1, typically 3 (at least 1).
    int winsForMaxDifficulty = 3;
    /// Experience paid for place 0, 1, 2, ...; the last entry serves every lower place. One entry per place of a
    /// match of 15.
    std::vector<int> experienceByPlace{50, 40, 34, 30, 27, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6};

    /// Result of the match: None while it runs, then TimeOut, Win or Lose for the rest of the scene.
    Outcome GameResult = Outcome::None;
    /// Remaining match time in seconds, from modeTimerDuration down to 0; updated every physics step while the
    /// countdown runs (0 before the start).
    float TimeLeft = 0;

    bool Destroyable() const override { return true; }
    float ModeTimerDuration() const { return modeTimerDuration; }

    /// The player's level of play in 0..1, kept under KeyDifficulty: +1/winsForMaxDifficulty for a first place,
    /// down to -1/winsForMaxDifficulty for fifth and below. Reading clamps what is stored (0 when absent).
    static float Difficulty();
    /// Stores the value clamped to 0..1 (in memory until the store is saved).
    static void SetDifficulty(float value);
    /// 1 - 1 / (W + 1) for W lifetime wins (GameWon) of the local user: 0, 0.5, 0.75, 0.9 for 0, 1, 3, 9 wins.
    /// 0 while there is no local user.
    static float ExperienceDifficulty();
    /// The stored mode when it is a defined one, else Timer.
    static GameMode Mode();
    /// Stores the value unchecked (engine preferences, saved with them).
    static void SetMode(GameMode value);

    /// Keeps both controllers and starts the mode when the match starts. Step 7 of the scene initialisation, after
    /// crowds, units and bonuses. Calling it again replaces the earlier subscription.
    void Init(GameplayController& gameplay, Units::UnitsController& units);

    /// experienceByPlace at the place (0 = first) clamped to the list; 0 for an empty list.
    int GetRewardExperience(int placeIndex) const;

    /// The start of the match: logs GameStart for the local user, takes the AbilityUsed, EnergyGain and Kill baselines
    /// of every crowd's user, watches the local leader and starts the countdown.
    void OnGameStart();
    /// The countdown, once per physics step: TimeLeft = duration - match time; the looped "tick-tock" starts on the
    /// first step under 10 s left and stops at 0, which finishes the match with TimeOut.
    Engine::Routine TimerRoutine();
    /// The local leader changed crowd, so it was taken: the match is lost (whatever the new crowd is).
    void OnLocalPlayerCrowdChanged(Crowd* crowd);
    /// Ends the match with the result (a first place turns it into Win): statistics, difficulty, experience for every
    /// player by place, the result tune, then the Finished state. Only the first call does anything.
    void FinishGame(Outcome result);

    /// The looping tick of the last seconds while it plays, else nullptr.
    Engine::AudioSource* TickSound() const { return _tickSound.Get(); }

    void OnDestroy() override;

private:
    void StopTickSound();

    Engine::Ref<GameplayController> gameplay;
    Engine::Ref<Units::UnitsController> units;
    Engine::Ref<Engine::AudioSource> _tickSound;
    Engine::RoutineHandle _timer;
    Brimlark::ScopedConnection _started;
    Brimlark::ScopedConnection _localCrowdChanged;
};

}  // namespace Gameplay
