// Fuzz target for the preferences store's Init: any bytes as the stored dictionary (the text under "SavePrefsData" is
// their hexadecimal form). Init must never throw; every getter either answers or throws the store's own errors; a
// save after a change never loses an entry Init found, and an entry it could not read is written back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/storage_report.h"
#include "foundation/crypto.h"
#include "foundation/save_prefs.h"

namespace {

// Every input saves with fsync: on a memory file system that costs nothing.
std::filesystem::path ScratchRoot() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
}

using Brimlark::SavePrefs;
namespace C = Brimlark::Crypto;

void Prepare() {
    static const bool ready = [] {
        auto dir = ScratchRoot() / ("crowd-fuzz-store-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Engine::DataFolder::SetPath(dir);
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)ready;
}

template <class Read>
void Try(Read read) {
    try {
        read();
    } catch (const C::TypeError&) {
    } catch (const C::DecodeError&) {
    } catch (const C::KeyError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Prepare();
    Engine::PlayerPrefs::Unload();
    Engine::StorageReport::Reset();
    SavePrefs::Unload();
    Engine::PlayerPrefs::SetString("SavePrefsData", C::ConvertToHex(std::span<const uint8_t>(data, size)));
    SavePrefs::Init();
    const C::Dictionary found = SavePrefs::Data();
    for (const char* key : {"Users_Local_Name", "PlayerStatistics_keys", "Users_Local_Experience", "version"}) {
        for (const bool useCrypto : {false, true}) {
            Try([&] { (void)SavePrefs::GetInt(key, 0, useCrypto); });
            Try([&] { (void)SavePrefs::GetString(key, "", useCrypto); });
            Try([&] { (void)SavePrefs::Get<std::vector<int32_t>>(key, {}, useCrypto); });
            Try([&] { (void)SavePrefs::Get<std::string>(key, "", useCrypto); });
        }
    }
    SavePrefs::SetInt("fuzz", 1);
    (void)SavePrefs::Save();
    SavePrefs::Unload();
    SavePrefs::Init();
    for (const auto& [key, value] : found)
        if (!SavePrefs::Data().contains(key)) std::abort();
    for (const SavePrefs::KeptEntryInfo& kept : SavePrefs::KeptEntries())
        if (found.contains(kept.entryKey) && SavePrefs::Data().at(kept.entryKey) != found.at(kept.entryKey))
            std::abort();
    return 0;
}
