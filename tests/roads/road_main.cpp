// The road tests' entry. Started by a road's program as one of its windows (the customer
// display), or by a road as its second counter, it is that program; otherwise it runs the roads.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/window_manager.h"
#include "road_program.h"
#include "support/no_outside_hosts.h"
#include "support/test_home.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsEmpty(window_environment::kServer) ||
        !qEnvironmentVariableIsEmpty(road::kSecondCounterEnvironment))
        return road::runAsWindow(argc, argv);
    // Each road moves into a home of its own at its set-up; this one holds what runs before.
    const TestHome home;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    keepOutsideHostsOnLoopback();
    return RUN_ALL_TESTS();
}
