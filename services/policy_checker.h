#pragma once
// PolicyChecker: the consent service. One instance survives scene loads. When it starts it reads the stored answer
// (services/consent_answer.h): 1 allows personalised advertising and analytics for the run; 0 or no answer keeps the
// player private. With no answer stored yet it asks through the platform's consent dialog (services/consent_dialog.h)
// at once, whoever and wherever the player is; the answer, when given, is stored as 1 or 0 and holds from then on.
//
//   Services::PolicyChecker::ShowDialog(true, [](bool allowed) { ... });   // ask again (the consent button)
#include <functional>
#include <string>

#include "foundation/singleton_behaviour.h"

namespace Services {

class PolicyChecker : public Brimlark::SingletonBehaviour<PolicyChecker> {
public:
    /// Passed to the dialog.
    bool testMode = false;
    /// Called with the answer when the dialog closes.
    std::function<void(bool)> onClose;

    /// The player's answer for this run (the stored "CanShowPersonalizedAds"): true only once the stored answer is 1
    /// or the player has just allowed it.
    static bool CanShowPersonalizedAds();
    /// The single instance that has started (none before its start and after it is destroyed).
    static PolicyChecker* StartedInstance();

    /// Whether the player is in the consent region (the settings' "consentRegion", else the locale's country).
    static bool IsEuUser();
    /// Asks through the dialog; `onClose` gets the answer. Without an instance, nothing is asked.
    static void ShowDialog(bool forceAsk, std::function<void(bool)> onClose);
    /// The dialog's answer: "1" allows, anything else refuses.
    void OnPolicyCheckerClosed(const std::string& message);
    /// The policy text's address for this application (consent settings); empty when the settings are unusable.
    static std::string GetPolicyUrl();

    /// Reads the stored answer into CanShowPersonalizedAds() and the analytics' permission.
    static void ApplyStoredAnswer();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Services
