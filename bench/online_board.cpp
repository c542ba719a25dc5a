// The online-order board and the reservation book as a busy store sees them: a keystroke in the
// board's search over 300 online orders redraws the lists, and a month of 1,000 reservations is
// filtered and drawn, each beside plain labels given the same rows. Target: one 60 Hz frame
// (16.7 ms).

#include <nlohmann/json.hpp>  // the reservation records hold JSON values

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>

#include "providers/reservations.h"
#include "ui/general/landscape_pos/pages/online_order_page/online_order_lists.h"
#include "ui/general/landscape_pos/pages/reservation_page/reservation_page.h"
#include "widget_bench.h"

namespace {

// The code times two list screens, each with a label baseline that uses the same row count and
// view size. The test rows are derived from their index alone, so each run works on the same data.
// On the board, changing the search text calls back into the benchmark, which draws the full order
// list again into the same widget. For reservations the benchmark calls the filter itself and
// hands the result to the table. Both loops switch between two search texts, and the first draw is
// done before timing starts.
constexpr int kOnlineOrders = 300;
constexpr int kReservations = 1000;
const QSize kView{1700, 1300};

OnlineOrders busyBoard()
{
    OnlineOrders orders;
    for (int i = 0; i < kOnlineOrders; ++i) {
        OnlineOrder o;
        o.id = QStringLiteral("o-%1").arg(i);
        // The same i % 3 picks the list below, so the 100 orders in newOrders share one platform
        // and the other two lists share the other.
        o.platform = i % 3 ? QStringLiteral("KORVESSA") : QStringLiteral("UBER_EATS");
        o.orderNumber = QString::number(1000 + i);
        o.orderType = i % 2 ? QStringLiteral("pickup") : QStringLiteral("delivery");
        o.orderStatus = i % 4 ? QStringLiteral("paid") : QStringLiteral("open");
        o.customerName = QStringLiteral("Guest %1").arg(i);
        // The number is padded to four digits: order 7 ends in 0007.
        o.customerPhone = QStringLiteral("(555) 010-%1").arg(i, 4, 10, QLatin1Char('0'));
        o.itemCount = 1 + i % 7;
        o.totalAmount = 10 + i % 50;
        (i % 3 == 0 ? orders.newOrders : i % 3 == 1 ? orders.inprogressOrders : orders.readyOrders) << o;
    }
    return orders;
}

QList<Reservation> busyMonth()
{
    QList<Reservation> out;
    for (int i = 0; i < kReservations; ++i) {
        Reservation r;
        // The index as eight hexadecimal digits keeps the ids distinct: 255 gives
        // 000000ff-aaaa-bbbb.
        r.id = QStringLiteral("%1-aaaa-bbbb").arg(i, 8, 16, QLatin1Char('0'));
        r.name = QStringLiteral("Guest %1").arg(i);
        r.customerPhone = QStringLiteral("(555) 020-%1").arg(i, 4, 10, QLatin1Char('0'));
        // The result is dereferenced unchecked, so the parts must form a valid time. Days run from
        // 1 to 31 in a month that has 31, hours from 11 to 20 and minutes from 0 to 59.
        // Reservation 40 falls on day 10 at 11:40.
        r.reservationTime = *DateTime::fromParts(2026, 12, 1 + i % 31, 11 + i % 10, (i * 7) % 60);
        r.deposit = i % 5 ? 0 : 25;
        r.status = i % 6 ? QStringLiteral("new") : QStringLiteral("completed");
        // A quarter of the reservations, 250, carry an order id; the others leave it unset.
        if (i % 4 == 0) r.orderId = QStringLiteral("o-%1").arg(i);
        out << r;
    }
    return out;
}

void BM_BoardKeywordKeystroke(benchmark::State& state)
{
    const OnlineOrders orders = busyBoard();
    OnlineOrderRight* right = nullptr;
    // The pointer is declared first because the callback captures it by reference and reads it
    // when called. The callback must not run inside the constructor, while the pointer is still
    // null.
    right = new OnlineOrderRight({}, [&] { right->draw(orders, QStringLiteral("allactive")); });
    right->resize(kView);
    right->show();
    right->draw(orders, QStringLiteral("allactive"));
    QCoreApplication::processEvents();
    // Found once and typed into in every iteration, so draw() must keep this field and not build a
    // new one.
    auto* search = right->findChild<QLineEdit*>(QStringLiteral("OnlineOrderFilterSearch"));
    int round = 0;
    for (auto _ : state) {
        // Typing on, and back: a keyword that keeps most rows, then one that keeps a tenth.
        search->setText(++round % 2 ? QStringLiteral("Guest") : QStringLiteral("Guest 1"));
        // grab() lays out and paints before it returns, so the cost of the redraw falls inside the
        // iteration without a turn of the event loop.
        QPixmap drawn = right->grab();
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["orders"] = kOnlineOrders;
    // Deleted before the locals that its callback refers to go out of scope.
    delete right;
}
BENCHMARK(BM_BoardKeywordKeystroke)->Unit(benchmark::kMillisecond);

void BM_PlainLabelsBoardRows(benchmark::State& state)
{
    // The round is part of the text because a QLabel given the text it already has does nothing.
    widgetbench::plainLabelsPainted(
        state, kOnlineOrders, kView.width(), 40,
        [](int round, int i) { return QStringLiteral("Guest %1 #%2").arg(i).arg(round); }, QRect(QPoint(0, 0), kView));
}
BENCHMARK(BM_PlainLabelsBoardRows)->Unit(benchmark::kMillisecond);

void BM_ReservationMonthFilteredAndDrawn(benchmark::State& state)
{
    const QList<Reservation> month = busyMonth();
    QScrollArea scroll;
    scroll.setWidgetResizable(true);
    auto* table = new ReservationTable({});
    // The scroll area takes ownership of the table, so the table is freed with it and needs no
    // delete.
    scroll.setWidget(table);
    scroll.resize(kView);
    scroll.show();
    table->draw(month);
    QCoreApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        const QString search = ++round % 2 ? QString() : QStringLiteral("guest 1");
        table->draw(ReservationsNotifier::filterReservations(month, search));
        // Grabbing the scroll area paints only the part in view, although draw() received all the
        // filtered rows.
        QPixmap drawn = scroll.grab();
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["reservations"] = kReservations;
}
BENCHMARK(BM_ReservationMonthFilteredAndDrawn)->Unit(benchmark::kMillisecond);

void BM_PlainLabelsReservationRows(benchmark::State& state)
{
    widgetbench::plainLabelsPainted(
        state, kReservations, kView.width(), 40,
        [](int round, int i) { return QStringLiteral("Guest %1 %2").arg(i).arg(round); }, QRect(QPoint(0, 0), kView));
}
BENCHMARK(BM_PlainLabelsReservationRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return widgetbench::runOffscreen(argc, argv);
}
