/*
 * Fills a CrossPromOptions with a random choice of promoted games read from the remote database.
 * Start asks for the count and starts LoadRoutine, which waits until Update hands the answer to
 * TakeCount. LoadRoutine then draws entry numbers and issues the reads of their fields; TakeField
 * sorts the answers into _entries by read id, and BuildRoutine waits for the last of them before
 * it checks the entries and passes them on. A read id of 0 means that no read is under way.
 */
#include "services/house_ad_loader.h"

#include <algorithm>
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "services/cross_prom_options.h"
#include "services/web_address.h"

namespace Services {

namespace {

// from_chars stops at the first character that does not fit, so stop must have reached the end:
// "12" gives 12, while "12a", " 12", an empty text and a number too large for int give nothing.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

void HouseAdLoader::Awake() {
    nowLoad = false;
    for (HouseAdLoader* other : Engine::SceneManager::FindObjectsOfType<HouseAdLoader>())
        if (other != this) {
            // Should Start still run on this object, the flag keeps it from reading the database a
            // second time.
            _duplicate = true;
            Engine::GameObject::Destroy(&gameObject());
            return;
        }
    Engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void HouseAdLoader::Start() {
    if (_duplicate) return;
    if (!settings) settings = HouseAdSettings::FromConfig();
    if (uri.empty()) uri = settings->databaseAddress;
    if (uri.empty()) {
        Engine::Log::Info(std::string("house ads are off: no databaseAddress in config/") + HouseAdSettings::kFileName);
        _finished = true;
        return;
    }
    _database = std::make_unique<RemoteDatabase>(uri, settings->http);
    _countRead = _database->Read("addtype/native");
    StartCoroutine(LoadRoutine());
}

void HouseAdLoader::OnDestroy() {
    if (_database) _database->Stop();
}

void HouseAdLoader::Update() {
    if (!_database) return;
    _database->TakeCompleted(_values);
    for (const DatabaseValue& value : _values) {
        if (value.id == _countRead) {
            TakeCount(value);
        } else {
            TakeField(value);
        }
    }
}

void HouseAdLoader::TakeCount(const DatabaseValue& value) {
    // Cleared first, so that later values go to TakeField.
    _countRead = 0;
    if (!value.answered) {
        Engine::Log::Error("house ads: the promotion database could not be read: " + value.problem);
        _finished = true;
        return;
    }
    // Set before the text is looked at: the database has answered, even if the count proves
    // unusable.
    _databaseRead = true;
    const std::optional<int> count = value.text ? WholeNumber(*value.text) : std::nullopt;
    if (!count) {
        Engine::Log::Error("house ads: addtype/native is " + (value.text ? "\"" + *value.text + "\"" : "missing") +
                           ", not a whole number; no games are promoted");
        _finished = true;
        return;
    }
    natives = *count;
    nowLoad = true;
}

void HouseAdLoader::ReadField(Entry& entry, size_t field) {
    ++entry.reads[field];
    entry.readIds[field] = _database->Read(EntryKey(entry.k) + "/" + kFields[field]);
}

void HouseAdLoader::TakeField(const DatabaseValue& value) {
    for (Entry& entry : _entries)
        for (size_t field = 0; field < kFields.size(); ++field) {
            if (entry.readIds[field] != value.id) continue;
            entry.readIds[field] = 0;
            if (value.text) {
                entry.values[field] = value.text;
            } else if (entry.skipped) {
                // The entry is given up already: its other fields are not read again.
            } else if (entry.reads[field] <= kRetries) {
                // reads includes the first read, so with kRetries at 3 a missing field is asked
                // for again when reads is 1, 2 or 3 and given up at 4.
                ReadField(entry, field);
            } else {
                Engine::Log::Warning("house ads: " + value.problem + " after " + std::to_string(kRetries) +
                                     " retries; the entry " + EntryKey(entry.k) + " is skipped");
                entry.skipped = true;
            }
            return;
        }
}

// Also true while there are no entries, so with numOfAds at 0 the build goes ahead and leaves an
// empty list.
bool HouseAdLoader::AllArrived() const {
    // An entry is complete when no read of it is under way: each field has its value or was given up.
    return std::all_of(_entries.begin(), _entries.end(), [](const Entry& entry) {
        return std::all_of(entry.readIds.begin(), entry.readIds.end(), [](uint64_t id) { return id == 0; });
    });
}

Engine::Routine HouseAdLoader::LoadRoutine() {
    // Waiting for either flag lets the routine end when the count could not be had.
    co_await Engine::Wait::Until([this] { return nowLoad || _finished; });
    if (_finished) co_return;
    const int available = std::max(natives - 1, 0);
    if (natives < 2) {
        Engine::Log::Warning("house ads: addtype/native is " + std::to_string(natives) +
                             ": there are no entries to draw; no games are promoted");
        _finished = true;
        co_return;
    }
    int draws = numOfAds;
    // Entries are numbered 1 to natives - 1, and the loop below redraws until it finds an unused
    // number, so more draws than entries would keep it going forever. With natives at 3 and
    // numOfAds at 4, two draws are made, from 1 and 2.
    if (available < numOfAds) {
        Engine::Log::Warning("house ads: addtype/native is " + std::to_string(natives) + ", " +
                             std::to_string(available) + " entries for " + std::to_string(numOfAds) +
                             " draws; drawing " + std::to_string(available));
        draws = available;
    }
    // A negative count would become a huge size in the cast, so it is raised to 0.
    _entries.reserve(static_cast<size_t>(std::max(draws, 0)));
    for (int i = 0; i < draws; ++i) {
        int k = 0;
        do {
            k = Engine::Random::SideRange(1, natives);  // 1 .. N - 1
        } while (std::find(usedN.begin(), usedN.end(), k) != usedN.end());
        _entries.push_back(Entry{});
        _entries.back().k = k;
        for (size_t field = 0; field < kFields.size(); ++field) ReadField(_entries.back(), field);
        usedN.push_back(k);
        co_await Engine::Wait::Seconds(0.01f);
    }
    // Cleared this late so that a load given up earlier leaves the list as it was.
    if (m_option) m_option->m_PromoGamesList.clear();
    co_await BuildRoutine();
}

Engine::Routine HouseAdLoader::BuildRoutine() {
    co_await Engine::Wait::Until([this] { return AllArrived(); });
    for (const Entry& entry : _entries) {
        if (entry.skipped) continue;
        const std::string key = EntryKey(entry.k);
        // A complete entry that was not skipped has all four values, so they are read without a
        // test; the indexes follow kFields.
        const std::string& name = *entry.values[0];
        if (const std::string problem = GameNameProblem(name); !problem.empty()) {
            Engine::Log::Warning("house ads: " + key + "/name is refused: " + problem + "; the entry is skipped");
            continue;
        }
        if (!ParseWebAddress(*entry.values[1]) || !ParseWebAddress(*entry.values[2])) {
            Engine::Log::Warning("house ads: " + key + ": vlink and playlink must be http or https addresses (\"" +
                                 *entry.values[1] + "\", \"" + *entry.values[2] + "\"); the entry is skipped");
            continue;
        }
        // Nothing is added before the checks have passed, so the four lists stay aligned by index.
        nativeGameNames.push_back(name);
        nativeVideoLinks.push_back(*entry.values[1]);
        NativePlayStoreLinks.push_back(*entry.values[2]);
        PakageNames.push_back(*entry.values[3]);
        GameAd ad;
        ad.m_Name = name;
        ad.m_PackageID = *entry.values[3];
        ad.m_AndroidUrl = *entry.values[2];
        ad.m_ImageUrls = *entry.values[1];
        if (m_option) m_option->DeserializeList(ad, true);
    }
    // Set before onBuilt runs, so the callback already sees Built() as true.
    _built = true;
    _finished = true;
    if (onBuilt) onBuilt();
}

}  // namespace Services
