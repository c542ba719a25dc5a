// The counter POS terminal settings, offscreen at its 2048 x 1536 design size.
//   BM_TerminalPageFirstPaint:  "/terminal" built with its first tab and painted
//   BM_EmptyPageFirstPaint:     an empty page built and painted, for comparison
//   BM_ActionDragStep:          one pointer move of an action tile being dragged, and the repaint
// A frame at 60 Hz is about 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include "bench_screens.h"
#include "bench_support.h"
#include "platform/provider/provider.h"
#include "ui/general/landscape_pos/pages/terminal_page/terminal_page.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"
#include "ui/kit/page.h"
#include "utils/screen_scaling.h"
#include "widget_bench.h"

namespace {

using Screens = benchsupport::Screens;
Screens& screens()
{
    static Screens& s = benchsupport::keptUntilEnd<Screens>(QSize(2048, 1536));
    return s;
}

void BM_TerminalPageFirstPaint(benchmark::State& state)
{
    Screens& s = screens();
    for (auto _ : state) {
        TerminalPage page(PageContext{&s.container, nullptr, nullptr});
        page.resize(2048, 1536);
        QPixmap drawn = page.grab();
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_TerminalPageFirstPaint)->Unit(benchmark::kMillisecond);

void BM_EmptyPageFirstPaint(benchmark::State& state)
{
    Screens& s = screens();
    for (auto _ : state) {
        Page page(PageContext{&s.container, nullptr, nullptr});
        page.resize(2048, 1536);
        QPixmap drawn = page.grab();
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_EmptyPageFirstPaint)->Unit(benchmark::kMillisecond);

void BM_ActionDragStep(benchmark::State& state)
{
    Screens& s = screens();
    TerminalPageCustomizationSetting tab(PageContext{&s.container, nullptr, nullptr});
    tab.resize(2048, 1400);
    tab.show();
    QCoreApplication::processEvents();
    auto* area = tab.rightColumn()->areas().first();
    QWidget* tile = area->tile(0);
    QTest::mousePress(tile, Qt::LeftButton, {}, tile->rect().center());
    // Past the hold: the drag image is up.
    while (!tab.window()->findChild<QWidget*>(QStringLiteral("TerminalPageDragImage")))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    int step = 0;
    for (auto _ : state) {
        ++step;
        QTest::mouseMove(tile, tile->rect().center() + QPoint(step % 400, 0));
        QPixmap drawn = tab.grab(QRect(0, 0, 1024, 400));
        benchmark::DoNotOptimize(drawn);
    }
    QTest::mouseRelease(tile, Qt::LeftButton, {}, tile->rect().center());
}
BENCHMARK(BM_ActionDragStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return widgetbench::runOffscreen(argc, argv);
}
