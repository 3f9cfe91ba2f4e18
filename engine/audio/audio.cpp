/*
 * Connects SDL's audio output to the one mixer. Open starts the SDL audio subsystem and a device
 * whose callback asks the mixer for frames, and Close undoes both in reverse. Volume, counting and
 * offline mixing pass straight through to the mixer, which works with or without a device. The
 * device id and the subsystem flag live in a single static record that Open and Close keep in
 * step.
 */
#include "engine/audio/audio.h"

#include <SDL.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

struct Device {
    SDL_AudioDeviceID id = 0;
    bool subsystem = false;
};

Device& TheDevice() {
    static Device device;
    return device;
}

// Runs on SDL's audio thread. A stereo float frame takes 8 bytes, so a buffer of 8192 bytes asks
// for 1024 frames.
void Callback(void* /*userdata*/, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    AudioInternal::Mixer::Get().Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

bool Audio::Open() {
    Device& device = TheDevice();
    // A second Open leaves the running device alone.
    if (device.id != 0) return true;
    if (!device.subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(Str("Audio: no audio system (", SDL_GetError(), "); sounds are silent."));
            return false;
        }
        device.subsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // 23 ms a buffer
    want.callback = Callback;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware wants, so the callback always sees this format.
    device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device.id == 0) {
        Log::Warning(Str("Audio: no audio device (", SDL_GetError(), "); sounds are silent."));
        // Undoes the subsystem start, so a later Open can try again from the beginning.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device.subsystem = false;
        return false;
    }
    // SDL opens devices paused, so the mixer's silent clock is switched off before the first
    // callback can run; otherwise both could move the voices.
    AudioInternal::Mixer::Get().SetDeviceOpen(true);
    SDL_PauseAudioDevice(device.id, 0);
    Log::Info(Str("Audio: device open (", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", ", ",
                  have.freq, " Hz)."));
    return true;
}

void Audio::Close() {
    Device& device = TheDevice();
    if (device.id != 0) {
        // The mixer is told only after this returns, so its silent clock never runs beside a
        // callback.
        SDL_CloseAudioDevice(device.id);  // waits for a running callback to return
        device.id = 0;
        AudioInternal::Mixer::Get().SetDeviceOpen(false);
    }
    if (device.subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device.subsystem = false;
    }
}

bool Audio::IsOpen() { return TheDevice().id != 0; }

void Audio::PauseDevice(bool paused) {
    if (TheDevice().id != 0) SDL_PauseAudioDevice(TheDevice().id, paused ? 1 : 0);
}

void Audio::SetMasterVolume(float volume) { AudioInternal::Mixer::Get().SetMasterVolume(volume); }
float Audio::MasterVolume() { return AudioInternal::Mixer::Get().MasterVolume(); }

bool Audio::MixNextFrames(std::span<float> stereo) {
    // The halving rounds down: a span of 7 floats gets 3 frames and its last float is left
    // untouched.
    return AudioInternal::Mixer::Get().MixNext(stereo.data(), static_cast<int>(stereo.size() / 2));
}

int Audio::PlayingCount() { return AudioInternal::Mixer::Get().PlayingCount(); }

void Audio::Reset() {
    Close();
    AudioInternal::Mixer& mixer = AudioInternal::Mixer::Get();
    mixer.SetMasterVolume(1);
    // Needed even after Close, which does not touch the mixer's clock when no device was open.
    mixer.RestartClock();
}

}  // namespace Engine
