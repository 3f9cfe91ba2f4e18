/*
 * Collects the configured back-end wrappers and passes events on to them. SetValues fills the
 * list; from then on each event goes through ToEach, which calls the listed wrappers whose type
 * equals the target. The named events only build a name and use SendEvent with its default target,
 * Product. The forms for several targets repeat the single-target form. Nothing is queued, so an
 * event sent while no listed wrapper matches is lost.
 */
#include "services/analytics_manager.h"

#include <algorithm>

#include "services/analytics_factory.h"
#include "services/publisher_config.h"

namespace Brimlark {

// May be called again, for instance after the configuration has changed: it adds what is new and
// removes nothing. With Product, Social and Brimlark configured, the last two yield the same
// wrapper, so the list ends with two entries.
void AnalyticsManager::SetValues() {
    for (const int network : PublisherConfig::Current().analyticsNetworks) {
        AbstractAnalytics* wrapper = AnalyticsFactory::GetWrapperFor(network);
        // Some networks have no back-end; they are passed over without a message.
        if (!wrapper) continue;
        // Compares pointers, not types: two different wrappers of the same type would both be
        // kept, while a shared one must enter once or it would receive each event twice.
        if (std::find(analyticsNetworksWrappers.begin(), analyticsNetworksWrappers.end(), wrapper) !=
            analyticsNetworksWrappers.end())
            continue;
        // The factory's wrappers are shared by the whole run, so one may have been initialised
        // before this manager met it. Init comes before the wrapper joins the list, so events
        // routed here do not reach it earlier.
        if (!wrapper->isInited) wrapper->Init();
        analyticsNetworksWrappers.push_back(wrapper);
    }
}

// The type is appended unchanged: "coins" gives "RequestReward_coins".
void AnalyticsManager::RewardRequested(const std::string& rewardType) { SendEvent("RequestReward_" + rewardType); }

void AnalyticsManager::RewardReceived(const std::string& rewardType) { SendEvent("ReceiveReward_" + rewardType); }

// This name is sent with a space after "Open", unlike its neighbours; a back-end that groups by
// name would treat another spelling as a different event.
void AnalyticsManager::NewCreatureWasOpened(const std::string& creatureInfo) {
    SendEvent("Open creature_" + creatureInfo);
}

// The index goes out as given, with no offset: 0 gives "ReachLevel_0".
void AnalyticsManager::LevelReached(int levelIndex) { SendEvent("ReachLevel_" + std::to_string(levelIndex)); }

void AnalyticsManager::SessionStart(const AnalyticsProperties& properties) { SendEvent("Session_Start", properties); }

// Takes no target: wrappers of other types are not told of the properties.
void AnalyticsManager::setUserProperties(const AnalyticsProperties& properties) {
    ToEach(AnalyticsNetwork::Product, [&](AbstractAnalytics& w) { w.SetUserProperties(properties); });
}

void AnalyticsManager::SendEvent(const std::string& name, const AnalyticsProperties& properties,
                                 AnalyticsNetwork target) {
    ToEach(target, [&](AbstractAnalytics& w) { w.SendEvent(name, properties); });
}

// From here on the texts are passed separately to the wrapper's form with the same number of
// texts; how they are combined is the wrapper's affair.
void AnalyticsManager::SendEvent(const std::string& p1, AnalyticsNetwork target) {
    ToEach(target, [&](AbstractAnalytics& w) { w.SendEvent(p1); });
}

void AnalyticsManager::SendEvent(const std::string& p1, const std::string& p2, AnalyticsNetwork target) {
    ToEach(target, [&](AbstractAnalytics& w) { w.SendEvent(p1, p2); });
}

void AnalyticsManager::SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                                 AnalyticsNetwork target) {
    ToEach(target, [&](AbstractAnalytics& w) { w.SendEvent(p1, p2, p3); });
}

void AnalyticsManager::SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                                 const std::string& p4, AnalyticsNetwork target) {
    ToEach(target, [&](AbstractAnalytics& w) { w.SendEvent(p1, p2, p3, p4); });
}

void AnalyticsManager::SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                                 const std::string& p4, const std::string& p5, AnalyticsNetwork target) {
    ToEach(target, [&](AbstractAnalytics& w) { w.SendEvent(p1, p2, p3, p4, p5); });
}

// Goes target by target through the single-target form. An empty span sends nothing, and a target
// listed twice is served twice.
void AnalyticsManager::SendEvent(const std::string& name, const AnalyticsProperties& properties,
                                 std::span<const AnalyticsNetwork> targets) {
    for (const AnalyticsNetwork target : targets) SendEvent(name, properties, target);
}

void AnalyticsManager::SendEvent(const std::string& p1, std::span<const AnalyticsNetwork> targets) {
    for (const AnalyticsNetwork target : targets) SendEvent(p1, target);
}

void AnalyticsManager::SendEvent(const std::string& p1, const std::string& p2,
                                 std::span<const AnalyticsNetwork> targets) {
    for (const AnalyticsNetwork target : targets) SendEvent(p1, p2, target);
}

void AnalyticsManager::SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                                 std::span<const AnalyticsNetwork> targets) {
    for (const AnalyticsNetwork target : targets) SendEvent(p1, p2, p3, target);
}

void AnalyticsManager::SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                                 const std::string& p4, std::span<const AnalyticsNetwork> targets) {
    for (const AnalyticsNetwork target : targets) SendEvent(p1, p2, p3, p4, target);
}

void AnalyticsManager::SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                                 const std::string& p4, const std::string& p5,
                                 std::span<const AnalyticsNetwork> targets) {
    for (const AnalyticsNetwork target : targets) SendEvent(p1, p2, p3, p4, p5, target);
}

// The target is fixed to AttributionB, whereas SendEvent with two texts defaults to Product.
void AnalyticsManager::SendEventForced(const std::string& name, const std::string& value) {
    ToEach(AnalyticsNetwork::AttributionB, [&](AbstractAnalytics& w) { w.SendEvent(name, value); });
}

// Calls ToEach directly, so a derived class that overrides SendEvent does not change this form.
void AnalyticsManager::SendEventForced(const std::string& name, const AnalyticsProperties& properties) {
    ToEach(AnalyticsNetwork::Product, [&](AbstractAnalytics& w) { w.SendEvent(name, properties); });
}

// This and the longer forms go through the virtual SendEvent, so an override there applies here
// too. An event with no matching wrapper is dropped here as well.
void AnalyticsManager::SendEventForced(const std::string& p1, const std::string& p2, const std::string& p3,
                                       AnalyticsNetwork target) {
    SendEvent(p1, p2, p3, target);
}

void AnalyticsManager::SendEventForced(const std::string& p1, const std::string& p2, const std::string& p3,
                                       const std::string& p4, AnalyticsNetwork target) {
    SendEvent(p1, p2, p3, p4, target);
}

void AnalyticsManager::SendEventForced(const std::string& p1, const std::string& p2, const std::string& p3,
                                       const std::string& p4, const std::string& p5, AnalyticsNetwork target) {
    SendEvent(p1, p2, p3, p4, p5, target);
}

}  // namespace Brimlark
