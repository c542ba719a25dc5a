// The counter POS card-order pages, offscreen at the 2048 x 1536 design size.
//   BM_GiftCardHistoryDrawn:  a day of 500 gift-card orders handed to the gift-card history tab,
//                             sorted, drawn as its table's rows, laid out and painted
//   BM_PlainRowsDrawn:        the same 500 rows as one plain label each in a scrolling list, the
//                             floor any widget table stands on
// A frame at 60 Hz is about 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include "bench_screens.h"
#include "local_storage/local_storage.h"
#include "services/http/order_server.h"
#include "ui/general/landscape_pos/pages/card_order_gift_card_page/card_order_gift_card_history_page.h"

namespace {

struct Screens : benchsupport::Screens {
    Screens() : benchsupport::Screens({2048, 1536})
    {
        // Nothing answers: the page's own load fails at once and leaves the rows to the bench.
        LocalStorage::setServerIp(QStringLiteral("127.0.0.1"));
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, 9);
    }
};

Screens& screens()
{
    static Screens& s = benchsupport::keptUntilEnd<Screens>();
    return s;
}

QList<CardOrder> dayOfOrders(int n, int round)
{
    const DateTime start = *DateTime::fromParts(2026, 3, 5, 8, 0);
    QList<CardOrder> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        CardOrder o;
        o.id = QStringLiteral("co-%1").arg(i);
        o.cardOrderType = QStringLiteral("gift card");
        o.createdBy = i % 3 ? QStringLiteral("Anne") : QStringLiteral("Bo");
        o.orderStatus = i % 17 ? QStringLiteral("paid") : QStringLiteral("void");
        o.created = start.addSeconds(qint64((i * 7919 + round) % n) * 97);
        o.totalAmount = 10 + (i % 90) + round % 3;
        o.subtotalAmount = o.totalAmount;
        for (int c = 0; c < 1 + i % 3; ++c) {
            CardOrderDetail d;
            d.cardNumber = QStringLiteral("60123456%1").arg(1000 + (i * 3 + c) % 9000);
            d.totalAmount = o.totalAmount / (1 + i % 3);
            o.detailsList.append(d);
        }
        PaymentDetail p;
        p.paymentType = i % 2 ? QStringLiteral("credit") : QStringLiteral("cash");
        p.cardNumber = i % 2 ? QStringLiteral("4111") : QString();
        p.paidAmount = o.totalAmount;
        o.paymentList.append(p);
        out << o;
    }
    return out;
}

void BM_GiftCardHistoryDrawn(benchmark::State& state)
{
    Screens& s = screens();
    CardOrderGiftCardHistoryPage page(PageContext{&s.container, nullptr, nullptr});
    page.resize(1700, 1300);
    page.show();
    QCoreApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        page.setOrders(dayOfOrders(int(state.range(0)), ++round));
        QPixmap drawn = page.grab();
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_GiftCardHistoryDrawn)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_PlainRowsDrawn(benchmark::State& state)
{
    screens();
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(1700, 1300);
    area.show();
    QCoreApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        const QList<CardOrder> orders = dayOfOrders(int(state.range(0)), ++round);
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        for (const CardOrder& o : orders) {
            auto* row = new QLabel(CardOrderGiftCardHistoryPage::generateDataRow(o).join(QStringLiteral("   ")), list);
            row->setTextFormat(Qt::PlainText);
            rows->addWidget(row);
        }
        area.setWidget(list);  // the list before goes
        QPixmap drawn = area.grab();
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_PlainRowsDrawn)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchsupport::endKept();
    return 0;
}
