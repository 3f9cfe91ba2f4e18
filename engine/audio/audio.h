#pragma once
// The audio device. Open() attaches the mixer to SDL's default output (44100 Hz, stereo float); without a device (no
// sound card, a headless run, or Open() never called) the mixer mixes into nothing: sources still play, move on in
// real time and finish, so the game behaves the same, silently.
//
//   if (!Engine::Audio::Open()) { /* fine: silent */ }
//   ...
//   Engine::Audio::Close();   // at exit
#include <span>

namespace Engine {

class Audio {
public:
    /// Frames per second of the mix and of every clip.
    static constexpr int kFrequency = 44100;

    /// Opens SDL's default output device and starts pulling the mix from SDL's audio thread. Returns false (and logs
    /// a warning naming SDL's reason) when there is no device; everything keeps working silently. Main thread only.
    static bool Open();
    /// Closes the device; playback goes on in the silent null mix from where it was.
    static void Close();
    /// True while a real device plays the mix.
    static bool IsOpen();

    /// Pauses or resumes the device (application pause). Sources keep their state; no-op without a device.
    static void PauseDevice(bool paused);

    /// Volume of the whole mix, 0 ... 1 (1 by default).
    static void SetMasterVolume(float volume);
    static float MasterVolume();

    /// Without a device: mixes the next frames into `stereo` (interleaved left, right; its size / 2 frames) instead
    /// of discarding them, and moves the silent clock on by as many frames. Returns false while a device is open.
    /// For tests and tools that listen to the mix.
    static bool MixNextFrames(std::span<float> stereo);

    /// Sources playing now (also without a device).
    static int PlayingCount();

    /// Back to the state of a fresh start: the device closed, the master volume 1 and the silent clock restarted at
    /// the engine's current time. Frames mixed ahead by MixNextFrames are forgotten, so a clock that was reset with
    /// Runtime::Reset starts even. Call it after Runtime::Reset (tests do between cases). Main thread only.
    static void Reset();
};

}  // namespace Engine
