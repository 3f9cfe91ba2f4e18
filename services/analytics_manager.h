/*
 * Declares the event interface and the engine component that implements it. The shared state is
 * the component's list of wrappers: it starts empty, SetValues fills it, and ToEach reads it for
 * each event, so SetValues has to run before events can arrive anywhere. The list holds plain
 * pointers to wrappers that AnalyticsFactory owns and destroys at the engine's reset. A wrapper is
 * chosen by its own type, not by the configured network that brought it into the list.
 */
#pragma once
// AnalyticsManager: routes named events to the back-end wrappers of the publisher's configuration, by network. An
// event for a network that no wrapper serves reaches none (the factory's wrappers all serve Product).
//
//   manager->SetValues();                       // the configured back-ends, each once
//   manager->LevelReached(3);                   // "ReachLevel_3" to every Product wrapper
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "services/abstract_analytics.h"

namespace Brimlark {

// What callers can rely on without knowing the component. Every method but the destructor is pure
// virtual, so one added here must also be implemented in AnalyticsManager before that class can be
// created.
class IAnalyticsManager {
public:
    // Lets an implementation be destroyed correctly through a pointer to this interface.
    virtual ~IAnalyticsManager() = default;
    virtual void GetStatus() = 0;
    // Comes before the events: the implementation below keeps none for wrappers added later.
    virtual void SetValues() = 0;
    // This and the next four are events with set names; callers give only the variable part or the
    // properties, and the implementation sends them to Product.
    virtual void RewardRequested(const std::string& rewardType) = 0;
    virtual void RewardReceived(const std::string& rewardType) = 0;
    virtual void NewCreatureWasOpened(const std::string& creatureInfo) = 0;
    virtual void LevelReached(int levelIndex) = 0;
    virtual void SessionStart(const AnalyticsProperties& properties) = 0;
    virtual void setUserProperties(const AnalyticsProperties& properties) = 0;

    // Default arguments of virtual methods come from the static type of the caller's pointer, not
    // from the override. The defaults here and in AnalyticsManager must therefore stay equal, or
    // the same call would go to different networks through the interface and through the class.
    virtual void SendEvent(const std::string& name, const AnalyticsProperties& properties,
                           AnalyticsNetwork target = AnalyticsNetwork::Product) = 0;
    virtual void SendEvent(const std::string& p1, AnalyticsNetwork target = AnalyticsNetwork::Product) = 0;
    virtual void SendEvent(const std::string& p1, const std::string& p2,
                           AnalyticsNetwork target = AnalyticsNetwork::Product) = 0;
    virtual void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                           AnalyticsNetwork target = AnalyticsNetwork::Product) = 0;
    virtual void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                           AnalyticsNetwork target = AnalyticsNetwork::Product) = 0;
    virtual void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                           const std::string& p5, AnalyticsNetwork target = AnalyticsNetwork::Product) = 0;

    // The span forms give their targets no default. With one, a call that names no target would
    // fit both this set and the one above and would not compile. The span is a view, so the
    // caller's array must live until the call returns.
    virtual void SendEvent(const std::string& name, const AnalyticsProperties& properties,
                           std::span<const AnalyticsNetwork> targets) = 0;
    virtual void SendEvent(const std::string& p1, std::span<const AnalyticsNetwork> targets) = 0;
    virtual void SendEvent(const std::string& p1, const std::string& p2, std::span<const AnalyticsNetwork> targets) = 0;
    virtual void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                           std::span<const AnalyticsNetwork> targets) = 0;
    virtual void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                           std::span<const AnalyticsNetwork> targets) = 0;
    virtual void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                           const std::string& p5, std::span<const AnalyticsNetwork> targets) = 0;
};

// Has two bases: the engine handles it as a component, while callers may hold it as an
// IAnalyticsManager. SendEventForced is not in the interface and needs the class itself.
class AnalyticsManager : public Engine::Component, public IAnalyticsManager {
public:
    /// The wrappers events go to, in the order SetValues added them.
    std::vector<AbstractAnalytics*> analyticsNetworksWrappers;

    // Does nothing, but has to be here: the interface's method is pure, and without an override
    // the class could not be created.
    void GetStatus() override {}
    /// Adds the wrapper of every configured network not in the list yet, initialising it first when it is not.
    void SetValues() override;
    void RewardRequested(const std::string& rewardType) override;
    void RewardReceived(const std::string& rewardType) override;
    void NewCreatureWasOpened(const std::string& creatureInfo) override;
    void LevelReached(int levelIndex) override;
    void SessionStart(const AnalyticsProperties& properties) override;
    // Reaches only the wrappers listed at the time of the call; one added later is not given these
    // properties.
    void setUserProperties(const AnalyticsProperties& properties) override;

    // The single-target forms call the matching wrappers in list order, on the caller's thread and
    // before returning. Without a match they do nothing and report nothing.
    void SendEvent(const std::string& name, const AnalyticsProperties& properties,
                   AnalyticsNetwork target = AnalyticsNetwork::Product) override;
    void SendEvent(const std::string& p1, AnalyticsNetwork target = AnalyticsNetwork::Product) override;
    void SendEvent(const std::string& p1, const std::string& p2,
                   AnalyticsNetwork target = AnalyticsNetwork::Product) override;
    void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                   AnalyticsNetwork target = AnalyticsNetwork::Product) override;
    void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                   AnalyticsNetwork target = AnalyticsNetwork::Product) override;
    void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                   const std::string& p5, AnalyticsNetwork target = AnalyticsNetwork::Product) override;

    // With the targets Product and AttributionB, every matching Product wrapper is called before
    // the first AttributionB one, whatever their order in the list.
    void SendEvent(const std::string& name, const AnalyticsProperties& properties,
                   std::span<const AnalyticsNetwork> targets) override;
    void SendEvent(const std::string& p1, std::span<const AnalyticsNetwork> targets) override;
    void SendEvent(const std::string& p1, const std::string& p2, std::span<const AnalyticsNetwork> targets) override;
    void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3,
                   std::span<const AnalyticsNetwork> targets) override;
    void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                   std::span<const AnalyticsNetwork> targets) override;
    void SendEvent(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                   const std::string& p5, std::span<const AnalyticsNetwork> targets) override;

    /// To every AttributionB wrapper.
    void SendEventForced(const std::string& name, const std::string& value);
    /// To every Product wrapper.
    void SendEventForced(const std::string& name, const AnalyticsProperties& properties);
    /// The same routing as the SendEvent forms.
    void SendEventForced(const std::string& p1, const std::string& p2, const std::string& p3,
                         AnalyticsNetwork target = AnalyticsNetwork::Product);
    // With four or five texts, as with three, the caller may choose the target; the two short
    // forms above have theirs fixed.
    void SendEventForced(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                         AnalyticsNetwork target = AnalyticsNetwork::Product);
    void SendEventForced(const std::string& p1, const std::string& p2, const std::string& p3, const std::string& p4,
                         const std::string& p5, AnalyticsNetwork target = AnalyticsNetwork::Product);

private:
    // The one place where wrappers are chosen, used by all event forms and by setUserProperties.
    // With wrappers of types Product, AttributionB and Product in the list, the target Product
    // calls the first and the third. Since the loop runs over a copy, a wrapper added during the
    // event misses it, and one removed during it is still called, so it must stay alive until the
    // loop ends.
    template <class Send>
    void ToEach(AnalyticsNetwork target, const Send& send) {
        // A copy: a wrapper's call may change the list.
        const std::vector<AbstractAnalytics*> wrappers = analyticsNetworksWrappers;
        // SetValues adds no null, but the list is public and other code may; the test for null has
        // to come before the type is read.
        for (AbstractAnalytics* wrapper : wrappers)
            if (wrapper && wrapper->type == target) send(*wrapper);
    }
};

}  // namespace Brimlark
