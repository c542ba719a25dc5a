// The end-of-day lists of the counter POS, offscreen at the 2048 x 1536 design size.
//   BM_CardTransactionsSortedAndDrawn:  2,000 card transactions handed to the list, sorted by
//                                       invoice, laid out and painted
//   BM_SummaryFilterRedraw:             5,000 summary orders selected again after a filter change,
//                                       counted, and the order list and footer redrawn and painted
// A frame at 60 Hz is about 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include "bench_screens.h"
#include "bench_support.h"
#include "local_storage/local_storage.h"
#include "platform/provider/provider.h"
#include "providers/cc_transaction.h"
#include "providers/summary_report.h"
#include "services/http/order_server.h"
#include "ui/general/landscape_pos/pages/cc_transaction_page/cc_transaction_page.h"
#include "ui/general/landscape_pos/pages/summary_page/summary_page.h"
#include "ui/general/landscape_pos/widgets/report_table.h"
#include "utils/screen_scaling.h"

namespace {

// Times two report screens by changing the provider state they read and grabbing the widgets into
// pixmaps, so an iteration runs from new data to finished pixels. Both benchmarks share the
// environment that screens() builds on first use, and its container reaches the pages through
// their PageContext. The rows come from plain index arithmetic, without randomness, which keeps
// runs comparable. main() has to create the QApplication before the benchmarks run and end the
// kept environment before that application goes.
struct Screens : benchsupport::Screens {
    Screens() : benchsupport::Screens({2048, 1536})
    {
        // Nothing answers: the summary page's own load fails at once and leaves the lists to the bench.
        LocalStorage::setServerIp(QStringLiteral("127.0.0.1"));
        orderserver::setPortOverrideForTests(orderserver::kOrderPort, 9);
    }
};

Screens& screens()
{
    // The reference is bound on the first call, so the screen size and server settings are in
    // place before a benchmark builds its page.
    static Screens& s = benchsupport::keptUntilEnd<Screens>();
    return s;
}

QList<CcTransactionResponse> transactions(int n, int round)
{
    QList<CcTransactionResponse> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        CcTransactionResponse t;
        t.posReferenceNumber = QStringLiteral("R%1").arg(i);
        // 7919 shares no factor with 100000, so the 2,000 invoice numbers are distinct, yet they
        // arrive unsorted: in round 1, i = 12 gives 95029 and i = 13 gives 2948.
        t.invoiceNumber = QString::number((i * 7919 + round) % 100000);
        t.cardType = i % 3 ? QStringLiteral("VISA") : QStringLiteral("MASTERCARD");
        t.authCode = QStringLiteral("A%1").arg(i % 997);
        t.cardNum = QStringLiteral("%1").arg(1000 + i % 9000);
        t.saleAmount = 10 + i % 90;
        t.tipAmount = (i % 7) * 1.25 + round % 3;
        t.totalAmount = t.saleAmount + t.tipAmount;
        t.status = i % 11 ? QStringLiteral("Approved") : QStringLiteral("Pending Adjust");
        if (i % 50 == 0) t.message = QStringLiteral("Signature missing");
        out << t;
    }
    return out;
}

void BM_CardTransactionsSortedAndDrawn(benchmark::State& state)
{
    Screens& s = screens();
    CcTransactionList list(PageContext{&s.container, nullptr, nullptr});
    list.resize(1700, 1300);
    list.show();
    QCoreApplication::processEvents();
    auto holder = s.container.notifier(ccTransactionProvider);
    int round = 0;
    for (auto _ : state) {
        // The new round changes the invoice numbers and tips, so the list gets different data each
        // time. Making the rows is part of the measured time.
        holder->setState(transactions(int(state.range(0)), ++round));
        QPixmap drawn = list.grab();
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_CardTransactionsSortedAndDrawn)->Arg(2000)->Unit(benchmark::kMillisecond);

QList<SummaryOrder> summaryOrders(int n)
{
    QList<SummaryOrder> out;
    out.reserve(n);
    const QStringList types{"stay", "to go", "pickup", "delivery", "bar"};
    const QStringList statuses{"paid", "open", "void", "paid"};
    for (int i = 0; i < n; ++i) {
        SummaryOrder o;
        o.id = QStringLiteral("o%1").arg(i);
        o.orderNumber = QString::number(1000 + i);
        o.server = i % 2 ? QStringLiteral("Anne") : QStringLiteral("Bo");
        o.orderType = types[i % types.size()];
        o.orderStatus = statuses[i % statuses.size()];
        o.payments = QList<QString>{i % 3 ? QStringLiteral("credit") : QStringLiteral("cash")};
        o.total = 20 + i % 40;
        o.paid = o.total;
        o.tip = i % 5;
        o.subtotal = *o.total * 0.9;
        o.tax = *o.total * 0.1;
        // Orders 0, 25, 50 and so on get two children. The list copies o before the assignment, so
        // the children still hold the default orders. For i = 25, parent and children all carry
        // total 45, subtotal 40.5 and tax 4.5.
        if (i % 25 == 0) o.orders = QList<SummaryOrder>{o, o};
        out << o;
    }
    return out;
}

void BM_SummaryFilterRedraw(benchmark::State& state)
{
    Screens& s = screens();
    SummaryPage page(PageContext{&s.container, nullptr, nullptr});
    page.resize(2048, 1400);
    page.show();
    QCoreApplication::processEvents();
    // Loaded before the loop, so making the orders is not timed.
    s.container.notifier(summaryReportProvider)->setLoadedOrders(summaryOrders(int(state.range(0))));
    auto payments = s.container.notifier(summaryPaymentFilterProvider);
    bool credit = false;
    for (auto _ : state) {
        // Flipping first makes the filter differ from the previous round's: credit, then an empty
        // list, then credit again. Of 5,000 orders, 3,333 were paid by credit.
        credit = !credit;
        payments->set(credit ? QStringList{QStringLiteral("credit")} : QStringList{});
        page.selectTab(QStringLiteral("all"));
        QPixmap list = page.orderTable()->grab();
        QPixmap footer = page.footer()->grab();
        benchmark::DoNotOptimize(list);
        benchmark::DoNotOptimize(footer);
    }
}
BENCHMARK(BM_SummaryFilterRedraw)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Has to precede the QApplication, which picks its platform plugin while it is constructed. A
    // value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchsupport::endKept();
    return 0;
}
