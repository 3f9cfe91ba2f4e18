#pragma once
// VideoPlayer: plays a video file in a loop on a thread of its own. The thread decodes ahead into a few picture
// buffers made when the file is opened; the main thread asks each frame for the picture due at its clock and copies
// it where it is shown, so a steady frame neither decodes nor allocates.
//
//   VideoPlayer player;
//   player.Play(path, 256, 144, error);
//   if (const uint8_t* rgba = player.PictureAt(seconds)) sprites.UpdatePixels(id, rgba, 256, 144, 256 * 4);
//   player.Release();   // after the copy
#include <array>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/media/video_stream.h"

namespace Engine::Media {

class VideoPlayer {
public:
    VideoPlayer() = default;
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    /// Stops what plays and starts `path` at width x height. The file is opened on the player's thread, so the
    /// calling frame does not wait for it; false with `error` only for a size that cannot be played. A file that
    /// cannot be played shows no picture and its reason appears in TakeError.
    bool Play(const std::filesystem::path& path, int width, int height, std::string& error);
    /// The reason the file could not be played, once (empty when it plays or the reason was taken).
    std::string TakeError();
    /// Stops the thread (joined at once).
    void Stop();
    bool Playing() const { return _thread.joinable(); }

    /// The newest decoded picture due at `seconds` after Play (older ones are dropped), or nullptr when none has
    /// become due since the last call. It stays valid until Release.
    const uint8_t* PictureAt(double seconds);
    /// Hands the picture from PictureAt back to the decoder.
    void Release();

    /// Pictures decoded and pictures handed out, since Play.
    uint64_t Decoded() const;
    uint64_t Shown() const { return _shown; }

private:
    static constexpr size_t kBuffers = 4;
    struct Picture {
        std::vector<uint8_t> rgba;
        double seconds = 0;
        bool full = false;
    };
    void Run();

    VideoStream _stream;
    std::filesystem::path _path;
    int _width = 0, _height = 0;
    std::string _error;
    std::array<Picture, kBuffers> _pictures;
    size_t _write = 0, _read = 0;  // next buffer the decoder fills, next one shown
    bool _holding = false;
    mutable std::mutex _mutex;
    std::condition_variable _room;
    bool _stopping = false;
    uint64_t _decoded = 0, _shown = 0;
    std::thread _thread;
};

}  // namespace Engine::Media
