#pragma once
// What the benchmarks that draw widgets share: the yardstick of plain labels given new texts and
// painted, and the entry of a program that draws offscreen.

#include <functional>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QVBoxLayout>

namespace widgetbench {

// `count` plain-text QLabels in a column `width` wide and `rowHeight` a row: every round gives
// them new texts (`text(round, index)`) and paints `shown` of the column (all of it when empty).
inline void plainLabelsPainted(benchmark::State& state, int count, int width, int rowHeight,
                               const std::function<QString(int, int)>& text, QRect shown = {})
{
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    QList<QLabel*> labels;
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(&host);
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
        labels << label;
    }
    host.resize(width, count * rowHeight);
    host.show();
    QCoreApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < labels.size(); ++i) labels[i]->setText(text(round, i));
        QPixmap drawn = shown.isEmpty() ? host.grab() : host.grab(shown);
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["labels"] = count;
}

// The main() of a benchmark program that draws widgets, offscreen.
inline int runOffscreen(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace widgetbench
