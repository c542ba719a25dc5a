// Completion of a paid order on the payment page: the steps and their order against the fake
// order server, the fake printer and the fake card terminals; overlapping triggers; the events
// and the display window's messages that start it.
#include "ui_payment/payment_page_fixture.h"

#include "services/http/api_service/dejavoo_api/dejavoo_api.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "support/fake_dejavoo_terminal.h"
#include "support/fake_pax_terminal.h"

namespace {

using namespace paypage;

// Drives the completion of a paid order on a real payment page and checks its effects on the
// fakes. A case puts its order and settings in the fixture, which the fake server answers from,
// then opens the page, so both must be ready before that. Completion starts through the page
// state, an order-server event or a display window message. The results are read back as terminal
// requests, server requests, print jobs, overlay values, alerts and routes. Loops drop the window
// between cases, while the fakes and their counts live on for the whole test.
class PaymentCompletionTest : public PaymentPageTest {};

// The bar tab's pre-authorisation A-77 was taken on a terminal of this type and no payment used it.
void preAuthorised(QJsonObject& order, QJsonObject& transaction, const QString& terminalType)
{
    // The same reference ties the order to the transaction record. A payment in the order's list
    // that carries A-77 as its `posReferenceNumber` counts as having used the pre-authorisation.
    order["barTabAuthRef"] = "A-77";
    transaction = QJsonObject{{"posReferenceNumber", "A-77"}, {"terminalIP", "127.0.0.1"},
                              {"ecrRefNum", "ECR-9"},         {"RefNum", "RN-5"},
                              {"saleAmount", 40.0},           {"status", "Approved"}};
    // A null string leaves the key out of the record altogether, which is how a case stands for
    // "no terminal type recorded".
    if (!terminalType.isNull()) transaction["creditTerminalType"] = terminalType;
}

TEST_F(PaymentCompletionTest, VoidDrawerSendPrintThenTheDialogInThatOrder)
{
    FakePaxTerminal pax;
    ASSERT_TRUE(pax.start());
    // The fixture's `TearDown` does not put this port back, so the test sets it to 0 again as its
    // last step.
    PaxApi::setPortForTesting(pax.port());
    preAuthorised(held, transaction, QStringLiteral("pax"));
    // What was queued for the printer when the terminal and the send were reached.
    QList<qsizetype> madeAtVoid, madeAtSend;
    // `jobsMade` counts queued jobs as well as connections taken, so a job shows up here even
    // before the printer has received it.
    QObject::connect(&pax, &FakePaxTerminal::requestSeen, [&] { madeAtVoid << jobsMade(); });
    // `serve` calls this hook before it builds the answer, so the count is the one at the moment
    // the send arrives.
    onRequest = [&](const FakeOrderServer::Request& r) {
        if (r.rawPath == "/v2/details/send/unsent") madeAtSend << jobsMade();
    };
    openPaymentPage();
    // The watch is set on the window's container, so it can only start once `openPaymentPage` has
    // made the window.
    recordOverlay();

    // Started without waiting for its end: the completion stays pending while its dialog is open,
    // and the dialog has to be read in that state.
    const auto done = startCompletion();
    auto* dialog = qobject_cast<PaymentCompleteDialog*>(waitForOverlay(QStringLiteral("PaymentCompleteDialog"), 10000));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(page->state()->isCompleteDialogShown);
    // The amounts come from `paidOrder`: a total of 23.50 paid with 25.00 in cash leaves 1.50
    // change.
    EXPECT_EQ(dialog->findChild<QLabel*>("PaymentCompleteTotal")->text(), "$23.50");
    EXPECT_EQ(dialog->findChild<QLabel*>("PaymentCompletePaid")->text(), "$25.00");
    EXPECT_EQ(dialog->findChild<QLabel*>("PaymentCompleteChange")->text(), "$1.50");
    EXPECT_EQ(dialog->findChild<QLabel*>("PaymentCompletePaymentType")->text(), heldOrder()->getPaymentString());

    // The void went to the PAX terminal with amount 0 before anything was queued for the printer.
    ASSERT_EQ(pax.frames.size(), 1);
    EXPECT_TRUE(pax.frames[0].contains("T00")) << pax.frames[0].toStdString();
    EXPECT_EQ(madeAtVoid, QList<qsizetype>{0});
    // The drawer had opened before the send; the receipt came after it.
    EXPECT_EQ(madeAtSend, QList<qsizetype>{1});
    // The schedule question is answered with 404 here because `scheduled` is false, and the order
    // is therefore sent.
    EXPECT_EQ(countOf("/api/order/schedule"), 1);
    // The printing tile was shown and cleared before the dialog.
    EXPECT_EQ(overlayShown, (QStringList{"Printing receipt...", ""}));

    ASSERT_TRUE(answer(QStringLiteral("PaymentCompleteDialog"), QStringLiteral("PaymentCompleteDoneButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return *done; }, 10000));
    // `printedJobs` sorts its result, so these positions say nothing about the order of printing;
    // the counts taken at the void and at the send prove that.
    const QStringList jobs = printedJobs(3);
    ASSERT_EQ(jobs.size(), 3) << jobs.join('\n').toStdString();
    EXPECT_EQ(jobs[0], "drawer");
    EXPECT_EQ(jobs[1], "drawer");  // the receipt's own drawer: there is change
    EXPECT_TRUE(jobs[2].startsWith("receipt: ")) << jobs[2].toStdString();
    EXPECT_TRUE(jobs[2].contains("$23.50")) << jobs[2].toStdString();
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join(',').toStdString();
    PaxApi::setPortForTesting(0);
}

TEST_F(PaymentCompletionTest, TheDrawerOpensForCashAndTheReceiptKicksItOnlyForChange)
{
    struct Case {
        const char* what;
        QJsonArray payments;
        double change;
        // Compared with a sorted list, so the kinds must stand in alphabetical order, with one
        // entry for each job.
        QStringList jobs;  // the kinds printed, in order
    };
    const QList<Case> cases{
        {"cash with change", {payment("cash", 25.0)}, 1.5, {"drawer", "drawer", "receipt"}},
        {"cash without change", {payment("cash", 23.5)}, 0, {"drawer", "receipt"}},
        {"card only", {payment("credit", 23.5, "R-1")}, 0, {"receipt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order must be complete before `openPaymentPage`, which hands `held` to the window's
        // order provider.
        held = paidOrder();
        held["paymentList"] = c.payments;
        held["changeAmount"] = c.change;
        openPaymentPage();
        completeAndAnswer();
        QStringList kinds;
        // Keeps the part before the first colon: "receipt: Wings | Cola" becomes "receipt", and
        // "drawer", having no colon, stays whole.
        for (const QString& job : printedJobs(int(c.jobs.size()))) kinds << job.section(':', 0, 0);
        EXPECT_EQ(kinds, c.jobs);
        // Destroys the window so that the next case opens a fresh one. `seenJobs` is kept, so the
        // next `printedJobs` returns new jobs only.
        window.reset();
    }
}

TEST_F(PaymentCompletionTest, TheReceiptChoiceAndTheScheduleDecideWhatIsPrintedAndSent)
{
    struct Case {
        const char* what;
        std::optional<bool> noReceipt;  // the customer's choice; none: undecided
        bool autoSalesReceipt;
        bool scheduled;
        bool printed;
        bool sent;
    };
    const QList<Case> cases{
        {"undecided, automatic receipts", std::nullopt, true, false, true, true},
        {"undecided, no automatic receipts", std::nullopt, false, false, false, true},
        {"customer declined", true, true, false, false, true},
        {"customer asked for one", false, false, false, true, true},
        {"scheduled order", std::nullopt, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printerSetting.autoSalesReceipt = c.autoSalesReceipt;
        // No window exists at this point of the loop, so the store is swapped globally and the
        // window opened below starts with it.
        applyStore();
        scheduled = c.scheduled;
        // `countOf` counts all requests the server has kept; without this the sends of earlier
        // cases would be added to this one's.
        server.clear();
        // The page resets a choice left from before as it opens; the customer decides after that.
        receiptChoiceBeforeOpen = true;
        openPaymentPage();
        // Waits until the page has wiped the old choice. A choice set earlier could be wiped with
        // it, and the case would then run as undecided.
        ASSERT_TRUE(testutil::waitUntil([&] { return !window->container().read(isNoReceiptProvider).has_value(); }));
        window->container().notifier(isNoReceiptProvider)->setState(c.noReceipt);
        recordOverlay();
        completeAndAnswer();
        EXPECT_EQ(overlayShown.contains("Printing receipt..."), c.printed);
        EXPECT_EQ(countOf("/v2/details/send/unsent"), c.sent ? 1 : 0);
        // The drawer opens for the cash payment whatever the receipt choice.
        QStringList kinds;
        // The order is paid in cash with 1.50 change: the completion's drawer, the receipt's
        // drawer and the receipt make 3 jobs, and without a receipt only the first is left.
        for (const QString& job : printedJobs(c.printed ? 3 : 1)) kinds << job.section(':', 0, 0);
        EXPECT_EQ(kinds, c.printed ? QStringList({"drawer", "drawer", "receipt"}) : QStringList({"drawer"}));
        // The list belongs to the fixture and not to the window, so a tile from this case would
        // otherwise satisfy the next case's check.
        overlayShown.clear();
        window.reset();
    }
}

TEST_F(PaymentCompletionTest, CardTransactionsGoOnTheReceiptOnlyWhenThePrinterSettingSaysSo)
{
    for (const bool onReceipt : {false, true}) {
        SCOPED_TRACE(onReceipt);
        printerSetting.ccInSalesReceipt = onReceipt;
        applyStore();
        server.clear();
        openPaymentPage();
        completeAndAnswer();
        // The card transactions are fetched from the server only for printing them, so the request
        // itself shows whether the setting was followed.
        EXPECT_EQ(countOf("/api/creditcard/transactions/order"), onReceipt ? 1 : 0);
        // Takes this round's three jobs off the queue and moves `seenJobs` past them, so the next
        // round starts level.
        printedJobs(3);
        window.reset();
    }
}

TEST_F(PaymentCompletionTest, AnOrderThatIsNotPaidIsNotCompleted)
{
    for (const char* status : {"open", "void"}) {
        SCOPED_TRACE(status);
        held = paidOrder();
        held["orderStatus"] = status;
        openPaymentPage();
        // With no answer given, the helper waits for no dialog and requires the completion to end
        // by itself.
        completeAndAnswer(std::nullopt);
        EXPECT_EQ(completeDialog(), nullptr);
        EXPECT_EQ(countOf("/v2/details/send/unsent"), 0);
        // The count is never reset between the two statuses, so zero has to hold for both
        // together.
        EXPECT_EQ(jobsMade(), 0);
        window.reset();
    }
}

TEST_F(PaymentCompletionTest, ATriggerDuringACompletionOfTheSameOrderOnlyReloadsIt)
{
    FakePaxTerminal pax;
    ASSERT_TRUE(pax.start());
    PaxApi::setPortForTesting(pax.port());
    preAuthorised(held, transaction, QStringLiteral("pax"));
    // With this destination the page stays open after the dialog, which the checks on `page` and
    // the second full completion below depend on.
    terminal([](PosTerminalSetting& s) { s.generalSetting.other.destinationAfterOrder = QStringLiteral("Stay Here"); });
    openPaymentPage();
    const auto first = startCompletion();
    ASSERT_TRUE(waitForOverlay(QStringLiteral("PaymentCompleteDialog"), 10000));
    ASSERT_TRUE(page->isCompleting("o-1"));
    const int reloadsBefore = reloads;
    // Delivers the first completion's jobs now, so that any further job would raise `jobsMade`
    // above 3.
    EXPECT_EQ(printedJobs(3).size(), 3);  // drawer, the receipt's drawer, receipt

    // A tender, the display window and a refetch event all report the order paid again.
    const auto second = startCompletion();
    // The second trigger ends while the first completion is still waiting at its dialog, so it
    // neither joins nor waits for the first.
    ASSERT_TRUE(testutil::waitUntil([&] { return *second; }));
    event(QStringLiteral("REQUEST_TO_REFETCH_ORDER"), QStringLiteral("x"));
    // Waiting for three more reloads makes sure that both the second trigger and the event were
    // handled before the checks that nothing was repeated.
    ASSERT_TRUE(testutil::waitUntil([&] { return reloads >= reloadsBefore + 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(jobsMade(), 3);
    EXPECT_EQ(pax.frames.size(), 1);
    EXPECT_EQ(countOf("/v2/details/send/unsent"), 1);
    EXPECT_EQ(openDialogs(QStringLiteral("PaymentCompleteDialog")), 1);

    ASSERT_TRUE(answer(QStringLiteral("PaymentCompleteDialog"), QStringLiteral("PaymentCompleteDoneButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return *first; }, 10000));
    // `page` is a `QPointer` and turns null if the page is destroyed, so this proves that the
    // terminal stayed here.
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isCompleting("o-1"));
    EXPECT_EQ(jobsMade(), 3);

    // Once it ended, the next completion runs in full again.
    completeAndAnswer();
    // The frames were not cleared, so 2 means one void for each full completion and none for the
    // overlapping triggers.
    EXPECT_EQ(pax.frames.size(), 2);
    EXPECT_EQ(printedJobs(3).size(), 3);
    PaxApi::setPortForTesting(0);
}

TEST_F(PaymentCompletionTest, TheUnusedPreAuthorisationIsVoidedOnTheTerminalThatTookIt)
{
    FakePaxTerminal pax;
    ASSERT_TRUE(pax.start());
    PaxApi::setPortForTesting(pax.port());
    FakeDejavooTerminal dejavoo;
    ASSERT_TRUE(dejavoo.start());
    DejavooApi::setPortForTesting(dejavoo.port());
    struct Case {
        const char* what;
        QString terminalType;  // null: the record names none
        bool usedByAPayment;
        int paxFrames;
        int dejavooRequests;
    };
    // A record without a terminal type is voided on the PAX terminal. When a card payment carries
    // A-77, there is nothing to void and neither terminal is called.
    const QList<Case> cases{
        {"taken on a PAX terminal", QStringLiteral("pax"), false, 1, 0},
        {"taken on a Dejavoo terminal", QStringLiteral("dejavoo"), false, 0, 1},
        {"no terminal type recorded", QString(), false, 1, 0},
        {"a card payment used it", QStringLiteral("dejavoo"), true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        held = paidOrder();
        preAuthorised(held, transaction, c.terminalType);
        if (c.usedByAPayment) held["paymentList"] = QJsonArray{payment("credit", 23.5, "A-77")};
        // Both terminals serve all the cases, so their records are emptied to make the expected
        // counts apply to one case.
        pax.frames.clear();
        dejavoo.seen.clear();
        server.clear();
        openPaymentPage();
        completeAndAnswer();
        EXPECT_EQ(pax.frames.size(), c.paxFrames);
        EXPECT_EQ(dejavoo.seen.size(), c.dejavooRequests);
        if (c.dejavooRequests && !dejavoo.seen.isEmpty())
            EXPECT_TRUE(dejavoo.seen[0].transaction.contains("Void")) << dejavoo.seen[0].transaction.toStdString();
        // The order column's banner looks the pre-authorisation up once; the completion only for a void.
        EXPECT_EQ(countOf("/v2/creditcard/transaction/"), 1 + (c.usedByAPayment ? 0 : 1));
        EXPECT_TRUE(alerts().isEmpty()) << alerts().join(',').toStdString();
        // The cash order makes three jobs. With the credit payment only the receipt is left,
        // although `changeAmount` is still 1.5.
        printedJobs(c.usedByAPayment ? 1 : 3);
        window.reset();
    }
    PaxApi::setPortForTesting(0);
    DejavooApi::setPortForTesting(0);
}

TEST_F(PaymentCompletionTest, AFailedVoidIsReportedAndCompletionGoesOn)
{
    FakeDejavooTerminal dejavoo;
    ASSERT_TRUE(dejavoo.start());
    DejavooApi::setPortForTesting(dejavoo.port());
    // The HTTP status is 200 and the refusal is in the terminal's own result, so this covers a
    // declined void and not a lost connection.
    dejavoo.script.append(FakeOrderServer::Answer::text(
        200, FakeDejavooTerminal::answer({{"RefId", "ECR-9"}, {"Message", "Declined"}, {"ResultCode", "1"}})));
    preAuthorised(held, transaction, QStringLiteral("dejavoo"));
    openPaymentPage();
    completeAndAnswer();
    // One request only: a declined void is not tried again.
    EXPECT_EQ(dejavoo.seen.size(), 1);
    EXPECT_TRUE(alerts().contains("Void failed")) << alerts().join(',').toStdString();
    EXPECT_EQ(countOf("/v2/details/send/unsent"), 1);
    EXPECT_EQ(printedJobs(3).size(), 3);
    DejavooApi::setPortForTesting(0);
}

TEST_F(PaymentCompletionTest, AnOpenStatusEventCompletesWithoutPrinting)
{
    FakePaxTerminal pax;
    ASSERT_TRUE(pax.start());
    PaxApi::setPortForTesting(pax.port());
    // Gives the completion something to void, so that the zero frames below mean the step was
    // skipped.
    preAuthorised(held, transaction, QStringLiteral("pax"));
    openPaymentPage();
    recordOverlay();
    event(QStringLiteral("ORDER"), QStringLiteral("open"));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("PaymentCompleteDialog"), 10000));
    EXPECT_EQ(pax.frames.size(), 0);
    // The order is paid in cash with change, which would make three jobs in a completion that
    // prints.
    EXPECT_EQ(jobsMade(), 0);
    EXPECT_EQ(countOf("/v2/details/send/unsent"), 0);
    EXPECT_EQ(countOf("/api/order/schedule"), 0);
    EXPECT_GE(reloads, 2);  // the event's reload and the completion's own
    ASSERT_TRUE(answer(QStringLiteral("PaymentCompleteDialog"), QStringLiteral("PaymentCompleteDoneButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    PaxApi::setPortForTesting(0);
}

TEST_F(PaymentCompletionTest, AnyOtherStatusEventSendsTheTerminalHome)
{
    // Puts a route between home and payment, so that a depth of 1 shows the whole stack was
    // cleared and not just the payment page.
    pathsBelow = {QStringLiteral("/taking-order")};
    openPaymentPage();
    event(QStringLiteral("ORDER"), QStringLiteral("paid"));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/")));
    EXPECT_EQ(window->router().depth(), 1);
    EXPECT_EQ(jobsMade(), 0);
}

TEST_F(PaymentCompletionTest, ACancelRequestFromAnotherScreenShowsTheAbortAlert)
{
    openPaymentPage();
    // Puts a card tile up first; otherwise the check that the overlay is empty would pass without
    // the event doing anything.
    window->container().notifier(overlayProvider)->setState(KORIconWidget::request(KORIconWidget::kCardGlyph, "card"));
    event(QStringLiteral("REQUEST_TO_CANCEL_CURRENT_PAYMENT"), QStringLiteral("x"));
    ASSERT_TRUE(testutil::waitUntil([&] { return alerts().contains("Transaction aborted"); }));
    EXPECT_FALSE(window->container().read(overlayProvider).has_value());
    EXPECT_EQ(completeDialog(), nullptr);
    EXPECT_EQ(jobsMade(), 0);
}

TEST_F(PaymentCompletionTest, TheDisplayWindowsMessagesReachThePageWhileItIsOpen)
{
    // Must come before the page opens, since the page starts to listen only if the display window
    // is open at that time.
    display->setDisplayWindowOpen(true);
    openPaymentPage();
    EXPECT_EQ(display->listenerCount(), 1);

    // "cancel": the card tile goes, the order is reloaded, the abort alert shows.
    window->container().notifier(overlayProvider)->setState(KORIconWidget::request(KORIconWidget::kCardGlyph, "card"));
    const int before = reloads;
    display->deliver(QStringLiteral("cancel"));
    // Checked without waiting: the tile has to be gone by the time `deliver` returns, while the
    // alert may come later.
    EXPECT_FALSE(window->container().read(overlayProvider).has_value());
    ASSERT_TRUE(testutil::waitUntil([&] { return alerts().contains("Transaction aborted"); }));
    EXPECT_EQ(reloads, before + 1);
    EXPECT_EQ(completeDialog(), nullptr);

    // Other messages are ignored; "payment_complete" completes the order with printing.
    display->deliver(QStringLiteral("credit_card_payment"));
    QCoreApplication::processEvents();
    // The unrelated message caused no reload, so the count is still the one left by "cancel".
    EXPECT_EQ(reloads, before + 1);
    display->deliver(QStringLiteral("payment_complete"));
    ASSERT_TRUE(waitForOverlay(QStringLiteral("PaymentCompleteDialog"), 10000));
    EXPECT_EQ(printedJobs(3).size(), 3);
    ASSERT_TRUE(answer(QStringLiteral("PaymentCompleteDialog"), QStringLiteral("PaymentCompleteDoneButton")));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // The page left: it listens no more.
    EXPECT_TRUE(testutil::waitUntil([&] { return display->listenerCount() == 0; }));
}

TEST_F(PaymentCompletionTest, AWindowOpenedAfterThePageIsNotListenedTo)
{
    openPaymentPage();
    display->setDisplayWindowOpen(true);
    EXPECT_EQ(display->listenerCount(), 0);
    display->deliver(QStringLiteral("payment_complete"));
    QCoreApplication::processEvents();
    // Opening the page does not fetch the order from `/api/order`, so zero shows that the message
    // started nothing.
    EXPECT_EQ(reloads, 0);
}

TEST_F(PaymentCompletionTest, DemoCompletionShowsThePrintingTileAndStartsANewDemoOrder)
{
    // Set before the page opens, because `openPaymentPage` does not wait for a split group request
    // in demo mode.
    LocalStorage::setIsDemoMode(true);
    // With an empty order `hold` sets nothing, so the order in the window is the one
    // `createDemoOrder` makes below.
    held = {};
    pathsBelow = {QStringLiteral("/taking-order")};
    openPaymentPage();
    ASSERT_TRUE(testutil::runTask(window->container().notifier(takingOrderProvider)->createDemoOrder()));
    // The id is copied now because the completion replaces the held order with a new one.
    const QString paidDemo = heldOrder()->id;
    recordOverlay();
    // Drops the requests made so far, so that the empty list at the end speaks for the completion
    // alone.
    server.clear();
    // In demo mode the completion ends without the dialog, so there is no button to answer.
    completeAndAnswer(std::nullopt);
    ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order")));
    // The payment route is gone and the taking-order route appears once: the page went back to the
    // one below it and did not stack a second.
    EXPECT_EQ(window->router().stackNames(), (QStringList{"MainRoute", "TakingOrderRoute"}));
    EXPECT_EQ(overlayShown, (QStringList{"Printing receipt...", ""}));
    ASSERT_TRUE(heldOrder());
    EXPECT_NE(heldOrder()->id, paidDemo);
    EXPECT_EQ(OrderStatusWire::text(heldOrder()->orderStatus), "open");
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(jobsMade(), 0);
}

}  // namespace
