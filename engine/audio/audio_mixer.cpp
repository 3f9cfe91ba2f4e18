/*
 * Mixes voices into a stereo buffer and tracks their playback. Playback moves by one of two
 * routes: with a device, Mix is called from the audio thread; without one, CatchUpLocked skips
 * voices forward to the engine's time before main-thread calls read or change them. Methods named
 * Locked, along with Find and MixBlock, expect the caller to hold the mutex, which is not
 * recursive. A voice that is playing or fading always has a non-empty clip.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "engine/core/time.h"

namespace Engine::AudioInternal {

Mixer& Mixer::Get() {
    static Mixer mixer;
    return mixer;
}

double NowSeconds() { return Time::State().unscaledTime; }

// Input 1 gives 0.8 + 0.2 * tanh(1), about 0.952. The curve leaves the knee with slope 1, so there
// is no corner at 0.8.
float SoftClip(float x) {
    constexpr float kKnee = 0.8f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    const float shaped = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return x < 0 ? -shaped : shaped;
}

// The pointer is good only under the lock, since Allocate may grow the vector and move the voices.
// Released ids give nullptr.
Mixer::Voice* Mixer::Find(int voice) {
    if (voice < 0 || voice >= static_cast<int>(_voices.size())) return nullptr;
    Voice& v = _voices[static_cast<size_t>(voice)];
    return v.inUse ? &v : nullptr;
}

int Mixer::Allocate() {
    std::lock_guard lock(_mutex);
    int id;
    if (!_free.empty()) {
        id = _free.back();
        _free.pop_back();
    } else {
        id = static_cast<int>(_voices.size());
        _voices.emplace_back();
    }
    _voices[static_cast<size_t>(id)] = Voice{};
    _voices[static_cast<size_t>(id)].inUse = true;
    return id;
}

void Mixer::Release(int voice) {
    ClipPtr dropped;  // freed after the lock is let go
    {
        std::lock_guard lock(_mutex);
        Voice* v = Find(voice);
        // A second release of the same id stops here, so the id cannot enter the free list twice.
        if (!v) return;
        dropped = std::move(v->clip);
        *v = Voice{};
        _free.push_back(voice);
    }
}

void Mixer::Start(int voice, ClipPtr clip, bool loop, float gainLeft, float gainRight) {
    // Holds the replaced clip until the lock is gone, so freeing its samples cannot delay the
    // audio thread.
    ClipPtr previous;
    {
        std::lock_guard lock(_mutex);
        // Elapsed time is spent on the old state first; otherwise the next catch-up would skip the
        // start of the new clip.
        CatchUpLocked(NowSeconds());
        Voice* v = Find(voice);
        if (!v) return;
        previous = std::exchange(v->clip, std::move(clip));
        v->position = 0;
        v->loop = loop;
        // A null or empty clip never counts as playing, which lets the mixing code dereference the
        // clip and take remainders by its length.
        v->playing = v->clip && v->clip->frames() > 0;
        v->fading = false;
        // Current and target gains start equal, so the clip's attack is not softened by a ramp.
        v->targetLeft = v->gainLeft = gainLeft;
        v->targetRight = v->gainRight = gainRight;
    }
}

void Mixer::Stop(int voice) {
    std::lock_guard lock(_mutex);
    CatchUpLocked(NowSeconds());
    Voice* v = Find(voice);
    if (!v || !v->playing) return;
    v->playing = false;
    // Clip and position stay as they are, because the fade still reads samples from them.
    v->fading = true;
}

void Mixer::SetLoop(int voice, bool loop) {
    std::lock_guard lock(_mutex);
    // Time already passed is judged by the old loop flag, so a clip that ended before this call
    // stays ended.
    CatchUpLocked(NowSeconds());
    if (Voice* v = Find(voice)) v->loop = loop;
}

void Mixer::SetGains(int voice, float gainLeft, float gainRight) {
    std::lock_guard lock(_mutex);
    CatchUpLocked(NowSeconds());
    if (Voice* v = Find(voice)) {
        v->targetLeft = gainLeft;
        v->targetRight = gainRight;
    }
}

bool Mixer::IsPlaying(int voice) {
    std::lock_guard lock(_mutex);
    CatchUpLocked(NowSeconds());
    const Voice* v = Find(voice);
    return v && v->playing;
}

int64_t Mixer::Position(int voice) {
    std::lock_guard lock(_mutex);
    CatchUpLocked(NowSeconds());
    const Voice* v = Find(voice);
    return v ? v->position : 0;
}

int Mixer::PlayingCount() {
    std::lock_guard lock(_mutex);
    CatchUpLocked(NowSeconds());
    int n = 0;
    for (const Voice& v : _voices) n += v.inUse && v.playing;
    return n;
}

void Mixer::Mix(float* stereo, int frames) {
    std::lock_guard lock(_mutex);
    MixLocked(stereo, frames);
}

void Mixer::MixLocked(float* stereo, int frames) {
    std::memset(stereo, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    for (int done = 0; done < frames; done += kBlockFrames) {
        // A request for 600 frames is mixed as 256, 256 and 88; the ramps then span the shorter
        // block.
        const int n = std::min(kBlockFrames, frames - done);
        float* block = stereo + 2 * static_cast<std::ptrdiff_t>(done);
        for (Voice& v : _voices)
            if (v.inUse && (v.playing || v.fading)) MixBlock(v, block, n);
    }
    const float master = _masterVolume;
    // Limiting comes after all voices are summed and scaled, so a lower master volume can bring a
    // loud sum back into the linear range.
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = SoftClip(stereo[i] * master);
}

void Mixer::MixBlock(Voice& v, float* stereo, int frames) {
    const float* data = v.clip->samples().data();
    const int64_t length = v.clip->frames();
    const float toLeft = v.fading ? 0 : v.targetLeft;
    const float toRight = v.fading ? 0 : v.targetRight;
    // Going from gain 1 to 0 over 256 frames changes it by -1/256 a frame.
    const float stepLeft = (toLeft - v.gainLeft) / static_cast<float>(frames);
    const float stepRight = (toRight - v.gainRight) / static_cast<float>(frames);
    float left = v.gainLeft, right = v.gainRight;
    int i = 0;
    while (i < frames) {
        // Checked before every run, so a looping clip of 100 frames fills a 256-frame block as
        // 100, 100 and 56. A stopped voice does not wrap, even when looping.
        if (v.position >= length) {
            if (v.loop && v.playing) {
                v.position = 0;
            } else {
                v.playing = false;
                v.position = 0;
                break;
            }
        }
        const int run = static_cast<int>(std::min<int64_t>(frames - i, length - v.position));
        const float* src = data + v.position;
        float* out = stereo + 2 * static_cast<std::ptrdiff_t>(i);
        for (std::ptrdiff_t k = 0; k < run; ++k) {
            left += stepLeft;
            right += stepRight;
            out[2 * k] += src[k] * left;
            out[2 * k + 1] += src[k] * right;
        }
        i += run;
        v.position += run;
    }
    // Sets the exact target, which drops rounding from the repeated additions and also covers a
    // clip that ended mid-block.
    v.gainLeft = toLeft;
    v.gainRight = toRight;
    v.fading = false;  // a fade lasts one block
}

void Mixer::AdvanceLocked(int64_t frames) {
    for (Voice& v : _voices) {
        if (!v.inUse) continue;
        v.fading = false;
        if (!v.playing) continue;
        const int64_t length = v.clip->frames();
        v.position += frames;
        // Nothing is heard here, so gains jump to their targets without a ramp.
        v.gainLeft = v.targetLeft;
        v.gainRight = v.targetRight;
        if (v.position < length) continue;
        if (v.loop) {
            // At position 90 of a 100-frame loop, advancing 250 gives 340 and leaves position 40.
            v.position %= length;
        } else {
            v.playing = false;
            v.position = 0;
        }
    }
}

void Mixer::CatchUpLocked(double nowSeconds) {
    if (_deviceOpen) return;
    // Computed from absolute time instead of adding up steps, so rounding errors do not pile up.
    const auto target = static_cast<int64_t>(std::llround(nowSeconds * AudioClip::kFrequency));
    if (nowSeconds < _lastNow) {
        _clockFrames = target;  // the engine's clock was reset; voices keep their positions
    } else if (target > _clockFrames) {
        AdvanceLocked(target - _clockFrames);
        _clockFrames = target;
    }
    _lastNow = nowSeconds;
}

void Mixer::CatchUp(double nowSeconds) {
    std::lock_guard lock(_mutex);
    CatchUpLocked(nowSeconds);
}

void Mixer::RestartClock() {
    std::lock_guard lock(_mutex);
    _lastNow = NowSeconds();
    _clockFrames = static_cast<int64_t>(std::llround(_lastNow * AudioClip::kFrequency));
}

bool Mixer::MixNext(float* stereo, int frames) {
    std::lock_guard lock(_mutex);
    if (_deviceOpen) return false;
    CatchUpLocked(NowSeconds());
    MixLocked(stereo, frames);
    _clockFrames += frames;
    return true;
}

void Mixer::SetDeviceOpen(bool open) {
    std::lock_guard lock(_mutex);
    _deviceOpen = open;
    // The null clock takes over from now on, without replaying the time the device played.
    _lastNow = NowSeconds();
    _clockFrames = static_cast<int64_t>(std::llround(_lastNow * AudioClip::kFrequency));
}

bool Mixer::DeviceOpen() {
    std::lock_guard lock(_mutex);
    return _deviceOpen;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::MasterVolume() {
    std::lock_guard lock(_mutex);
    return _masterVolume;
}

}  // namespace Engine::AudioInternal
