// The e-menu cart panel over an order of 60 unsent lines, offscreen at the tablet's 2048x1536
// design size, its page body behind it:
//   BM_CartBuilt:            the panel built over the order and painted;
//   BM_CartSlideFrame:       one frame of the slide in: the panel moved one 60 Hz step of its
//                            300 ms ease-out and the window painted;
//   BM_PlainLabelsSlideFrame the same frame for a panel of 60 x 4 plain QLabels (a line's name,
//                            amount, quantity and a sub-row), the yardstick.
// A 60 Hz frame is 16.7 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEasingCurve>
#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "emenu_scene.h"
#include "providers/taking_order.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_cart.h"
#include "ui/shared_widgets/shared_flag.h"
#include "ui/shell/router.h"
#include "widget_bench.h"

namespace {

constexpr int kItems = 100;
constexpr int kLines = 60;
constexpr int kFrames = 18;  // 300 ms at 60 Hz

struct Scene : benchsupport::TabletScene {
    Scene() : TabletScene({}, benchgen::makeStoreDocument("br", "co", "Bench Branch", kItems))
    {
        window->container()
            .notifier(takingOrderProvider)
            ->setState(std::make_shared<const Order>(benchsupport::cartOrder(kLines)));
        body = new QWidget(window->router().currentPage());
        body->setGeometry(0, 0, window->width(), window->height());
        body->show();
        settle();
    }
    EMenuV1TabletOrderMenuPageCart* build()
    {
        EMenuCartInputs inputs;
        inputs.cartOpen = &open;
        auto* cart = new EMenuV1TabletOrderMenuPageCart(window->context(), inputs, body);
        cart->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return cart;
    }
    // Steps a panel through the slide, one frame a round, painting the window each time.
    void slideFrames(benchmark::State& state, QWidget* panel)
    {
        const QEasingCurve curve(QEasingCurve::OutCubic);
        const int right = body->width();
        int frame = 0;
        for (auto _ : state) {
            frame = frame % kFrames + 1;
            const double progress = curve.valueForProgress(double(frame) / kFrames);
            panel->move(right - qRound(progress * panel->width()), 0);
            window->repaint();
        }
    }
    QWidget* body = nullptr;
    SharedFlag open;
};

Scene& scene()
{
    static Scene& s = benchsupport::keptUntilEnd<Scene>();
    return s;
}

void BM_CartBuilt(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        auto* cart = s.build();
        cart->move(s.body->width() - cart->width(), 0);
        s.window->repaint();
        state.PauseTiming();
        state.counters["rows"] = double(cart->details()->rows().size());
        delete cart;
        Scene::settle();
        state.ResumeTiming();
    }
}

void BM_CartSlideFrame(benchmark::State& state)
{
    Scene& s = scene();
    auto* cart = s.build();
    Scene::settle();
    s.slideFrames(state, cart);
    state.counters["rows"] = double(cart->details()->rows().size());
    delete cart;
    Scene::settle();
}

void BM_PlainLabelsSlideFrame(benchmark::State& state)
{
    Scene& s = scene();
    auto* panel = new QWidget(s.body);
    panel->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(panel);
    column->setSpacing(0);
    for (int i = 0; i < kLines * 4; ++i) {
        auto* label = new QLabel(panel);
        label->setTextFormat(Qt::PlainText);
        label->setText(QStringLiteral("Line %1").arg(i));
        column->addWidget(label);
    }
    panel->setGeometry(s.body->width(), 0, 800, s.body->height());
    panel->show();
    Scene::settle();
    s.slideFrames(state, panel);
    state.counters["labels"] = kLines * 4;
    delete panel;
    Scene::settle();
}

BENCHMARK(BM_CartBuilt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CartSlideFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLabelsSlideFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    return widgetbench::runOffscreen(argc, argv, 1.0);
}
