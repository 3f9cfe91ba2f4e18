/*
 * Holds the one installed dialog in a function-local static. Current creates the silent dialog
 * when the slot is empty, so it has something to return even after Install(nullptr) or a reset.
 * Installing destroys the previous dialog, so a reference from Current must not be kept.
 */
#include "services/consent_dialog.h"

#include <utility>

#include "engine/platform/engine_context.h"

namespace Services {
namespace {

class SilentConsentDialog : public ConsentDialog {
public:
    void Show(ConsentRequest) override {}
};

std::unique_ptr<ConsentDialog>& Installed() {
    static std::unique_ptr<ConsentDialog> dialog;
    return dialog;
}

}  // namespace

ConsentDialog& ConsentDialog::Current() {
    std::unique_ptr<ConsentDialog>& dialog = Installed();
    if (!dialog) dialog = std::make_unique<SilentConsentDialog>();
    return *dialog;
}

void ConsentDialog::Install(std::unique_ptr<ConsentDialog> dialog) {
    Engine::EngineContext::AddReset("consent dialog", [] { Installed().reset(); });
    Installed() = std::move(dialog);
}

}  // namespace Services
