#pragma once
// The mixer behind AudioSource: one voice per source, summed into interleaved stereo float at 44100 Hz. Internal to
// engine/audio (sources and the Audio facade talk to it); other folders use audio.h and audio_source.h.
//
// Threads: the SDL device's callback calls Mix on SDL's audio thread; everything else runs on the main thread. One
// mutex guards the voices; the callback holds it for one buffer (a few milliseconds) and never allocates or frees (a
// finished voice keeps its clip until the main thread replaces or releases it).
//
// Without a device the mixer keeps a clock of its own that follows the engine's real time: before any question or
// change from the main thread, playback advances to the current time, so positions move and a clip that has played
// to its end reports that it stopped, exactly as with a device.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Engine::AudioInternal {

/// Frames of one mixing block: gain changes ramp over one block (5.8 ms), so volume steps and stops never click.
inline constexpr int kBlockFrames = 256;

class Mixer {
public:
    static Mixer& Get();

    /// A new silent voice; returns its id (>= 0).
    int Allocate();
    /// Frees a voice (stopping it at once). The id may be handed out again.
    void Release(int voice);

    /// Starts the clip from its beginning with the given per-channel gains (0 ... 1).
    void Start(int voice, ClipPtr clip, bool loop, float gainLeft, float gainRight);
    /// Stops playback; what is still audible fades out over one block.
    void Stop(int voice);
    void SetLoop(int voice, bool loop);
    /// New target gains; the change ramps over one block.
    void SetGains(int voice, float gainLeft, float gainRight);
    bool IsPlaying(int voice);
    /// Playback position in frames from the clip's start.
    int64_t Position(int voice);
    /// Voices playing now.
    int PlayingCount();

    /// Mixes the next `frames` frames into `stereo` (2 floats a frame, overwritten). Called by the device callback.
    void Mix(float* stereo, int frames);

    /// True while a real device pulls the mix; the null clock is then idle.
    void SetDeviceOpen(bool open);
    bool DeviceOpen();
    /// Without a device: advances playback to `nowSeconds` of real time. A time earlier than the last one seen (the
    /// engine's clock was reset) only moves the clock back.
    void CatchUp(double nowSeconds);
    /// Without a device: the clock starts over at the engine's current real time, as if nothing had played before.
    void RestartClock();
    /// Without a device: mixes the next frames into `stereo` and moves the clock on by as much. False with a device.
    bool MixNext(float* stereo, int frames);

    void SetMasterVolume(float volume);
    float MasterVolume();

private:
    struct Voice {
        ClipPtr clip;
        int64_t position = 0;
        float targetLeft = 0, targetRight = 0;
        float gainLeft = 0, gainRight = 0;
        bool inUse = false;
        bool playing = false;
        bool loop = false;
        bool fading = false;  // stopped, still fading out
    };

    void MixLocked(float* stereo, int frames);
    void MixBlock(Voice& voice, float* stereo, int frames);
    void AdvanceLocked(int64_t frames);
    void CatchUpLocked(double nowSeconds);
    Voice* Find(int voice);

    std::mutex _mutex;
    std::vector<Voice> _voices;
    std::vector<int> _free;
    bool _deviceOpen = false;
    int64_t _clockFrames = 0;  // frames the null clock has played
    double _lastNow = 0;       // the real time it last looked at
    float _masterVolume = 1;
};

/// The engine's real time, which the null clock follows.
double NowSeconds();

/// Soft limiter: linear up to 0.8, then a smooth knee that never exceeds 1.
float SoftClip(float x);

}  // namespace Engine::AudioInternal
