#pragma once
// Synth: the building blocks the game's sound effects and music are made from (the game ships no audio files).
// A Track is a mono buffer at 44100 Hz that notes, bells and noise bursts are added into; its samples become a clip.
//
//   Synth::Track t(0.4f);
//   Synth::Note n; n.start = 0; n.length = 0.1f; n.hz = 880; n.hzEnd = 1320; n.env = {0.003f, 0, 0.05f, 0, 0.03f};
//   t.AddNote(n);
//   t.NormalizePeak(0.5f);
//   ClipPtr clip = t.ToClip("Blip");
//
// Everything here is deterministic: the same calls give the same samples on every machine.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Engine::Synth {

inline constexpr float kRate = static_cast<float>(AudioClip::kFrequency);

/// Frequency of a MIDI note number (69 = A4 = 440 Hz, 60 = C4).
float NoteHz(float midiNote);

enum class Wave : uint8_t { Sine, Triangle, Square, Saw };

/// Loudness over a note's life, all times in seconds. A smooth rise over `attack`, full level for `hold`, then an
/// exponential fall with time constant `decay` toward `sustain` (0 ... 1; decay 0 keeps full level), and after the
/// note's length a smooth fall to silence over `release`.
struct Envelope {
    float attack = 0.005f;
    float hold = 0;
    float decay = 0;
    float sustain = 1;
    float release = 0.02f;

    /// Level at `t` seconds into a note of `length` seconds (0 after length + release).
    float At(float t, float length) const;
};

/// One pitched note.
struct Note {
    float start = 0;      // seconds into the track
    float length = 0.1f;  // seconds until the release begins
    float hz = 440;
    float hzEnd = 0;  // > 0: glides exponentially from hz to hzEnd over `glide` seconds (length when 0)
    float glide = 0;
    Wave wave = Wave::Sine;
    float amp = 0.5f;
    Envelope env;
    float vibratoHz = 0;      // pitch wobble rate
    float vibratoDepth = 0;   // in semitones
    float lowpassHz = 0;      // > 0: a one-pole low-pass that softens bright waves
    float pulseWidth = 0.5f;  // Square only, 0.1 ... 0.9
};

/// A bell or chime: frequency modulation whose brightness and loudness die away together.
struct Bell {
    float start = 0;
    float hz = 880;
    float amp = 0.4f;
    float decay = 0.6f;  // time constant of the loudness, seconds (the sound lasts about 5 x decay)
    float ratio = 3.5f;  // modulator / carrier frequency; non-integers sound metallic
    float index = 2.0f;  // modulation depth at the strike
    float attack = 0.002f;
};

/// Band-limited noise: hiss, bursts and hats.
struct Noise {
    float start = 0;
    float length = 0.05f;
    float amp = 0.3f;
    Envelope env;
    float lowHz = 200;  // band edges of the filtered noise
    float highHz = 6000;
    uint32_t seed = 1;
};

class Track {
public:
    /// A silent track of `seconds`. A looping track wraps what runs past its end to its start, so a loop has no gap
    /// or click where it restarts.
    explicit Track(float seconds, bool looping = false);

    void AddNote(const Note& note);
    void AddBell(const Bell& bell);
    void AddNoise(const Noise& noise);
    /// Adds another track's samples times `gain`, starting `at` seconds in.
    void AddTrack(const Track& other, float at = 0, float gain = 1);

    /// One-pole low-pass / high-pass over the whole track.
    void LowPass(float hz);
    void HighPass(float hz);
    void Gain(float gain);
    /// Scales so the loudest sample is `peak` (0 ... 1). A silent track stays silent.
    void NormalizePeak(float peak);
    /// Smooth fades over the first and last seconds (never needed for loops).
    void FadeEdges(float inSeconds, float outSeconds);

    float Peak() const;
    float Rms() const;
    float seconds() const { return static_cast<float>(_samples.size()) / kRate; }
    const std::vector<float>& samples() const { return _samples; }

    /// The track as a clip (the track keeps its samples).
    ClipPtr ToClip(std::string name) const;

private:
    void Write(int64_t index, float value);

    std::vector<float> _samples;
    bool _looping;
};

}  // namespace Engine::Synth
