/*
 * Keeps the player's consent answer for the run and asks for it when none is stored. Start
 * registers the first checker in the run's shared state and applies the stored answer; without one
 * it goes on to ShowDialog. The dialog's message comes back to OnPolicyCheckerClosed, which stores
 * the answer, applies it and then calls onClose. ShowDialog works through the registered checker,
 * so before Start it only logs a warning.
 */
#include "services/policy_checker.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "foundation/game_state.h"
#include "services/analytics.h"
#include "services/consent_answer.h"
#include "services/consent_dialog.h"
#include "services/consent_region.h"
#include "services/consent_settings.h"

namespace Services {
namespace {

/// The consent service of this run: the player's answer and the checker that started.
struct ConsentServiceState {
    bool canShowPersonalizedAds = false;
    Engine::Ref<PolicyChecker> started;
    bool operator==(const ConsentServiceState&) const = default;
};

ConsentServiceState& Consent() { return Brimlark::GameSlot<ConsentServiceState>(); }

// Sets the ad flag and the analytics permission together, so that both follow the same answer.
void Apply(bool allowed) {
    Consent().canShowPersonalizedAds = allowed;
    Analytics::SetCollectionAllowed(allowed);
}

}  // namespace

bool PolicyChecker::CanShowPersonalizedAds() { return Consent().canShowPersonalizedAds; }

PolicyChecker* PolicyChecker::StartedInstance() { return Consent().started.Get(); }

void PolicyChecker::ApplyStoredAnswer() { Apply(StoredConsent().value_or(false)); }

void PolicyChecker::Start() {
    // A second checker removes itself when it wakes (SingletonBehaviour); only the first one asks.
    Engine::Ref<PolicyChecker>& started = Consent().started;
    if (started && started != this) return;
    started = Engine::Ref<PolicyChecker>(this);
    // Applied before asking, so a player without a stored answer counts as refusing while the
    // dialog is open.
    ApplyStoredAnswer();
    if (!StoredConsent()) {
        ShowDialog(false, [](bool allowed) {
            Engine::Log::Info(std::string("On policy close: ") + (allowed ? "True" : "False"));
        });
    }
}

void PolicyChecker::OnDestroy() {
    // The started checker reads as none from the moment its destruction is asked for; its reference goes with it.
    Engine::Ref<PolicyChecker>& started = Consent().started;
    // A duplicate being destroyed leaves a live first checker registered.
    if (!started || started == this) started.Reset();
}

bool PolicyChecker::IsEuUser() {
    const std::optional<ConsentSettings>& settings = ConsentConfig::Settings();
    // Unusable settings fall back to the locale's country.
    const ConsentSettings::Region region = settings ? settings->region : ConsentSettings::Region::Locale;
    switch (region) {
        case ConsentSettings::Region::Always: return true;
        case ConsentSettings::Region::Never: return false;
        case ConsentSettings::Region::Locale: break;
    }
    return IsConsentRegionCountry(CountryOfLocale(EnvironmentLocale()));
}

void PolicyChecker::ShowDialog(bool forceAsk, std::function<void(bool)> close) {
    const Engine::Ref<PolicyChecker> checker(StartedInstance());
    if (!checker) {
        Engine::Log::Warning("The consent dialog cannot be shown: the consent service has not started.");
        return;
    }
    // Set before Show, so that an answer arriving during that call already finds its callback.
    checker->onClose = std::move(close);
    ConsentDialog::Current().Show(
        ConsentRequest{forceAsk, checker->testMode, GetPolicyUrl(), [checker](const std::string& message) {
                           // The reference is tested when the dialog closes: an answer that
                           // outlives the checker is dropped.
                           if (checker) checker->OnPolicyCheckerClosed(message);
                       }});
}

void PolicyChecker::OnPolicyCheckerClosed(const std::string& message) {
    Engine::Log::Info("OnClosed: " + message);
    if (!onClose) return;
    // Only the exact text "1" allows; "0" or an empty message gives false.
    const bool allowed = message == "1";
    StoreConsent(allowed);
    Apply(allowed);
    // Called last, so the callback already sees the new answer in CanShowPersonalizedAds().
    onClose(allowed);
}

std::string PolicyChecker::GetPolicyUrl() {
    const std::optional<ConsentSettings>& settings = ConsentConfig::Settings();
    if (!settings) return {};
    return ConsentConfig::PolicyAddressFor(*settings, ConsentConfig::ApplicationId());
}

}  // namespace Services
