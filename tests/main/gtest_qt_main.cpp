// Test entry: runs the tests inside a Qt application (offscreen) so that coroutine, socket and
// painting tests have an event loop and fonts. Widget test programs get a QApplication.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "support/no_outside_hosts.h"

#ifdef KORVESSA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    keepOutsideHostsOnLoopback();
    return RUN_ALL_TESTS();
}
