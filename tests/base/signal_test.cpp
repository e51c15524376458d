#include "base/signal.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pesavia;

// A window's handler may disconnect itself, or another, while the signal is being sent: the observers of
// that notification are those connected when it began, and the next one sees the change.
TEST(Signal, observersMayDisconnectDuringANotification) {
    Signal<int> signal;
    std::vector<int> heard;
    int second = 0;
    const int first = signal.connect([&](int v) {
        heard.push_back(v);
        signal.disconnect(second);
    });
    second = signal.connect([&](int v) { heard.push_back(10 * v); });
    signal(1);
    EXPECT_EQ(heard, (std::vector<int>{1, 10}));
    signal(2);
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 2}));
    signal.disconnect(first);
    signal(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 10, 2}));
}
