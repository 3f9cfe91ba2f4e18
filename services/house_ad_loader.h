#pragma once
// HouseAdLoader: at start, reads from the promotion database how many promoted games there are ("addtype/native",
// N), draws numOfAds distinct entries among native1 ... native(N-1), reads each one's "name", "vlink", "playlink"
// and "pakage", and fills the CrossPromOptions with them in the order drawn; then onBuilt runs (the panel controller
// checks whether videos are due). Reads complete on a worker thread and are taken in on the main thread in Update.
//
// Everything read is outside input: a count that is not a whole number, or under 2, loads nothing; a count with fewer
// entries than numOfAds loads the ones there are; a value that is missing is read again at most kRetries times and
// then its entry is skipped; an entry whose name cannot be a file name or whose addresses are not http or https is
// skipped. Each case is one log line.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "services/house_ad_settings.h"
#include "services/remote_database.h"

namespace Services {

class CrossPromOptions;

class HouseAdLoader : public Engine::Component {
public:
    /// Reads of a missing value after the first, before its entry is skipped.
    static constexpr int kRetries = 3;
    /// The value fields of an entry, in the order they are read.
    static constexpr std::array<const char*, 4> kFields{"name", "vlink", "playlink", "pakage"};

    std::string nativeName = "native";
    CrossPromOptions* m_option = nullptr;
    /// The database's address; empty: taken from the settings when the loader starts (still empty: house ads off).
    std::string uri;
    std::vector<std::string> nativeGameNames, nativeVideoLinks, NativePlayStoreLinks, PakageNames;
    int natives = 0;
    bool nowLoad = false;
    std::vector<int> usedN;
    int numOfAds = 4;
    /// The settings the loader uses (FromConfig unless set before Start).
    std::optional<HouseAdSettings> settings;
    /// Runs once the options hold the games.
    std::function<void()> onBuilt;

    /// Whether the database answered the count (false also while it is being read).
    bool DatabaseRead() const { return _databaseRead; }
    /// Whether the build routine has filled the options.
    bool Built() const { return _built; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        int k = 0;
        std::array<std::optional<std::string>, 4> values;
        std::array<uint64_t, 4> readIds{};
        std::array<int, 4> reads{};
        bool skipped = false;
    };
    Engine::Routine LoadRoutine();
    Engine::Routine BuildRoutine();
    void ReadField(Entry& entry, size_t field);
    void TakeCount(const DatabaseValue& value);
    void TakeField(const DatabaseValue& value);
    bool AllArrived() const;
    std::string EntryKey(int k) const { return nativeName + std::to_string(k); }

    std::unique_ptr<RemoteDatabase> _database;
    uint64_t _countRead = 0;
    std::vector<Entry> _entries;
    std::vector<DatabaseValue> _values;
    bool _databaseRead = false;
    bool _built = false;
    bool _duplicate = false;  // a second loader, on its way out
    bool _finished = false;   // nothing more will be loaded (built, or given up)
};

}  // namespace Services
