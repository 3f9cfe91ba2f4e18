// The synthesizer the game's sounds are made with: envelopes, loops that wrap, levels, and the WAV encoding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/audio/synth.h"
#include "engine/audio/wav.h"

using namespace Engine;
using namespace Engine::Synth;

namespace {

TEST(AudioSynth, EnvelopeRisesHoldsDecaysAndReleasesToSilence) {
    // Attack 0.01 s, hold 0.02 s, decay constant 0.1 s, sustain level 0.25, release 0.05 s. The
    // decay starts at 0.03 s, so one constant later the level is 0.25 + 0.75/e, about 0.526. With
    // a length of 1 the release runs from 1 s to 1.05 s and ends at exactly 0.
    const Envelope env{0.01f, 0.02f, 0.1f, 0.25f, 0.05f};
    EXPECT_EQ(env.At(0, 1), 0);
    EXPECT_NEAR(env.At(0.005f, 1), 0.5f, 1e-4f) << "half way through a smooth attack";
    EXPECT_FLOAT_EQ(env.At(0.02f, 1), 1);
    EXPECT_NEAR(env.At(0.03f + 0.1f, 1), 0.25f + 0.75f * std::exp(-1.0f), 1e-4f);
    EXPECT_NEAR(env.At(5, 10), 0.25f, 1e-4f) << "settles at the sustain level";
    EXPECT_GT(env.At(1.01f, 1), 0);
    EXPECT_EQ(env.At(1.05f, 1), 0);
    EXPECT_EQ(env.At(2, 1), 0);
}

TEST(AudioSynth, NoteHzFollowsEqualTemperament) {
    // Note 69 is 440 Hz and each 12 notes double the frequency, so 81 gives 880.
    EXPECT_FLOAT_EQ(NoteHz(69), 440);
    EXPECT_NEAR(NoteHz(60), 261.626f, 1e-3f);
    EXPECT_NEAR(NoteHz(81), 880, 1e-3f);
}

TEST(AudioSynth, NotesStartAndEndInSilence) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        Track t(0.3f);
        Note n;
        n.start = 0.0f;
        n.length = 0.1f;
        n.hz = 997;
        n.wave = wave;
        // The attack starts from 0, so even a square wave, which has no quiet start of its own,
        // begins without a click. The release ends at 0.1 + 0.05 = 0.15 s, well inside the 0.3 s
        // track.
        n.env = {0.004f, 0, 0.05f, 0, 0.05f};
        t.AddNote(n);
        EXPECT_LT(std::fabs(t.samples().front()), 1e-3f);
        EXPECT_EQ(t.samples().back(), 0);
        EXPECT_GT(t.Peak(), 0.2f);
        EXPECT_LE(t.Peak(), 0.6f);
    }
}

TEST(AudioSynth, LoopingTrackWrapsTailsToItsStart) {
    Track once(1.0f), loop(1.0f, true);
    Note n;
    // The note is held until 1.05 s, past the 1 s track. At 44100 samples a second, sample 2000 is
    // 0.045 s in, where the wrapped note is still held; the plain track drops that tail.
    n.start = 0.9f;
    n.length = 0.15f;
    n.env = {0.001f, 0, 0, 1, 0.05f};
    once.AddNote(n);
    loop.AddNote(n);
    EXPECT_EQ(once.samples()[2000], 0);
    EXPECT_NE(loop.samples()[2000], 0) << "the note's tail sounds at the loop's start";
}

TEST(AudioSynth, BellAndNoiseDieAwayCompletely) {
    Track t(2.0f);
    // With a decay constant of 0.2 s the bell is cut off at 6 * 0.2 = 1.2 s, so the sample at 1.3
    // s is exactly 0. The noise is over by then too.
    t.AddBell({0, 880, 0.4f, 0.2f, 3.5f, 2.0f, 0.002f});
    t.AddNoise({0.5f, 0.1f, 0.3f, {0.001f, 0, 0.03f, 0, 0.02f}, 500, 4000, 7});
    EXPECT_GT(t.Peak(), 0.1f);
    EXPECT_EQ(t.samples().back(), 0);
    EXPECT_EQ(t.samples()[static_cast<size_t>(1.3f * kRate)], 0) << "the bell lasts 6 decay constants";
}

TEST(AudioSynth, NormalizeSetsThePeakAndIsDeterministic) {
    auto make = [] {
        Track t(0.5f);
        t.AddNoise({0, 0.3f, 0.9f, {}, 100, 8000, 42});
        t.NormalizePeak(0.5f);
        return t;
    };
    const Track a = make(), b = make();
    EXPECT_NEAR(a.Peak(), 0.5f, 1e-6f);
    EXPECT_EQ(a.samples(), b.samples());
    // A silent track has no peak to scale from; it must stay at 0 rather than turn into NaN from a
    // division by zero.
    Track silent(0.1f);
    silent.NormalizePeak(0.5f);
    EXPECT_EQ(silent.Peak(), 0);
}

TEST(AudioWav, EncodesAMonoSixteenBitFile) {
    const ClipPtr clip = AudioClip::FromFloat("c", {0.0f, 1.0f, -1.0f, 2.0f});
    const std::string wav = EncodeWav(*clip);
    // A 44-byte header, then four samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(wav.substr(36, 4), "data");
    int16_t samples[4];
    std::memcpy(samples, wav.data() + 44, 8);
    EXPECT_EQ(samples[0], 0);
    EXPECT_EQ(samples[1], 32767);
    // The scale is 32767 both ways, so -1 becomes -32767 and -32768 is not used.
    EXPECT_EQ(samples[2], -32767);
    EXPECT_EQ(samples[3], 32767) << "clamped";
}

TEST(AudioClip, Int16SamplesBecomeFloats) {
    const int16_t raw[] = {0, 32767, -32767, 16384};
    const ClipPtr clip = AudioClip::FromInt16("i", raw);
    ASSERT_EQ(clip->frames(), 4);
    EXPECT_FLOAT_EQ(clip->samples()[1], 1);
    EXPECT_FLOAT_EQ(clip->samples()[2], -1);
    // 16384 / 32767 is slightly over one half, hence the tolerance.
    EXPECT_NEAR(clip->samples()[3], 0.5f, 1e-4f);
    EXPECT_NEAR(clip->length(), 4.0f / 44100, 1e-9f);
}

}  // namespace
