/*
 * A googletest listener resets the address map around each test; its start event comes before the
 * fixture's SetUp, so mappings made there last through the test.
 */
#include "support/no_outside_hosts.h"

#include <gtest/gtest.h>

#include "utils/test_hosts.h"

namespace {

void onlyLoopback()
{
    testhosts::clearForTests();
    testhosts::restrictToLoopbackForTests();
}

class OutsideHostsOnLoopback : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { onlyLoopback(); }
    void OnTestEnd(const ::testing::TestInfo&) override { onlyLoopback(); }
};

}  // namespace

// To be called before RUN_ALL_TESTS; googletest's listener list owns and deletes the listener.
void keepOutsideHostsOnLoopback()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new OutsideHostsOnLoopback);
}
