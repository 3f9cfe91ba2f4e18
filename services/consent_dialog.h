#pragma once
// ConsentDialog: the platform side of the consent question. The interface installs the game's own dialog; until then
// (headless runs) a dialog that never answers is in place, so the player stays private.
//
// Show asks the player and, when the dialog closes, hands `answer` one message: "1" when personalised advertising
// and analytics are allowed, anything else when not.
#include <functional>
#include <memory>
#include <string>

namespace Services {

struct ConsentRequest {
    bool forceAsk = false;  // ask even when an answer is stored
    bool testMode = false;
    std::string policyAddress;  // the policy text's http(s) address
    std::function<void(const std::string& message)> answer;
};

class ConsentDialog {
public:
    virtual ~ConsentDialog() = default;
    virtual void Show(ConsentRequest request) = 0;

    /// The dialog in use. Main thread.
    static ConsentDialog& Current();
    /// Installs a dialog (the interface's, or a test's); nullptr goes back to the silent one. The engine's reset
    /// goes back to it too.
    static void Install(std::unique_ptr<ConsentDialog> dialog);
};

}  // namespace Services
