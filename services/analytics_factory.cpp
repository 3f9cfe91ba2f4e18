/*
 * Turns a network number into a wrapper held in one game slot. The number is cast to the enum,
 * which picks a field of that slot, and Once fills the field if it is still empty, so networks
 * that share a field get the same object.
 */
#include "services/analytics_factory.h"

#include <memory>

#include "foundation/game_state.h"
#include "services/brimlark_analytics.h"
#include "services/product_analytics.h"

namespace Brimlark {
namespace {

/// The wrappers made in this run, each on its first request.
struct AnalyticsWrappers {
    std::unique_ptr<ProductAnalytics> product;
    std::unique_ptr<BrimlarkAnalytics> publisher;
    bool operator==(const AnalyticsWrappers&) const = default;
};

AnalyticsWrappers& Made() { return GameSlot<AnalyticsWrappers>(); }

template <class T>
AbstractAnalytics* Once(std::unique_ptr<T>& wrapper) {
    // Only constructs the wrapper, without calling Init; the slot keeps ownership.
    if (!wrapper) wrapper = std::make_unique<T>();
    return wrapper.get();
}

}  // namespace

AbstractAnalytics* AnalyticsFactory::GetWrapperFor(int network) {
    switch (static_cast<AnalyticsNetwork>(network)) {
        case AnalyticsNetwork::Product: return Once(Made().product);
        case AnalyticsNetwork::Social:
        case AnalyticsNetwork::Brimlark:
        case AnalyticsNetwork::AttributionB: return Once(Made().publisher);
        case AnalyticsNetwork::AttributionA:
        case AnalyticsNetwork::EngineAnalytics: return nullptr;
    }
    // Reached by numbers outside the enumerators, which the cast lets through.
    return nullptr;
}

}  // namespace Brimlark
