#pragma once

// What the card slip, card-order, reservation and batch tests share: the process's printer pool
// pointed at a fake network printer, and the print log.
#include "receipts/receipt_fixture.h"
#include "receipts/receipt_pool.h"

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "receipt_generator/printer_pool.h"
#include "support/fake_printer.h"
#include "utils/log_service.h"

namespace cardprint {

using receipttest::option;
using receipttest::pool;
using receipttest::printerPorts;

// A fake network printer on 127.0.0.1 with the pool's jobs for it read back as lines, and the
// log lines sent meanwhile.
class PrintedJobs {
public:
    void startPrinting()
    {
        pool();
        printerPorts().insert(device.host(), device.port());
        LogService::setSink([this](const QString&, const QString& line) { logs << line; });
    }
    void stopPrinting() { LogService::setSink({}); }

    // Delivers the queued jobs; each job's printed lines, trailing blanks and feeds cut.
    QList<QStringList> jobs(int expected)
    {
        const qsizetype before = device.received().size();
        pool().doPrintJobs();
        EXPECT_TRUE(testutil::waitUntil(
            [&] { return device.received().size() >= before + expected && !pool().hasRunningPasses(); }));
        QList<QStringList> out;
        for (qsizetype i = before; i < device.received().size(); ++i) {
            QStringList t = receipttest::ReceiptStore::lines(device.received()[i]);
            while (!t.isEmpty() && t.last().isEmpty()) t.removeLast();
            out << t;
        }
        return out;
    }
    // Pictures for the system printer, queued or already printed.
    qsizetype usbJobs() const
    {
        QMutexLocker l(&receipttest::spooler()->mutex);
        return receipttest::pool().queuedJobIds(PrinterPool::usbKey).size() + receipttest::spooler()->pictures.size();
    }

    testutil::FakeEscPosPrinter device{QHostAddress(QStringLiteral("127.0.0.1"))};
    QStringList logs;
};

// A case of rows that depend on the document: a change to the fixture's JSON, rows that print
// whole and texts that appear nowhere.
struct RowCase {
    const char* name;
    std::function<void(Json&)> change;
    QStringList present;
    QStringList absent;
};

inline void expectRows(const QStringList& printed, const QStringList& present, const QStringList& absent)
{
    for (const QString& row : present)
        EXPECT_TRUE(printed.contains(row)) << row.toStdString() << "\n" << printed.join('\n').toStdString();
    for (const QString& text : absent) EXPECT_TRUE(printed.filter(text).isEmpty()) << text.toStdString();
}

}  // namespace cardprint
