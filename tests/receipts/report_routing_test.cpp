// The report routines of the printer service against fake printers and the fake order server:
// which report printers print, here or on the server, and what is logged.
#include "receipts/network_printer_fixture.h"
#include "receipts/receipt_fixture.h"
#include "receipts/receipt_pool.h"

#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "receipt_generator/receipts/attendance_receipt_builder.h"
#include "receipt_generator/receipts/payout_receipt_builder.h"
#include "receipt_generator/receipts/summary_receipt_builder.h"
#include "services/orvo/printer_service.h"
#include "services/print_service/current_receipt_context.h"
#include "support/fake_printer.h"
#include "utils/log_service.h"

using namespace receipttest;

namespace {

// Runs the report routines with printing here and on the order server, and compares what comes out
// at the fake network printer, in the system printer's queue, in the server's recorded requests
// and in the log. SetUp stores the printers and sends log lines to logs; a test then saves the
// terminal setting, runs a routine to its end and reads the results. Later tests call the receipt
// builders directly to see refusals and job ids. Queue counts are compared with one taken just
// before, since jobs add up within a test.
class ReportRoutingTest : public NetworkPrinterTest<> {
public:
    void SetUp() override
    {
        // A fatal failure in the base only leaves the base's function, so the macro is needed to
        // stop this one too.
        ASSERT_NO_FATAL_FAILURE(NetworkPrinterTest::SetUp());
        LogService::setSink([this](const QString&, const QString& line) { logs << line; });
        // Both extra printers are copies that differ from the first in id and name only, so
        // different results come from the option's address and not from the printer's settings.
        Printer till = printer;
        till.id = "p3";
        till.name = "Till";
        Printer lost = printer;
        lost.id = "p4";
        lost.name = "Lost";
        extraPrinters = {till, lost};
        store();
        // Requests without an answer of their own get 200 and true, so a print request does not
        // fail for want of a reply.
        server.setFallback(FakeOrderServer::Answer::json(200, "true"));
    }
    void TearDown() override
    {
        // The sink writes to a member of this fixture, so it is taken away before anything is torn
        // down.
        LogService::setSink({});
        NetworkPrinterTest::TearDown();
    }

    // Report printers: a network printer, a system printer, one the store does not know and one
    // with an address that is neither.
    QList<PosTerminalLocalPrinterSettingOption> reportPrinters() const
    {
        // The unknown zz has the same address as p1, so a job printed for it by mistake would
        // arrive as a second job at the fake printer. The 2 on p1 is the beep count that the
        // clock-out report is expected to send.
        return {option("p1", front.host(), 2), option("p3", "USB"), option("zz", front.host()),
                option("p4", "printer.local")};
    }
    void terminal(bool byServer, bool escPos = true)
    {
        PosTerminalSetting setting;
        setting.localPrinterSetting.printByServer = byServer;
        // The flag is the reverse of the parameter: escPos true asks for text, false for a
        // picture.
        setting.localPrinterSetting.isBOPrinterFormat = !escPos;
        setting.localPrinterSetting.reportPrinters = reportPrinters();
        // The print routines take no setting as an argument, so it has to be saved before one is
        // run.
        LocalStorage::setPosTerminalSetting(setting);
    }

    QList<QByteArray> printRequests(const QByteArray& kind) const
    {
        QList<QByteArray> bodies;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v3/print/" + kind) bodies << r.body;
        return bodies;
    }
    qsizetype anyPrintRequests() const
    {
        qsizetype n = 0;
        // Adds the bool as 0 or 1. Counting by prefix also finds requests of a kind the test did
        // not expect.
        for (const auto& r : server.requests()) n += r.rawPath.startsWith("/v3/print/");
        return n;
    }
    qsizetype usbJobs() const { return pool().queuedJobIds(PrinterPool::usbKey).size(); }

    QStringList logs;
};

Payout payout()
{
    Payout p;
    p.id = "po1";
    p.payoutTime = DateTime::parse("2025-03-05T19:07:00Z");
    p.amount = 20;
    p.payoutTo = "Market";
    return p;
}

// The minutes agree with the times: 14:00 to 21:30 is seven and a half hours, or 450. The
// attendance is set in both forms, so tests may dereference it without a check; the shift is there
// only on request.
ShiftResponse clockOut(bool withShift)
{
    ShiftResponse r;
    Attendance a;
    a.staffId = 4;
    a.start = DateTime::parse("2025-03-05T14:00:00Z");
    a.end = DateTime::parse("2025-03-05T21:30:00Z");
    a.mins = 450;
    r.attendance = a;
    if (withShift) {
        Shift s;
        s.start = a.start;
        s.end = a.end;
        r.shift = s;
    }
    return r;
}

TipSharingResponse share(int staffId, double tips)
{
    TipSharingResponse s;
    s.staffId = staffId;
    s.tips = tips;
    return s;
}

PrintOrderSummaryReq summary()
{
    PrintOrderSummaryReq r;
    r.count = 1;
    r.total = 9.5;
    return r;
}

TEST_F(ReportRoutingTest, EachRoutineRowByRow)
{
    TipPool tipPool;
    tipPool.name = "Bar pool";
    TipPoolDistribution distribution;
    distribution.poolName = "Bar pool";
    const QList<TipSharingResponse> shares{share(4, 10), share(5, -4)};

    struct Row {
        const char* name;
        // A function that makes the task, not the task itself, because each row runs twice and a
        // coroutine runs through only once.
        std::function<QCoro::Task<>()> print;
        QString marker;              // a line the printed report holds
        // The reports differ in how they write the address, some as [address] and some as
        // [(address)], so each row gives its own form.
        QString networkLog;          // the created line's start for the network printer
        QString kind;                // the kind in the log lines
        const char* serverKind;      // the order server's print request; none: printed here with the switch on too
        std::optional<Json> logged;  // the document logged after each option
        // Not the same as the logged document for attendance, where the server gets an explicit
        // null for the missing shift. It is set in each row that has a serverKind, which the
        // dereference at the end of the loop relies on.
        std::optional<Json> serverContent;
    };
    const QString ip = front.host();
    const QList<Row> table{
        {"summary", [] { return PrinterService::printSummary(summary()); }, "Orders Summary", "[" + ip + "]", "Summary",
         "summary", summary().toJson(), summary().toJson()},
        {"payout", [] { return PrinterService::printPayout(payout()); }, "Pay Out Record", "[(" + ip + ")]", "Payout",
         "payout", payout().toJson(), payout().toJson()},
        {"attendance", [] { return PrinterService::printAttendance(clockOut(false)); }, centred("Clock Out Report", 24),
         "[" + ip + "]", "Attendance", "attendance", clockOut(false).toJson(),
         Json{{"attendance", clockOut(false).attendance->toJson()}, {"shift", nullptr}}},
        {"tip pool", [&] { return PrinterService::printTipPool(tipPool); }, "Bar pool", "[(" + ip + ")]", "TipPool",
         nullptr, tipPool.toJson(), std::nullopt},
        {"distribution", [&] { return PrinterService::printTipPoolDistributions(distribution); }, "Bar pool",
         "[(" + ip + ")]", "Tip Pool Distribution", nullptr, distribution.toJson(), std::nullopt},
        {"tip shares", [&] { return PrinterService::printTipShares(4, shares); },
         "Shared tips info for:", "[(" + ip + ")]", "TipShare", nullptr, std::nullopt, std::nullopt},
    };
    // Index 2 is left out because the store has no printer zz. The rest stay in option order,
    // which is also the order expected in the log.
    const QStringList optionLines{PrinterService::mapText(reportPrinters()[0].toJson()),
                                  PrinterService::mapText(reportPrinters()[1].toJson()),
                                  PrinterService::mapText(reportPrinters()[3].toJson())};
    for (const Row& row : table) {
        for (bool byServer : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (byServer ? ", server prints" : ", printed here"));
            terminal(byServer);
            logs.clear();
            // Drops the requests of the previous pass, which the counts below would otherwise
            // include.
            server.clear();
            const qsizetype usbBefore = usbJobs();
            testutil::runTask(row.print());

            // Known printers are logged, the option then the document; the unknown one is not.
            QStringList expectedLogs;
            for (const QString& o : optionLines) {
                expectedLogs << o;
                if (row.logged) expectedLogs << PrinterService::mapText(*row.logged);
            }
            // Option and document lines start with a brace, job lines with a bracket, so the
            // pattern keeps the first sort only. Whole lists are compared, so order counts: a
            // summary gives six lines, option and document three times, while tip shares give the
            // three option lines alone.
            EXPECT_EQ(logs.filter(QRegularExpression("^\\{")), expectedLogs);

            // The system printer always prints here, as one picture job under its name.
            EXPECT_EQ(usbJobs(), usbBefore + 1);
            EXPECT_EQ(logs.filter("[(Till)] " + row.kind + " Print job created: ").size(), 1);

            // Both conditions are needed. The tip pool has no serverKind, so with the switch on it
            // still prints here and the network printer must get its one job.
            const bool onServer = byServer && row.serverKind;
            const QList<QByteArray> jobs = delivered();
            EXPECT_EQ(logs.filter(row.networkLog + " " + row.kind + " Print job created: ").size(), onServer ? 0 : 1);
            // Fatal on purpose, as jobs[0] is read next and must exist. The p4 option adds no job
            // either, although its printer is known and its option is logged.
            ASSERT_EQ(jobs.size(), onServer ? 0 : 1) << "the unknown printer at the same address prints nothing";
            if (!onServer) EXPECT_TRUE(lines(jobs[0]).contains(row.marker)) << lines(jobs[0]).join('\n').toStdString();
            if (!onServer) {
                EXPECT_EQ(anyPrintRequests(), 0);
                continue;
            }
            const QList<QByteArray> requests = printRequests(row.serverKind);
            ASSERT_EQ(requests.size(), 1) << "one request, for the network printer only";
            // Together with the check before it, this shows that no request of another kind was
            // sent.
            EXPECT_EQ(anyPrintRequests(), 1);
            const Json body = Json::parse(requests[0].toStdString());
            EXPECT_EQ(body["printerIp"], ip.toStdString());
            EXPECT_EQ(body["printerId"], "p1");
            EXPECT_EQ(body["content"], *row.serverContent);
        }
    }
}

TEST_F(ReportRoutingTest, ClockOutReportNeedsItsAttendance)
{
    terminal(false);
    // The shift stays in place, so the missing attendance is the only thing that can stop the
    // report.
    ShiftResponse noAttendance = clockOut(true);
    noAttendance.attendance.reset();
    const qsizetype usbBefore = usbJobs();
    testutil::runTask(PrinterService::printAttendance(noAttendance));
    // Not even the option lines are written, so the routine stops before it goes through the
    // printers.
    EXPECT_TRUE(logs.isEmpty()) << "nothing logged on any printer";
    EXPECT_EQ(usbJobs(), usbBefore);
    EXPECT_TRUE(delivered().isEmpty());

    // With a shift the server is sent it; the local report gets its dashed line.
    terminal(true);
    testutil::runTask(PrinterService::printAttendance(clockOut(true)));
    const QList<QByteArray> requests = printRequests("attendance");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(Json::parse(requests[0].toStdString())["content"]["shift"], clockOut(true).shift->toJson());
}

TEST_F(ReportRoutingTest, PictureOrTextAndTheBeepOfTheClockOutReport)
{
    // The terminal asks for pictures: the clock-out report is a raster image, with the option's beep.
    terminal(false, false);
    testutil::runTask(PrinterService::printAttendance(clockOut(false)));
    QList<QByteArray> jobs = delivered();
    ASSERT_EQ(jobs.size(), 1);
    esc::Decoded decoded = esc::decode(jobs[0]);
    EXPECT_FALSE(decoded.all<esc::Raster>().isEmpty());
    // Keeps the lines with at least one visible character; a picture job may still decode to blank
    // ones.
    EXPECT_TRUE(lines(jobs[0]).filter(QRegularExpression("\\S")).isEmpty()) << "no text lines";
    ASSERT_EQ(decoded.all<esc::Beep>().size(), 1);
    EXPECT_EQ(decoded.all<esc::Beep>()[0].times, 2);

    // The other reports never beep.
    terminal(false, true);
    // The p1 option still asks for 2 beeps here, so the silence comes from the kind of report and
    // not from the setting.
    testutil::runTask(PrinterService::printPayout(payout()));
    jobs = delivered();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(esc::decode(jobs[0]).all<esc::Beep>().isEmpty());
}

TEST_F(ReportRoutingTest, AJobThePoolRefusesIsAFailureNeverCreated)
{
    // "USB" is no network address: the pool refuses it, and the result and the log line say so.
    EXPECT_FALSE(printtest::run(PayoutReceiptBuilder::printPayout(currentReceiptContext(), "USB", payout(), true)));
    // A host name is refused just like USB: the builder wants a numeric address and does not look
    // the name up.
    EXPECT_FALSE(printtest::run(SummaryReceiptBuilder::printSummary("printer.local", summary(), true)));
    EXPECT_TRUE(logs.filter("Print job created").isEmpty()) << logs.join('\n').toStdString();
    EXPECT_EQ(logs.filter("[(USB)] Payout Print job failed").size(), 1);
    EXPECT_EQ(logs.filter("[printer.local] Summary Print job failed").size(), 1);

    // The same call with a proper address succeeds, which ties the refusals above to the address
    // alone.
    EXPECT_TRUE(printtest::run(SummaryReceiptBuilder::printSummary(front.host(), summary(), true)));
    EXPECT_EQ(delivered().size(), 1);
}

TEST_F(ReportRoutingTest, SystemPrinterJobsNeedTheExactAddressAndANamedPrinter)
{
    const qsizetype before = usbJobs();
    const ShiftResponse r = clockOut(false);
    struct Case {
        const char* id;
        const char* address;
        bool queued;
    };
    // Three near misses and one hit: the address is compared with case, a network address does not
    // count as the system printer, and an id the store lacks gives no name to print under.
    for (const Case& c : {Case{"p3", "usb", false}, Case{"p3", "10.0.0.1", false}, Case{"nobody", "USB", false},
                          Case{"p3", "USB", true}}) {
        logs.clear();
        EXPECT_EQ(printtest::run(AttendanceReceiptBuilder::printAttendanceUSB(
                      currentReceiptContext(), option(c.id, c.address), *r.attendance, r.shift)),
                  c.queued)
            << c.id << " " << c.address;
        EXPECT_EQ(logs.size(), c.queued ? 1 : 0) << "nothing logged for a printer that is not there";
    }
    // The four cases together add one job, from the last of them.
    EXPECT_EQ(usbJobs(), before + 1);

    // Both stored printers lose their name, so there is no other name to fall back on. The address
    // is the exact one that worked above, which leaves the empty name as the cause.
    printer.name = "";  // a store printer without a name
    extraPrinters[0].name = "";
    store();
    logs.clear();
    EXPECT_FALSE(printtest::run(AttendanceReceiptBuilder::printAttendanceUSB(
        currentReceiptContext(), option("p3", "USB"), *r.attendance, r.shift)));
    EXPECT_TRUE(logs.isEmpty());
}

TEST_F(ReportRoutingTest, ALongSummaryPrintsInPartsEachItsOwnJob)
{
    PrintOrderSummaryReq r = summary();
    // Enough rows, numbered 1000 to 1399, to go past what one picture job holds. The exact number
    // of parts is left open below; only more than one is required.
    for (int i = 0; i < 400; ++i) {
        PrintOrderSummaryDetail d;
        d.orderNumber = QString::number(1000 + i);
        d.total = i;
        d.payment = "Cash";
        r.details << d;
    }
    const qsizetype before = usbJobs();
    EXPECT_TRUE(
        printtest::run(SummaryReceiptBuilder::printSummaryUSB(currentReceiptContext(), option("p3", "USB"), r)));
    const qsizetype parts = usbJobs() - before;
    EXPECT_GT(parts, 1);
    EXPECT_EQ(logs.filter("[(Till)] Summary Print job created: ").size(), parts);
    // Queued in order: each part's id is logged before the next part is queued.
    const QList<QString> ids = pool().queuedJobIds(PrinterPool::usbKey).mid(before);
    QStringList logged;
    // Takes what follows the first colon and blank, which is the job id. The ids come in logging
    // order and are compared with the queue's order, so swapped parts would fail.
    for (const QString& line : logs.filter("[(Till)] Summary Print job created: ")) logged << line.section(": ", 1);
    EXPECT_EQ(logged, QStringList(ids.begin(), ids.end()));
}

}  // namespace
