/*
 * Reads a video file through FFmpeg and delivers its frames as RGBA pictures of a fixed size. Open
 * sets up the demuxer, decoder and scaler in State and has to succeed before the rest is used.
 * DecodeNext feeds packets to the decoder until a frame comes out, then scales it into the
 * caller's buffer. Rewind seeks to the start and clears the decoder for another pass.
 */
#include "engine/media/video_stream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace Engine::Media {

// Owns the FFmpeg objects. All start null, which the free functions accept, so the destructor also
// cleans up after an Open that stopped halfway.
struct VideoStream::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    double timeBase = 0;
    // Set once the file has no more packets and the decoder has been told so.
    bool draining = false;

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

// Defaulted here and not in the header, because unique_ptr needs the complete State to delete it.
VideoStream::VideoStream() = default;
VideoStream::~VideoStream() = default;

bool VideoStream::Open(const std::filesystem::path& path, int width, int height, std::string& error) {
    // Opening again frees whatever the previous file held.
    _state = std::make_unique<State>();
    State& s = *_state;
    const std::string name = path.string();
    if (width < 1 || height < 1 || width > 4096 || height > 4096) {
        error =
            name + ": a picture size of " + std::to_string(width) + " x " + std::to_string(height) + " is not 1..4096";
        return false;
    }
    if (const int code = avformat_open_input(&s.format, name.c_str(), nullptr, nullptr); code < 0) {
        error = name + ": cannot be opened: " + AvError(code);
        return false;
    }
    if (const int code = avformat_find_stream_info(s.format, nullptr); code < 0) {
        error = name + ": not a video file: " + AvError(code);
        return false;
    }
    const AVCodec* decoder = nullptr;
    s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s.stream < 0 || !decoder) {
        error = name + ": holds no video the decoder knows";
        return false;
    }
    AVStream* stream = s.format->streams[s.stream];
    s.codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(s.codec, stream->codecpar);
    // One thread keeps the decoding on the caller's thread.
    s.codec->thread_count = 1;
    if (const int code = avcodec_open2(s.codec, decoder, nullptr); code < 0) {
        error = name + ": the decoder does not open: " + AvError(code);
        return false;
    }
    if (s.codec->width <= 0 || s.codec->height <= 0 || s.codec->pix_fmt == AV_PIX_FMT_NONE) {
        error = name + ": the video has no picture size";
        return false;
    }
    s.scaler = sws_getContext(s.codec->width, s.codec->height, s.codec->pix_fmt, width, height, AV_PIX_FMT_RGBA,
                              SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        error = name + ": its pictures cannot be converted";
        return false;
    }
    s.timeBase = av_q2d(stream->time_base);
    s.packet = av_packet_alloc();
    s.frame = av_frame_alloc();
    _width = width;
    _height = height;
    return true;
}

// Asks for a frame first and reads a packet only when the decoder wants more, since one packet
// need not yield exactly one frame.
bool VideoStream::DecodeNext(uint8_t* rgba, double& seconds) {
    if (!_state || !_state->codec) return false;
    State& s = *_state;
    while (true) {
        const int received = avcodec_receive_frame(s.codec, s.frame);
        if (received == 0) {
            // RGBA is packed into a single plane, so only the first entry is used; a width of 256
            // makes rows of 1024 bytes.
            uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
            int pitches[4] = {_width * 4, 0, 0, 0};
            sws_scale(s.scaler, s.frame->data, s.frame->linesize, 0, s.codec->height, planes, pitches);
            const int64_t pts = s.frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : s.frame->best_effort_timestamp;
            // Timestamps count in units of the time base: 1024 at 1/30720 is 0.033 seconds.
            seconds = static_cast<double>(pts) * s.timeBase;
            av_frame_unref(s.frame);
            return true;
        }
        // EAGAIN means the decoder needs another packet; any other code ends the decoding.
        if (received == AVERROR_EOF || (received != AVERROR(EAGAIN))) return false;
        if (s.draining) return false;
        const int read = av_read_frame(s.format, s.packet);
        if (read < 0) {
            // A failed read counts as the end of the file. The null packet makes the decoder give
            // out the frames it still holds back, which the next turns of the loop collect.
            s.draining = true;
            avcodec_send_packet(s.codec, nullptr);
            continue;
        }
        // Packets of other streams, such as sound, are skipped. Every packet read is unreferenced,
        // or its data would leak.
        if (s.packet->stream_index == s.stream) avcodec_send_packet(s.codec, s.packet);
        av_packet_unref(s.packet);
    }
}

bool VideoStream::Rewind() {
    if (!_state || !_state->codec) return false;
    State& s = *_state;
    if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // A drained decoder reports only the end until it is flushed, and frames from before the seek
    // must not leak into the new pass.
    avcodec_flush_buffers(s.codec);
    // Left set, it would end the new pass at the decoder's first request for data.
    s.draining = false;
    return true;
}

}  // namespace Engine::Media
