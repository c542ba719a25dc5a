#pragma once
// What the benchmarks that draw widgets share: the yardstick of plain labels given new texts and
// painted, and the entry of a program that draws offscreen.

#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QVBoxLayout>

#include "bench_support.h"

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

// The main() of a benchmark program that draws widgets, offscreen. Each benchmark runs at least
// `minTime` seconds (the library's default when 0) unless the command line gives
// --benchmark_min_time; what the benchmarks kept ends before the application.
inline int runOffscreen(int argc, char** argv, double minTime = 0)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char*> args(argv, argv + argc);
    std::string minTimeFlag = "--benchmark_min_time=" + std::to_string(minTime);
    // Before the given flags: a later flag wins.
    if (minTime > 0 && !args.empty()) args.insert(args.begin() + 1, minTimeFlag.data());
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchsupport::endKept();
    return 0;
}

}  // namespace widgetbench
