// The sales receipt of a 60-line order in its text form (the ESC/POS builder), drawn by the sales
// receipt kind row by row.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "bench_support.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "receipt_bench_store.h"
#include "receipt_generator/receipts/sales_receipt_builder.h"
#include "services/print_service/current_receipt_context.h"
#include "tillprint/builder/esc_receipt_builder.h"

namespace {

// Times one fixed order being turned into receipt bytes, again and again with the same input.
// main() opens a temporary preference store and applies the store configuration first, because the
// benchmark takes its receipt context from that current state. The printer and format are made by
// the same functions for the store and for the benchmark, so the two agree. The size of the output
// is reported beside the time.
constexpr int kLines = 60;

Printer printer()
{
    return benchreceipt::printer({1, 2}, QStringLiteral("Front"));
}

SalesReceipt format()
{
    SalesReceipt f;
    f.id = "s1";
    f.showOrderNumber = true;
    f.showOrderType = true;
    f.orderNumberSize = 12;
    f.showStoreInfo = true;
    f.storeInfoSize = 10;
    f.showOrderTime = true;
    f.showCashierInfo = true;
    f.orderTimeSize = 10;
    f.cashierInfoSize = 10;
    f.showOrder = true;
    f.orderItemSize = 12;
    f.modificationSize = 10;
    f.showPaymentInfo = true;
    f.subtotalSize = 10;
    f.totalAmtSize = 12;
    f.showPaymentStatus = true;
    f.paymentStatusSize = 12;
    f.showPaymentType = true;
    f.paymentTypeSize = 12;
    f.footerText = "Thank you";
    f.footerTextSize = 10;
    return f;
}

StoreSnapshotPtr prepareStore()
{
    // The names are filed under 7, the modifierItemID that order() puts on its modifiers; the two
    // numbers have to change together.
    return benchreceipt::applyStore(kLines, printer(), format(), [](Data& data, StoreSnapshot::Parts& parts) {
        data.tipsSetting = TipsSetting{};
        data.printerSetting = PrinterSetting{};
        parts.modifierItemNames = {{7, 1, "Extra cheese"}, {7, 2, "加芝士"}};
    });
}

// A paid dine-in order of 60 lines, every second one with a modifier.
Order order()
{
    Order o = benchreceipt::linesOrder(kLines, 0, [](OrderDetail& line) {
        line.id = QString::number(line.menuItemID);
        line.orderType = "stay";
        // Decided by the menu item's number and not by the line's position: an even menuItemID
        // gets the modifier, an odd one stays plain.
        if (line.menuItemID % 2 == 0) {
            OrderModifierDetail m;
            m.modifierItemID = 7;
            m.quantity = 1;
            m.totalAmount = 1.5;
            line.modifierList << m;
        }
    });
    o.id = "42";
    o.orderNumber = "57";
    o.orderType = "stay";
    o.tableName = "T4";
    o.numOfGuest = 2;
    o.orderStatus = "paid";
    o.serverName = "Ann";
    o.created = DateTime::parse("2024-03-14T14:05:00");
    OrderTax tax;
    tax.name = "Tax";
    // Copied from the finished order, so the single tax entry equals the order's total tax
    // whatever kLines is.
    tax.amount = o.totalTaxAmount;
    o.taxList << tax;
    o.paidAmount = o.totalAmount;
    PaymentDetail cash;
    cash.paymentType = "cash";
    // The one cash payment covers the full total, in step with paidAmount and the "paid" status.
    cash.paidAmount = o.totalAmount;
    o.paymentList << cash;
    return o;
}

// Filled in main() before the benchmarks and reset there after them, so the snapshot is not left
// to static destruction, which would come after the application object is gone.
StoreSnapshotPtr gStore;

// The sales receipt kind: every row through its layout, in the text form.
void BM_SalesReceiptText(benchmark::State& state)
{
    // The order, printer and format are made once outside the loop, so their cost is not in the
    // result.
    const Order o = order();
    const Printer p = printer();
    const SalesReceipt f = format();
    qsizetype bytes = 0;
    for (auto _ : state) {
        // Made per receipt, as the print service makes it.
        const ReceiptContext context = currentReceiptContext();
        tillprint::EscReceiptBuilder builder;
        // The builder is read right after this, so the receipt has to be finished within the
        // iteration.
        benchsupport::runToEnd(
            SalesReceiptBuilder::_getSalesReceiptImage(builder, context, p, f, o, std::nullopt, false, true));
        bytes = builder.bytes().size();
        benchmark::DoNotOptimize(builder.bytes().constData());
    }
    // The size from the last iteration, not a sum over all of them.
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SalesReceiptText)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    // Comes before prepareStore(), so the store is applied with the preferences already pointing
    // into the temporary folder, which is deleted when main returns.
    benchsupport::openPreferences(dir.filePath(QStringLiteral("preferences.json")));
    gStore = prepareStore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gStore.reset();
    return 0;
}
