#pragma once
// BrimlarkAnalytics: the wrapper of the publisher's analytics. Init finds the publisher's event component among the
// loaded scenes' objects; every event goes on to it, its parts after the name joined by "_" into its second text (a
// dictionary as compact JSON). Without that component, nothing is forwarded.
#include "engine/core/object.h"
#include "services/abstract_analytics.h"
#include "services/publisher_events.h"

namespace Brimlark {

class BrimlarkAnalytics : public AbstractAnalytics {
public:
    void Init() override;
    void GetStatus() override {}
    void SessionStart(const AnalyticsProperties& properties) override;
    void SetUserProperties(const AnalyticsProperties&) override {}
    void SendEvent(const std::string& p1) override;
    void SendEvent(const std::string& p1, const AnalyticsProperties& properties) override;
    void SendEvent(const std::string& p1, const std::string& p2) override;
    void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3) override;
    void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4) override;
    void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                   const std::string& p5) override;

private:
    Engine::Ref<PublisherEvents> _events;
};

}  // namespace Brimlark
