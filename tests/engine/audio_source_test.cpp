// Sources playing without a device: the silent mix still moves playback on in real time, so clips finish, loops keep
// going, and everything a device would do to the state happens the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

/// A steady tone of `seconds` at amplitude 0.5: easy to measure in the mix.
ClipPtr Tone(float seconds, float amp = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kFrequency));
    // The phase uses a literal 44100 while the length uses kFrequency, so the two must stay equal
    // for the tone to be 440 Hz.
    for (size_t i = 0; i < s.size(); ++i) s[i] = amp * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / 44100);
    return AudioClip::FromFloat("tone", std::move(s));
}

/// A constant level: the mix of it is exactly the gain times the level.
ClipPtr Dc(float seconds, float level) {
    return AudioClip::FromFloat("dc", std::vector<float>(static_cast<size_t>(seconds * AudioClip::kFrequency), level));
}

class AudioSourceTest : public TestSupport::EngineTest {
protected:
    // Builds a source on its own object but does not start it, so a case can set volume, loop or
    // distances before Play. A null clip is accepted, which the warning case relies on.
    AudioSource* MakeSource(ClipPtr clip, glm::vec3 at = glm::vec3(0)) {
        GameObject* o = GameObject::Create("source");
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    /// The loudest sample of the next frames of the mix, per ear.
    std::pair<float, float> PeakOfNext(int frames) {
        // The mix is interleaved stereo: frame i has its left sample at 2i and its right one at 2i
        // + 1, hence two floats per frame. Mixing also moves playback on, so successive calls
        // measure successive stretches of sound.
        std::vector<float> mix(static_cast<size_t>(frames) * 2);
        EXPECT_TRUE(Audio::MixNextFrames(mix));
        float left = 0, right = 0;
        for (int i = 0; i < frames; ++i) {
            left = std::max(left, std::fabs(mix[2 * static_cast<size_t>(i)]));
            right = std::max(right, std::fabs(mix[2 * static_cast<size_t>(i) + 1]));
        }
        return {left, right};
    }
};

// The two steps add up to 0.55 s, past the 0.5 s clip. Finishing rewinds the time to 0 and gives
// the voice back, so the playing count drops as well.
TEST_F(AudioSourceTest, NullDeviceFinishesAClipAtItsEnd) {
    ASSERT_FALSE(Audio::IsOpen());
    AudioSource* s = MakeSource(Tone(0.5f));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Runtime::Advance(0.4f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.4f, 0.01f);
    Runtime::Advance(0.15f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(Audio::PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeNotGameTime) {
    AudioSource* s = MakeSource(Tone(1.0f));
    // At this scale 1.05 s of real time is only about 0.05 s of game time, so the 1 s clip can end
    // only if playback ignores the scale.
    Time::SetTimeScale(0.05f);
    s->Play();
    Runtime::Advance(1.05f);
    EXPECT_FALSE(s->isPlaying()) << "slow motion does not stretch sounds";
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
    AudioSource* s = MakeSource(Tone(0.25f));
    s->SetLoop(true);
    s->Play();
    Runtime::Advance(1.1f);
    EXPECT_TRUE(s->isPlaying());
    // Four whole passes take 1.0 s, which leaves 0.1 s into the fifth.
    EXPECT_NEAR(s->time(), 0.1f, 0.02f) << "1.1 s into a 0.25 s loop";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, TurningLoopOffLetsTheClipRunOut) {
    AudioSource* s = MakeSource(Tone(0.25f));
    s->SetLoop(true);
    s->Play();
    // 0.6 s is two passes and 0.1 s into the third. Once looping is off, 0.15 s remain, and the
    // next 0.2 s step covers them.
    Runtime::Advance(0.6f);
    s->SetLoop(false);
    Runtime::Advance(0.2f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsPlayback) {
    // The clips last 2 s and no time is advanced here, so only the state change can end playback.
    // One source is disabled as a component, the other through its object.
    AudioSource* a = MakeSource(Tone(2));
    AudioSource* b = MakeSource(Tone(2));
    a->Play();
    b->Play();
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    GameObject* o = GameObject::Create("later");
    // The object is deactivated before the source is added, so the clip and the play-on-awake flag
    // are in place by the time activation starts the sound.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(Tone(1));
    s->SetPlayOnAwake(true);
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipOrWhileInactiveWarnsAndDoesNothing) {
    AudioSource* empty = MakeSource(nullptr);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_TRUE(Logged("has no clip to play"));
    AudioSource* s = MakeSource(Tone(1));
    s->gameObject().SetActive(false);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Logged("cannot play while it is disabled or inactive"));
}

TEST_F(AudioSourceTest, ChangingTheClipStopsPlayback) {
    AudioSource* s = MakeSource(Tone(1));
    s->Play();
    // The new clip has the same content and length but is a separate object; assigning it is
    // enough to stop playback.
    s->SetClip(Tone(1));
    EXPECT_FALSE(s->isPlaying());
}

// The expected peak is the level times the volume, 0.5 * 0.6 = 0.3, the same in both ears because
// no spatial blend is set.
TEST_F(AudioSourceTest, FlatSourceMixesAtItsVolumeInBothEars) {
    AudioSource* s = MakeSource(Dc(1, 0.5f));
    s->SetVolume(0.6f);
    s->Play();
    auto [left, right] = PeakOfNext(1024);
    EXPECT_NEAR(left, 0.3f, 1e-4f);
    EXPECT_NEAR(right, 0.3f, 1e-4f);
}

TEST_F(AudioSourceTest, PositionalSoundBeyondMaximumDistanceIsInaudible) {
    GameObject* ears = GameObject::Create("listener");
    ears->AddComponent<AudioListener>();
    ears->transform().SetPosition({100, 0, 0});
    // The source is 1001 units from the listener, one past the maximum of 1000. The zeros are
    // compared exactly, since a sound out of range must add nothing at all.
    AudioSource* far = MakeSource(Dc(1, 0.5f), {100 + 1001, 0, 0});
    far->SetSpatialBlend(1);
    far->SetMinDistance(10);
    far->SetMaxDistance(1000);
    far->Play();
    auto [left, right] = PeakOfNext(2048);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
    EXPECT_TRUE(far->isPlaying()) << "an inaudible sound still plays";
}

TEST_F(AudioSourceTest, PositionalSoundWithinMinimumDistanceIsFullAndLeansToItsSide) {
    GameObject* ears = GameObject::Create("listener");
    ears->AddComponent<AudioListener>();
    // At 5 units, inside the minimum of 10, the near ear gets the clip's whole 0.5 level; balance
    // only lowers the other ear.
    AudioSource* near = MakeSource(Dc(1, 0.5f), {5, 0, 0});  // to the listener's right
    near->SetSpatialBlend(1);
    near->SetMinDistance(10);
    near->SetMaxDistance(1000);
    near->Play();
    auto [left, right] = PeakOfNext(1024);
    EXPECT_NEAR(right, 0.5f, 1e-4f);
    EXPECT_LT(left, right);
    EXPECT_GT(left, 0) << "the far ear still hears it";
}

TEST_F(AudioSourceTest, MovingSourceIsFollowedEveryFrame) {
    GameObject* ears = GameObject::Create("listener");
    ears->AddComponent<AudioListener>();
    AudioSource* s = MakeSource(Dc(5, 0.5f), {0, 0, 0});
    s->SetSpatialBlend(1);
    s->SetMinDistance(10);
    s->SetMaxDistance(1000);
    s->SetLoop(true);
    s->Play();
    // The source moves from the listener's own position to 2000 units away, past the maximum of
    // 1000. The frame runs before mixing so that the move is picked up, and looping rules out the
    // clip's end as the cause of the silence.
    s->transform().SetPosition({0, 2000, 0});
    Runtime::Frame(1.0f / 60);
    PeakOfNext(512);  // the gain ramps over one block
    EXPECT_EQ(PeakOfNext(512).first, 0);
}

TEST_F(AudioSourceTest, StopAndVolumeChangesRampInsteadOfStepping) {
    AudioSource* s = MakeSource(Dc(1, 0.5f));
    s->Play();
    // Mixing one block first brings the voice to its steady level, so the change that follows
    // starts from 0.5.
    PeakOfNext(256);
    s->SetVolume(0);
    // 512 floats are 256 stereo frames: index 0 is the first left sample and 510 the last. The
    // loop below steps by 2 to compare left samples only, and allows no rise beyond rounding.
    std::vector<float> mix(512);
    ASSERT_TRUE(Audio::MixNextFrames(mix));
    EXPECT_GT(mix[0], 0.49f) << "starts where it was";
    EXPECT_NEAR(mix[510], 0, 1e-5f) << "reaches the new level within one block";
    for (size_t i = 2; i < size_t{256} * 2; i += 2) EXPECT_LE(mix[i], mix[i - 2] + 1e-6f);

    // The first source is still playing but at volume 0, so the mix now measures this one alone.
    // Stop must fade too, which means the voice keeps sounding for one block after the call.
    AudioSource* t = MakeSource(Dc(1, 0.5f));
    t->Play();
    PeakOfNext(256);
    t->Stop();
    ASSERT_TRUE(Audio::MixNextFrames(mix));
    EXPECT_GT(mix[0], 0.49f);
    EXPECT_NEAR(mix[510], 0, 1e-6f);
}

TEST_F(AudioSourceTest, LoudMixIsLimitedBelowFullScale) {
    // Six sources at 0.9 sum to 5.4, far above full scale. The limiter must hold the peak to 1 at
    // most without pulling it down to 0.95 or lower.
    for (int i = 0; i < 6; ++i) {
        AudioSource* s = MakeSource(Dc(1, 0.9f));
        s->Play();
    }
    auto [left, right] = PeakOfNext(1024);
    EXPECT_LE(left, 1.0f);
    EXPECT_GT(left, 0.95f);
    EXPECT_EQ(left, right);
}

TEST_F(AudioSourceTest, MasterVolumeScalesTheMix) {
    AudioSource* s = MakeSource(Dc(1, 0.5f));
    s->Play();
    Audio::SetMasterVolume(0.5f);
    const float level = PeakOfNext(1024).first;
    // The master volume is shared by all sources, so it is put back once the level is measured;
    // that level should be 0.5 * 0.5 = 0.25.
    Audio::SetMasterVolume(1);
    EXPECT_NEAR(level, 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, DestroyedSourceFreesItsVoice) {
    AudioSource* s = MakeSource(Tone(2));
    s->Play();
    EXPECT_EQ(Audio::PlayingCount(), 1);
    GameObject::Destroy(&s->gameObject());
    // One frame is far shorter than the 2 s clip, so the count falls because the source is gone,
    // not because the sound ended.
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(Audio::PlayingCount(), 0);
}

TEST_F(AudioSourceTest, NewestEnabledListenerHears) {
    GameObject* a = GameObject::Create("a");
    auto* first = a->AddComponent<AudioListener>();
    GameObject* b = GameObject::Create("b");
    auto* second = b->AddComponent<AudioListener>();
    // The listener added last wins. Deactivating its object falls back to the earlier one at once,
    // with no frame in between, and with none left the answer is null.
    EXPECT_EQ(AudioListener::Current(), second);
    b->SetActive(false);
    EXPECT_EQ(AudioListener::Current(), first);
    a->SetActive(false);
    EXPECT_EQ(AudioListener::Current(), nullptr);
}

}  // namespace
