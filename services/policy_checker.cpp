/*
 * Keeps the player's consent in step between storage, the advertising flag and analytics. Start
 * applies the stored answer and opens the dialog only when there is none; the dialog's message
 * comes back through OnPolicyCheckerClosed, which stores it, applies it and then tells the caller.
 */
#include "services/policy_checker.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/engine_context.h"
#include "services/analytics.h"
#include "services/consent_answer.h"
#include "services/consent_dialog.h"
#include "services/consent_region.h"
#include "services/consent_settings.h"

namespace Services {
namespace {

// The flag and the analytics permission change together here, so one answer governs both.
void Apply(bool allowed) {
    PolicyChecker::CanShowPersonalizedAds = allowed;
    Analytics::SetCollectionAllowed(allowed);
}

void RegisterReset() {
    Engine::EngineContext::AddReset("consent answer", [] {
        PolicyChecker::CanShowPersonalizedAds = false;
        PolicyChecker::instance = nullptr;
    });
}

}  // namespace

void PolicyChecker::ApplyStoredAnswer() {
    RegisterReset();
    // No stored answer counts as a refusal until the player gives one.
    Apply(StoredConsent().value_or(false));
}

void PolicyChecker::Start() {
    // A second checker removes itself when it wakes (SingletonBehaviour); only the first one asks.
    if (instance && instance != this) return;
    instance = this;
    ApplyStoredAnswer();
    // A stored refusal is still an answer: only an empty optional opens the dialog, so a player
    // who refused is not asked again at start.
    if (!StoredConsent()) {
        ShowDialog(false, [](bool allowed) {
            Engine::Log::Info(std::string("On policy close: ") + (allowed ? "True" : "False"));
        });
    }
}

void PolicyChecker::OnDestroy() {
    // A duplicate that is destroyed must not clear the pointer to the checker in use.
    if (instance == this) instance = nullptr;
}

bool PolicyChecker::IsEuUser() {
    const std::optional<ConsentSettings>& settings = ConsentConfig::Settings();
    // Without settings the region falls back to the locale's country.
    const ConsentSettings::Region region = settings ? settings->region : ConsentSettings::Region::Locale;
    switch (region) {
        case ConsentSettings::Region::Always: return true;
        case ConsentSettings::Region::Never: return false;
        case ConsentSettings::Region::Locale: break;
    }
    return IsConsentRegionCountry(CountryOfLocale(EnvironmentLocale()));
}

void PolicyChecker::ShowDialog(bool forceAsk, std::function<void(bool)> close) {
    if (!instance) {
        Engine::Log::Warning("The consent dialog cannot be shown: the consent service has not started.");
        return;
    }
    instance->onClose = std::move(close);
    // The dialog may answer after the checker is destroyed; the reference then reads as none and
    // the message is dropped, where a raw pointer would dangle.
    Engine::Ref<PolicyChecker> checker(instance);
    ConsentDialog::Current().Show(
        ConsentRequest{forceAsk, instance->testMode, GetPolicyUrl(), [checker](const std::string& message) {
                           if (checker) checker->OnPolicyCheckerClosed(message);
                       }});
}

void PolicyChecker::OnPolicyCheckerClosed(const std::string& message) {
    Engine::Log::Info("OnClosed: " + message);
    if (!onClose) return;
    // The match is exact, so "true" or an empty message is a refusal.
    const bool allowed = message == "1";
    StoreConsent(allowed);
    Apply(allowed);
    // Called last, so the callback already sees the new answer in CanShowPersonalizedAds.
    onClose(allowed);
}

std::string PolicyChecker::GetPolicyUrl() {
    const std::optional<ConsentSettings>& settings = ConsentConfig::Settings();
    if (!settings) return {};
    return ConsentConfig::PolicyAddressFor(*settings, ConsentConfig::ApplicationId());
}

}  // namespace Services
