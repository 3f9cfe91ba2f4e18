// Fuzz target for the engine's stored preferences reader: any bytes as prefs.json. Loading must never throw or hang;
// whatever it reads must save again, and an entry it kept as it found it must come back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/storage_report.h"

namespace {

// Every input saves with fsync: on a memory file system that costs nothing.
std::filesystem::path ScratchRoot() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto dir = ScratchRoot() / ("crowd-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Engine::DataFolder::SetPath(dir);
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        return dir;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = Folder() / "prefs.json";
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        if (entry.path().filename() != "crowd.lock") std::filesystem::remove_all(entry.path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Engine::PlayerPrefs::Unload();
    Engine::StorageReport::Reset();
    (void)Engine::PlayerPrefs::GetInt("soundLevel");
    (void)Engine::PlayerPrefs::GetString("SavePrefsData");
    if (Engine::PlayerPrefs::FileProblem().empty()) {
        // Saved and read back: the same keys, none of them newly unreadable.
        const bool kept = !Engine::PlayerPrefs::KeptEntryProblem("SavePrefsData").empty();
        Engine::PlayerPrefs::SetInt("fuzz", 1);
        if (!Engine::PlayerPrefs::Save()) std::abort();
        Engine::PlayerPrefs::Unload();
        if (!Engine::PlayerPrefs::FileProblem().empty()) std::abort();
        if (kept == Engine::PlayerPrefs::KeptEntryProblem("SavePrefsData").empty()) std::abort();
        if (Engine::PlayerPrefs::GetInt("fuzz") != 1) std::abort();
    }
    return 0;
}
