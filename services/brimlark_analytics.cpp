/*
 * Forwards events to the PublisherEvents object that Init looked up. The overloads with three to
 * five texts build one joined text and go through the two-text overload, which checks for the
 * component. Events sent before Init are dropped, not kept for later.
 */
#include "services/brimlark_analytics.h"

#include "engine/core/scene.h"

namespace Brimlark {

void BrimlarkAnalytics::Init() {
    // With several matches the first one returned is used; calling Init again repeats the search
    // and replaces the reference.
    const auto found = Engine::SceneManager::FindObjectsOfType<PublisherEvents>();
    _events = found.empty() ? nullptr : found.front();
    isInited = static_cast<bool>(_events);
}

void BrimlarkAnalytics::SessionStart(const AnalyticsProperties& properties) { SendEvent("Session_Start", properties); }

void BrimlarkAnalytics::SendEvent(const std::string& p1) {
    if (_events) _events->SendEvent(p1);
}

void BrimlarkAnalytics::SendEvent(const std::string& p1, const AnalyticsProperties& properties) {
    if (_events) _events->SendEvent(p1, nlohmann::json(properties).dump());
}

void BrimlarkAnalytics::SendEvent(const std::string& p1, const std::string& p2) {
    if (_events) _events->SendEvent(p1, p2);
}

void BrimlarkAnalytics::SendEvent(const std::string& p1, const std::string& p2, const std::string& p3) {
    // For example, "Level", "3", "Win" sends the event "Level" with the text "3_Win".
    SendEvent(p1, p2 + "_" + p3);
}

void BrimlarkAnalytics::SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                                  const std::string& p4) {
    SendEvent(p1, p2 + "_" + p3 + "_" + p4);
}

void BrimlarkAnalytics::SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                                  const std::string& p4, const std::string& p5) {
    SendEvent(p1, p2 + "_" + p3 + "_" + p4 + "_" + p5);
}

}  // namespace Brimlark
