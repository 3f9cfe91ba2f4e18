// The real device path, through SDL's dummy driver (a thread that pulls the mix at the sound card's pace): opening,
// a clip finishing on the audio thread, and the silent mix taking over again after Close.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "support/engine_fixture.h"

using namespace Engine;

namespace {

class AudioDeviceTest : public TestSupport::EngineTest {
protected:
    void TearDown() override {
        Audio::Close();
        ::unsetenv("SDL_AUDIODRIVER");  // the driver a case picked goes with it
        EngineTest::TearDown();
    }
};

TEST_F(AudioDeviceTest, ClipFinishesOnTheAudioThreadAndNullMixResumesAfterClose) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Audio::Open()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_TRUE(Audio::IsOpen());
    std::vector<float> scratch(64);
    EXPECT_FALSE(Audio::MixNextFrames(scratch)) << "the device owns the mix";

    GameObject* o = GameObject::Create("s");
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(AudioClip::FromFloat("short", std::vector<float>(2205, 0.1f)));  // 50 ms
    s->Play();
    // Waits for the audio thread, up to 5 s (it takes about 50 ms); nothing here measures speed.
    for (int i = 0; i < 500 && s->isPlaying(); ++i) SDL_Delay(10);
    EXPECT_FALSE(s->isPlaying());

    s->SetLoop(true);
    s->Play();
    Audio::Close();
    EXPECT_FALSE(Audio::IsOpen());
    EXPECT_TRUE(s->isPlaying()) << "playback carries on silently";
    EXPECT_TRUE(Audio::MixNextFrames(scratch));
    s->SetLoop(false);
    Runtime::Advance(0.1f);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioDeviceTest, OpenFailsCleanlyWithoutADevice) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Audio::Open());
    EXPECT_FALSE(Audio::IsOpen());
    EXPECT_TRUE(Logged("sounds are silent"));
    ::unsetenv("SDL_AUDIODRIVER");
    GameObject* o = GameObject::Create("s");
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(AudioClip::FromFloat("short", std::vector<float>(441, 0.1f)));
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Runtime::Advance(0.05f);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
