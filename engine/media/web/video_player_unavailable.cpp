// The browser build plays no video: there is no decoder and no thread to run one. A player shows no picture and
// reports, once, that video is not available; sizes are checked as on the desktop.
#include "engine/media/video_player.h"

namespace Engine::Media {

struct VideoStream::State {};

VideoStream::VideoStream() = default;
VideoStream::~VideoStream() = default;

bool VideoStream::Open(const std::filesystem::path& path, int /*width*/, int /*height*/, std::string& error) {
    error = path.string() + ": video is not available in the browser";
    return false;
}
bool VideoStream::DecodeNext(uint8_t* /*rgba*/, double& /*seconds*/) { return false; }
bool VideoStream::Rewind() { return false; }

VideoPlayer::~VideoPlayer() { Stop(); }

bool VideoPlayer::Play(const std::filesystem::path& path, int width, int height, std::string& error) {
    if (width < 1 || height < 1 || width > 4096 || height > 4096) {
        error = path.string() + ": a picture size of " + std::to_string(width) + " x " + std::to_string(height) +
                " is not 1..4096";
        return false;
    }
    const std::lock_guard lock(_mutex);
    _stream.Open(path, width, height, _error);
    return true;
}

std::string VideoPlayer::TakeError() {
    const std::lock_guard lock(_mutex);
    std::string error;
    error.swap(_error);
    return error;
}

void VideoPlayer::Stop() {}
const uint8_t* VideoPlayer::PictureAt(double /*seconds*/) { return nullptr; }
void VideoPlayer::Release() {}
uint64_t VideoPlayer::Decoded() const { return 0; }

}  // namespace Engine::Media
