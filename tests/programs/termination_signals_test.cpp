#include "platform/termination_signals.h"

#include <csignal>

#include <gtest/gtest.h>

#include <QList>

#include "support/test_util.h"

namespace {

volatile std::sig_atomic_t gEarlierHandlerRan = 0;
extern "C" void earlierHandler(int)
{
    gEarlierHandlerRan = 1;
}

class TerminationSignalsTest : public testing::TestWithParam<int> {};

// The signal reaches the event loop as a Qt signal, and the handler that was there before is
// back once the listener goes.
TEST_P(TerminationSignalsTest, ArrivesInTheLoopAndGivesTheHandlerBack)
{
    const int number = GetParam();
    auto* previous = std::signal(number, earlierHandler);
    gEarlierHandlerRan = 0;
    {
        TerminationSignals listener;
        ASSERT_TRUE(listener.isListening());
        QList<int> received;
        QObject::connect(&listener, &TerminationSignals::received, [&](int n) { received << n; });
        std::raise(number);
        std::raise(number);
        EXPECT_TRUE(received.isEmpty()) << "told inside the handler";
        ASSERT_TRUE(testutil::waitUntil([&] { return received.size() == 2; }));
        EXPECT_EQ(received, (QList<int>{number, number}));
        EXPECT_EQ(gEarlierHandlerRan, 0);
    }
    std::raise(number);
    EXPECT_EQ(gEarlierHandlerRan, 1);
    std::signal(number, previous);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalsTest, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

// A second listener in the process would steal the first one's signals: it stays deaf.
TEST(TerminationSignalsOnce, ASecondListenerDoesNotListen)
{
    TerminationSignals first;
    TerminationSignals second;
    EXPECT_TRUE(first.isListening());
    EXPECT_FALSE(second.isListening());
}

}  // namespace
