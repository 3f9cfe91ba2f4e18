#include "app/prefs_show.h"

#include <ostream>

#include "foundation/save_prefs.h"
#include "foundation/save_prefs_report.h"
#include "profile/stored_keys.h"

namespace App {

int RunPrefsShow(std::ostream& out, std::ostream& err) {
    const Brimlark::SavePrefs::Preferences preferences = Brimlark::SavePrefs::LoadPreferences();
    const Brimlark::SavePrefs::StoredData stored = Brimlark::SavePrefs::ReadStored(preferences);
    if (stored.present && !stored.data) {
        err << "crowd: the stored preferences (" << preferences.StorageKey << ") cannot be decoded: " << stored.error
            << "\n";
        return 1;
    }
    try {
        const nlohmann::json report = Brimlark::SavePrefsReport(stored.data.value_or(Brimlark::Crypto::Dictionary{}),
                                                                Data::ProtectedStoreKeys(), preferences.UseCryptoToKeys);
        out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    } catch (const Brimlark::Crypto::KeyError& e) {
        err << "crowd: protected entries cannot be read: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace App
