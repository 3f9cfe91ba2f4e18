#pragma once
// The publisher's analytics fan-out: back-end wrappers, addressed by network, behind AnalyticsManager. The game's
// screens do not call it; it is here for the publisher's runtime to route named events to its back-ends.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace Brimlark {

/// The analytics back-ends.
enum class AnalyticsNetwork : int {
    Product = 0,  ///< the product-analytics service (the default target)
    Social = 1,
    AttributionA = 2,
    EngineAnalytics = 3,
    Brimlark = 4,  ///< the publisher's own
    AttributionB = 5,
};

/// An event's properties, by name.
using AnalyticsProperties = std::map<std::string, nlohmann::json>;

/// The base of every back-end wrapper.
class AbstractAnalytics {
public:
    virtual ~AbstractAnalytics() = default;
    /// The back-end served; wrappers made by the factory keep Product.
    AnalyticsNetwork type = AnalyticsNetwork::Product;
    bool isInited = false;

    virtual void Init() = 0;
    virtual void GetStatus() = 0;
    virtual void SessionStart(const AnalyticsProperties& properties) = 0;
    virtual void SetUserProperties(const AnalyticsProperties& properties) = 0;
    virtual void SendEvent(const std::string& p1) = 0;
    virtual void SendEvent(const std::string& p1, const AnalyticsProperties& properties) = 0;
    virtual void SendEvent(const std::string& p1, const std::string& p2) = 0;
    virtual void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3) = 0;
    virtual void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                           const std::string& p4) = 0;
    virtual void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                           const std::string& p5) = 0;
};

}  // namespace Brimlark
