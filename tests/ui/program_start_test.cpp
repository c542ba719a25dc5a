/*
 * Runs ProgramStart::firstFrame against real widgets: one test shows a window and expects the wait
 * to end after its child label's paint event, the other expects a hidden widget to use up the
 * bound.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "app/program_start.h"
#include "support/test_util.h"

// The start's wait for the first frame: the work the sign-in page does not need follows it.
namespace {

// Holds `done` by reference across the suspension, so the caller's flag must outlive the wait.
QCoro::Task<> markDone(QCoro::Task<> task, bool& done)
{
    co_await task;
    done = true;
}

TEST(ProgramStartFirstFrame, EndsOnceAWidgetInsideHasBeenPainted)
{
    QWidget window;
    window.resize(400, 300);
    auto* column = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("inside"), &window);
    column->addWidget(label);

    bool done = false;
    // The 60000 bound lies far beyond the 10000 allowed below, so running out of time cannot pass
    // for a paint.
    auto waiting = markDone(ProgramStart::firstFrame(&window, 60000), done);
    QCoreApplication::processEvents();
    EXPECT_FALSE(done) << "nothing is shown yet";

    bool labelPainted = false;
    // A local struct cannot use the test's local variables, hence the pointer.
    struct PaintSpy : QObject {
        bool* painted;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) *painted = true;
            // False lets the event go on to the label.
            return false;
        }
    } spy;
    spy.painted = &labelPainted;
    label->installEventFilter(&spy);

    window.show();
    EXPECT_TRUE(testutil::waitUntil([&] { return done; }, 10000));
    EXPECT_TRUE(labelPainted) << "the whole frame was painted before the wait ended";
}

TEST(ProgramStartFirstFrame, EndsAfterItsBoundWhenNothingIsEverShown)
{
    QWidget hidden;
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(testutil::runTask(ProgramStart::firstFrame(&hidden, 50), 10000));
    EXPECT_GE(timer.elapsed(), 50);
    EXPECT_TRUE(testutil::runTask(ProgramStart::firstFrame(nullptr), 1000)) << "no window, no wait";
}

}  // namespace
