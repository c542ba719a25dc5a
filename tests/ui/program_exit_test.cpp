#include "app/program_exit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "app/body.h"
#include "receipt_generator/printer_pool.h"

namespace {

// After the event loop: the windows are gone before `closing` is told, the print queue is closed,
// and a second call changes nothing.
TEST(ProgramExitTest, FinishClosesTheWindowsThenTellsThenClosesThePrintQueue)
{
    QTemporaryDir spool;
    ASSERT_TRUE(spool.isValid());
    PrinterPool::Options options;
    options.spoolFolder = spool.path();
    PrinterPool::initPrinterPool(options);
    ASSERT_NE(PrinterPool::instance(), nullptr);

    ProgramExit exit;
    std::unique_ptr<Body> body;
    std::unique_ptr<QWidget> display = std::make_unique<QWidget>();
    QPointer<QWidget> window = display.get();
    int told = 0;
    bool windowGoneWhenTold = false;
    bool poolOpenWhenTold = false;
    QObject::connect(&exit, &ProgramExit::closing, [&] {
        ++told;
        windowGoneWhenTold = window.isNull();
        poolOpenWhenTold = PrinterPool::instance() != nullptr;
    });

    EXPECT_EQ(exit.finish(7, body, display), 7);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(windowGoneWhenTold);
    EXPECT_TRUE(poolOpenWhenTold) << "what the pages printed as they closed must still reach the queue";
    EXPECT_EQ(PrinterPool::instance(), nullptr);

    EXPECT_EQ(exit.finish(0, body, display), 0);
    EXPECT_EQ(told, 1);
}

// The first request's status ends the event loop; a second one (a signal while the log drains)
// changes nothing.
TEST(ProgramExitTest, TheFirstRequestEndsTheLoopWithItsStatus)
{
    ProgramExit exit;
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed()) << "the last window's close goes through the request";
    QTimer::singleShot(0, &exit, [&] {
        exit.request(3, QStringLiteral("first"));
        exit.request(5, QStringLiteral("second"));
    });
    // A bound, should the request never end the loop.
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    bound.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 3);
    EXPECT_TRUE(exit.requested());
}

}  // namespace
