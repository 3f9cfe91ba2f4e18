#pragma once
// SoundManager: plays the game's sound effects by name through a pool of audio sources, and its music through one more
// source; keeps the player's sound, music and vibration settings. One manager per run, made on first use, surviving
// scene loads; everything is reached through static calls:
//
//   SoundManager::Play(SoundNames::ButtonClick);                 // flat (2D), once
//   SoundManager::Play(SoundNames::UnitPop, unitPosition);       // positional (3D)
//   Engine::AudioSource* tick = SoundManager::Play("tick-tock", true);   // looping: the caller stops it
//   SoundManager::Vibrate();                                     // a light pulse, when vibration is on
//
// Stored settings (engine preferences): "soundLevel" (float, 1), "musicLevel" (float, 1), "vibration" (int, 0; on
// when 1).
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/list_iterator.h"
#include "foundation/sound_list.h"

namespace Brimlark {

class SoundManager : public Engine::Component {
public:
    /// Pool sources are named this prefix followed by their index: "SoundSource0" ... "SoundSource19".
    static constexpr const char* kSourcePrefix = "SoundSource";
    /// Sources made when the manager is created; the pool grows past it when needed.
    static constexpr int kPoolSize = 20;
    /// Pool sources play at full volume within this many units of the listener ...
    static constexpr float kMinDistance = 10;
    /// ... and fade out to silence at this many.
    static constexpr float kMaxDistance = 1000;
    /// A one-shot's source is freed this many real seconds after its clip's end.
    static constexpr float kReleaseDelay = 0.1f;
    /// The music source plays at the music level times this.
    static constexpr float kMusicScale = 0.33f;
    static constexpr const char* kSoundLevelKey = "soundLevel";
    static constexpr const char* kMusicLevelKey = "musicLevel";
    static constexpr const char* kVibrationKey = "vibration";

    /// The manager in use, or nullptr. Never makes one.
    static SoundManager* Instance();

    /// The effect pool, used in circular order. Sources are never destroyed.
    ListIteratorBehaivor<Engine::AudioSource*> Sources;
    /// The looping music source (child "MusicSource").
    Engine::AudioSource* MusicSource = nullptr;

    /// Finds or creates the manager, then applies the stored settings. Creates nothing while the application quits.
    static void GenerateManager();
    /// A free pool source: the one after the cursor if its object is inactive, else a new one appended to the pool.
    /// nullptr only when there is no manager and none can be made.
    static Engine::AudioSource* GetSource();

    /// Plays a clip flat (2D); returns its source, or nullptr (no clip, or no source: logged). A one-shot frees its
    /// source 0.1 s of real time after the clip's end; a looping sound keeps it until the caller stops the source and
    /// deactivates its object. The returned source lives as long as the manager.
    static Engine::AudioSource* Play(const Engine::ClipPtr& clip, bool loop = false);
    /// Plays the clip of that name flat; an unknown name logs "Sound <name> doesn't exist" and returns nullptr.
    static Engine::AudioSource* Play(const std::string& name, bool loop = false);
    /// Plays a clip at a world position, fully positional (full volume within 10 units, silent from 1000).
    static Engine::AudioSource* Play(const Engine::ClipPtr& clip, glm::vec3 position, bool loop = false);
    static Engine::AudioSource* Play(const std::string& name, glm::vec3 position, bool loop = false);
    /// One uniformly drawn clip of the list (none for an empty list), flat or at a position.
    static Engine::AudioSource* Play(std::span<const Engine::ClipPtr> clips, bool loop = false);
    static Engine::AudioSource* Play(std::span<const Engine::ClipPtr> clips, glm::vec3 position, bool loop = false);
    static Engine::AudioSource* Play(std::span<const SoundName> names, bool loop = false);
    static Engine::AudioSource* Play(std::span<const SoundName> names, glm::vec3 position, bool loop = false);
    static Engine::AudioSource* Play(const SoundName& name, bool loop = false);
    static Engine::AudioSource* Play(const SoundName& name, glm::vec3 position, bool loop = false);

    /// Makes the manager if needed and plays the named clip on the music source (an unknown name logs a warning and
    /// leaves the music source silent).
    static void PlayMusic(const std::string& name);
    static void PlayMusic(const SoundName& name) { PlayMusic(name.Name); }
    /// Play("ButtonClick").
    static void PlayClick();

    /// One light haptic pulse when vibration is on; nothing otherwise. `time` is not used: every pulse is the same.
    static void Vibrate(float time = 1.0f);

    /// Effect level 0 ... 1 (clamped): stored under "soundLevel" and given to every pool source. Ignored (not
    /// stored) while there is no manager with a pool.
    static void SetSoundLevel(float level);
    /// Music level 0 ... 1 (clamped): stored under "musicLevel"; the music source plays at level x 0.33. Ignored
    /// while there is no manager with a music source.
    static void SetMusicLevel(float level);
    /// Stored under "vibration" as 1 or 0. Ignored while there is no manager with a pool.
    static void SetVibration(bool on);
    static float GetSoundLevel();
    static float GetMusicLevel();
    static bool GetVibration();

    /// Runs `action` after `time` seconds of real time (unaffected by the time scale), as a routine of the manager.
    Engine::RoutineHandle DelayedCall(float time, std::function<void()> action);

    void Awake() override;
    /// Frees the pool sources whose one-shot has run out.
    void Update() override;
    void OnDestroy() override;

private:
    static Engine::AudioSource* PlayOn(Engine::AudioSource* source, const Engine::ClipPtr& clip, bool loop);
    static Engine::ClipPtr FindSound(const std::string& name);
    static Engine::AudioSource* NewPoolSource(SoundManager& manager, bool active);
    static bool HasPool();

    /// Real time at which each pool source (same index as Sources.list) is freed; negative while none is due.
    std::vector<double> _releaseAt;

    /// What the run holds of the manager: a slot of the game state, so a new run starts with none and the default
    /// levels.
    struct RunSlot {
        Engine::Ref<SoundManager> instance;
        float soundVolume = 1;
        float musicVolume = 1;
        bool vibration = false;
        bool operator==(const RunSlot&) const = default;
    };
    static RunSlot& Run();
};

}  // namespace Brimlark
