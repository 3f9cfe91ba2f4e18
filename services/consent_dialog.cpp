#include "services/consent_dialog.h"

#include <utility>

#include "foundation/game_state.h"

namespace Services {
namespace {

class SilentConsentDialog : public ConsentDialog {
public:
    void Show(ConsentRequest) override {}
};

/// The dialog installed for this run; none (the silent one, made on first use) until one is installed.
struct InstalledConsentDialog {
    std::unique_ptr<ConsentDialog> dialog;
    bool operator==(const InstalledConsentDialog&) const = default;
};

std::unique_ptr<ConsentDialog>& Installed() { return Brimlark::GameSlot<InstalledConsentDialog>().dialog; }

}  // namespace

ConsentDialog& ConsentDialog::Current() {
    std::unique_ptr<ConsentDialog>& dialog = Installed();
    if (!dialog) dialog = std::make_unique<SilentConsentDialog>();
    return *dialog;
}

void ConsentDialog::Install(std::unique_ptr<ConsentDialog> dialog) { Installed() = std::move(dialog); }

}  // namespace Services
