#pragma once
// The publisher's configuration as the analytics fan-out reads it: the back-ends to route to, in order, and each
// back-end's token. Empty until the publisher's runtime (or a test) sets it; the engine's reset empties it again.
#include <map>
#include <string>
#include <vector>

#include "services/abstract_analytics.h"

namespace Brimlark {

struct PublisherConfig {
    std::vector<int> analyticsNetworks;
    std::map<AnalyticsNetwork, std::string> tokens;

    static PublisherConfig& Current();
};

}  // namespace Brimlark
