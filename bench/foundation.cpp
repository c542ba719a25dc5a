// Money text of a large report and the cost of reading one setting.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_support.h"
#include "extensions/double_extension.h"
#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "utils/math_utils.h"

namespace {

// Times rounding plus formatting over a million amounts, and the read of one setting from a store
// filled beforehand.
void BM_RoundAndFormatMillionAmounts(benchmark::State& state)
{
    for (auto _ : state) {
        qsizetype chars = 0;
        for (int i = 0; i < 1000000; ++i) {
            // Runs from -501850 through zero to about 501849, so negative amounts are covered too.
            const double amount = (i - 500000) * 1.0037;
            const double rounded = DoubleExtension::roundToPrecision(amount);
            // The lengths are summed and handed to DoNotOptimize below, so the compiler cannot
            // drop the formatting.
            chars += MathUtils::currencyFormat(rounded).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_RoundAndFormatMillionAmounts)->Unit(benchmark::kMillisecond);

void BM_ReadSetting(benchmark::State& state)
{
    QTemporaryDir dir;
    benchsupport::openPreferences(dir.filePath(QStringLiteral("preferences.json")));
    // With the server address added below, the store holds 36 settings when the reads begin.
    for (int i = 0; i < 35; ++i) SpUtil::putString(QStringLiteral("key%1").arg(i), QStringLiteral("value"));
    LocalStorage::setServerIp(QStringLiteral("10.0.0.9"));

    for (auto _ : state) benchmark::DoNotOptimize(LocalStorage::serverIp());
    state.SetItemsProcessed(state.iterations());
    // Done while `dir` still exists, since the directory is removed when the function returns.
    SpUtil::resetForTesting();
}
BENCHMARK(BM_ReadSetting);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
