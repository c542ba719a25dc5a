// The road to a paid receipt on the fakes: the order is built on the real order-entry page over
// the demo menu, half paid in cash and the rest by card on a PAX terminal, and the sales receipt
// with both payments reaches the receipt printer, and as a PDF the system printer where a cups-pdf
// queue can be made here.
#include "support/ui/order_json.h"
#include "ui_payment/payment_page_fixture.h"

#include <string_view>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrlQuery>

#include <cups/cups.h>

#include "services/http/api_service/pax_api/pax_api.h"
#include "services/orvo/data_service.h"
#include "services/theme/responsive_utils.h"
#include "support/cups_pdf_queue.h"
#include "support/fake_pax_terminal.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/payment_page_right.h"
#include "ui/general/landscape_pos/pages/taking_order_page/taking_order_page.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui_payment/cash_keys.h"
#include "utils/screen_scaling.h"

namespace {

using namespace paypage;

// One approval of what the sale frame asked for (amount and tip in cents, the reference echoed).
QByteArray approvalOf(const QByteArray& frame)
{
    // A frame's fields are divided by the byte 0x1c and the parts of one field by 0x1f. Field 3
    // holds the amounts and field 5 starts with the reference. value() gives an empty array for a
    // part that is not there, and toLongLong() then gives 0, so a sale without a tip just adds 0:
    // 990 + 0 = 990.
    const QList<QByteArray> sections = frame.split(0x1c);
    const QList<QByteArray> amounts = sections.value(3).split(0x1f);
    const qint64 cents = amounts.value(0).toLongLong() + amounts.value(1).toLongLong();
    const QString reference = QString::fromLatin1(sections.value(5).split(0x1f).value(0));
    const QChar us(char16_t(0x1f));
    // The approved total, tip included, comes first, and the tip as it was asked for comes third.
    const QStringList amount = {QString::number(cents), "0", amounts.value(1), "0", "0", "0", "", ""};
    const QStringList account = {"4111111111111111", "0", "1226", "", "", "", "01", "JANE DOE", "", "", "1"};
    // "T-9" is the terminal's own reference, which the test later expects as RefNum in the card
    // record. Beside it goes the reference taken from the sale, so the answer matches the request.
    return FakePaxTerminal::answerFrame(
        {"0", "T01", "1.28", "000000", "APPROVED", QStringList{"00", "OK", "AUTH42", "H1"}.join(us), "01",
         amount.join(us), account.join(us), QStringList{"T-9", reference, ""}.join(us), "", "", "", "EDCTYPE=CREDIT"});
}

// Plays both the order server and the card terminal for a single order. The server side changes
// `book` and answers with the whole of it, so the totals the page gets back are those worked out
// by reprice(), and the terminal side approves whatever amount the page sends.
class PaymentRoadTest : public PaymentPageTest {
protected:
    void SetUp() override
    {
        // The earlier scaling is dropped first, then the widths are worked out for the counter's
        // design size before the base fixture sets up.
        ResponsiveUtils::resetForTesting();
        ResponsiveUtils::getMenuWidthByScreenSize(ScreenScaling::kCounterPosDesignSize);
        PaymentPageTest::SetUp();
        applyDemoMenuWithPrinter();
        ASSERT_TRUE(pax.start());
        // The port is read only after start() has succeeded, and PaxApi must know it before the
        // first sale.
        PaxApi::setPortForTesting(pax.port());
        // The answer cannot be scripted ahead, as it repeats the amount and reference of the frame
        // that has just come in. A script that a test has filled itself is left alone.
        QObject::connect(&pax, &FakePaxTerminal::requestSeen, &pax, [this] {
            if (pax.script.isEmpty() && !pax.frames.isEmpty()) pax.script.append({200, approvalOf(pax.frames.last())});
        });
        terminal([](PosTerminalSetting& s) { onPax(s); });
        // An open order with no lines and nothing paid. Its lines sit in the first entry of
        // seatList, which lines() and setLines() rely on.
        book = OrderJson("o-1")
                   .number("31")
                   .type("to go")
                   .status("open")
                   .total(0.0)
                   .balance(0.0)
                   .set("paidAmount", 0.0)
                   .set("changeAmount", 0.0)
                   .created("2026-12-15T12:00:00.000")
                   .payments(QJsonArray{})
                   .lines(QJsonArray{});
        server.setHandler([this](const FakeOrderServer::Request& r) { return serveBook(r); });
    }
    void TearDown() override
    {
        // Drops a passcode call that is still waiting, while the window and the rest of the
        // fixture are there.
        Debouncer::cancel(PosStaffPasscode::kDebounceTag);
        PaymentPageTest::TearDown();
        // The port and the scaling are static, so they would carry over into the next test of the
        // same process.
        PaxApi::setPortForTesting(0);
        ResponsiveUtils::resetForTesting();
    }

    // Card sales on the PAX fake; home after each order.
    static void onPax(PosTerminalSetting& s)
    {
        // Static, so that lambdas without a capture can call it. The loopback address goes with
        // the port that SetUp() gave to PaxApi.
        s.paymentSetting.terminalType = QStringLiteral("pax");
        s.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        s.paymentSetting.magtekSetting = QStringLiteral("None");
        s.generalSetting.other.destinationAfterOrder = QStringLiteral("Home");
    }

    // The demo store's menu, tenders and staff, printing on the fake through printer "p1" (and on
    // the system printer `usbPrinter`, when a test names one, through printer "p2").
    void applyDemoMenuWithPrinter()
    {
        // The folder comes from the environment; without the demo file there the load stops at the
        // next check.
        QFile file(qEnvironmentVariable("KORVESSA_ASSETS_DIR") + QStringLiteral("/") +
                   QString::fromLatin1(DataService::kDemoAsset));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const Json doc = Json::parse(file.readAll().toStdString());
        auto data = std::make_shared<Data>(Data::fromJson(doc["data"]));
        // Only its printer, receipt bundle and settings are taken over; menu, tenders and staff
        // stay those of the demo data.
        const StoreSnapshotPtr printing = printingStore(printerSetting, otherSetting);
        data->virtualReceipts << printing->data()->virtualReceipts;
        // The demo store's own sales format, under the id the printers' bundle names.
        ASSERT_FALSE(data->salesReceipt.isEmpty());
        // A copy, so the demo's format also stays under its own id. Printer p1 names the bundle
        // "vr", the bundle names "s1", and the copy answers to "s1".
        SalesReceipt format = data->salesReceipt.first();
        format.id = printing->data()->salesReceipt.first().id;
        data->salesReceipt << format;
        data->printers << printing->data()->printers;
        if (!usbPrinter.isEmpty()) {
            // p2 differs from p1 in id and name only, so it serves the same order types and prints
            // the same format. Its name is that of the system queue.
            Printer usb = printing->data()->printers.first();
            usb.id = QStringLiteral("p2");
            usb.name = usbPrinter;
            data->printers << usb;
        }
        data->printerSetting = printerSetting;
        // Has to follow the assignment above, because the arrow reaches into the value that was
        // just set.
        data->printerSetting->ccInSalesReceipt = true;
        Branch branch;
        branch.companyID = QString::fromLatin1(DataService::kDemoCompanyId);
        branch.id = QString::fromLatin1(DataService::kDemoBranchId);
        branch.name = QString::fromLatin1(DataService::kDemoBranchName);
        // The branch and company ids are in local storage before the data is applied, so loading
        // already runs as the demo branch.
        LocalStorage::setBranch(branch);
        LocalStorage::setBranchId(*branch.id);
        LocalStorage::setCompanyId(*branch.companyID);
        ProviderContainer loader;
        // The data is moved in here and must not be used after this call.
        ASSERT_TRUE(testutil::runTask(loader.notifier(dataServiceProvider)->applyFetchedData(std::move(data))));
        ASSERT_TRUE(currentStoreSnapshot());
    }

    // ---- the order server's book of order o-1 ----
    void reprice()
    {
        // Sums in whole cents, so that adding doubles cannot drift. Lines of 12.95 and 6.95 give
        // 1295 + 695 = 1990; after 10.00 in cash, paid is 1000 and the balance 990; after 9.90 by
        // card, paid is 1990 and the balance 0.
        qint64 total = 0;
        QJsonArray lines = book["seatList"].toArray()[0].toObject()["detailsList"].toArray();
        for (const auto& l : lines)
            total += qRound64(l.toObject()["price"].toDouble() * 100) * l.toObject()["quantity"].toInt();
        qint64 paid = 0;
        for (const auto& p : book["paymentList"].toArray()) paid += qRound64(p.toObject()["amount"].toDouble() * 100);
        book["subtotalAmount"] = total / 100.0;
        book["totalAmount"] = total / 100.0;
        book["paidAmount"] = paid / 100.0;
        // Clamped at zero on both sides, so at most one of balance and change is above zero.
        book["balanceAmount"] = std::max<qint64>(0, total - paid) / 100.0;
        book["changeAmount"] = std::max<qint64>(0, paid - total) / 100.0;
        // Without the test for total > 0, an order with no lines would count as paid, since 0 >=
        // 0. The status is not set back if lines are added later.
        if (total > 0 && paid >= total) book["orderStatus"] = "paid";
    }
    void setLines(const QJsonArray& lines)
    {
        // Qt's JSON getters return copies, so the changed seat has to be written back into the
        // book. Totals are left alone: a caller that changes prices or quantities must call
        // reprice() itself.
        QJsonObject seat = book["seatList"].toArray()[0].toObject();
        seat["detailsList"] = lines;
        book["seatList"] = QJsonArray{seat};
    }
    QJsonArray lines() const { return book["seatList"].toArray()[0].toObject()["detailsList"].toArray(); }
    void pay(const QString& type, qint64 cents, const QJsonObject& extra = {})
    {
        QJsonObject p{{"paymentType", type}, {"amount", cents / 100.0}, {"paidAmount", cents / 100.0}};
        // The extra fields go in last, so one with the same name as a standard field replaces it.
        for (auto it = extra.begin(); it != extra.end(); ++it) p[it.key()] = it.value();
        QJsonArray payments = book["paymentList"].toArray();
        payments.append(p);
        book["paymentList"] = payments;
        reprice();
    }
    std::optional<FakeOrderServer::Answer> serveBook(const FakeOrderServer::Request& r)
    {
        using A = FakeOrderServer::Answer;
        const QString path = QString::fromUtf8(r.rawPath);
        // Copied at the start of every request, so a change made by one request is in `held` by
        // the next.
        held = book;
        if (path == "/api/order/is-valid") return A::empty(204);
        if (path == "/v3/details") {
            const QJsonObject body = QJsonDocument::fromJson(r.body).object();
            const int item = body["itemId"].toInt();
            // Ids follow the number of lines, d-1 and then d-2, which stay unique because nothing
            // here removes a line. Item 1017 costs 12.95 and any other item 6.95. A line starts as
            // "new" and stays so until the send request below.
            QJsonArray all = lines();
            all.append(QJsonObject{{"id", QStringLiteral("d-%1").arg(all.size() + 1)},
                                   {"menuItemID", item},
                                   {"menuID", body["menuId"].toInt()},
                                   {"menuItemName", item == 1017 ? "Chicken Lo Mein" : "Spring Rolls"},
                                   {"quantity", 1},
                                   {"price", item == 1017 ? 12.95 : 6.95},
                                   {"orderType", "to go"},
                                   {"subtotalAmount", item == 1017 ? 12.95 : 6.95},
                                   {"sendStatus", "new"}});
            setLines(all);
            reprice();
            return A::json(200, compact(book));
        }
        // Modifier and variant requests change nothing and get the order back as it stands.
        if (path.startsWith("/api/modifier") || path.startsWith("/api/details/variant"))
            return A::json(200, compact(book));
        if (path == "/v2/payment/cash") {
            // The cash amount comes in the query string, in dollars. It is rounded to cents rather
            // than cut off, because many such amounts have no exact double.
            const double amount = QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue("paid_amount").toDouble();
            pay("cash", qRound64(amount * 100));
            return A::json(200, compact(book));
        }
        if (path == "/v2/payment/credit-card") {
            const QJsonObject body = QJsonDocument::fromJson(r.body).object();
            // The body is kept as it was sent, for the test to check the references and the
            // amount.
            cardRecords << body;
            pay("credit", qRound64(body["totalAmount"].toDouble() * 100),
                {{"posReferenceNumber", body["POSReferenceNumber"]}, {"cardType", "VISA"}});
            return A::json(200, compact(book));
        }
        if (path == "/v2/details/send/unsent") {
            // Sends every line, not a chosen few. Prices stay as they were, so no reprice() is
            // needed.
            QJsonArray all = lines();
            for (auto it = all.begin(); it != all.end(); ++it) {
                QJsonObject l = it->toObject();
                l["sendStatus"] = "sent";
                *it = l;
            }
            setLines(all);
            return A::json(200, compact(book));
        }
        if (path == "/api/creditcard/transactions/order") return A::json(200, "[]");
        // Whatever is not answered above goes to the base fixture's serve(), with `held` brought
        // up to date first.
        held = book;
        return serve(r);
    }

    void openCounter()
    {
        std::vector<RouteEntry> routes;
        routes.push_back(
            {QStringLiteral("/"),
             QStringLiteral("MainRoute"),
             [](const RouteInfo&, const PageContext& c) -> Page* { return new RouteStandIn(c, "MainRoute"); },
             {},
             true});
        routes.push_back({QStringLiteral("/taking-order"),
                          QStringLiteral("TakingOrderRoute"),
                          [](const RouteInfo&, const PageContext& c) -> Page* { return new TakingOrderPage(c); },
                          {},
                          false});
        routes.push_back({QStringLiteral("/payment"),
                          QStringLiteral("PaymentRoute"),
                          [](const RouteInfo&, const PageContext& c) -> Page* { return new PaymentPage(c); },
                          {},
                          false});
        openWindow<RoleWindow>(Role::Pos, QSizeF(2048, 1536), routes, overlayUiFeedback);
        // Gives the window's container the stored terminal setting. One must be stored by now, as
        // the value is dereferenced, and later changes to the storage are not copied by this call.
        window->container()
            .notifier(posTerminalSettingsProvider)
            ->setPosTerminalSetting(*LocalStorage::posTerminalSetting());
        ASSERT_TRUE(counterpostest::signInAs(window->container(), QStringLiteral("Manager")));
        // The empty order is held before the push, so the order-entry page opens on o-1.
        held = book;
        hold(book);
        ASSERT_TRUE(window->router().push(QStringLiteral("/taking-order")));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    }
    // -1 stands for no held order, so a wait for a balance of 990 or 0 cannot pass by mistake.
    qint64 heldBalance() const { return heldOrder() ? qRound64(heldOrder()->balanceAmount * 100) : -1; }

    // Must be set before applyDemoMenuWithPrinter() runs, which adds printer p2 only when this is
    // not empty.
    QString usbPrinter;
    QJsonObject book;
    QList<QJsonObject> cardRecords;
    FakePaxTerminal pax;
};

TEST_F(PaymentRoadTest, BuildPayHalfInCashTheRestByCardAndTheReceiptCarriesBoth)
{
    // A second sales printer on the system spooler: a cups-pdf queue of the test's own.
    testutil::CupsPdfQueue queue;
    // An empty reason means the queue exists. Otherwise the rest of the test still runs and only
    // the PDF leg is left out.
    const bool pdf = queue.skipReason().isEmpty();
    // One second early, because file times can be coarser than this clock: with a start at 5.7 s,
    // a file stamped 5 s would otherwise look older than the test.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    receipttest::spooler()->useReal(pdf ? platform::defaultSystemPrinter() : nullptr);
    // Takes the real printer out again on every way out, including the early return of a failed
    // ASSERT.
    const auto unplug = qScopeGuard([] { receipttest::spooler()->useReal(nullptr); });
    {
        // The spooler's pictures are guarded by its mutex. Clearing them makes the count at the
        // end this test's alone, and the inner scope frees the lock before anything prints.
        QMutexLocker l(&receipttest::spooler()->mutex);
        receipttest::spooler()->pictures.clear();
    }
    if (pdf) {
        // SetUp() loaded the store while the name was still empty, so it is loaded again to gain
        // p2. This and the terminal setting below must come before openCounter(), which hands the
        // setting to the window.
        usbPrinter = queue.queueName();
        applyDemoMenuWithPrinter();
        terminal([](PosTerminalSetting& s) {
            onPax(s);
            s.localPrinterSetting.salesPrinters << receipttest::option(QStringLiteral("p2"), PrinterPool::usbKey);
        });
    }

    openCounter();
    ASSERT_TRUE(click(QStringLiteral("CategoryTab_3")));
    ASSERT_TRUE(click(QStringLiteral("ItemButton_1017")));
    // Each tap waits until its line is on the held order, so the second item is added to an order
    // that already has the first.
    ASSERT_TRUE(testutil::waitUntil([&] { return heldOrder()->detailList().size() == 1; }));
    ASSERT_TRUE(click(QStringLiteral("CategoryTab_1")));
    ASSERT_TRUE(click(QStringLiteral("ItemButton_1001")));
    ASSERT_TRUE(testutil::waitUntil([&] { return heldOrder()->detailList().size() == 2; }));
    // 12.95 + 6.95 = 19.90, compared in cents.
    ASSERT_EQ(qRound64(heldOrder()->totalAmount * 100), 1990);

    ASSERT_TRUE(click(QStringLiteral("TakingOrderPayButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/payment")));
    ASSERT_TRUE(waitFor(PaymentPageRight::tenderButtonName(3)));
    screenshot(QStringLiteral("payment_road_page"));

    // 10.00 in cash.
    for (const char* key : {"1", "0", "00"}) ASSERT_TRUE(cashkeys::tap(window.get(), QLatin1String(key)));
    // The keys 1, 0 and 00 make 1000, which counts as cents.
    ASSERT_TRUE(click(QStringLiteral("payCash")));
    // 1990 - 1000 = 990 cents are left, which the card must then cover.
    ASSERT_TRUE(testutil::waitUntil([&] { return heldBalance() == 990; }, 5000));
    EXPECT_EQ(requestsTo("/v2/payment/cash").size(), 1);

    // The rest by card: one sale of 9.90 on the terminal, recorded with its references.
    ASSERT_TRUE(click(PaymentPageRight::tenderButtonName(3)));
    // The dialog marks the end of the sale, so the frames and records below can be read without a
    // further wait.
    ASSERT_TRUE(waitForOverlay(QStringLiteral("PaymentCompleteDialog"), 15000)) << "the order was not completed";
    // Exactly one frame and one record: the card was neither charged nor booked twice.
    ASSERT_EQ(pax.frames.size(), 1);
    ASSERT_EQ(cardRecords.size(), 1);
    EXPECT_EQ(cardRecords[0]["RefNum"].toString(), QStringLiteral("T-9"));
    // The app makes this reference itself, so the test can only ask that there is one.
    EXPECT_FALSE(cardRecords[0]["POSReferenceNumber"].toString().isEmpty());
    EXPECT_EQ(qRound64(cardRecords[0]["totalAmount"].toDouble() * 100), 990);
    EXPECT_EQ(requestsTo("/v2/details/send/unsent").size(), 1) << "the unsent lines go to the kitchen";
    screenshot(QStringLiteral("payment_road_completed"));

    // The sales receipt reached the printer with both payments.
    const QStringList jobs = printedJobs(1);
    // value(0) gives an empty string when no job matches, so the checks below fail with a message
    // instead of reading past the list.
    const QString receipt = jobs.filter(QStringLiteral("receipt")).value(0);
    EXPECT_TRUE(receipt.contains(QStringLiteral("Chicken Lo Mein"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Spring Rolls"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("10.00"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("9.90"))) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QStringLiteral("Cash"), Qt::CaseInsensitive)) << receipt.toStdString();

    // One picture of the receipt for its card transaction on the system printer, written as a PDF.
    if (!pdf) {
        // Printed rather than marked as a skip, because the checks above have run and still count.
        std::cout << "[  SKIPPED ] the PDF leg: " << queue.skipReason().toStdString() << std::endl;
    } else {
        // Our scheduler's job is done once cups-pdf has written its file (named by the job's
        // title and number, so another queue's job may write the same name). Pictures only: the
        // cash payment also opened the drawer on this printer, a raw job that some cups-pdf
        // set-ups complete as an empty page and others abort.
        const auto completed = [&] {
            // Counts the finished PDF jobs of this queue, whoever owns them. If the query fails,
            // the count is negative, the loop does not run and the result is 0, so the wait goes
            // on. The list belongs to the caller and is freed before returning.
            cups_job_t* jobs = nullptr;
            const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.queueName().toUtf8().constData(), 0,
                                           CUPS_WHICHJOBS_COMPLETED);
            int pictures = 0;
            for (int i = 0; i < count; ++i)
                if (jobs[i].format && std::string_view(jobs[i].format) == CUPS_FORMAT_PDF) ++pictures;
            cupsFreeJobs(count, jobs);
            return pictures;
        };
        EXPECT_TRUE(testutil::waitUntil(
            [&] {
                // The wait itself drives the pool on each turn. It ends only when CUPS has
                // finished a picture and the pool has no job left for this printer.
                receipttest::pool().doPrintJobs();
                return completed() > 0 && receipttest::pool().queuedJobIds(PrinterPool::usbKey).isEmpty();
            },
            30000))
            << "the receipt's picture was not printed";
        // A second finished picture would mean that the receipt was printed twice.
        EXPECT_EQ(completed(), 1);
        QStringList written;
        // The folder may hold PDFs from earlier runs, so only files written since the start are
        // kept.
        for (const QString& path : testutil::CupsPdfQueue::writtenPdfs())
            if (QFileInfo(path).lastModified() >= started) written << path;
        ASSERT_FALSE(written.isEmpty()) << "no PDF of the receipt was written";
        QFile file(written.first());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A PDF file begins with these five bytes, so an empty file or another format fails here.
        EXPECT_TRUE(file.read(5) == "%PDF-") << written.first().toStdString();
        // Held to the end of the block, as the pictures are read under it.
        QMutexLocker l(&receipttest::spooler()->mutex);
        ASSERT_EQ(receipttest::spooler()->pictures.size(), 1);
        EXPECT_EQ(receipttest::spooler()->pictures[0].first, queue.queueName());
    }

    ASSERT_TRUE(answer(QStringLiteral("PaymentCompleteDialog"), QStringLiteral("PaymentCompleteDoneButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
}

}  // namespace
