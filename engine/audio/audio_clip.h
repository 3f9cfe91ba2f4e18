#pragma once
// AudioClip: a sound held in memory as mono PCM at 44100 Hz, the one format the mixer plays. Clips are shared,
// immutable values: sources and the mixer hold them through ClipPtr, so a clip lives while anything still plays it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    /// The only sample rate clips are made at and the mixer runs at, in frames per second.
    static constexpr int kFrequency = 44100;

    /// A clip from float samples in -1 ... 1 (values outside are kept; the mixer's limiter tames them).
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> samples);
    /// A clip from signed 16-bit samples (full scale 32767).
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::span<const int16_t> samples);

    /// The clip's asset name ("ButtonClick").
    const std::string& name() const { return _name; }
    /// Mono samples, kFrequency per second.
    const std::vector<float>& samples() const { return _samples; }
    /// Length in frames (= samples, the clip is mono).
    int64_t frames() const { return static_cast<int64_t>(_samples.size()); }
    /// Length in seconds (typically 0.05 ... 20).
    float length() const { return static_cast<float>(_samples.size()) / kFrequency; }
    int frequency() const { return kFrequency; }
    int channels() const { return 1; }

    AudioClip(std::string name, std::vector<float> samples) : _name(std::move(name)), _samples(std::move(samples)) {}

private:
    std::string _name;
    std::vector<float> _samples;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine
