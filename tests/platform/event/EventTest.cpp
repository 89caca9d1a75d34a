#include <gtest/gtest.h>

#include <vector>

#include "platform/event/Event.h"

TEST(EventTest, RaisesInOrderAndSurvivesUnsubscribeDuringRaise) {
    Event<int> e;
    std::vector<int> calls;
    e.Raise(1);  // no subscriber: nothing happens
    SubscriptionId second = 0;
    SubscriptionId first = e.Subscribe([&](int v) {
        calls.push_back(10 + v);
        e.Unsubscribe(second);  // skips the next handler in this raise too
    });
    second = e.Subscribe([&](int v) { calls.push_back(20 + v); });
    e.Subscribe([&](int v) {
        calls.push_back(30 + v);
        e.Subscribe([&](int w) { calls.push_back(40 + w); });  // from the next raise on
    });
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 31}));
    calls.clear();
    e.Unsubscribe(first);
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{32, 42}));
}
