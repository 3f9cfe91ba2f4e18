#include "app/prefs_show.h"

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/player_prefs.h"
#include "foundation/save_prefs.h"
#include "foundation/save_prefs_report.h"
#include "profile/stored_keys.h"

namespace App {
namespace {

// Reading only: the engine's preferences are read without setting anything aside, locking or writing, and are
// forgotten again afterwards so that a later use in the same process reads them normally.
class ReadOnlyPreferences {
public:
    ReadOnlyPreferences() {
        Engine::PlayerPrefs::Unload();
        Engine::PlayerPrefs::SetReadOnly(true);
    }
    ~ReadOnlyPreferences() {
        Engine::PlayerPrefs::SetReadOnly(false);
        Engine::PlayerPrefs::Unload();
    }
    ReadOnlyPreferences(const ReadOnlyPreferences&) = delete;
    ReadOnlyPreferences& operator=(const ReadOnlyPreferences&) = delete;
};

// The names of the report's entries shown as undecodable.
std::vector<std::string> UnreadableEntries(const nlohmann::json& report) {
    std::vector<std::string> names;
    for (const auto& [name, value] : report["entries"].items())
        if (value.is_object() && value.size() == 1 && value.contains("undecodable")) names.push_back(name);
    return names;
}

void Print(std::ostream& out, const nlohmann::json& report) {
    out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace

int RunPrefsShow(std::ostream& out, std::ostream& err) {
    const ReadOnlyPreferences readOnly;
    const Brimlark::SavePrefs::Preferences preferences = Brimlark::SavePrefs::LoadPreferences();
    const Brimlark::SavePrefs::StoredData stored = Brimlark::SavePrefs::ReadStored(preferences);
    const std::string& fileProblem = Engine::PlayerPrefs::FileProblem();
    nlohmann::json report;
    try {
        report = Brimlark::SavePrefsReport(stored.data.value_or(Brimlark::Crypto::Dictionary{}),
                                           Data::ProtectedStoreKeys(), preferences.UseCryptoToKeys);
    } catch (const Brimlark::Crypto::KeyError& e) {
        err << "crowd: protected entries cannot be read: " << e.what() << "\n";
        return 1;
    }
    // What could be read is printed first; what could not follows on standard error, with a failing exit code.
    Print(out, report);
    if (!fileProblem.empty()) {
        err << "crowd: the profile " << Engine::PlayerPrefs::FilePath() << " cannot be read: " << fileProblem << "\n";
        return 1;
    }
    if (stored.present && !stored.data) {
        err << "crowd: the stored preferences (" << preferences.StorageKey << ") cannot be decoded: " << stored.error
            << "\n";
        return 1;
    }
    if (const std::vector<std::string> unreadable = UnreadableEntries(report); !unreadable.empty()) {
        std::string names;
        for (const std::string& name : unreadable) names += (names.empty() ? "" : ", ") + name;
        err << "crowd: " << unreadable.size() << (unreadable.size() == 1 ? " entry" : " entries")
            << " of the profile cannot be read: " << names << "\n";
        return 1;
    }
    return 0;
}

}  // namespace App
