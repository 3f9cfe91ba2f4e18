#pragma once
// VideoStream: the pictures of a video file, one after the other, scaled to a fixed size and converted to RGBA
// (rows top first). Decoding is done by the caller's thread; VideoPlayer runs it on a thread of its own.
//
//   VideoStream stream;
//   if (!stream.Open(path, 256, 144, error)) ...
//   std::vector<uint8_t> rgba(256 * 144 * 4);
//   double seconds;
//   while (stream.DecodeNext(rgba.data(), seconds)) ...   // at the end: Rewind() to loop
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine::Media {

class VideoStream {
public:
    VideoStream();
    ~VideoStream();
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;

    /// Opens the first video track of `path` for pictures of width x height (each 1..4096). False, with `error`
    /// naming the file and the cause, when the file cannot be read or holds no video the decoder knows.
    bool Open(const std::filesystem::path& path, int width, int height, std::string& error);
    /// Decodes the next picture into `rgba` (width * height * 4 bytes) and its time from the start in `seconds`;
    /// false at the end of the video or on a damaged file.
    bool DecodeNext(uint8_t* rgba, double& seconds);
    /// Back to the first picture.
    bool Rewind();
    int width() const { return _width; }
    int height() const { return _height; }

private:
    struct State;
    std::unique_ptr<State> _state;
    int _width = 0, _height = 0;
};

}  // namespace Engine::Media
