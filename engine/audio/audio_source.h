#pragma once
// AudioSource: a component that plays one clip at a time, flat (the same in both ears) or positional (by its distance
// and side from the AudioListener). Playback stops when the component is disabled or its object deactivated.
//
//   auto* s = object->AddComponent<Engine::AudioSource>();
//   s->SetClip(clip); s->SetSpatialBlend(1); s->SetMinDistance(10); s->SetMaxDistance(1000);
//   s->Play();  ... s->isPlaying() ... s->Stop();
#include <cstdint>

#include "engine/audio/attenuation.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace Engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    /// The clip played by Play(). Changing it stops what is playing.
    const ClipPtr& clip() const { return _clip; }
    void SetClip(ClipPtr clip);

    /// Volume 0 ... 1 (values outside are clamped); 1 by default. Takes effect at once, also while playing.
    float volume() const { return _volume; }
    void SetVolume(float volume);

    /// Whether the clip starts over at its end; false by default. Takes effect at once.
    bool loop() const { return _loop; }
    void SetLoop(bool loop);

    /// Whether the source starts playing each time it is enabled; false by default.
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    /// 0 = flat (2D), 1 = fully positional (3D); in between blends the two. 0 by default.
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);

    /// Full volume up to this distance, world units (>= 0; 1 by default).
    float minDistance() const { return _minDistance; }
    void SetMinDistance(float distance);
    /// Silent from this distance on, world units (>= minDistance; 500 by default).
    float maxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance);
    AudioRolloffMode rolloffMode() const { return _rolloff; }
    void SetRolloffMode(AudioRolloffMode mode);

    /// Plays the clip from its start (restarting it if it plays). Needs a clip and an active, enabled component; else
    /// logs a warning and does nothing.
    void Play();
    /// Stops playback (a short fade, no click). No-op when not playing.
    void Stop();
    /// True from Play() until Stop(), the clip's end (not looping), or the component's disabling.
    bool isPlaying() const;
    /// Seconds into the clip, 0 when not playing.
    float time() const;

    /// The per-ear gains the mix uses now: volume, distance and balance from the current listener.
    StereoGain CurrentGains() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Follows the source and the listener while a positional sound plays.
    void LateUpdate() override;

private:
    void PushGains();
    void ReleaseVoice();

    ClipPtr _clip;
    float _volume = 1;
    bool _loop = false;
    bool _playOnAwake = false;
    float _spatialBlend = 0;
    float _minDistance = 1;
    float _maxDistance = 500;
    AudioRolloffMode _rolloff = AudioRolloffMode::Logarithmic;
    int _voice = -1;  // the mixer's voice, made on the first Play
};

}  // namespace Engine
