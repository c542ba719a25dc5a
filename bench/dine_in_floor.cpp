// The counter POS dine-in floor, offscreen at its 2048 x 1536 design size, for a section of 200
// tables and 40 decorations.
//   BM_FloorFirstPaint:          the floor plan built for the section and painted (the posted
//                                events a real frame's event loop runs are sent untimed), then
//                                deleted
//   BM_FloorRedrawAfterAnswer:   a reloaded section (new live states) put in place and painted
//   BM_Plain240Rectangles:       240 plain painted rectangles, for comparison
//   BM_EditorDragStep:           one pointer move of a table drag in the editor, and the repaint of
//                                the tile's old and new place
// A frame at 60 Hz is about 16.7 ms.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>

#include "bench_screens.h"
#include "bench_support.h"
#include "platform/provider/provider.h"
#include "ui/general/landscape_pos/pages/dine_in_page/floor_plan/edit_floor_plan_page.h"
#include "ui/general/landscape_pos/pages/dine_in_page/floor_plan/floor_plan_page.h"
#include "ui/general/landscape_pos/widgets/dine_in_floor_state.h"
#include "ui/general/landscape_pos/widgets/floor_table.h"
#include "utils/screen_scaling.h"
#include "widget_bench.h"

namespace {

using Screens = benchsupport::Screens;
Screens& screens()
{
    static Screens& s = benchsupport::keptUntilEnd<Screens>(QSize(2048, 1536));
    return s;
}

const char* const kStatuses[] = {"available", "sent", "seated", "check", "paid", "share", "available"};

// 20 x 10 tables of 4 x 4 grid units with 40 decorations, on a 1000 x 500 section.
std::shared_ptr<FloorSection> section(int round)
{
    auto s = std::make_shared<FloorSection>();
    s->id = QStringLiteral("s1");
    s->width = 1000;
    s->height = 500;
    s->color = QStringLiteral("#F2EBDD");
    s->floorType = QStringLiteral("dinein");
    for (int i = 0; i < 200; ++i) {
        auto t = std::make_shared<FloorSectionTable>();
        t->id = QStringLiteral("t%1").arg(i);
        t->name = QStringLiteral("T%1").arg(i);
        t->sectionObjectId = 1 + i % 5;
        t->x = (i % 20) * 49.0;
        t->y = (i / 20) * 49.0;
        t->width = 42;
        t->height = 42;
        t->tableStatus = QString::fromLatin1(kStatuses[(i + round) % 7]);
        t->guests = i % 6;
        t->duration = 10 + i;
        t->server = QStringLiteral("Ann");
        t->orderTotal = 12.5 + i;
        s->tableList.append(t);
    }
    for (int i = 0; i < 40; ++i) {
        FloorSectionDecoration d;
        d.sectionObjectId = i % 2 ? 12 : 17;
        d.color = QStringLiteral("#8D6E63");
        d.x = (i % 20) * 49.0 + 42;
        d.y = (i / 20) * 245.0 + 42;
        d.width = 7;
        d.height = 7;
        s->decorationList.append(d);
    }
    return s;
}

FloorPlanPage* floorPlan(DineInFloorState& state)
{
    Screens& s = screens();
    FloorPlanPage::Inputs in;
    in.state = &state;
    in.floorType = QStringLiteral("dinein");
    auto* page = new FloorPlanPage(PageContext{&s.container, nullptr, nullptr}, in);
    page->resize(2048, 1400);
    return page;
}

// A real frame ends in the event loop, which takes the show's posted requests off the queue; left
// there, every widget deleted after it would scan them all. Not inlined, so a profile can leave it out.
[[gnu::noinline]] void endFrameUntimed(benchmark::State& state)
{
    state.PauseTiming();
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
}

void BM_FloorFirstPaint(benchmark::State& state)
{
    {
        // The pictures are read once per run; the rounds measure the floor itself.
        DineInFloorState warm;
        warm.setSection(section(0));
        std::unique_ptr<FloorPlanPage> page(floorPlan(warm));
        page->show();
        QPixmap drawn = page->grab();
        benchmark::DoNotOptimize(drawn);
    }
    for (auto _ : state) {
        DineInFloorState floor;
        floor.setSection(section(0));
        std::unique_ptr<FloorPlanPage> page(floorPlan(floor));
        page->show();
        QPixmap drawn = page->grab();
        benchmark::DoNotOptimize(drawn);
        endFrameUntimed(state);
    }
}
BENCHMARK(BM_FloorFirstPaint)->Unit(benchmark::kMillisecond);

void BM_FloorRedrawAfterAnswer(benchmark::State& state)
{
    DineInFloorState floor;
    floor.setSection(section(0));
    std::unique_ptr<FloorPlanPage> page(floorPlan(floor));
    page->show();
    QCoreApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        floor.setSection(section(++round));
        QPixmap drawn = page->grab();
        benchmark::DoNotOptimize(drawn);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_FloorRedrawAfterAnswer)->Unit(benchmark::kMillisecond);

class PlainRect : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::darkCyan);
    }
};

void BM_Plain240Rectangles(benchmark::State& state)
{
    QWidget host;
    host.resize(2048, 1400);
    for (int i = 0; i < 240; ++i) {
        auto* r = new PlainRect(&host);
        r->setGeometry((i % 20) * 100, (i / 20) * 100, 86, 86);
    }
    host.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QPixmap drawn = host.grab();
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_Plain240Rectangles)->Unit(benchmark::kMillisecond);

void BM_EditorDragStep(benchmark::State& state)
{
    Screens& s = screens();
    auto floor = section(0);
    const double scale = FloorPlanPage::floorScaleFor(*floor);
    EditFloorPlanPage editor(PageContext{&s.container, nullptr, nullptr}, scale, floor,
                             FloorPlanPage::canvasHeightNow(), 1000 * scale);
    editor.show();
    QCoreApplication::processEvents();
    QWidget* tile = editor.tileFor(QStringLiteral("T0"));
    const QPointF start = tile->mapToGlobal(QPointF(5, 5));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tile, &press);
    int step = 0;
    for (auto _ : state) {
        const QPointF global = start + QPointF(((++step) % 40) * 11.0, 0);
        QMouseEvent move(QEvent::MouseMove, tile->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        const QRect before = tile->geometry();
        QCoreApplication::sendEvent(tile, &move);
        // What the window repaints for the step: where the tile was and where it is now.
        QPixmap drawn = editor.grab(before.united(tile->geometry()));
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_EditorDragStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return widgetbench::runOffscreen(argc, argv);
}
