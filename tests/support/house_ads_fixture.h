#pragma once
// House ads against the development promotion database: a clean store (a data folder of its own), the development
// server on a free local port serving a sample database whose clips are encoded for the test, and helpers that run
// frames until something has arrived from the server's worker threads.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "dev_database_server.h"
#include "engine/core/runtime.h"
#include "sample_clip.h"
#include "support/store_fixture.h"

namespace TestSupport {

class HouseAdsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        sampleDir = dataDir.parent_path() / (dataDir.filename().string() + "-sample");
        std::filesystem::create_directories(sampleDir / "videos");
        server = std::make_unique<Tools::DevDatabaseServer>(nlohmann::json::object(), sampleDir / "videos");
        ASSERT_NE(server->Start(0), 0) << "the development server cannot listen";
    }
    void TearDown() override {
        server->ReleaseStalls();
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(sampleDir, ec);
        StoreTest::TearDown();
    }
    /// Serves the sample database of `entries` games, their clips written when `withClips`.
    void ServeSample(int entries, bool withClips) {
        if (withClips) {
            std::string error;
            ASSERT_TRUE(Tools::WriteSampleDatabase(sampleDir, server->Address(), entries, error)) << error;
        }
        server->SetDatabase(Tools::SampleDatabase(server->Address(), entries));
    }
    /// Runs frames until `done` holds or `maxFrames` have run (each frame leaves the worker threads a moment);
    /// returns the frames run.
    static int RunFramesUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        int frames = 0;
        while (!done() && frames < maxFrames) {
            Engine::Runtime::Frame(1.0f / 60);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }
    /// Every file under `folder`, recursively.
    static std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (!it->is_directory()) files.push_back(it->path());
        return files;
    }

    std::filesystem::path sampleDir;
    std::unique_ptr<Tools::DevDatabaseServer> server;
};

}  // namespace TestSupport
