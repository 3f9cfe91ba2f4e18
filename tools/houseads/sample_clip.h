#pragma once
// Short MP4 clips for trying the house-ad panel: a colour field with a bar sweeping across it, encoded with the
// MPEG-4 part 2 encoder that every libavcodec build has.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace Tools {

struct SampleClip {
    int width = 160;
    int height = 96;
    int frames = 30;
    int framesPerSecond = 15;
    /// The field's colour, RGB 0..255.
    int red = 40, green = 120, blue = 200;
};

/// Writes the clip to `path`; false with `error` set when it cannot be encoded or written.
bool WriteSampleClip(const std::filesystem::path& path, const SampleClip& clip, std::string& error);

/// Writes a sample promotion database to `folder`: database.json (`entries` promoted games native1 ... in the
/// database's layout, addtype/native = entries + 1, video addresses under `address` + "/videos/") and their clips in
/// folder/videos. False with `error` set on failure.
bool WriteSampleDatabase(const std::filesystem::path& folder, const std::string& address, int entries,
                         std::string& error);
/// The sample database of WriteSampleDatabase without its clips (entries native1 ... native<entries>).
nlohmann::json SampleDatabase(const std::string& address, int entries);

}  // namespace Tools
