/*
 * Plays effects through a growing pool of sources and music through a separate one, and keeps the
 * levels and the vibration switch. The Play overloads narrow down to a clip, take a source from
 * GetSource and start it in PlayOn, which notes when it is due back; Update then deactivates its
 * object, and that makes it free again. Sources.list and _releaseAt run in parallel by index and
 * must grow together. Settings live in the run slot and are mirrored to the preferences.
 * GenerateManager loads them, and the setters need a manager whose sources already exist.
 */
#include "foundation/sound_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "foundation/game_state.h"
#include "foundation/haptics.h"
#include "foundation/sound_names.h"

namespace Brimlark {
namespace {

// Release times use unscaled time, so a paused or slowed game still frees its sources on schedule.
double RealNow() { return Engine::Time::State().unscaledTime; }

/// Stores a setting and writes the preferences file when the value changed, so a switch the player flips survives a
/// crash.
void StoreFloat(const char* key, float value) {
    // The HasKey test matters because GetFloat is given the new value as its default: for a key
    // not yet stored, the comparison alone would match and the first write would be skipped.
    if (Engine::PlayerPrefs::HasKey(key) && Engine::PlayerPrefs::GetFloat(key, value) == value) return;
    Engine::PlayerPrefs::SetFloat(key, value);
    Engine::PlayerPrefs::Save();
}
void StoreInt(const char* key, int value) {
    if (Engine::PlayerPrefs::HasKey(key) && Engine::PlayerPrefs::GetInt(key, value) == value) return;
    Engine::PlayerPrefs::SetInt(key, value);
    Engine::PlayerPrefs::Save();
}

// Both parameters are taken by value so that they live in the coroutine's frame; the caller's
// objects may be gone by the time the wait ends.
Engine::Routine DelayedRoutine(float time, std::function<void()> action) {
    co_await Engine::Wait::RealSeconds(time);
    action();
}

}  // namespace

// --- creation ---

SoundManager::RunSlot& SoundManager::Run() { return GameSlot<RunSlot>(); }

SoundManager* SoundManager::Instance() { return Run().instance.Get(); }

// Registers the manager, then builds the music source and the initial pool. A second manager
// removes itself before it creates any sources.
void SoundManager::Awake() {
    if (SoundManager* held = Instance(); held && held != this) {
        Engine::Log::Warning("SoundManager instance duplication.");
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    // Registration must come before GenerateManager, which would otherwise find the slot empty and
    // look for or create another manager.
    Run().instance = Engine::Ref<SoundManager>(this);
    // The music source and the pool do not exist yet, so the setters inside return early and this
    // call just loads the stored values into the run slot. When GenerateManager itself created
    // this component, it applies the levels after Awake has built the sources.
    GenerateManager();

    Engine::GameObject* music = Engine::GameObject::Create("MusicSource", &transform());
    MusicSource = music->AddComponent<Engine::AudioSource>();
    MusicSource->SetPlayOnAwake(false);
    MusicSource->SetLoop(true);

    for (int i = 0; i < kPoolSize; ++i) NewPoolSource(*this, false);
    Engine::GameObject::DontDestroyOnLoad(&gameObject());
}

// Appends one source and its timer entry together, which keeps the two lists aligned. The index is
// read before the append, so a pool of 20 names its next source SoundSource20.
Engine::AudioSource* SoundManager::NewPoolSource(SoundManager& manager, bool active) {
    const int index = manager.Sources.count();
    Engine::GameObject* child = Engine::GameObject::Create(Engine::Str(kSourcePrefix, index), &manager.transform());
    if (!active) child->SetActive(false);
    auto* source = child->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetMinDistance(kMinDistance);
    source->SetMaxDistance(kMaxDistance);
    manager.Sources.list.push_back(source);
    manager._releaseAt.push_back(-1);
    return source;
}

void SoundManager::OnDestroy() {
    // A duplicate removed by Awake also gets here; the check keeps it from clearing the slot of
    // the manager in use.
    if (Instance() == this) Run().instance.Reset();
}

void SoundManager::GenerateManager() {
    RunSlot& run = Run();
    if (!run.instance) {
        if (auto* found = Engine::SceneManager::FindObjectOfType<SoundManager>(); found && found->IsAlive())
            run.instance = Engine::Ref<SoundManager>(found);
    }
    if (!run.instance && !Engine::Runtime::IsQuitting()) {
        Engine::GameObject* object = Engine::GameObject::Create("SoundManager");
        object->AddComponent<SoundManager>();  // its creation builds the sources and registers it
    }
    // The values are read before the setters run, since the setters write to the same keys.
    // Passing them through also clamps the levels: a stored 1.5 is applied and saved back as 1. A
    // missing key is written with its default.
    run.soundVolume = Engine::PlayerPrefs::GetFloat(kSoundLevelKey, 1);
    run.musicVolume = Engine::PlayerPrefs::GetFloat(kMusicLevelKey, 1);
    run.vibration = Engine::PlayerPrefs::GetInt(kVibrationKey, 0) == 1;
    SetMusicLevel(run.musicVolume);
    SetSoundLevel(run.soundVolume);
    SetVibration(run.vibration);
}

// False during the GenerateManager call inside Awake, when the manager is registered but has no
// sources yet.
bool SoundManager::HasPool() {
    const SoundManager* manager = Instance();
    return manager && manager->Sources.count() > 0;
}

// --- the pool ---

Engine::AudioSource* SoundManager::GetSource() {
    if (!Instance()) GenerateManager();
    SoundManager* manager = Instance();
    if (!manager || manager->Sources.count() == 0) return nullptr;
    Engine::AudioSource* source = manager->Sources.next();
    // A source is busy as long as its object is active, whether or not it is still sounding. That
    // is why a looping sound keeps its source until the caller deactivates the object.
    if (!source->gameObject().activeSelf()) return source;
    // Only the source under the cursor is looked at: when it is busy the pool grows, even if others are free.
    Engine::AudioSource* grown = NewPoolSource(*manager, true);
    // SetSoundLevel reaches just the sources that exist when it is called, so a source added later
    // has to fetch the stored level itself.
    grown->SetVolume(Engine::PlayerPrefs::GetFloat(kSoundLevelKey, 1));
    return grown;
}

void SoundManager::Update() {
    const double now = RealNow();
    for (size_t i = 0; i < _releaseAt.size(); ++i) {
        // Negative entries are idle or looping sources and are skipped.
        if (_releaseAt[i] < 0 || now < _releaseAt[i]) continue;
        // Clearing the timer makes the release happen once, so a later looping play on this source
        // is not cut off.
        _releaseAt[i] = -1;
        Sources.list[i]->gameObject().SetActive(false);
    }
}

Engine::RoutineHandle SoundManager::DelayedCall(float time, std::function<void()> action) {
    return StartCoroutine(DelayedRoutine(time, std::move(action)));
}

// --- playing ---

Engine::ClipPtr SoundManager::FindSound(const std::string& name) {
    Engine::ClipPtr clip = SoundList::GetSound(name);
    if (!clip) Engine::Log::Warning("Sound " + name + " doesn't exist");
    return clip;
}

// Needs a live manager, which a source obtained from GetSource implies.
Engine::AudioSource* SoundManager::PlayOn(Engine::AudioSource* source, const Engine::ClipPtr& clip, bool loop) {
    SoundManager& manager = *Instance();
    source->SetLoop(loop);
    source->SetClip(clip);
    // The release time belongs to this play: a source taken again drops the timer of its previous sound.
    const auto& list = manager.Sources.list;
    // A source outside the pool gives an index equal to the list size, and the bounds check below
    // then sets no timer.
    const auto at = static_cast<size_t>(std::find(list.begin(), list.end(), source) - list.begin());
    // A 1.5 s one-shot started at 10.0 is due for release at 11.6.
    if (at < manager._releaseAt.size()) manager._releaseAt[at] = loop ? -1 : RealNow() + clip->length() + kReleaseDelay;
    // Activating the object is what marks the source as taken for GetSource.
    source->gameObject().SetActive(true);
    source->Play();
    return source;
}

Engine::AudioSource* SoundManager::Play(const Engine::ClipPtr& clip, bool loop) {
    if (!clip) {
        Engine::Log::Warning("SoundManager: no clip to play.");
        return nullptr;
    }
    Engine::AudioSource* source = GetSource();
    if (!source) {
        Engine::Log::Warning("SoundManager: no audio source is available.");
        return nullptr;
    }
    // Pool sources are shared by flat and positional sounds, so the blend is set on each play;
    // otherwise a source last used at a position would keep its 3D setting.
    source->SetSpatialBlend(0);
    return PlayOn(source, clip, loop);
}

Engine::AudioSource* SoundManager::Play(const Engine::ClipPtr& clip, glm::vec3 position, bool loop) {
    if (!clip) {
        Engine::Log::Warning("SoundManager: no clip to play.");
        return nullptr;
    }
    Engine::AudioSource* source = GetSource();
    if (!source) return nullptr;
    source->transform().SetPosition(position);
    source->SetSpatialBlend(1);
    return PlayOn(source, clip, loop);
}

Engine::AudioSource* SoundManager::Play(const std::string& name, bool loop) {
    const Engine::ClipPtr clip = FindSound(name);
    return clip ? Play(clip, loop) : nullptr;
}

Engine::AudioSource* SoundManager::Play(const std::string& name, glm::vec3 position, bool loop) {
    const Engine::ClipPtr clip = FindSound(name);
    return clip ? Play(clip, position, loop) : nullptr;
}

namespace {
// Returns a pointer into the caller's list, or null when it is empty, which the callers turn into
// a silent nullptr. A single item is returned without drawing a random number. With three items
// the index drawn is 0, 1 or 2.
template <class T>
const T* Pick(std::span<const T> items) {
    if (items.empty()) return nullptr;
    if (items.size() == 1) return &items[0];
    return &items[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(items.size())))];
}
}  // namespace

Engine::AudioSource* SoundManager::Play(std::span<const Engine::ClipPtr> clips, bool loop) {
    const Engine::ClipPtr* clip = Pick(clips);
    return clip ? Play(*clip, loop) : nullptr;
}
Engine::AudioSource* SoundManager::Play(std::span<const Engine::ClipPtr> clips, glm::vec3 position, bool loop) {
    const Engine::ClipPtr* clip = Pick(clips);
    return clip ? Play(*clip, position, loop) : nullptr;
}
Engine::AudioSource* SoundManager::Play(std::span<const SoundName> names, bool loop) {
    const SoundName* name = Pick(names);
    return name ? Play(name->Name, loop) : nullptr;
}
Engine::AudioSource* SoundManager::Play(std::span<const SoundName> names, glm::vec3 position, bool loop) {
    const SoundName* name = Pick(names);
    return name ? Play(name->Name, position, loop) : nullptr;
}
Engine::AudioSource* SoundManager::Play(const SoundName& name, bool loop) { return Play(name.Name, loop); }
Engine::AudioSource* SoundManager::Play(const SoundName& name, glm::vec3 position, bool loop) {
    return Play(name.Name, position, loop);
}

void SoundManager::PlayMusic(const std::string& name) {
    if (!Instance()) GenerateManager();
    SoundManager* manager = Instance();
    if (!manager || !manager->MusicSource) return;
    // The clip is replaced even when the name is unknown, so the earlier track does not stay
    // assigned; the check below then skips Play.
    manager->MusicSource->SetClip(FindSound(name));
    if (manager->MusicSource->clip()) manager->MusicSource->Play();
}

void SoundManager::PlayClick() { Play(std::string(SoundNames::ButtonClick)); }

void SoundManager::Vibrate(float /*time*/) {
    // Reads the run's copy of the setting and makes no manager, so vibration stays off until a
    // manager has loaded the settings.
    if (Run().vibration) Haptics::LightImpact();
}

// --- settings ---

void SoundManager::SetSoundLevel(float level) {
    if (!HasPool()) return;
    RunSlot& run = Run();
    run.soundVolume = std::clamp(level, 0.0f, 1.0f);
    StoreFloat(kSoundLevelKey, run.soundVolume);
    // Busy sources are included, so sounds already playing change level too.
    for (Engine::AudioSource* source : run.instance->Sources.list) source->SetVolume(run.soundVolume);
}

void SoundManager::SetMusicLevel(float level) {
    SoundManager* manager = Instance();
    if (!manager || !manager->MusicSource) return;
    RunSlot& run = Run();
    run.musicVolume = std::clamp(level, 0.0f, 1.0f);
    StoreFloat(kMusicLevelKey, run.musicVolume);
    // The stored level stays unscaled; the factor is applied just to the source. Level 0.5 is
    // saved as 0.5 and plays at 0.165.
    manager->MusicSource->SetVolume(run.musicVolume * kMusicScale);
}

// The getters return the run's copy without making a manager, so before one exists they give the
// slot's defaults: 1, 1 and false.
float SoundManager::GetSoundLevel() { return Run().soundVolume; }
float SoundManager::GetMusicLevel() { return Run().musicVolume; }
bool SoundManager::GetVibration() { return Run().vibration; }

void SoundManager::SetVibration(bool on) {
    if (!HasPool()) return;
    Run().vibration = on;
    // Stored as 1 or 0 because GenerateManager treats exactly 1 as on.
    StoreInt(kVibrationKey, on ? 1 : 0);
}

}  // namespace Brimlark
