// The handheld shell, offscreen at its 720 x 1280 design size.
//   BM_CommandDatagramDecoded: a command datagram read whole (Base64, AES-256-CBC, JSON object)
//   BM_CommandJsonParsedAlone: the same command's JSON text parsed, for comparison
//   BM_FloorTabRedrawn60Tables: new live states for a section of 60 tables, the plan painted
//   BM_Plain60Labels:          60 QLabels given new texts and painted
//   BM_OrdersTab300Orders:     300 order cards made and the tab's screenful painted
//   BM_Plain300Labels:         300 QLabels given new texts and a screenful painted
// A frame at 60 Hz is about 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <openssl/evp.h>

#include "bench_screens.h"
#include "bench_support.h"
#include "platform/provider/provider.h"
#include "services/handheld/handheld_command.h"
#include "ui/general/portrait_pos/pages/home_page/home_page_orders.h"
#include "ui/general/portrait_pos/widgets/floor_plan_tiles.h"
#include "utils/screen_scaling.h"
#include "widget_bench.h"

namespace {

// Times three jobs of the handheld beside cheaper yardsticks: decoding a command, restating a
// floor plan and building order cards. For the first, a command is encrypted once with this key
// and then decrypted and parsed in the loop with the same key. The widget benchmarks share one set
// of screens, made on first use, whose provider container feeds the tiles and cards. Their input
// data is prepared before the loops, so the timings cover the widgets' work.
const QByteArray kKey(32, '\x21');

// Returns Base64 of the ciphertext followed by the 16-byte IV, the layout decryptDatagram is given
// to read. The command below has 116 bytes: padding makes 128, the IV 144, and Base64 192
// characters.
QByteArray encrypted(const QByteArray& plain)
{
    const QByteArray iv(16, '\x5a');
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(kKey.constData()),
                       reinterpret_cast<const unsigned char*>(iv.constData()));
    // CBC padding adds 1 to 16 bytes, so 32 extra are enough. The buffer starts uninitialized and
    // is cut to the written length below.
    QByteArray out(plain.size() + 32, Qt::Uninitialized);
    int n = 0;
    int tail = 0;
    EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(plain.constData()), int(plain.size()));
    // Writes the padded last block behind what the update produced. For the 116-byte command the
    // update gives n = 112 and this gives tail = 16.
    EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail);
    out.truncate(n + tail);
    return (out + iv).toBase64();
}

const QByteArray kCommand =
    R"({"Action":"void","Device":"hh-1","TransactionIdentifier":"RDR-0000551234","POSTransactionIdentifier":"POS-9f8e7d6c"})";

void BM_CommandDatagramDecoded(benchmark::State& state)
{
    // Encrypted once outside the loop, so the timing holds decoding alone.
    const QByteArray datagram = encrypted(kCommand) + "\n";
    for (auto _ : state) {
        Json command = handheldcommand::parseCommand(handheldcommand::decryptDatagram(datagram, kKey));
        benchmark::DoNotOptimize(command);
    }
}
BENCHMARK(BM_CommandDatagramDecoded)->Unit(benchmark::kMicrosecond);

// Subtracting this time from the one above leaves roughly the cost of Base64 and decryption.
void BM_CommandJsonParsedAlone(benchmark::State& state)
{
    const QString text = QString::fromUtf8(kCommand);
    for (auto _ : state) {
        Json command = handheldcommand::parseCommand(text);
        benchmark::DoNotOptimize(command);
    }
}
BENCHMARK(BM_CommandJsonParsedAlone)->Unit(benchmark::kMicrosecond);

using Screens = benchsupport::Screens;
Screens& screens()
{
    static Screens& s = benchsupport::keptUntilEnd<Screens>(QSize(720, 1280));
    return s;
}

// The redraw benchmark picks from these with a modulo of 7, which has to follow the length of this
// array.
const char* const kStatuses[] = {"", "available", "sent", "seated", "check", "paid", "share"};

void BM_FloorTabRedrawn60Tables(benchmark::State& state)
{
    Screens& s = screens();
    FloorSection section;
    section.id = QStringLiteral("s1");
    section.width = 1000;
    section.height = 600;
    for (int i = 0; i < 60; ++i) {
        auto t = std::make_shared<FloorSectionTable>();
        t->id = QStringLiteral("t%1").arg(i);
        t->name = QStringLiteral("A%1").arg(i);
        t->sectionObjectId = 1 + i % 5;
        // Ten columns and six rows, 98 apart with tiles of 80. The last table, i = 59, starts at
        // 892, 500 and ends at 972, 580, inside the 1000 x 600 section.
        t->x = 10 + (i % 10) * 98;
        t->y = 10 + (i / 10) * 98;
        t->width = 80;
        t->height = 80;
        section.tableList << t;
    }
    FloorSectionView view(PageContext{&s.container, nullptr, nullptr}, section, FloorSectionLook{});
    // The tiles' common parent is the surface to paint. first() needs a section with at least one
    // table.
    QWidget* plan = view.tiles().first()->parentWidget();
    plan->show();
    QCoreApplication::processEvents();
    int generation = 0;
    for (auto _ : state) {
        // Shifts the states by one a round, so a tile's state differs from its last one and
        // setStatus has a real change to handle: tile 0 goes through entries 1, 2 and so on, and
        // is back at entry 0 in round 7.
        ++generation;
        for (int i = 0; i < view.tiles().size(); ++i)
            view.tiles()[i]->setStatus(QString::fromLatin1(kStatuses[(i + generation) % 7]));
        QPixmap drawn = plan->grab(QRect(0, 0, 720, plan->height()));
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["tables"] = double(view.tiles().size());
}
BENCHMARK(BM_FloorTabRedrawn60Tables)->Unit(benchmark::kMillisecond);

void plainLabels(benchmark::State& state, int count, QSize shown)
{
    // Called for its effect: the labels are drawn with the same screens set up as the benchmark
    // they are compared with.
    screens();
    widgetbench::plainLabelsPainted(
        state, count, 720, 40, [](int round, int i) { return QStringLiteral("%1 Table A%2").arg(round).arg(i); },
        QRect(QPoint(0, 0), shown));
}
void BM_Plain60Labels(benchmark::State& state)
{
    plainLabels(state, 60, {720, 1034});
}
BENCHMARK(BM_Plain60Labels)->Unit(benchmark::kMillisecond);

void BM_OrdersTab300Orders(benchmark::State& state)
{
    Screens& s = screens();
    QList<SimpleOrder> orders;
    for (int i = 0; i < 300; ++i) {
        SimpleOrder o;
        o.id = QString::number(i);
        o.orderNumber = QString::number(1000 + i);
        o.orderType = QStringLiteral("stay");
        // Order 0 and every third one after it are paid, which makes 100 paid and 200 open.
        o.orderStatus = i % 3 ? QStringLiteral("open") : QStringLiteral("paid");
        o.tableName = QStringLiteral("A%1").arg(i % 40);
        o.serverName = QStringLiteral("Anne");
        o.numOfGuest = 1 + i % 6;
        o.totalAmount = 12.5 + i;
        o.sequenceNumber = i;
        orders << o;
    }
    for (auto _ : state) {
        // Lives for one round, so destroying the 300 cards is part of the measured time as well as
        // making them.
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        for (const SimpleOrder& o : orders)
            column->addWidget(new HomePageOrderCard(PageContext{&s.container, nullptr, nullptr}, o));
        // The host takes its full preferred height, so the cards are laid out unsqueezed, while
        // the grab below paints the top 1100 pixels.
        host.resize(720, host.sizeHint().height());
        QPixmap drawn = host.grab(QRect(0, 0, 720, 1100));
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["orders"] = 300;
}
BENCHMARK(BM_OrdersTab300Orders)->Unit(benchmark::kMillisecond);

void BM_Plain300Labels(benchmark::State& state)
{
    plainLabels(state, 300, {720, 1100});
}
BENCHMARK(BM_Plain300Labels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return widgetbench::runOffscreen(argc, argv);
}
