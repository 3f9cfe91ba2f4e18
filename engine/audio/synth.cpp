/*
 * Renders notes, bells and noise bursts by adding samples into one float buffer, then shapes that
 * buffer and turns it into a clip. Each Add method converts its times from seconds to frames and
 * passes one value per frame to Write, which decides whether an index wraps, is dropped or lands.
 * Sounds simply sum, so overlapping ones can pass 1 until Gain or NormalizePeak scales them.
 * Filters, gain and fades change what the buffer holds at the time of the call; a sound added
 * later escapes them.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace Engine::Synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kHalfPi = 1.57079632679f;

/// The polyBLEP correction that takes the alias-producing corner off a step in a naive square or saw.
float PolyBlep(float t, float dt) {
    // `t` is the phase in cycles and `dt` the phase step of one sample, so only samples within one
    // step of the jump change: from -1 at t = 0 back to 0 at t = dt, and from 0 up towards 1 just
    // before the wrap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Expects `phase` in 0 ... 1. The saw drops at the wrap, so its correction is subtracted; the
// square rises there and falls at `pulseWidth`, so it adds one and subtracts one.
float Oscillate(Wave wave, float phase, float dt, float pulseWidth) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Triangle: return 1 - 4 * std::fabs(phase - 0.5f);
        case Wave::Saw: return 2 * phase - 1 - PolyBlep(phase, dt);
        case Wave::Square: {
            float v = phase < pulseWidth ? 1.0f : -1.0f;
            v += PolyBlep(phase, dt);
            // Moves the falling edge to phase 0, where PolyBlep expects the jump: phase 0.1 with
            // width 0.25 gives -0.15, wrapped to 0.85.
            float shifted = phase - pulseWidth;
            if (shifted < 0) shifted += 1;
            v -= PolyBlep(shifted, dt);
            return v - (2 * pulseWidth - 1);  // a pulse that is not half high has an offset; take it off
        }
    }
    return 0;
}

// The share of the remaining distance to the input that a filter covers per sample: about 0.133 at
// 1000 Hz, nearing 1 as `hz` grows.
float OnePoleCoefficient(float hz) { return 1 - std::exp(-kTwoPi * hz / kRate); }

int64_t ToFrames(float seconds) { return static_cast<int64_t>(std::llround(seconds * kRate)); }

}  // namespace

float NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

float Envelope::At(float t, float length) const {
    if (t < 0) return 0;
    float level;
    if (attack > 0 && t < attack) {
        const float s = std::sin(kHalfPi * t / attack);
        level = s * s;
    } else if (t < attack + hold || decay <= 0) {
        level = 1;
    } else {
        // With sustain 0.5 and decay 0.1, the level 0.1 s after the hold is 0.5 + 0.5 * 0.368 =
        // 0.684.
        level = sustain + (1 - sustain) * std::exp(-(t - attack - hold) / decay);
    }
    // The release scales the level the note has reached, so a note that ends during its attack or
    // decay fades from there without a jump.
    if (t > length) {
        if (release <= 0 || t >= length + release) return 0;
        const float c = std::cos(kHalfPi * (t - length) / release);
        level *= c * c;
    }
    return level;
}

// At least one sample is kept, since Write takes a remainder by the size, LowPass reads the last
// sample and Rms divides by the count.
Track::Track(float seconds, bool looping)
    : _samples(static_cast<size_t>(std::max<int64_t>(1, ToFrames(seconds)))), _looping(looping) {}

void Track::Write(int64_t index, float value) {
    const auto size = static_cast<int64_t>(_samples.size());
    // `%` keeps the sign of a negative index, hence the second step: with size 100, -3 becomes 97
    // and 205 becomes 5.
    if (_looping) index = ((index % size) + size) % size;
    if (index < 0 || index >= size) return;
    _samples[static_cast<size_t>(index)] += value;
}

void Track::AddNote(const Note& n) {
    const int64_t first = ToFrames(n.start);
    const int64_t count = ToFrames(n.length + std::max(0.0f, n.env.release));
    // The floor keeps the division by `glideTime` below valid for a note of zero length.
    const float glideTime = n.glide > 0 ? n.glide : std::max(n.length, 1e-3f);
    const float ratio = n.hzEnd > 0 ? n.hzEnd / n.hz : 1;
    // A coefficient of 1 makes the filter follow the raw wave, which switches it off.
    const float lowpass = n.lowpassHz > 0 ? OnePoleCoefficient(n.lowpassHz) : 1;
    const float width = std::clamp(n.pulseWidth, 0.1f, 0.9f);
    float phase = 0, filtered = 0;
    for (int64_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float hz = n.hz;
        // From 880 to 1320 Hz the ratio is 1.5, so halfway through the glide the pitch is 880 *
        // 1.5^0.5, about 1078 Hz.
        if (ratio != 1) hz *= std::pow(ratio, std::min(t / glideTime, 1.0f));
        if (n.vibratoDepth > 0) hz *= std::pow(2.0f, n.vibratoDepth / 12 * std::sin(kTwoPi * n.vibratoHz * t));
        const float dt = hz / kRate;
        const float raw = Oscillate(n.wave, phase, dt, width);
        // Phase is accumulated rather than computed from `t`, so glide and vibrato bend the pitch
        // without breaking the wave.
        phase += dt;
        phase -= std::floor(phase);
        filtered += lowpass * (raw - filtered);
        Write(first + i, filtered * n.amp * n.env.At(t, n.length));
    }
}

void Track::AddBell(const Bell& b) {
    const int64_t first = ToFrames(b.start);
    const int64_t count = ToFrames(b.decay * 6);
    const float modulatorHz = b.hz * b.ratio;
    for (int64_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float level = std::exp(-t / b.decay);
        if (b.attack > 0 && t < b.attack) level *= t / b.attack;
        // The tail is brought to exact silence over the last sixth, so the bell never ends on a step.
        const float tailStart = b.decay * 5;
        if (t > tailStart) level *= std::max(0.0f, 1 - (t - tailStart) / b.decay);
        // Half the time constant of the loudness: after one `decay` the level is at 0.37 but the
        // modulation at 0.14, so the tone turns purer as it fades.
        const float index = b.index * std::exp(-t / (b.decay * 0.5f));
        const float value = std::sin(kTwoPi * b.hz * t + index * std::sin(kTwoPi * modulatorHz * t));
        Write(first + i, value * b.amp * level);
    }
}

void Track::AddNoise(const Noise& n) {
    const int64_t first = ToFrames(n.start);
    const int64_t count = ToFrames(n.length + std::max(0.0f, n.env.release));
    const float lowCoefficient = OnePoleCoefficient(std::max(n.lowHz, 1.0f));
    const float highCoefficient = OnePoleCoefficient(std::max(n.highHz, n.lowHz + 1));
    // The shifts and XORs below would keep a zero state at zero forever.
    uint32_t state = n.seed ? n.seed : 1;
    float low = 0, high = 0;
    for (int64_t i = 0; i < count; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1;
        high += highCoefficient * (white - high);
        low += lowCoefficient * (white - low);
        const float t = static_cast<float>(i) / kRate;
        // Subtracting the lower low-pass from the higher one leaves the band between them.
        Write(first + i, (high - low) * n.amp * n.env.At(t, n.length));
    }
}

void Track::AddTrack(const Track& other, float at, float gain) {
    const int64_t first = ToFrames(at);
    for (size_t i = 0; i < other._samples.size(); ++i) Write(first + static_cast<int64_t>(i), other._samples[i] * gain);
}

void Track::LowPass(float hz) {
    const float a = OnePoleCoefficient(hz);
    // A loop's filter starts from the last sample, as if the previous pass had just ended, to
    // soften the seam.
    float y = _looping ? _samples.back() : 0;
    for (float& s : _samples) s = y += a * (s - y);
}

void Track::HighPass(float hz) {
    const float a = OnePoleCoefficient(hz);
    float low = 0;
    for (float& s : _samples) {
        low += a * (s - low);
        s -= low;
    }
}

void Track::Gain(float gain) {
    for (float& s : _samples) s *= gain;
}

void Track::NormalizePeak(float peak) {
    const float current = Peak();
    if (current > 0) Gain(peak / current);
}

void Track::FadeEdges(float inSeconds, float outSeconds) {
    const auto size = static_cast<int64_t>(_samples.size());
    // Each fade is limited to the track's length; on a short track the two may overlap, and their
    // factors multiply.
    const int64_t in = std::min(size, ToFrames(inSeconds));
    const int64_t out = std::min(size, ToFrames(outSeconds));
    for (int64_t i = 0; i < in; ++i) {
        const float s = std::sin(kHalfPi * static_cast<float>(i) / static_cast<float>(in));
        _samples[static_cast<size_t>(i)] *= s * s;
    }
    for (int64_t i = 0; i < out; ++i) {
        const float s = std::sin(kHalfPi * static_cast<float>(i) / static_cast<float>(out));
        _samples[static_cast<size_t>(size - 1 - i)] *= s * s;
    }
}

float Track::Peak() const {
    float peak = 0;
    for (float s : _samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Track::Rms() const {
    double sum = 0;
    for (float s : _samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(_samples.size())));
}

ClipPtr Track::ToClip(std::string name) const { return AudioClip::FromFloat(std::move(name), _samples); }

}  // namespace Engine::Synth
