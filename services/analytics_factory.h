#pragma once
// AnalyticsFactory: the run's cache of back-end wrappers: one ProductAnalytics for Product; one BrimlarkAnalytics
// shared by Social, Brimlark and AttributionB; none for the others. Each is made on its first request and kept until
// the engine's reset.
#include "services/abstract_analytics.h"

namespace Brimlark {

class AnalyticsFactory {
public:
    /// The wrapper for a network identifier; none for 2, 3 and identifiers that name no network.
    static AbstractAnalytics* GetWrapperFor(int network);
    static AbstractAnalytics* GetDummy() { return nullptr; }
};

}  // namespace Brimlark
