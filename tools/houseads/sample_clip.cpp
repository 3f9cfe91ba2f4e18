/*
 * Encodes small MP4 clips through libav and builds a JSON database whose entries point at them.
 * WriteSampleDatabase makes the folders, encodes one clip per entry and then writes the text of
 * SampleDatabase beside them. Both functions derive the clip names from the same number, so a
 * change to the naming has to be made in both. Inside WriteSampleClip, an Encoder owns the libav
 * objects, and Drain moves finished packets from the codec to the file.
 */
#include "sample_clip.h"

#include <fstream>

#include <nlohmann/json.hpp>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace Tools {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

/// RGB to the limited-range BT.601 YUV the encoder takes.
void ToYuv(int r, int g, int b, uint8_t& y, uint8_t& u, uint8_t& v) {
    // Luma lands in 16..235 and chroma is centred on 128. White gives 56228 / 256 = 219, plus 16 =
    // 235, with both chroma values 128. The default field (40, 120, 200) gives y 106, u 175 and v
    // 88.
    y = static_cast<uint8_t>((66 * r + 129 * g + 25 * b + 128) / 256 + 16);
    u = static_cast<uint8_t>((-38 * r - 74 * g + 112 * b + 128) / 256 + 128);
    v = static_cast<uint8_t>((112 * r - 94 * g - 18 * b + 128) / 256 + 128);
}

// Frees whatever was allocated so far, so each early return in WriteSampleClip can simply leave.
// The output file is closed separately because avformat_free_context does not close a pb opened
// with avio_open.
struct Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~Encoder() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

int Drain(Encoder& e, AVStream* stream) {
    int code = 0;
    while ((code = avcodec_receive_packet(e.codec, e.packet)) >= 0) {
        // The codec stamps packets in frames (1/framesPerSecond), while the muxer may have chosen
        // another stream time base when the header was written. Without rescaling, the clip would
        // play at the wrong speed.
        av_packet_rescale_ts(e.packet, e.codec->time_base, stream->time_base);
        e.packet->stream_index = stream->index;
        if (const int written = av_interleaved_write_frame(e.format, e.packet); written < 0) return written;
    }
    // EAGAIN means the encoder wants another frame and EOF that it has been flushed; both are the
    // normal end of a drain.
    return code == AVERROR(EAGAIN) || code == AVERROR_EOF ? 0 : code;
}

}  // namespace

bool WriteSampleClip(const std::filesystem::path& path, const SampleClip& clip, std::string& error) {
    Encoder e;
    const std::string name = path.string();
    if (avformat_alloc_output_context2(&e.format, nullptr, "mp4", name.c_str()) < 0 || !e.format) {
        error = name + ": no MP4 muxer";
        return false;
    }
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) {
        error = "no MPEG-4 encoder in this libavcodec";
        return false;
    }
    AVStream* stream = avformat_new_stream(e.format, nullptr);
    e.codec = avcodec_alloc_context3(codec);
    e.codec->width = clip.width;
    e.codec->height = clip.height;
    e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    e.codec->time_base = AVRational{1, clip.framesPerSecond};
    e.codec->framerate = AVRational{clip.framesPerSecond, 1};
    e.codec->gop_size = 10;
    e.codec->bit_rate = 400000;
    // Has to be set before avcodec_open2, so that the encoder puts its headers in extradata, where
    // MP4 expects them, and avcodec_parameters_from_context can copy them to the stream.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int code = avcodec_open2(e.codec, codec, nullptr); code < 0) {
        error = "the MPEG-4 encoder does not open: " + AvError(code);
        return false;
    }
    avcodec_parameters_from_context(stream->codecpar, e.codec);
    stream->time_base = e.codec->time_base;
    if (const int code = avio_open(&e.format->pb, name.c_str(), AVIO_FLAG_WRITE); code < 0) {
        error = name + ": cannot be written: " + AvError(code);
        return false;
    }
    if (const int code = avformat_write_header(e.format, nullptr); code < 0) {
        error = name + ": " + AvError(code);
        return false;
    }
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    e.frame->format = AV_PIX_FMT_YUV420P;
    e.frame->width = clip.width;
    e.frame->height = clip.height;
    av_frame_get_buffer(e.frame, 0);
    uint8_t y, u, v, barY, barU, barV;
    ToYuv(clip.red, clip.green, clip.blue, y, u, v);
    ToYuv(255, 255, 255, barY, barU, barV);
    for (int i = 0; i < clip.frames; ++i) {
        // The encoder may still hold a reference to the previous picture's buffer; this gives the
        // frame its own copy before the pixels are overwritten.
        av_frame_make_writable(e.frame);
        // The 8-pixel bar moves from the left edge to the right one. With 160 columns and 30
        // frames, frame 0 starts at 0, frame 1 at 152 / 29 = 5 and frame 29 at 152, covering
        // columns 152..159. A single frame keeps the bar at 0 and avoids dividing by zero.
        const int bar = clip.frames > 1 ? i * (clip.width - 8) / (clip.frames - 1) : 0;
        for (int row = 0; row < clip.height; ++row)
            for (int col = 0; col < clip.width; ++col)
                e.frame->data[0][row * e.frame->linesize[0] + col] = (col >= bar && col < bar + 8) ? barY : y;
        for (int row = 0; row < clip.height / 2; ++row)
            for (int col = 0; col < clip.width / 2; ++col) {
                // Chroma has half the resolution, so each column stands for two luma columns: a
                // bar at 5 covers luma 5..12 and chroma 3..6.
                const bool onBar = col * 2 >= bar && col * 2 < bar + 8;
                e.frame->data[1][row * e.frame->linesize[1] + col] = onBar ? barU : u;
                e.frame->data[2][row * e.frame->linesize[2] + col] = onBar ? barV : v;
            }
        e.frame->pts = i;
        if (avcodec_send_frame(e.codec, e.frame) < 0 || Drain(e, stream) < 0) {
            error = name + ": encoding failed";
            return false;
        }
    }
    // A null frame starts the flush; the drain after it collects the packets still inside the
    // encoder, which must be written before the trailer.
    avcodec_send_frame(e.codec, nullptr);
    if (Drain(e, stream) < 0 || av_write_trailer(e.format) < 0) {
        error = name + ": encoding failed";
        return false;
    }
    return true;
}

nlohmann::json SampleDatabase(const std::string& address, int entries) {
    nlohmann::json database;
    // Stored as a string, one above the last index: 5 entries give "6" beside native1 to native5.
    database["addtype"]["native"] = std::to_string(entries + 1);
    for (int k = 1; k <= entries; ++k) {
        const std::string name = "SampleGame" + std::to_string(k);
        const std::string package = "com.sample.game" + std::to_string(k);
        database["native" + std::to_string(k)] = {
            {"name", name},
            {"vlink", address + "/videos/" + name + ".mp4"},
            {"playlink", "https://store.example.com/store/apps/details?id=" + package},
            {"pakage", package}};
    }
    return database;
}

bool WriteSampleDatabase(const std::filesystem::path& folder, const std::string& address, int entries,
                         std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder / "videos", ec);
    if (ec) {
        error = (folder / "videos").string() + ": " + ec.message();
        return false;
    }
    for (int k = 1; k <= entries; ++k) {
        SampleClip clip;
        // The remainders keep each channel in 0..255 and vary the field from clip to clip: entry 1
        // is (70, 120, 120), entry 4 is (24, 240, 134).
        clip.red = (k * 70) % 256;
        clip.green = (k * 40 + 80) % 256;
        clip.blue = (k * 90 + 30) % 256;
        if (!WriteSampleClip(folder / "videos" / ("SampleGame" + std::to_string(k) + ".mp4"), clip, error))
            return false;
    }
    std::ofstream out(folder / "database.json");
    out << SampleDatabase(address, entries).dump(2) << "\n";
    if (!out) {
        error = (folder / "database.json").string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace Tools
