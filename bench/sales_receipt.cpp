// The sales receipt of a 60-line order in its text form (the ESC/POS builder), drawn by the sales
// receipt kind row by row.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "bench_support.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "platform/provider/provider.h"
#include "receipt_generator/receipts/sales_receipt_builder.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/print_service/current_receipt_context.h"
#include "tillprint/builder/esc_receipt_builder.h"
#include "utils/math_utils.h"

namespace {

constexpr int kLines = 60;

Printer printer()
{
    Printer p;
    p.id = "p1";
    p.name = "Front";
    p.virtualReceiptID = "vr";
    for (int language : {1, 2}) {
        PrinterLanguage l;
        l.languageID = language;
        l.orderIndex = language;
        p.languages << l;
    }
    return p;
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
    auto data = std::make_shared<Data>();
    VirtualReceipt bundle;
    bundle.id = "vr";
    bundle.salesReceiptID = "s1";
    data->virtualReceipts << bundle;
    data->salesReceipt << format();
    data->printers << printer();
    data->posDisplaySetting = PosDisplaySetting{};
    data->tipsSetting = TipsSetting{};
    data->printerSetting = PrinterSetting{};

    StoreSnapshot::Parts parts;
    parts.data = data;
    for (int id = 1; id <= kLines; ++id) {
        auto item = std::make_shared<MenuItem>();
        item->id = id;
        for (int language : {1, 2}) {
            MenuItemName name;
            name.languageID = language;
            name.localName =
                language == 1 ? QStringLiteral("Menu item number %1").arg(id) : QStringLiteral("菜单项 %1").arg(id);
            item->nameList << name;
        }
        parts.menuItemMap.insert(id, item);
    }
    parts.modifierItemNames[7][1] = "Extra cheese";
    parts.modifierItemNames[7][2] = "加芝士";
    parts.printers.insert("p1", printer());
    auto snapshot = std::make_shared<const StoreSnapshot>(std::move(parts));
    ProviderContainer container;
    container.notifier(storeSnapshotProvider)->swap(snapshot);

    Branch branch;
    branch.name = "Golden Lotus Kitchen";
    branch.street = "1 Main St";
    branch.city = "Springfield";
    branch.state = "IL";
    branch.zip = "62701";
    branch.phone = "555-0100";
    LocalStorage::setBranch(branch);
    return snapshot;
}

// A paid dine-in order of 60 lines, every second one with a modifier.
Order order()
{
    Order o;
    o.id = "42";
    o.orderNumber = "57";
    o.orderType = "stay";
    o.tableName = "T4";
    o.numOfGuest = 2;
    o.orderStatus = "paid";
    o.serverName = "Ann";
    o.created = DateTime::parse("2024-03-14T14:05:00");
    OrderSeat seat;
    seat.seat = 0;
    for (int id = 1; id <= kLines; ++id) {
        OrderDetail line;
        line.id = QString::number(id);
        line.menuItemID = id;
        line.quantity = 1 + id % 3;
        line.subtotalAmount = 4.5 * line.quantity;
        line.orderType = "stay";
        if (id % 2 == 0) {
            OrderModifierDetail m;
            m.modifierItemID = 7;
            m.quantity = 1;
            m.totalAmount = 1.5;
            line.modifierList << m;
        }
        o.subtotalAmount += line.subtotalAmount;
        seat.detailsList << line;
    }
    o.seatList << seat;
    o.totalTaxAmount = MathUtils::roundToPrecision(o.subtotalAmount * 0.08);
    OrderTax tax;
    tax.name = "Tax";
    tax.amount = o.totalTaxAmount;
    o.taxList << tax;
    o.totalAmount = o.subtotalAmount + o.totalTaxAmount;
    o.paidAmount = o.totalAmount;
    PaymentDetail cash;
    cash.paymentType = "cash";
    cash.paidAmount = o.totalAmount;
    o.paymentList << cash;
    return o;
}

StoreSnapshotPtr gStore;

// The sales receipt kind: every row through its layout, in the text form.
void BM_SalesReceiptText(benchmark::State& state)
{
    const Order o = order();
    const Printer p = printer();
    const SalesReceipt f = format();
    qsizetype bytes = 0;
    for (auto _ : state) {
        // Made per receipt, as the print service makes it.
        const ReceiptContext context = currentReceiptContext();
        tillprint::EscReceiptBuilder builder;
        benchsupport::runToEnd(
            SalesReceiptBuilder::_getSalesReceiptImage(builder, context, p, f, o, std::nullopt, false, true));
        bytes = builder.bytes().size();
        benchmark::DoNotOptimize(builder.bytes().constData());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SalesReceiptText)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    benchsupport::openPreferences(dir.filePath(QStringLiteral("preferences.json")));
    gStore = prepareStore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gStore.reset();
    return 0;
}
