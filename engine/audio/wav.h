#pragma once
// Writing a clip as a WAV file (16-bit PCM, mono, 44100 Hz), to listen to the game's synthesized sounds outside it.
#include <filesystem>
#include <string>

#include "engine/audio/audio_clip.h"

namespace Engine {

/// The clip as the bytes of a WAV file; samples are clamped to -1 ... 1.
std::string EncodeWav(const AudioClip& clip);
/// Writes EncodeWav(clip) atomically. False (with the error logged) when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip);

}  // namespace Engine
