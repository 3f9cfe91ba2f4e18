/*
 * Builds the complete WAV image in memory, a 44-byte header and then the samples, and writes it in
 * one call. Put16 and Put32 emit the low byte first, as RIFF needs, whatever the machine's byte
 * order.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/stored_file.h"

namespace Engine {
namespace {
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

std::string EncodeWav(const AudioClip& clip) {
    const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows this field, so 1000 samples give 36 + 2000 = 2036.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, AudioClip::kFrequency);
    Put32(out, AudioClip::kFrequency * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : clip.samples()) {
        // Clamping comes first because 1.5 would scale to about 49151, beyond int16_t.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(out, static_cast<uint16_t>(v));
    }
    return out;
}

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
    return WriteFileAtomically(path, EncodeWav(clip));
}

}  // namespace Engine
