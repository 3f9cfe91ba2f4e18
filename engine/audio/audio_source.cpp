/*
 * Turns a component's settings into commands for one mixer voice. The voice is allocated on the
 * first Play, reused by later ones and kept through Stop and disabling until it is released.
 * Setters store their value and, once a voice exists, pass it on; gains are recomputed from
 * volume, distances and transforms by CurrentGains. LateUpdate repeats that while a positional
 * sound plays, so it follows movement.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Engine {

using AudioInternal::Mixer;

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::ReleaseVoice() {
    // OnDestroy and the destructor both come here; the reset id makes the second call harmless.
    if (_voice < 0) return;
    Mixer::Get().Release(_voice);
    _voice = -1;
}

void AudioSource::SetClip(ClipPtr clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    PushGains();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice >= 0) Mixer::Get().SetLoop(_voice, loop);
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    PushGains();
}

void AudioSource::SetMinDistance(float distance) {
    _minDistance = std::max(0.0f, distance);
    // Raising the minimum pushes the maximum up: minimum 600 with maximum 500 makes both 600.
    // SetMaxDistance instead holds its value at the minimum or above.
    _maxDistance = std::max(_maxDistance, _minDistance);
    PushGains();
}

void AudioSource::SetMaxDistance(float distance) {
    _maxDistance = std::max(distance, _minDistance);
    PushGains();
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    _rolloff = mode;
    PushGains();
}

StereoGain AudioSource::CurrentGains() const {
    SpatialInput in;
    in.volume = _volume;
    in.spatialBlend = _spatialBlend;
    in.minDistance = _minDistance;
    in.maxDistance = _maxDistance;
    in.rolloff = _rolloff;
    // A flat sound ignores positions, so the transform and listener lookups are skipped. Without a
    // listener, SpatialInput's defaults stand.
    if (_spatialBlend > 0) {
        in.source = transform().position();
        if (const AudioListener* listener = AudioListener::Current()) {
            in.listener = listener->transform().position();
            in.listenerRight = listener->transform().right();
        }
    }
    return SpatialGains(in);
}

void AudioSource::PushGains() {
    if (_voice < 0) return;
    const StereoGain g = CurrentGains();
    Mixer::Get().SetGains(_voice, g.left, g.right);
}

void AudioSource::Play() {
    if (!_clip) {
        Log::Warning(Str("AudioSource on '", gameObject().name(), "' has no clip to play."));
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning(Str("AudioSource on '", gameObject().name(), "' cannot play while it is disabled or inactive."));
        return;
    }
    if (_voice < 0) _voice = Mixer::Get().Allocate();
    const StereoGain g = CurrentGains();
    // Playing again restarts the clip from the beginning on the same voice, so a source never
    // overlaps itself.
    Mixer::Get().Start(_voice, _clip, _loop, g.left, g.right);
}

void AudioSource::Stop() {
    if (_voice >= 0) Mixer::Get().Stop(_voice);
}

bool AudioSource::isPlaying() const { return _voice >= 0 && Mixer::Get().IsPlaying(_voice); }

float AudioSource::time() const {
    if (_voice < 0) return 0;
    // Position 22050 reads as 0.5 s; a clip that ran to its end reads 0.
    return static_cast<float>(Mixer::Get().Position(_voice)) / AudioClip::kFrequency;
}

void AudioSource::OnEnable() {
    // Runs on every enable, so enabling the component again starts the clip over.
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { ReleaseVoice(); }

void AudioSource::LateUpdate() {
    // Flat sounds are left out because only their setters can change their gains.
    if (_spatialBlend > 0 && _voice >= 0 && isPlaying()) PushGains();
}

}  // namespace Engine
