#pragma once
// The player's consent answer, stored under "CanShowPersonalizedAds": 1 allows personalised advertising and analytics,
// 0 refuses. Anything else, or nothing, is no answer yet, and the player is treated as having refused until asked.
#include <optional>

namespace Services {

inline constexpr const char* kConsentKey = "CanShowPersonalizedAds";

/// The stored answer; none when there is none (or it is neither 0 nor 1).
std::optional<bool> StoredConsent();
/// Stores the answer (1 or 0) and saves the store; false when the save failed (already reported).
bool StoreConsent(bool allowed);

}  // namespace Services
