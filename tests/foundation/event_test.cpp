// Events: order, arguments, and listeners changing while the event runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/event.h"

using Brimlark::Connection;
using Brimlark::Event;
using Brimlark::ScopedConnection;

TEST(EventTest, CallsListenersInOrderWithTheirArguments) {
    Event<int, std::string, float, bool> event;
    std::vector<std::string> calls;
    event.AddListener([&](int a, const std::string& b, float c, bool d) {
        calls.push_back("1:" + std::to_string(a) + b);
        (void)c;
        (void)d;
    });
    event.AddListener([&](int a, const std::string& b, float, bool) { calls.push_back("2:" + std::to_string(a) + b); });
    event.Invoke(4, "x", 0.5f, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"1:4x", "2:4x"}));
}

// The outer listener adds another one on every call. The second Invoke runs the one added by the
// first and adds one more that has to wait, so the count is exactly 1.
TEST(EventTest, AListenerAddedDuringAnInvocationIsCalledFromTheNextOne) {
    Event<> event;
    int added = 0;
    event.AddListener([&] { event.AddListener([&] { ++added; }); });
    event.Invoke();
    EXPECT_EQ(added, 0);
    event.Invoke();
    EXPECT_EQ(added, 1);
}

TEST(EventTest, AListenerRemovedDuringAnInvocationIsNotCalledAgain) {
    Event<> event;
    // Declared before the first listener, which captures it by reference, and filled in before the
    // first Invoke.
    Connection second;
    int firstCalls = 0, secondCalls = 0;
    Connection first = event.AddListener([&] {
        ++firstCalls;
        // The listener goes on using its captures after removing itself, so the event must keep
        // the callable alive until it returns.
        first.Disconnect();   // removes itself
        second.Disconnect();  // and the one after it
    });
    second = event.AddListener([&] { ++secondCalls; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    // Both removals have taken full effect by now: no empty entries are counted.
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(EventTest, AScopedConnectionDisconnectsWhenItDiesAndOutlivingTheEventIsSafe) {
    int calls = 0;
    Event<> event;
    {
        ScopedConnection scoped = event.AddListener([&] { ++calls; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
    // This handle outlives the event it came from, so it must be able to tell that the event is
    // gone instead of reaching into it.
    Connection late;
    {
        Event<> shortLived;
        late = shortLived.AddListener([] {});
    }
    late.Disconnect();  // the event is gone: nothing happens
    EXPECT_FALSE(late.Connected());
}
