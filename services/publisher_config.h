#pragma once
// The publisher's configuration as the analytics fan-out reads it: the back-ends to route to, in order, and each
// back-end's token. Empty until the publisher's runtime (or a test) sets it; each run starts with an empty one.
#include <map>
#include <string>
#include <vector>

#include "services/abstract_analytics.h"

namespace Brimlark {

struct PublisherConfig {
    std::vector<int> analyticsNetworks;
    std::map<AnalyticsNetwork, std::string> tokens;

    /// The run's configuration, a slot of the game state.
    static PublisherConfig& Current();
    bool operator==(const PublisherConfig&) const = default;
};

}  // namespace Brimlark
