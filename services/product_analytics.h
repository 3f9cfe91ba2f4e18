#pragma once
// ProductAnalytics: the wrapper of the product-analytics back-end. It is initialised when the publisher's
// configuration holds a token for it; it forwards nothing (this build has no such back-end).
#include "services/abstract_analytics.h"

namespace Brimlark {

class ProductAnalytics : public AbstractAnalytics {
public:
    void Init() override;
    void GetStatus() override {}
    /// Sends "Session_Start" with the properties through its own SendEvent.
    void SessionStart(const AnalyticsProperties& properties) override;
    void SetUserProperties(const AnalyticsProperties&) override {}
    void SendEvent(const std::string&) override {}
    void SendEvent(const std::string&, const AnalyticsProperties&) override {}
    void SendEvent(const std::string&, const std::string&) override {}
    void SendEvent(const std::string&, const std::string&, const std::string&) override {}
    void SendEvent(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void SendEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                   const std::string&) override {}
};

}  // namespace Brimlark
