// Test entry: runs the tests inside a Qt application (offscreen) so that coroutine, socket and
// painting tests have an event loop and fonts. Widget test programs get a QApplication.
#include <gtest/gtest.h>

#include <memory>

#include <QTemporaryDir>

#include "services/flows/card_journal.h"

#include "support/no_outside_hosts.h"
#include "support/test_home.h"

#ifdef KORVESSA_TEST_WIDGETS
#include <QApplication>

#include "ui/kit/style.h"
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    // Its own preferences and caches: test programs run side by side.
    const TestHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
#ifdef KORVESSA_TEST_WIDGETS
    // A look lost to a kind on the wrong widget type fails the test that shows it.
    setKindMismatchFatal(true);
#endif
    // Card money a test leaves unsettled stays in this run: every test program keeps its own
    // card journal, gone when it ends.
    QTemporaryDir journalFolder;
    CardJournal::setSharedForTesting(
        std::make_shared<CardJournal>(journalFolder.filePath(QStringLiteral("card_journal"))));
    ::testing::InitGoogleTest(&argc, argv);
    keepOutsideHostsOnLoopback();
    const int result = RUN_ALL_TESTS();
    CardJournal::setSharedForTesting(nullptr);
    return result;
}
