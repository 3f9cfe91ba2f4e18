// The sound manager: its pool of sources and how it grows, freeing one-shots in real time, the stored sound, music and
// vibration settings, and playing by name, position and list.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "foundation/haptics.h"
#include "foundation/sound_manager.h"
#include "foundation/sound_names.h"
#include "foundation/sound_on_disable_sound.h"
#include "support/engine_fixture.h"

using namespace Brimlark;
using Engine::AudioSource;
using Engine::ClipPtr;
using Engine::PlayerPrefs;
using Engine::Runtime;

namespace {

// Drives the sound manager through its static calls and checks the AudioSource objects it hands
// out. The fixture starts each test with empty preferences and a haptics service that counts
// pulses. A play takes a pooled source and activates its game object, and that active flag is what
// marks the source as taken. Runtime::Advance then moves time on until one-shots end and their
// sources are switched off again. Stored settings are read when the manager is made, so a test
// that presets them has to do so before calling Manager().
class CountingHaptics : public IHaptics {
public:
    explicit CountingHaptics(int* pulses) : _pulses(pulses) {}
    void LightImpact() override { ++*_pulses; }

private:
    // Borrowed from the fixture, so the service must not be asked for a pulse once the fixture is
    // gone.
    int* _pulses;
};

// The sample count sets the length, at 44100 samples a second, so a test decides exactly when its
// sound ends.
ClipPtr Silence(float seconds, const std::string& name = "silence") {
    return Engine::AudioClip::FromFloat(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.0f));
}

class SoundManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::DeleteAll();  // a first launch
        Haptics::SetService(std::make_unique<CountingHaptics>(&pulses));
    }
    // Called repeatedly within a test, so it relies on GenerateManager keeping a manager that
    // already exists.
    SoundManager& Manager() {
        SoundManager::GenerateManager();
        return *SoundManager::Instance();
    }
    // Counts sources that are taken, not audible: a finished one-shot still counts until it is
    // released. Calling this also makes the manager if there is none.
    int ActiveSources() {
        int n = 0;
        for (AudioSource* s : Manager().Sources.list) n += s->gameObject().activeSelf();
        return n;
    }
    int pulses = 0;
};

TEST_F(SoundManagerTest, FirstLaunchBuildsThePoolWithDefaultSettings) {
    SoundManager& m = Manager();
    EXPECT_EQ(m.gameObject().name(), "SoundManager");
    EXPECT_EQ(m.gameObject().scene(), &Engine::SceneManager::PersistentScene()) << "survives scene loads";
    ASSERT_EQ(m.Sources.count(), 20);
    for (int i = 0; i < 20; ++i) {
        AudioSource* s = m.Sources.list[static_cast<size_t>(i)];
        EXPECT_EQ(s->gameObject().name(), "SoundSource" + std::to_string(i));
        EXPECT_FALSE(s->gameObject().activeSelf());
        EXPECT_EQ(s->minDistance(), 10);
        EXPECT_EQ(s->maxDistance(), 1000);
        EXPECT_FALSE(s->playOnAwake());
        EXPECT_FLOAT_EQ(s->volume(), 1);
    }
    ASSERT_NE(m.MusicSource, nullptr);
    EXPECT_EQ(m.MusicSource->gameObject().name(), "MusicSource");
    EXPECT_TRUE(m.MusicSource->loop());
    EXPECT_FLOAT_EQ(m.MusicSource->volume(), 0.33f);
    EXPECT_FLOAT_EQ(SoundManager::GetSoundLevel(), 1);
    EXPECT_FLOAT_EQ(SoundManager::GetMusicLevel(), 1);
    EXPECT_FALSE(SoundManager::GetVibration());
    // The fallback of -1 is no valid setting, so reading 1 proves the defaults were written to the
    // preferences and not merely assumed.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("soundLevel", -1), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("musicLevel", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("vibration", -1), 0);
}

TEST_F(SoundManagerTest, TwentyFirstOverlappingSoundGrowsThePool) {
    SoundManager& m = Manager();
    std::set<AudioSource*> used;
    for (int i = 0; i < 20; ++i) used.insert(SoundManager::Play(SoundNames::UnitPop));
    EXPECT_EQ(used.size(), 20u) << "twenty sounds take the twenty sources";
    EXPECT_EQ(m.Sources.count(), 20);
    AudioSource* twentyFirst = SoundManager::Play(SoundNames::UnitPop);
    ASSERT_EQ(m.Sources.count(), 21);
    EXPECT_EQ(twentyFirst, m.Sources.list[20]);
    EXPECT_EQ(twentyFirst->gameObject().name(), "SoundSource20");
    EXPECT_TRUE(twentyFirst->gameObject().activeSelf());
    EXPECT_TRUE(twentyFirst->isPlaying());
    EXPECT_EQ(twentyFirst->minDistance(), 10);
    EXPECT_EQ(twentyFirst->maxDistance(), 1000);
}

TEST_F(SoundManagerTest, CursorOrderStartsAfterTheFirstSource) {
    SoundManager& m = Manager();
    // The cursor steps forward before it looks, so a fresh pool hands out index 1 first and index
    // 0 only on the twentieth play.
    EXPECT_EQ(SoundManager::Play(SoundNames::UnitPop), m.Sources.list[1]);
    EXPECT_EQ(SoundManager::Play(SoundNames::UnitPop), m.Sources.list[2]);
}

TEST_F(SoundManagerTest, OnlyTheSourceUnderTheCursorIsLookedAt) {
    SoundManager& m = Manager();
    AudioSource* loop = SoundManager::Play(Silence(0.2f), true);  // holds source 1
    // These take sources 2 to 19 and then 0, which leaves the cursor one step before the looping
    // source.
    for (int i = 0; i < 19; ++i) SoundManager::Play(Silence(0.2f));
    Runtime::Advance(0.5f);  // the nineteen one-shots are freed
    EXPECT_EQ(ActiveSources(), 1);
    AudioSource* next = SoundManager::Play(Silence(0.2f));  // the cursor is back on the looping source
    EXPECT_EQ(m.Sources.count(), 21) << "grows although nineteen sources are free";
    EXPECT_NE(next, loop);
    // Growing leaves the cursor on source 1, so the next step reaches 2. Had it moved to the new
    // source 20, this play would have wrapped round to 0.
    EXPECT_EQ(SoundManager::Play(Silence(0.2f)), m.Sources.list[2]);
}

TEST_F(SoundManagerTest, OneShotIsFreedATenthOfASecondAfterItsEndInRealTime) {
    Manager();
    // Release is due at 1.0 + 0.1 = 1.1 s, between the two advances to 1.05 and 1.15 s. Counted in
    // scaled time, the same wait would last 1.1 / 0.05 = 22 s and the last check would fail.
    Engine::Time::SetTimeScale(0.05f);  // slow motion
    AudioSource* s = SoundManager::Play(Silence(1.0f));
    Runtime::Advance(1.05f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->gameObject().activeSelf()) << "kept for 0.1 s after the end";
    Runtime::Advance(0.1f);
    EXPECT_FALSE(s->gameObject().activeSelf());
}

TEST_F(SoundManagerTest, ReusedSourceIsNotFreedByItsPreviousSoundsTimer) {
    SoundManager& m = Manager();
    AudioSource* first = SoundManager::Play(Silence(1.0f));
    first->Stop();
    first->gameObject().SetActive(false);  // its caller gave it back early
    // Nineteen long sounds walk the cursor round to the source just given back, which is inactive
    // and so is reused without growing the pool.
    for (int i = 0; i < 19; ++i) SoundManager::Play(Silence(5.0f));
    AudioSource* again = SoundManager::Play(Silence(3.0f));
    ASSERT_EQ(again, first);
    EXPECT_EQ(m.Sources.count(), 20);
    // The first play's release falls due at 1.1 s, while the new sound runs until 3 s. A release
    // must therefore act only for the play that scheduled it, or it would cut off the later sound.
    Runtime::Advance(1.5f);  // past the first sound's release time
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_TRUE(again->isPlaying());
}

TEST_F(SoundManagerTest, LoopingSoundKeepsItsSourceUntilTheCallerStopsIt) {
    // No Manager() call comes first: Play makes the manager itself, unlike the setters, which do
    // nothing without one.
    AudioSource* tick = SoundManager::Play(SoundNames::TickTock, true);
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->loop());
    Runtime::Advance(5);
    EXPECT_TRUE(tick->isPlaying());
    EXPECT_TRUE(tick->gameObject().activeSelf());
    tick->Stop();
    tick->gameObject().SetActive(false);
    EXPECT_FALSE(tick->isPlaying());
}

TEST_F(SoundManagerTest, UnknownNamePlaysNothingAndWarns) {
    Manager();
    EXPECT_EQ(SoundManager::Play("no such sound"), nullptr);
    EXPECT_EQ(SoundManager::Play("no such sound", glm::vec3(1, 2, 0)), nullptr);
    EXPECT_TRUE(Logged("warning: Sound no such sound doesn't exist"));
    // A failed lookup must not take a source, since with no sound to end nothing would release it.
    EXPECT_EQ(ActiveSources(), 0);
}

TEST_F(SoundManagerTest, PositionalAndFlatPlaysSetTheSourceUp) {
    AudioSource* at = SoundManager::Play(SoundNames::KillPop, glm::vec3(30, 40, 0));
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(at->spatialBlend(), 1);
    EXPECT_EQ(at->transform().position(), glm::vec3(30, 40, 0));
    AudioSource* flat = SoundManager::Play(SoundNames::ButtonClick);
    EXPECT_EQ(flat->spatialBlend(), 0);
    EXPECT_FALSE(at->loop());
}

TEST_F(SoundManagerTest, ListsPlayNothingOneOrADrawnElement) {
    Manager();
    EXPECT_EQ(SoundManager::Play(std::span<const ClipPtr>{}), nullptr);
    EXPECT_EQ(SoundManager::Play(std::span<const SoundName>{}), nullptr);
    const std::vector<SoundName> one = {SoundName(SoundNames::UnitPop)};
    EXPECT_EQ(SoundManager::Play(one)->clip()->name(), SoundNames::UnitPop);
    const std::vector<ClipPtr> clips = {Silence(0.01f, "a"), Silence(0.01f, "b"), Silence(0.01f, "c")};
    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) {
        drawn.insert(SoundManager::Play(clips)->clip()->name());
        // Lets each 0.01 s clip end and be released before the next draw. With even draws, 60 of
        // them miss one of three clips less than once in a billion runs.
        Runtime::Advance(0.2f);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
    const std::vector<SoundName> names = {SoundName("POP_Brust_02"), SoundName("POP_Brust_12")};
    AudioSource* positional = SoundManager::Play(names, glm::vec3(5, 0, 0));
    EXPECT_EQ(positional->spatialBlend(), 1);
}

TEST_F(SoundManagerTest, LevelsAndVibrationAreStoredAndApplied) {
    SoundManager& m = Manager();
    SoundManager::SetSoundLevel(0);
    SoundManager::SetMusicLevel(0.5f);
    SoundManager::SetVibration(true);
    for (AudioSource* s : m.Sources.list) EXPECT_EQ(s->volume(), 0);
    // The music source plays at 0.33 of the level, so 0.5 gives 0.165, while GetMusicLevel still
    // returns the plain 0.5.
    EXPECT_FLOAT_EQ(m.MusicSource->volume(), 0.165f);
    EXPECT_EQ(SoundManager::GetSoundLevel(), 0);
    EXPECT_FLOAT_EQ(SoundManager::GetMusicLevel(), 0.5f);
    EXPECT_TRUE(SoundManager::GetVibration());

    PlayerPrefs::Unload();  // what is on disk
    EXPECT_EQ(PlayerPrefs::GetFloat("soundLevel", -1), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("musicLevel", -1), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("vibration", -1), 1);

    // The first twenty plays fill the pool, so the last one adds the source that back() returns.
    for (int i = 0; i < 21; ++i) SoundManager::Play(SoundNames::UnitPop);
    EXPECT_EQ(m.Sources.list.back()->volume(), 0) << "a grown source starts at the stored level";
}

TEST_F(SoundManagerTest, StoredSettingsApplyWhenTheManagerIsMade) {
    struct Case {
        float sound, music;
        int vibration;
        bool vibrationOn;
    };
    for (const Case c : {Case{0.3f, 0, 1, true}, Case{1, 0.7f, 2, false}, Case{0, 1, 0, false}}) {
        // Drops the previous case's manager; otherwise Manager() would return it and the newly
        // stored values would never be read.
        Runtime::Reset();
        PlayerPrefs::SetFloat("soundLevel", c.sound);
        PlayerPrefs::SetFloat("musicLevel", c.music);
        PlayerPrefs::SetInt("vibration", c.vibration);
        SoundManager& m = Manager();
        EXPECT_FLOAT_EQ(m.Sources.list[7]->volume(), c.sound);
        EXPECT_FLOAT_EQ(m.MusicSource->volume(), c.music * 0.33f);
        // Only a stored 1 means on: the case with 2 expects vibration to be off, so this is not a
        // test for non-zero.
        EXPECT_EQ(SoundManager::GetVibration(), c.vibrationOn) << "stored vibration " << c.vibration;
    }
}

TEST_F(SoundManagerTest, SettingsBeforeTheManagerExistsAreIgnored) {
    SoundManager::SetSoundLevel(0.2f);
    SoundManager::SetMusicLevel(0.2f);
    SoundManager::SetVibration(true);
    EXPECT_FALSE(PlayerPrefs::HasKey("soundLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("musicLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("vibration"));
    EXPECT_FALSE(SoundManager::Instance()) << "setting a level makes no manager";
}

TEST_F(SoundManagerTest, VibrateGivesOneLightPulseOnlyWhenSwitchedOn) {
    Manager();
    SoundManager::Vibrate(0.5f);
    EXPECT_EQ(pulses, 0);
    SoundManager::SetVibration(true);
    SoundManager::Vibrate(0.05f);
    SoundManager::Vibrate(0.5f);
    // Three calls with different durations, or none, give three pulses: the argument does not
    // change the count.
    SoundManager::Vibrate();
    EXPECT_EQ(pulses, 3);
}

TEST_F(SoundManagerTest, MusicPlaysOnItsOwnLoopingSource) {
    SoundManager::PlayMusic(SoundName(SoundNames::MusicLoop));
    SoundManager& m = *SoundManager::Instance();
    EXPECT_TRUE(m.MusicSource->isPlaying());
    EXPECT_EQ(m.MusicSource->clip()->name(), SoundNames::MusicLoop);
    EXPECT_EQ(ActiveSources(), 0) << "the effect pool is untouched";
    // An unknown name also stops the track that was playing, instead of leaving the old music on.
    SoundManager::PlayMusic("no music");
    EXPECT_FALSE(m.MusicSource->isPlaying());
    EXPECT_TRUE(Logged("Sound no music doesn't exist"));
}

TEST_F(SoundManagerTest, ManagerSurvivesSceneLoadsAndASecondOneRemovesItself) {
    SoundManager& m = Manager();
    Engine::SceneManager::Register("Other", [] {});
    Engine::SceneManager::LoadSceneNow("Other");
    EXPECT_EQ(SoundManager::Instance(), &m);
    Engine::GameObject* second = Engine::GameObject::Create("another");
    second->AddComponent<SoundManager>();
    EXPECT_TRUE(Logged("SoundManager instance duplication."));
    // The duplicate is reported during AddComponent, before a frame has run. The frame then lets
    // deferred work happen, after which the first manager must still be the instance with its pool
    // of 20.
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(SoundManager::Instance(), &m);
    EXPECT_EQ(m.Sources.count(), 20);
}

TEST_F(SoundManagerTest, OnDesebleSoundPlaysItsSourceAtTheSoundLevel) {
    Engine::GameObject* coins = Engine::GameObject::Create("coins");
    auto* source = coins->AddComponent<AudioSource>();
    source->SetClip(Silence(0.3f));
    source->SetVolume(0.8f);
    auto* sound = coins->AddComponent<OnDesebleSound>();
    sound->As = source;
    sound->PlaySound();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    // The test makes no manager itself, and a level set without one is ignored, so this relies on
    // the component having brought one into being by now.
    SoundManager::SetSoundLevel(0);
    sound->PlaySound();
    EXPECT_EQ(source->volume(), 0) << "sound off silences the coins too";
    SoundManager::SetSoundLevel(1);
    sound->PlaySound();
    // The component has to remember the source's own 0.8: scaling the current volume instead would
    // give 0 * 1 = 0, and the coins would stay silent after sound is switched back on.
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);

    auto* unset = Engine::GameObject::Create("none")->AddComponent<OnDesebleSound>();
    // With As unset the call must log and return without touching a source.
    unset->PlaySound();
    EXPECT_TRUE(Logged("has no audio source"));
}

}  // namespace
