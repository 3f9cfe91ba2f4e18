#pragma once
// A clean preferences store for each test: a data folder of its own, nothing in memory. NewRun() drops every
// in-memory state of the engine and the game (Engine::EngineContext::Reset with the game's resets registered), as a
// restart of the program would, and keeps what was saved to the data folder.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/data_folder.h"
#include "engine/core/player_prefs.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/storage_report.h"
#include "engine/platform/engine_context.h"
#include "foundation/crypto.h"
#include "foundation/profile_saver.h"
#include "foundation/save_prefs.h"
#include "foundation/scenes_controller.h"
#include "foundation/singleton_asset.h"
#include "foundation/singleton_behaviour.h"
#include "support/engine_fixture.h"

namespace TestSupport {

class StoreTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        static std::atomic<int> counter{0};
        _previousDataDir = Engine::DataFolder::Path();
        dataDir = _previousDataDir / ("store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::DataFolder::SetPath(dataDir);
        NewRun();
    }
    void TearDown() override {
        NewRun();
        Engine::DataFolder::SetPath(_previousDataDir);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        EngineTest::TearDown();
    }
    /// Forgets everything in memory, as if the program had restarted: the scenes, the engine and the game's
    /// single-instance state (Engine::EngineContext::Reset), with the random generator seeded with 1 again.
    static void NewRun() {
        Engine::EngineContext::Reset();
        Engine::Random::InitState(1);
    }
    /// Files of the data folder whose name contains the text.
    std::vector<std::filesystem::path> FilesNamed(const std::string& part) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
        return found;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path dataDir;

private:
    std::filesystem::path _previousDataDir;
};

}  // namespace TestSupport
