// What the house ads' panel costs: the decode of one picture of a promoted game's video (on the player's thread,
// 256 x 144 RGBA), and the main thread's frames while a video downloads and then plays in the panel against the same
// frames without them (worst and mean frame, milliseconds). The development server runs in the process on a free
// port with sample clips encoded for the run.
//
//   bench_house_ads [--benchmark_filter=Decode]
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "dev_database_server.h"
#include "engine/core/data_folder.h"
#include "engine/core/runtime.h"
#include "engine/media/video_stream.h"
#include "engine/platform/engine_context.h"
#include "engine/platform/main_loop.h"
#include "engine/render/overlay.h"
#include "sample_clip.h"
#include "services/cross_prom_options.h"
#include "ui/cross_prom_controller.h"
#include "ui/ui_canvas.h"
#include "ui_allocation_counter.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("crowd-bench-houseads-" + std::to_string(::getpid()));
    return folder;
}

/// A clip of `seconds` at 30 pictures a second, 640 x 360 (a promoted game's video is rarely larger).
fs::path Clip(int seconds) {
    fs::path path = Folder() / "videos" / ("Clip" + std::to_string(seconds) + ".mp4");
    if (fs::exists(path)) return path;
    fs::create_directories(path.parent_path());
    Tools::SampleClip clip;
    clip.width = 640;
    clip.height = 360;
    clip.framesPerSecond = 30;
    clip.frames = seconds * 30;
    std::string error;
    if (!Tools::WriteSampleClip(path, clip, error)) throw std::runtime_error(error);
    return path;
}

void BM_DecodeOnePicture(benchmark::State& state) {
    Engine::Media::VideoStream stream;
    std::string error;
    if (!stream.Open(Clip(4), UI::CrossPromController::kVideoWidth, UI::CrossPromController::kVideoHeight, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<uint8_t> rgba(size_t{UI::CrossPromController::kVideoWidth} * UI::CrossPromController::kVideoHeight * 4);
    double seconds = 0;
    for (auto _ : state)
        if (!stream.DecodeNext(rgba.data(), seconds)) stream.Rewind();
    state.counters["ms_per_picture"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DecodeOnePicture)->Unit(benchmark::kMicrosecond);

struct FrameTimes {
    double worstMs = 0, meanMs = 0;
    long allocations = 0;  // on the main thread, over the measured frames
};

/// Frames' times; the first `settle` frames (the panel's first paint lays out and draws its new texts' glyphs) are
/// reported apart as firstMs.
FrameTimes MeasureFrames(int frames, const std::function<void()>& each = {}, int settle = 0,
                         double* firstMs = nullptr) {
    FrameTimes times;
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        AllocationCounter::allocations = 0;
        AllocationCounter::counting = i >= settle;
        Engine::Runtime::Frame(1.0f / 60);
        Engine::Overlay::RunPainters();
        Engine::Overlay::MarkDrawn();
        AllocationCounter::counting = false;
        times.allocations += AllocationCounter::allocations;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (i < settle) {
            if (firstMs) *firstMs = std::max(*firstMs, ms);
            continue;
        }
        times.worstMs = std::max(times.worstMs, ms);
        total += ms;
        if (each) each();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the rest of a frame's budget
    }
    times.meanMs = total / std::max(frames - settle, 1);
    return times;
}

void BM_PanelFrames(benchmark::State& state) {
    const fs::path clip = Clip(20);
    for (auto _ : state) {
        Engine::EngineContext::Reset();
        Engine::MainLoop::InstallHeadless();
        Engine::DataFolder::SetPath(Folder() / "data");
        fs::remove_all(Folder() / "data" / "secure");
        Tools::DevDatabaseServer server(nlohmann::json::object(), clip.parent_path());
        server.Start(0);
        Services::CrossPromOptions options;
        Services::GameAd ad;
        ad.m_Name = "Bench";
        ad.m_ImageUrls = server.Address() + "/videos/" + clip.filename().string();
        ad.m_AndroidUrl = "https://store.example.com/x";
        options.m_PromoGamesList.push_back(ad);
        // A second game whose "video" is a 40 MB blob: the download runs over many frames.
        {
            std::ofstream blob(clip.parent_path() / "Blob.mp4", std::ios::binary);
            const std::string block(1 << 20, 'x');
            for (int i = 0; i < 40; ++i) blob << block;
        }
        Services::GameAd big = ad;
        big.m_Name = "BenchBlob";
        big.m_ImageUrls = server.Address() + "/videos/Blob.mp4";
        options.m_PromoGamesList.push_back(big);
        UI::CrossPromController* controller = UI::CrossPromController::Instance();
        controller->m_OptionsAsset = &options;
        controller->networkAvailable = true;
        controller->setwidth();
        const FrameTimes idle = MeasureFrames(300);
        controller->CheckForUpdates();
        int downloadFrames = 0;
        const FrameTimes downloading = MeasureFrames(600, [&] {
            if (controller->DownloadsRunning()) ++downloadFrames;
        });
        while (controller->DownloadsRunning()) MeasureFrames(1);
        options.m_PromoGamesList.pop_back();
        const auto showStart = std::chrono::steady_clock::now();
        controller->InvokeNewAd(true);  // in the game this runs inside a frame: the video file is opened here
        state.counters["show_call_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - showStart).count();
        double firstMs = 0;
        const FrameTimes playing = MeasureFrames(600, {}, 3, &firstMs);
        state.counters["play_first_frames_ms"] = firstMs;
        state.counters["play_allocs_per_frame"] = static_cast<double>(playing.allocations) / (600 - 3);
        state.counters["idle_allocs_per_frame"] = static_cast<double>(idle.allocations) / 300;
        state.counters["idle_worst_ms"] = idle.worstMs;
        state.counters["idle_mean_ms"] = idle.meanMs;
        state.counters["download_worst_ms"] = downloading.worstMs;
        state.counters["download_frames"] = downloadFrames;
        state.counters["play_worst_ms"] = playing.worstMs;
        state.counters["play_mean_ms"] = playing.meanMs;
        state.counters["pictures_shown"] = static_cast<double>(controller->PicturesShown());
        state.counters["video_bytes"] = static_cast<double>(fs::file_size(clip));
        controller->OnQuitClick();
        server.Stop();
        Engine::EngineContext::Reset();
    }
}
BENCHMARK(BM_PanelFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    return 0;
}
