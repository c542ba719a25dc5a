// The road tests' entry. Started by a road's program as one of its windows (the customer
// display), it is that program; otherwise it runs the roads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "platform/window_manager.h"
#include "road_program.h"
#include "support/no_outside_hosts.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsEmpty(window_environment::kServer)) return road::runAsWindow(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    keepOutsideHostsOnLoopback();
    return RUN_ALL_TESTS();
}
