/*
 * Plays a video by decoding on a worker thread into a ring of four picture buffers, from which the
 * caller takes the newest one due. Run fills at _write while PictureAt and Release consume at
 * _read, and a buffer's full flag, guarded by _mutex, says which side may use it. Play starts the
 * thread and Stop joins it.
 */
#include "engine/media/video_player.h"

namespace Engine::Media {

// A std::thread destroyed while joinable ends the program, so the join must come first.
VideoPlayer::~VideoPlayer() { Stop(); }

bool VideoPlayer::Play(const std::filesystem::path& path, int width, int height, std::string& error) {
    // Comes before the size check, so a refused size also ends what was playing. With the thread
    // joined, the fields below can be reset without the lock.
    Stop();
    if (width < 1 || height < 1 || width > 4096 || height > 4096) {
        error = path.string() + ": a picture size of " + std::to_string(width) + " x " + std::to_string(height) +
                " is not 1..4096";
        return false;
    }
    _path = path;
    _width = width;
    _height = height;
    _error.clear();
    for (Picture& picture : _pictures) {
        picture.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        picture.full = false;
    }
    _write = _read = 0;
    _holding = false;
    _stopping = false;
    _decoded = _shown = 0;
    _thread = std::thread([this] { Run(); });
    return true;
}

void VideoPlayer::Stop() {
    {
        // Set under the lock so that Run cannot miss the wake-up between testing its condition and
        // going to sleep. The join stays outside, since Run needs the mutex to finish.
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _room.notify_all();
    }
    if (_thread.joinable()) _thread.join();
}

std::string VideoPlayer::TakeError() {
    const std::lock_guard lock(_mutex);
    std::string error;
    error.swap(_error);
    return error;
}

void VideoPlayer::Run() {
    {
        std::string error;
        if (!_stream.Open(_path, _width, _height, error)) {
            const std::lock_guard lock(_mutex);
            _error = error;
            return;
        }
    }
    double loopStart = 0, lastSeconds = 0;
    while (true) {
        Picture* target = nullptr;
        {
            std::unique_lock lock(_mutex);
            _room.wait(lock, [this] { return _stopping || !_pictures[_write].full; });
            if (_stopping) return;
            // Decoding goes on without the lock: PictureAt does not hand out a buffer that is not
            // full.
            target = &_pictures[_write];
        }
        double seconds = 0;
        if (!_stream.DecodeNext(target->rgba.data(), seconds)) {
            // The end: loop, the next pass timed after the last picture.
            if (!_stream.Rewind() || !_stream.DecodeNext(target->rgba.data(), seconds)) return;
            // If the last picture was at 9.96, the next pass starts at 9.96 + 0.033 = 9.993, so
            // times keep rising across loops.
            loopStart = lastSeconds + 1.0 / 30;
        }
        lastSeconds = loopStart + seconds;
        const std::lock_guard lock(_mutex);
        target->seconds = lastSeconds;
        target->full = true;
        _write = (_write + 1) % kBuffers;
        ++_decoded;
    }
}

const uint8_t* VideoPlayer::PictureAt(double seconds) {
    const std::lock_guard lock(_mutex);
    if (_holding) return nullptr;
    // Skip past pictures whose successor is already due too.
    bool any = false;
    while (_pictures[_read].full && _pictures[_read].seconds <= seconds) {
        const size_t next = (_read + 1) % kBuffers;
        if (!(_pictures[next].full && _pictures[next].seconds <= seconds)) {
            any = true;
            break;
        }
        _pictures[_read].full = false;
        _read = next;
        _room.notify_one();
    }
    if (!any) return nullptr;
    _holding = true;
    ++_shown;
    return _pictures[_read].rgba.data();
}

void VideoPlayer::Release() {
    const std::lock_guard lock(_mutex);
    // Makes a call with nothing held harmless; otherwise it would drop a picture not yet shown.
    if (!_holding) return;
    _holding = false;
    _pictures[_read].full = false;
    _read = (_read + 1) % kBuffers;
    _room.notify_one();
}

uint64_t VideoPlayer::Decoded() const {
    const std::lock_guard lock(_mutex);
    return _decoded;
}

}  // namespace Engine::Media
