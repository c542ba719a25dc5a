// What the card journal adds to a card sale (its entry written while the sale is out, written
// again with the approval, removed once recorded), beside a bare write and fsync of as many bytes
// in the same folder. The folder is made beside the working directory, on the disk a till has,
// not on a memory file system.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "services/flows/card_journal.h"

namespace {

QString benchFolder()
{
    return QDir::currentPath() + QStringLiteral("/card_journal_bench_XXXXXX");
}

CardJournal::Entry saleEntry()
{
    CardJournal::Entry e;
    e.id = CardJournal::newId();
    e.kind = CardJournal::Kind::Unknown;
    e.orderId = QStringLiteral("6571f0c2a8e94b0012ab34cd");
    e.reference = QStringLiteral("a1b2c3d4e5f6");
    e.amountCents = 4590;
    e.tipCents = 500;
    e.surchargeCents = 90;
    return e;
}

PaymentResponse approval()
{
    PaymentResponse r;
    r.ecrRefNum = QStringLiteral("a1b2c3d4e5f6");
    r.transactionNumber = QStringLiteral("000123");
    r.authCode = QStringLiteral("AUTH42");
    r.cardNum = QStringLiteral("4111111111111111");
    r.cardType = QStringLiteral("VISA");
    r.saleAmount = 45.90;
    r.tipAmount = 5;
    r.totalAmount = 50.90;
    r.creditTerminalType = QStringLiteral("pax");
    r.terminalIP = QStringLiteral("192.168.1.20");
    r.transactionTime = QStringLiteral("2026-12-18T05:30:00");
    return r;
}

qint64 g_entryBytes = 0;

void BM_JournalOnOneSale(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder());
    CardJournal journal(dir.filePath(QStringLiteral("journal")));
    for (auto _ : state) {
        CardJournal::Entry e = saleEntry();
        journal.store(e);  // the sale is out on the terminal
        e.kind = CardJournal::Kind::Unrecorded;
        e.approval = approval();
        journal.store(e);      // approved, before the screen hears of it
        journal.remove(e.id);  // recorded on the order
    }
    CardJournal::Entry e = saleEntry();
    e.kind = CardJournal::Kind::Unrecorded;
    e.approval = approval();
    journal.store(e);
    g_entryBytes = QFile(dir.filePath(QStringLiteral("journal/") + e.id + QStringLiteral(".card"))).size();
    state.counters["entry_bytes"] = double(g_entryBytes);
}
BENCHMARK(BM_JournalOnOneSale)->Unit(benchmark::kMillisecond)->Iterations(200);

// Two writes with fsync and a removal of a file of the entry's size: the floor under the journal.
void BM_BareFsyncOfTheSameSize(benchmark::State& state)
{
    QTemporaryDir dir(benchFolder());
    const QByteArray bytes(g_entryBytes > 0 ? g_entryBytes : 700, 'x');
    const QByteArray path = dir.filePath(QStringLiteral("bare")).toLocal8Bit();
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()) state.SkipWithError("write");
            ::fsync(fd);
            ::close(fd);
        }
        ::unlink(path.constData());
    }
    state.counters["entry_bytes"] = double(bytes.size());
}
BENCHMARK(BM_BareFsyncOfTheSameSize)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
