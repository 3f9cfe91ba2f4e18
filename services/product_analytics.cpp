/*
 * Counts as initialised only with a non-empty token for its network; a missing entry and an empty
 * text are treated alike.
 */
#include "services/product_analytics.h"

#include "services/publisher_config.h"

namespace Brimlark {

void ProductAnalytics::Init() {
    const auto& tokens = PublisherConfig::Current().tokens;
    const auto token = tokens.find(AnalyticsNetwork::Product);
    isInited = token != tokens.end() && !token->second.empty();
}

void ProductAnalytics::SessionStart(const AnalyticsProperties& properties) { SendEvent("Session_Start", properties); }

}  // namespace Brimlark
