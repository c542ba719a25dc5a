// The customer screens of the counter POS, offscreen at the 2048 x 1536 design size:
//   BM_CustomerGrid500:       500 customers given to the two-column tile grid and its visible
//                             part painted (a search answer arriving)
//   BM_PhoneKeystroke:        one digit typed into the phone field: the mask, the shared text in
//                             the search box, then the 500-customer list replaced and painted
//   BM_PlainLabelGrid:        the same 1500 lines as plain labels given new texts and painted,
//                             for comparison
// A frame at 60 Hz is about 16.7 ms.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include "bench_screens.h"
#include "bench_support.h"
#include "platform/provider/provider.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_info_common.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_phone_input.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_search_view.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_tiles.h"
#include "ui/shared_widgets/input/text_formatters.h"
#include "utils/screen_scaling.h"
#include "widget_bench.h"

namespace {

using Screens = benchsupport::Screens;
Screens& screens()
{
    static Screens& s = benchsupport::keptUntilEnd<Screens>(QSize(2048, 1536));
    return s;
}

QList<Customer> customers(int round)
{
    QList<Customer> out;
    for (int i = 0; i < 500; ++i) {
        Customer c;
        c.id = QStringLiteral("c%1").arg(i);
        c.fName = QStringLiteral("Guest%1").arg(i + round);
        c.lName = QStringLiteral("Lee");
        PhoneNumber n;
        n.phone = QStringLiteral("212555%1").arg(i, 4, 10, QLatin1Char('0'));
        c.phoneNumbers = {n};
        CustomerAddress a;
        a.index = 0;
        a.street = QStringLiteral("%1 Main St").arg(i);
        a.city = QStringLiteral("Springfield");
        a.state = QStringLiteral("IL");
        a.postalCode = QStringLiteral("62701");
        c.addresses = QList<CustomerAddress>{a};
        out << c;
    }
    return out;
}

constexpr int kPanelWidth = 814;  // 11/26 of the width less 52 units
constexpr int kPanelHeight = 1400;

void BM_CustomerGrid500(benchmark::State& state)
{
    screens();
    CustomerTileGrid grid;
    grid.resize(kPanelWidth, kPanelHeight);
    grid.show();
    QCoreApplication::processEvents();
    const QList<Customer> answers[2] = {customers(1), customers(2)};
    int round = 0;
    for (auto _ : state) {
        grid.setCustomers(answers[++round % 2]);
        QPixmap drawn = grid.grab();
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["customers"] = 500;
}
BENCHMARK(BM_CustomerGrid500)->Unit(benchmark::kMillisecond);

void BM_PhoneKeystroke(benchmark::State& state)
{
    Screens& s = screens();
    QWidget host;
    auto* shared = new SharedText(&host);
    auto* search = new CustomerSearchView(s.container, shared, {}, &host);
    search->setGeometry(0, 0, kPanelWidth, kPanelHeight);
    auto* phone = new CustomerPhoneInput(s.container, shared, &host);
    phone->setGeometry(kPanelWidth, 0, 1100, 60);
    host.resize(kPanelWidth + 1100, kPanelHeight);
    host.show();
    search->results()->setCustomers(customers(0));
    QCoreApplication::processEvents();
    const QList<Customer> answers[2] = {customers(1), customers(2)};
    int round = 0;
    for (auto _ : state) {
        ++round;
        if (phone->phoneField()->text().size() >= 12) phone->phoneField()->setValue(QString());
        QTest::keyClick(phone->phoneField(), Qt::Key(Qt::Key_0 + round % 10));
        search->results()->setCustomers(answers[round % 2]);
        QPixmap drawn = host.grab();
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_PhoneKeystroke)->Unit(benchmark::kMillisecond);

void BM_PlainLabelGrid(benchmark::State& state)
{
    screens();
    widgetbench::plainLabelsPainted(
        state, 1500, kPanelWidth, 40,
        [](int round, int i) { return QStringLiteral("Guest%1 Lee %2").arg(round).arg(i); },
        QRect(0, 0, kPanelWidth, kPanelHeight));
}
BENCHMARK(BM_PlainLabelGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return widgetbench::runOffscreen(argc, argv);
}
