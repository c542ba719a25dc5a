// The card tender against the fake PAX terminal, the fake MagTek bridge and gateway and the fake
// order server: what the terminal is asked for, what is recorded, when a sale is sent again, and
// what the cashier sees.
#include "ui_payment/card_tender_fixture.h"

#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>

#include "models/general/branch/branch.h"
#include "models/general/device/magtek_device.h"
#include "providers/held_orders.h"
#include "services/flows/cash_tender.h"
#include "services/http/api_service/magtek_api/magtek_api.h"
#include "services/http/api_service/magtek_api/magtek_bridge.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "support/fake_http_peer.h"
#include "support/fake_method_channel.h"
#include "support/signal_wait.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/magtek_disconnect_alert.h"
#include "utils/date_time.h"
#include "utils/math_utils.h"

using namespace cardtender;

namespace {

// A missing or non-numeric field reads as -1. The amounts expected in this file are zero or more,
// so an absent field cannot pass for a real 0, as it could in the checks for a surcharge of 0.
double number(const Json& body, const char* key)
{
    return body.contains(key) && body[key].is_number() ? body[key].get<double>() : -1;
}
QString textOf(const Json& body, const char* key)
{
    return body.contains(key) && body[key].is_string() ? QString::fromStdString(body[key].get<std::string>())
                                                       : QStringLiteral("<none>");
}

// Each row works out the same split. The sale is the amount less the order's tips, and the
// surcharge is taken on the sale less gratuity, cut to whole cents and never below zero. The
// terminal is asked for sale plus surcharge, with the tip sent beside it. For 50.00 with 5.00 tips
// at 2.5 %, the sale is 45.00, the surcharge 1.125 is cut to 1.12, and the terminal gets 4612 and
// 500 cents.
TEST_F(CardTenderTest, TerminalAmountTipAndSurchargeByStoreAndOrder)
{
    struct Case {
        const char* name;
        int adjustment;  // 0 card surcharge, 1 cash discount
        int flag;        // 0 percentage, else fixed
        double value;
        bool displayOnly;
        OrderShape order;
        double amount;
        qint64 terminalCents, tipCents;
        bool tipPrompt;
        double sale, surcharge;
    };
    // The two gratuity rows show the surcharge base. With 10.00 gratuity in 50.00, 3 % falls on
    // 40.00 and gives 1.20. With 5.00 tips and 8.00 gratuity against an amount of 10.00, the base
    // would be -3.00, so nothing is added and the sale stays 5.00.
    const QList<Case> cases{
        {"2.5 % of 45.00 is cut to 1.12, not rounded", 0, 0, 2.5, false, {50, 5}, 50, 4612, 500, true, 45, 1.12},
        {"3 % of 45.00 is exactly 1.35, with no binary error to cut",
         0,
         0,
         3,
         false,
         {50, 5},
         50,
         4635,
         500,
         true,
         45,
         1.35},
        {"2 % as in the worked example", 0, 0, 2, false, {50, 5}, 50, 4590, 500, true, 45, 0.90},
        {"a surcharge only displayed is not charged", 0, 0, 3, true, {50, 5}, 50, 4500, 500, true, 45, 0},
        {"a cash-discount store charges no surcharge", 1, 0, 3, false, {50, 5}, 50, 4500, 500, true, 45, 0},
        {"a fixed surcharge whatever the amount", 0, 1, 0.50, false, {50, 5}, 50, 4550, 500, true, 45, 0.50},
        {"gratuity carries no surcharge", 0, 0, 3, false, {50, 0, 10}, 50, 5120, 0, true, 51.20 - 1.20, 1.20},
        {"unpaid tips and gratuity above the amount: no negative surcharge",
         0,
         0,
         2.5,
         false,
         {50, 5, 8},
         10,
         500,
         500,
         true,
         5,
         0},
        {"dine-in at a table: the terminal does not ask for a tip",
         0,
         0,
         3,
         false,
         {20, 0, 0, "T4"},
         20,
         2060,
         0,
         false,
         20,
         0.60},
    };
    for (const Case& c : cases) {
        // The row's name is added to any failure inside the loop, which otherwise would not show
        // which case failed.
        SCOPED_TRACE(c.name);
        // All four surcharge settings are written for each row, so nothing set by the row before
        // carries over.
        setStore([&](TipsSetting& t, PrinterSetting&) {
            t.paymentAdjustmentType = c.adjustment;
            t.ccSurchargeFlag = c.flag;
            t.ccSurchargeValue = c.value;
            t.ccSurchargeDisplayOnly = c.displayOnly;
        });
        const Order order = hold(c.order);
        // The terminal and server logs are emptied after the order is held, so the counts of one
        // below cover this payment alone.
        terminal.frames.clear();
        server.clear();
        // The result is an optional, which equals neither true nor false while it holds no value.
        // Comparing with true therefore also fails when the payment gave no result at all.
        ASSERT_EQ(pay(order, c.amount), true) << alerts().join("; ").toStdString();
        ASSERT_EQ(terminal.frames.size(), 1);
        const SaleFrame frame = readSale(terminal.frames.first());
        EXPECT_EQ(frame.amountCents, c.terminalCents);
        EXPECT_EQ(frame.tipCents, c.tipCents);
        EXPECT_EQ(frame.tipPrompt, c.tipPrompt);
        ASSERT_EQ(recordBodies().size(), 1);
        const Json body = recordBodies().first();
        EXPECT_NEAR(number(body, "saleAmount"), c.sale, 1e-9);
        EXPECT_NEAR(number(body, "creditCardSurchargeCharge"), c.surcharge, 1e-9);
        EXPECT_NEAR(number(body, "tipAmount"), double(c.tipCents) / 100, 1e-9);
        // The recorded total takes in the tip, although the terminal is given the tip apart from
        // its amount: 46.12 and 5.00 make 51.12 in the first row.
        EXPECT_NEAR(number(body, "totalAmount"), double(c.terminalCents + c.tipCents) / 100, 1e-9);
    }
}

TEST_F(CardTenderTest, AnApprovalIsRecordedWithItsReferencesAndReplacesTheHeldOrder)
{
    setStore([](TipsSetting& t, PrinterSetting&) { t.ccSurchargeValue = 2; });
    const Order order = hold({50, 5});
    std::optional<OverlayRequest> duringSale;
    // The layer is read at the moment the terminal sees the request, because the tile is up only
    // while the sale runs and could not be checked once pay has returned.
    QObject::connect(&terminal, &FakePaxTerminal::requestSeen, &terminal, [&] { duringSale = layerState(); });

    ASSERT_EQ(pay(order, 50), true);

    // The complete-on-device tile covered the page during the sale, and is gone after it.
    ASSERT_TRUE(duringSale.has_value());
    EXPECT_EQ(duringSale->kind, KORIconWidget::kKind);
    EXPECT_EQ(duringSale->arguments.value("codePoint").toInt(), 0xF3AF);
    EXPECT_EQ(duringSale->arguments.value("label").toString(),
              QStringLiteral("Please complete the payment on the device"));
    EXPECT_FALSE(layerState().has_value());
    EXPECT_EQ(layer->content(), nullptr);

    const QString reference = readSale(terminal.frames.first()).reference;
    // The pattern is anchored at both ends, so the reference has to be exactly twelve lower-case
    // hexadecimal digits, with nothing before or after.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{12}$").match(reference).hasMatch()) << reference.toStdString();
    ASSERT_EQ(recordBodies().size(), 1);
    const Json body = recordBodies().first();
    // The till's own reference is recorded under all four of these names, while the number given
    // by the terminal goes under the three names checked next. The two must not be mixed up.
    for (const char* key : {"POSReferenceNumber", "ecrRefNum", "ID", "id"})
        EXPECT_EQ(textOf(body, key), reference) << key;
    for (const char* key : {"RefNum", "refNum", "transactionNumber"}) EXPECT_EQ(textOf(body, key), "T-9") << key;
    EXPECT_EQ(textOf(body, "creditTerminalType"), "pax");
    EXPECT_EQ(textOf(body, "cardType"), "Visa");
    EXPECT_EQ(textOf(body, "authCode"), "AUTH42");
    EXPECT_NEAR(number(body, "saleAmount"), 45.00, 1e-9);
    // The 5.00 of tips leaves 45.00 to sell, and 2 % of that is 0.90. Together with the tip, the
    // total below is 45.00 + 0.90 + 5.00 = 50.90.
    EXPECT_NEAR(number(body, "creditCardSurchargeCharge"), 0.90, 1e-9);
    EXPECT_NEAR(number(body, "totalAmount"), 50.90, 1e-9);

    // The tender puts the order that comes back from recording in place of the held one, so the
    // paid status is read from the provider and not from the local copy.
    const OrderPtr held = window->container().read(takingOrderProvider);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(OrderStatusWire::text(held->orderStatus), "paid");
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("; ").toStdString();
    // These are two separate states. An unrecorded approval is a charge the order server has not
    // confirmed, and an unsettled reference is a sale whose outcome at the terminal is unknown. A
    // finished payment must leave neither behind, or the next attempt would take it up again
    // instead of starting a new sale.
    EXPECT_FALSE(tender->hasUnrecordedApproval("o-1"));
    EXPECT_FALSE(tender->unsettledReference("o-1").has_value());

    // The next sale of the same order has a reference of its own.
    hold({50, 5});
    ASSERT_EQ(pay(order, 10), true);
    EXPECT_NE(readSale(terminal.frames.last()).reference, reference);
}

TEST_F(CardTenderTest, TheCardSlipPrintsOnItsOwnOnlyWhenTheSalesReceiptLeavesCardsOut)
{
    // The till's sales printer prints through the order server's print service.
    orderserver::setPortOverrideForTests(orderserver::kPrintPort, server.port());
    // Printing is sent through the server to a single sales printer, whose id p1 is looked for
    // again in the print request at the end.
    setTerminal([](PosTerminalSetting& s) {
        PosTerminalLocalPrinterSettingOption till;
        till.id = QStringLiteral("p1");
        till.ip = QStringLiteral("127.0.0.1");
        s.localPrinterSetting.printByServer = true;
        s.localPrinterSetting.salesPrinters = {till};
    });
    // Both settings run against the same printer setup, so the only difference between the two
    // rounds is whether the sales receipt carries the card details.
    for (const bool onSalesReceipt : {false, true}) {
        SCOPED_TRACE(onSalesReceipt ? "card details on the sales receipt" : "card slip on its own");
        setStore([&](TipsSetting&, PrinterSetting& p) { p.ccInSalesReceipt = onSalesReceipt; });
        const Order order = hold({});
        server.clear();
        terminal.frames.clear();
        ASSERT_EQ(pay(order, 50), true);
        const QString reference = readSale(terminal.frames.first()).reference;
        QStringList fetched;
        for (const auto& r : server.requests())
            if (r.rawPath.startsWith("/v2/creditcard/transaction/")) fetched << QString::fromUtf8(r.rawPath);
        // The slip is made from the transaction fetched back by the sale's reference. When the
        // receipt already carries the card details, even that request must not go out.
        EXPECT_EQ(fetched, onSalesReceipt ? QStringList() : QStringList{"/v2/creditcard/transaction/" + reference});
        QList<Json> slips;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v3/print/credit") slips << parse(r.body);
        ASSERT_EQ(slips.size(), onSalesReceipt ? 0 : 1);
        // There is no slip in this round, and taking the first entry of an empty list would not be
        // valid.
        if (onSalesReceipt) continue;
        // The recorded transaction as the order server keeps it, with the order's subtotal and tax.
        const Json& content = slips.first()["content"];
        // R-1 cannot be a reference made by the tender, as those are twelve hexadecimal digits.
        // Finding it here shows that the slip prints the server's copy and not the body that was
        // posted.
        EXPECT_EQ(textOf(content["creditCardTransaction"], "POSReferenceNumber"), "R-1");
        // Subtotal and tax come from the order: 48.00 + 2.00 make up the 50.00 that was paid.
        EXPECT_NEAR(number(content, "subtotal"), 48, 1e-9);
        EXPECT_NEAR(number(content, "tax"), 2, 1e-9);
        EXPECT_EQ(textOf(slips.first(), "printerId"), "p1");
    }
}

// With the terminal type set to none, the payment goes straight to recording. The amounts are also
// split differently: the 4.00 of tips is reported beside the sale and is not taken out of the
// 30.00, whereas a terminal sale would subtract it first.
TEST_F(CardTenderTest, WithoutATerminalTheCardIsRecordedAsAnOfflinePayment)
{
    setTerminal([](PosTerminalSetting& s) { s.paymentSetting.terminalType = "none"; });
    const Order order = hold({30, 4});

    ASSERT_EQ(pay(order, 30), true);
    EXPECT_TRUE(terminal.frames.isEmpty());
    ASSERT_EQ(recordBodies().size(), 1);
    const Json body = recordBodies().first();
    EXPECT_EQ(textOf(body, "cardType"), "Offline Payment");
    EXPECT_NEAR(number(body, "saleAmount"), 30, 1e-9);
    EXPECT_NEAR(number(body, "totalAmount"), 30, 1e-9);
    EXPECT_NEAR(number(body, "tipAmount"), 4, 1e-9);
    // The fixture's store charges 3 % unless a test changes it, as the 25.75 charged on a 25.00
    // base in the resend test shows. The zero here therefore comes from the missing terminal and
    // not from the store setting.
    EXPECT_NEAR(number(body, "creditCardSurchargeCharge"), 0, 1e-9) << "no surcharge without a terminal";
    // Only the presence and type of the time are checked, since its value changes from run to run.
    EXPECT_TRUE(body.contains("transactionTime") && body["transactionTime"].is_string());
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("; ").toStdString();
}

// Each case makes a first attempt fail in its own way and then pays again for a different amount.
// What decides the second attempt is whether the card may have been charged: if so, the first sale
// is kept and repeated, and if it certainly was not, a new one is made.
TEST_F(CardTenderTest, ASaleOfUnknownOutcomeIsSentAgainUntilTheTerminalSettlesIt)
{
    struct Case {
        const char* name;
        std::function<void(FakePaxTerminal&)> firstAttempt;
        // True when the tender must still hold the first sale's reference after the failure.
        bool kept;
        // Empty where the wording is not checked; that exactly one alert is shown is checked for
        // every case.
        QString alert;
    };
    const QList<Case> cases{
        {"a silent terminal",
         [](FakePaxTerminal& t) {
             t.mode = FakePaxTerminal::Mode::Silent;
             // The driver gives up once the terminal holds the request, as its time limit would:
             // however slow the machine, the request is out before the wait ends.
             PaxApi::setGiveUpForTesting([&t] { return testutil::afterNext(&t, &FakePaxTerminal::requestSeen); });
         },
         true, "FailedAlert: " + PaxApi::kOutcomeUnknownText},
        {"an answer lost on the way", [](FakePaxTerminal& t) { t.mode = FakePaxTerminal::Mode::Hangup; }, true,
         "FailedAlert: " + PaxApi::kOutcomeUnknownText},
        {"an answer that cannot be read",
         [](FakePaxTerminal& t) {
             // The terminal did answer, but the answer says nothing usable about the charge, so
             // the sale counts as unknown and not as declined.
             t.script.append({200, "garbage"});
         },
         true,
         {}},
        {"a decline",
         [](FakePaxTerminal& t) {
             // A readable refusal settles the sale: the card was not charged, so nothing is kept.
             t.script.append({200, paxAnswer("100001", "DECLINED")});
         },
         false, "FailedAlert: DECLINED"},
        {"a terminal never reached",
         [](FakePaxTerminal&) { PaxApi::setPortForTesting(FakePaxTerminal::refusedPort()); },
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Order order = hold({50, 5});
        terminal.frames.clear();
        terminal.queries.clear();
        server.clear();
        // A kept case leaves the duplicate code set at its end, so the code is put back before the
        // next first attempt.
        echoCode = "000000";
        c.firstAttempt(terminal);
        ASSERT_EQ(pay(order, 50), false);
        // Each case disturbs only some of the mode, the give-up hook and the port. All three are
        // restored here, so the second attempt meets a terminal that works whichever case came
        // before.
        terminal.mode = FakePaxTerminal::Mode::Answer;
        PaxApi::setGiveUpForTesting(nullptr);
        PaxApi::setPortForTesting(terminal.port());
        if (!c.alert.isEmpty()) EXPECT_EQ(alerts(), QStringList{c.alert});
        EXPECT_EQ(alerts().size(), 1) << alerts().join("; ").toStdString();
        closeAlerts();
        EXPECT_TRUE(recordBodies().isEmpty());
        const std::optional<QString> kept = tender->unsettledReference("o-1");
        ASSERT_EQ(kept.has_value(), c.kept);
        // The case that never reached the terminal has no frame to read. Its first reference stays
        // empty, and any reference of the second attempt then differs from it.
        const QString first = terminal.frames.isEmpty() ? QString() : readSale(terminal.frames.first()).reference;
        if (c.kept) EXPECT_EQ(*kept, first);

        // The cashier tries again for another amount: a kept sale goes out unchanged and the
        // terminal's duplicate answer settles it; otherwise a new sale of the new amount.
        if (c.kept) echoCode = "100011";
        ASSERT_EQ(pay(order, 30), true) << alerts().join("; ").toStdString();
        const SaleFrame again = readSale(terminal.frames.last());
        if (c.kept) {
            // The requests are compared whole. The 30.00 now asked for must leave no trace in the
            // resend, because a changed reference or amount would be a second sale to the terminal
            // and could charge the card twice.
            EXPECT_EQ(terminal.queries.last(), terminal.queries.first()) << "the same reference, amount and tip";
        } else {
            EXPECT_NE(again.reference, first);
            // Tips of 5.00 come out of the 30.00 first, and 3 % of the remaining 25.00 is 0.75.
            // The terminal is asked for 25.75 plus the 5.00 tip, 3075 cents in all.
            EXPECT_EQ(again.amountCents + again.tipCents, 3000 + 75) << "30.00 with 3 % on its 25.00 base";
        }
        ASSERT_EQ(recordBodies().size(), 1) << "one recorded payment";
        EXPECT_EQ(textOf(recordBodies().first(), "POSReferenceNumber"), again.reference);
        // The kept reference must be let go once the sale is recorded. Every case uses the order
        // o-1, so a leftover would also change the next round.
        EXPECT_FALSE(tender->unsettledReference("o-1").has_value());
    }
}

// The terminal approves but the first post to the order server fails. The approval is then held
// for the order, and the following attempt starts from recording and skips the terminal.
TEST_F(CardTenderTest, AnApprovalTheOrderServerDidNotTakeIsRecordedAgainNotChargedAgain)
{
    const Order order = hold({50, 5});
    recordFailures = 1;
    ASSERT_EQ(pay(order, 50), false);
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_TRUE(tender->hasUnrecordedApproval("o-1"));
    EXPECT_FALSE(layerState().has_value()) << "the page is usable again";

    // The next attempt, whatever its amount, records the same approval and asks nothing of the card.
    ASSERT_EQ(pay(order, 20), true);
    // Still the one frame of the first attempt: the second one did not reach the terminal.
    EXPECT_EQ(terminal.frames.size(), 1);
    const QList<Json> bodies = recordBodies();
    ASSERT_EQ(bodies.size(), 2);
    // The two bodies must match in every field. Anything worked out anew for the 20.00 of the
    // second attempt would show up as a difference here.
    EXPECT_EQ(bodies[0], bodies[1]);
    EXPECT_FALSE(tender->hasUnrecordedApproval("o-1"));

    // Another order is not held up by it, and after it the card is charged again as usual.
    hold({50, 5});
    ASSERT_EQ(pay(order, 20), true);
    EXPECT_EQ(terminal.frames.size(), 2);
    EXPECT_NE(readSale(terminal.frames.last()).reference, readSale(terminal.frames.first()).reference);
}

// From the till, a lost answer looks the same as a failed record, yet here the payment is saved.
// The tender therefore has to ask the order server for the order's card transactions before it
// posts again, or the payment would be entered twice.
TEST_F(CardTenderTest, ARecordWhoseAnswerWasLostIsLookedUpAndNotRecordedTwice)
{
    const Order order = hold({50, 5});
    loseRecordAnswers = true;
    ASSERT_EQ(pay(order, 50), false);
    loseRecordAnswers = false;
    ASSERT_TRUE(tender->hasUnrecordedApproval("o-1"));
    ASSERT_EQ(saved.size(), 1) << "the order server saved the payment; only its answer was lost";
    closeAlerts();
    // The count after the first attempt is taken as the baseline instead of a fixed number, so the
    // later checks prove only that no further record is posted.
    const int records = int(recordBodies().size());

    // While the order server cannot be asked, nothing is recorded and the approval waits.
    lookupFailures = 1;
    ASSERT_EQ(pay(order, 50), false);
    EXPECT_EQ(recordBodies().size(), records);
    EXPECT_TRUE(tender->hasUnrecordedApproval("o-1"));
    closeAlerts();

    // Found on the order: the payment stands, the order is fetched, and no second record is posted.
    ASSERT_EQ(pay(order, 50), true) << alerts().join("; ").toStdString();
    EXPECT_EQ(recordBodies().size(), records);
    // One lookup failed and one found the payment. The first attempt made none, because there was
    // no waiting approval to look up when it began.
    EXPECT_EQ(requestsTo("/api/creditcard/transactions/order"), 2);
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(terminal.frames.size(), 1) << "the card is charged once";
    EXPECT_FALSE(tender->hasUnrecordedApproval("o-1"));
    // No record was posted in this attempt, so the paid order in the provider can only come from
    // fetching it again.
    EXPECT_EQ(OrderStatusWire::text(window->container().read(takingOrderProvider)->orderStatus), "paid");
}

TEST_F(CardTenderTest, AKeptSaleStaysKeptWhenItsResendNeverReachesTheTerminal)
{
    const Order order = hold({50, 5});
    terminal.mode = FakePaxTerminal::Mode::Hangup;
    ASSERT_EQ(pay(order, 50), false);
    const std::optional<QString> kept = tender->unsettledReference("o-1");
    ASSERT_TRUE(kept.has_value());
    closeAlerts();

    // The resend does not get out (the terminal cannot be reached, as when a slow machine's time
    // limit ends the exchange before its request is sent): that says nothing of the first sale.
    terminal.mode = FakePaxTerminal::Mode::Answer;
    PaxApi::setPortForTesting(FakePaxTerminal::refusedPort());
    ASSERT_EQ(pay(order, 30), false);
    // A refused connection normally leaves nothing kept, as for a first attempt. Here it must not
    // clear the earlier sale, whose outcome is still open; dropping it would let the next attempt
    // charge the card under a new reference.
    EXPECT_EQ(tender->unsettledReference("o-1"), kept);
    closeAlerts();

    PaxApi::setPortForTesting(terminal.port());
    echoCode = "100011";
    ASSERT_EQ(pay(order, 30), true) << alerts().join("; ").toStdString();
    // The original sale and the final resend. The attempt on the refused port left no frame.
    ASSERT_EQ(terminal.frames.size(), 2);
    EXPECT_EQ(terminal.queries.last(), terminal.queries.first()) << "the same reference, amount and tip";
    ASSERT_EQ(recordBodies().size(), 1);
    EXPECT_EQ(textOf(recordBodies().first(), "POSReferenceNumber"), *kept);
}

// Each case ends in one alert the cashier can close, with the page free again and nothing posted
// to the order server.
TEST_F(CardTenderTest, FailuresTellTheCashierAndRecordNothing)
{
    struct Case {
        const char* name;
        QString terminalType;
        QByteArray answer;  // empty: no terminal is reached
        QString alert;
    };
    // The answers share the code 100001, so it is the text that tells a cancel, shown as
    // information, from a decline, shown as a failure. An empty text falls back to Unknown Error.
    const QList<Case> cases{
        {"a decline shows the terminal's text", "pax", paxAnswer("100001", "DECLINED"), "FailedAlert: DECLINED"},
        {"a decline without a text", "pax", paxAnswer("100001", ""), "FailedAlert: Unknown Error"},
        {"a cancel is information", "pax", paxAnswer("100001", "Payment Canceled"), "InfoAlert: Payment Canceled"},
        {"a reader not ready on another terminal is a failure", "pax", paxAnswer("100001", "Card reader not initial"),
         "FailedAlert: Card reader not initial"},
        {"a terminal type without a driver", "clover", {}, "FailedAlert: " + PaymentTerminalApi::kNotSetUpText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTerminal([&](PosTerminalSetting& s) { s.paymentSetting.terminalType = c.terminalType; });
        const Order order = hold({});
        terminal.frames.clear();
        if (!c.answer.isEmpty()) terminal.script.append({200, c.answer});
        ASSERT_EQ(pay(order, 50), false);
        EXPECT_EQ(terminal.frames.size(), c.answer.isEmpty() ? 0 : 1);
        EXPECT_EQ(alerts(), QStringList{c.alert});
        EXPECT_TRUE(reachable(window->overlays().top()->findChild<QWidget*>("StatusAlertOkButton")));
        // The retry flag belongs to the MagTek reader. The same "Card reader not initial" text
        // from a PAX terminal must stay an ordinary failure and not start a retry.
        EXPECT_FALSE(tender->retryMagTekPending());
        EXPECT_FALSE(layerState().has_value());
        EXPECT_TRUE(recordBodies().isEmpty());
        // Open alerts would be counted again in the next round, where exactly one is expected.
        closeAlerts();
    }
}

TEST_F(CardTenderTest, TheCustomerDisplayTakesTheWholePaymentOnlyWhenEverythingFits)
{
    struct Case {
        const char* name;
        bool signatureOnDisplay, requestTip;
        QString terminalType;
        OrderShape order;
        double amount;
        bool handedOff;
    };
    // The first row meets every condition for handing the payment over. Each row after it breaks
    // just one of them, so a failure points at the condition that is no longer checked.
    const QList<Case> cases{
        {"the whole total, no tips, tip asked on the display", true, true, "pax", {50}, 50, true},
        {"part of the total", true, true, "pax", {50}, 20, false},
        {"tips already on the order", true, true, "pax", {50, 5}, 50, false},
        {"no tip asked", true, false, "pax", {50}, 50, false},
        {"display signature off", false, true, "pax", {50}, 50, false},
        {"a terminal with a display of its own", true, true, "clover", {50}, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTerminal([&](PosTerminalSetting& s) {
            s.deviceSetting.secondDisplaySignature = c.signatureOnDisplay;
            s.paymentSetting.requestTip = c.requestTip;
            s.paymentSetting.terminalType = c.terminalType;
        });
        const Order order = hold(c.order);
        relay->sent.clear();
        terminal.frames.clear();
        server.clear();
        // The result is kept and not compared at once, because false is right both for a payment
        // handed to the display and for the terminal type without a driver.
        const std::optional<bool> paid = pay(order, c.amount);
        ASSERT_TRUE(paid.has_value());
        if (c.handedOff) {
            EXPECT_FALSE(*paid) << "the display reports the payment itself";
            EXPECT_EQ(relay->sent, QStringList{"credit_card_payment:o-1"});
            EXPECT_TRUE(terminal.frames.isEmpty());
            EXPECT_FALSE(layerState().has_value());
        } else {
            // When the payment stays at the till, the display is only told to show the swipe
            // prompt, even if the terminal then turns out to have no driver.
            EXPECT_EQ(relay->sent, QStringList{"swipe_card"});
            EXPECT_EQ(terminal.frames.size(), c.terminalType == "pax" ? 1 : 0);
        }
        EXPECT_EQ(recordBodies().size(), c.handedOff || c.terminalType != "pax" ? 0 : 1);
        closeAlerts();
    }
}

TEST_F(CardTenderTest, CurrentScreenHandsTheCardToTheCustomerFacingPages)
{
    struct Case {
        const char* name;
        QString terminalType, setting;
        std::optional<bool> pageAnswer;  // none: the pages are not opened
    };
    const QList<Case> cases{
        {"MagTek, payment completed", "magtek", "Current Screen", true},
        {"MagTek, cancelled", "magtek", "Current Screen", false},
        {"Codepay, payment completed", "codepay", "Current Screen", true},
        {"PAX ignores the reader setting", "pax", "Current Screen", std::nullopt},
    };
    // The tender is started without waiting for its end, because it stays open until the
    // customer-facing page is closed with an answer. That answer becomes the tender's own result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTerminal([&](PosTerminalSetting& s) {
            s.paymentSetting.terminalType = c.terminalType;
            s.paymentSetting.magtekSetting = c.setting;
        });
        const Order order = hold({50});
        terminal.frames.clear();
        server.clear();
        // A loading indicator is put up beforehand, so that its closing when the page opens can be
        // seen.
        window->overlays().showLoading();
        auto run = start(order, 37.5);
        if (c.pageAnswer) {
            ASSERT_TRUE(waitForRoute("/customer-facing"));
            const auto* args = window->router().current()->argsAs<CustomerFacingRouteArgs>();
            ASSERT_NE(args, nullptr);
            // The page receives the amount as entered, 37.50 of the 50.00 order, with no surcharge
            // added by the tender.
            EXPECT_DOUBLE_EQ(args->paymentAmount, 37.5);
            EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden) << "the loading indicator is closed";
            EXPECT_FALSE(run->done);
            window->router().pop(QVariant(*c.pageAnswer));
        }
        ASSERT_TRUE(testutil::waitUntil([&] { return run->done; }, 10000));
        EXPECT_EQ(run->paid, c.pageAnswer.value_or(true));
        EXPECT_EQ(currentPath(), "/");
        // On the customer-facing route the tender neither calls the terminal nor posts a record,
        // even when the page answers that payment was completed. The PAX row does both, once each.
        EXPECT_EQ(terminal.frames.size(), c.pageAnswer ? 0 : 1);
        EXPECT_EQ(recordBodies().size(), c.pageAnswer ? 0 : 1);
    }
}

// The MagTek reader behind its bridge and the gateway proxy on loopback.
class MagtekCardTenderTest : public CardTenderTest {
protected:
    void SetUp() override
    {
        CardTenderTest::SetUp();
        // Both fakes must be listening before their ports are handed to the code under test.
        ASSERT_TRUE(bridge.start());
        ASSERT_TRUE(proxy.start());
        proxy.expectedBranch = "br-1";
        MagtekBridge::setPortForTesting(bridge.port());
        MagtekApi::setGatewayForTesting(QStringLiteral("127.0.0.1"), proxy.port(), {proxy.certificate()});
        setTerminal([](PosTerminalSetting& s) { s.paymentSetting.terminalType = "magtek"; });
    }
    // The ports, gateway and popup timings are static and outlive the fixture, so they are cleared
    // here for later tests. Doing it in the teardown also covers a test that an ASSERT ends early,
    // including the one that shortens the timings.
    void TearDown() override
    {
        MagtekBridge::setPortForTesting(0);
        MagtekApi::setGatewayForTesting(QString(), 0, {});
        PaymentProcessPopup::setTimingsForTesting(0, 0);
        CardTenderTest::TearDown();
    }
    // Counts only the requests that read a card; other calls to the bridge are left out.
    int cardReads() const
    {
        int n = 0;
        for (const auto& r : bridge.requests) n += r.path == "/device/pay" ? 1 : 0;
        return n;
    }
    FakeMagtekBridge bridge;
    FakeMagensaProxy proxy;
};

TEST_F(MagtekCardTenderTest, AReaderNotReadyAsksForARetryAndKeepsThePopup)
{
    const Order order = hold({50});
    QSignalSpy retries(tender, &CardTender::retryMagTekPendingChanged);
    // Two rounds show that the flag can be raised again after it was lowered, and that the popup
    // survives more than one failed read.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        bridge.script.append(FakeMagtekBridge::payAnswer(false, "Card reader not initial"));
        ASSERT_EQ(pay(order, 50), false);
        EXPECT_TRUE(tender->retryMagTekPending());
        ASSERT_TRUE(layerState().has_value());
        EXPECT_EQ(layerState()->kind, PaymentProcessPopup::kKind) << "the popup stays up for the retry";
        EXPECT_TRUE(alerts().isEmpty()) << alerts().join("; ").toStdString();
        // The tender column starts the retry and lowers the flag.
        tender->setRetryMagTekPending(false);
    }
    // Two rounds, each raising the flag once and lowering it once, give four changes.
    EXPECT_EQ(retries.count(), 4);

    ASSERT_EQ(pay(order, 50), true);
    // Two reads that were not ready and one that worked. Only the last went on to the gateway,
    // which is why it has a single request.
    EXPECT_EQ(cardReads(), 3);
    EXPECT_EQ(proxy.requests.size(), 1);
    EXPECT_EQ(recordBodies().size(), 1);
    EXPECT_EQ(textOf(recordBodies().first(), "creditTerminalType"), "magtek");
    EXPECT_FALSE(layerState().has_value());
    EXPECT_FALSE(tender->retryMagTekPending());
}

TEST_F(MagtekCardTenderTest, ACancelAskedDuringAnApprovedSaleIsRecordedAndExplained)
{
    const Order order = hold({50});
    window->container().notifier(isCancellingCCPaymentProvider)->setState(true);  // left over from an earlier sale
    bool asking = false;
    // The observer runs when the bridge gets the pay request, so the click on Cancel lands in the
    // middle of the sale, before the reader's answer. This is what makes an approval and a cancel
    // meet.
    bridge.observe = [&](const FakeHttpPeer::Request& r) {
        if (r.path != "/device/pay") return;
        auto* cancel = find<QAbstractButton>("PaymentProcessPopupCancelButton");
        // The button is hidden while the popup is cancelling, so seeing it shows that the flag
        // left over from the earlier sale was reset.
        asking = cancel && cancel->isVisible();
        if (cancel) QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
    };
    // Waiting for the result here would never end, as the tender holds on until the notice is
    // closed further down.
    auto run = start(order, 50);
    ASSERT_TRUE(waitForOverlay("InfoAlert"));
    EXPECT_TRUE(asking) << "each sale starts with the flag reset and the popup asking";
    EXPECT_EQ(alerts(), QStringList{"InfoAlert: " + CardTender::kCancelNotAllowed});
    EXPECT_EQ(recordBodies().size(), 1) << "the approved sale is recorded first";
    EXPECT_FALSE(window->overlays().top()->isDismissible());
    EXPECT_TRUE(reachable(window->overlays().top()->findChild<QWidget*>("StatusAlertOkButton")));
    EXPECT_FALSE(run->done) << "the tender waits for the notice to be closed";
    ASSERT_TRUE(answer("InfoAlert", "StatusAlertOkButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return run->done; }));
    // The approval wins over the cancel: the money was taken and recorded, so the tender reports
    // the order as paid.
    EXPECT_TRUE(run->paid);
}

// A reconnect is tried only when a reader is stored. Without one, the disconnect is shown as a
// plain failure and the method channel is left alone.
TEST_F(MagtekCardTenderTest, ADisconnectedReaderIsReconnectedThenTheCashierIsTold)
{
    FakeMethodChannel channel(QStringLiteral("magtek"));
    const Order order = hold({50});

    // No reader stored: nothing to reconnect.
    LocalStorage::setMagtekDevice(std::nullopt);
    bridge.script.append(FakeMagtekBridge::payAnswer(false, "disconnected"));
    ASSERT_EQ(pay(order, 50), false);
    EXPECT_EQ(alerts(), QStringList{"FailedAlert: disconnected"});
    EXPECT_TRUE(channel.calls().isEmpty());
    closeAlerts();

    LocalStorage::setMagtekDevice(MagtekDevice{QStringLiteral("Reader A"), QStringLiteral("00:11")});
    // The reply to the connect call is prepared before the sale starts, since the tender makes
    // that call on its own as soon as the reader reports the disconnect.
    channel.answer(true);
    bridge.script.append(FakeMagtekBridge::payAnswer(false, "disconnected"));
    auto run = start(order, 50);
    Overlay* alert = waitForOverlay("MagtekDiscounnectAlert");
    ASSERT_NE(alert, nullptr);
    // The count is asserted first, because the next lines read the first call.
    ASSERT_EQ(channel.calls().size(), 1);
    EXPECT_EQ(channel.calls()[0].method, "connect");
    EXPECT_EQ(channel.calls()[0].arguments.toMap().value("device").toMap().value("name"), "Reader A");
    EXPECT_EQ(alert->findChild<QLabel*>("MagtekDiscounnectAlertMessage")->text(),
              "Magtek card reader reconnected. Please try your payment again.");
    EXPECT_FALSE(alert->isDismissible());
    EXPECT_TRUE(reachable(alert->findChild<QWidget*>("MagtekDiscounnectAlertContinuousButton")))
        << "the progress popup no longer covers the page";
    screenshot(QStringLiteral("card_tender_disconnect_alert"));
    EXPECT_FALSE(run->done);

    ASSERT_TRUE(answer("MagtekDiscounnectAlert", "MagtekDiscounnectAlertContinuousButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return run->done; }));
    EXPECT_FALSE(run->paid);
    // One read for each of the two payments. A successful reconnect does not read the card again;
    // the cashier has to start the payment.
    EXPECT_EQ(cardReads(), 2) << "the sale is not repeated by itself";
    EXPECT_TRUE(recordBodies().isEmpty());
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(MagtekCardTenderTest, TheProgressPopupCancelsTheReaderLaterAndOnce)
{
    FakeMethodChannel channel(QStringLiteral("magtek"));
    channel.answer(QVariant());
    // Short timings let the dots and the delayed cancel be watched within the waits below.
    PaymentProcessPopup::setTimingsForTesting(30, 150);
    auto flag = window->container().notifier(isCancellingCCPaymentProvider);
    flag->setState(false);
    // The popup is put up through its provider with no sale running, so only its own behaviour is
    // seen.
    window->container().notifier(overlayProvider)->setState(PaymentProcessPopup::request());
    PaymentProcessPopup* popup = nullptr;
    // The layer builds its content some time after the provider changes, so the test polls until
    // the content is there and keeps the pointer found by the last poll.
    ASSERT_TRUE(
        testutil::waitUntil([&] { return (popup = qobject_cast<PaymentProcessPopup*>(layer->content())) != nullptr; }));
    ASSERT_TRUE(waitFor("PaymentProcessPopupCancelButton"));
    EXPECT_EQ(popup->findChild<QLabel*>("PaymentProcessPopupMessage")->text(),
              Translator::tr("pos.paymentPage.completePaymentOnDevice"));
    EXPECT_FALSE(find<QWidget>("PaymentProcessPopupCancelling")->isVisible());
    screenshot(QStringLiteral("card_tender_payment_process_popup"));

    ASSERT_TRUE(click("PaymentProcessPopupCancelButton"));
    // The click raises the shared flag, through which a running sale learns of the cancel; the
    // reader itself is told later by the popup.
    EXPECT_TRUE(window->container().read(isCancellingCCPaymentProvider));
    EXPECT_TRUE(popup->isCancelling());
    EXPECT_FALSE(find<QWidget>("PaymentProcessPopupCancelButton")->isVisible());
    EXPECT_TRUE(find<QWidget>("PaymentProcessPopupCancelling")->isVisible());
    EXPECT_EQ(popup->findChild<QLabel*>("PaymentProcessPopupCancellingText")->text(),
              Translator::tr("pos.paymentPage.cancelingTransaction"));
    EXPECT_TRUE(channel.calls().isEmpty()) << "the reader is told only after the wait";

    // Nothing, one, two, three dots in turn.
    const QString dot = QStringLiteral("\u2022");
    // The popup starts cancelling without dots, so the first state waited for is one dot and the
    // empty state comes last, closing the round.
    for (const QString& dots : {dot, dot.repeated(2), dot.repeated(3), QString()})
        ASSERT_TRUE(testutil::waitUntil([&] { return popup->cancelDots() == dots; }, 2000)) << dots.size();
    screenshot(QStringLiteral("card_tender_payment_process_popup_cancelling"));
    ASSERT_TRUE(testutil::waitUntil([&] { return !channel.calls().isEmpty(); }, 3000));
    EXPECT_EQ(channel.calls()[0].method, "cancelTransaction");
    // Another round of dots is allowed to pass after the call, so that a second cancel sent by the
    // repeating timer would have time to appear before the count is checked.
    ASSERT_TRUE(testutil::waitUntil([&] { return popup->cancelDots() == dot.repeated(3); }, 2000));
    ASSERT_TRUE(testutil::waitUntil([&] { return popup->cancelDots().isEmpty(); }, 2000));
    EXPECT_EQ(channel.calls().size(), 1) << "once";

    // The next sale's reset does not turn this popup back; removing it ends it.
    flag->setState(false);
    EXPECT_TRUE(popup->isCancelling());
    // The guarded pointer turns null when the popup is destroyed, so its removal can be checked
    // without touching a dead object. The wait allows for the deletion not happening at once.
    QPointer<PaymentProcessPopup> gone(popup);
    window->container().notifier(overlayProvider)->clear();
    EXPECT_TRUE(testutil::waitUntil([&] { return gone.isNull(); }));
    EXPECT_EQ(layer->overlay(), nullptr);
}

}  // namespace

// Charged, not recorded (the order server failed, or answered without the payment): the cashier
// is told which card was charged and for how much, and no other tender takes the order until
// Credit Card records the same approval.
TEST_F(CardTenderTest, ACardChargedButNotRecordedIsToldByItsCardAndHoldsOffCash)
{
    const Order order = hold(OrderShape{});
    recordFailures = 1;
    ASSERT_EQ(pay(order, 50), false);
    // The approval is looked up by order id without going through the tender, which is how other
    // parts such as the cash flow can know of it.
    const std::optional<CardSale::Approval> waiting = CardSale::waitingApproval(QStringLiteral("o-1"));
    ASSERT_TRUE(waiting.has_value());
    // The message names the amount actually charged: 50.00 with the fixture's 3 % surcharge of
    // 1.50 is 51.50, not the 50.00 that was entered.
    const QString told = Translator::tr(QStringLiteral("pos.paymentPage.cardNotRecorded"))
                             .replace(QStringLiteral("{last4}"), QStringLiteral("1111"))
                             .replace(QStringLiteral("{amount}"), MathUtils::currencyFormat(51.50));
    EXPECT_EQ(alerts(), QStringList{"FailedAlert: " + told});
    EXPECT_FALSE(layerState().has_value()) << "the progress layer is down";
    closeAlerts();

    // Cash is refused by its flow with the card named; nothing goes to the order server.
    EXPECT_EQ(testutil::runTask(CashTender::pay(heldTakingOrder(window->container()), 5150)), false);
    ASSERT_TRUE(testutil::waitUntil([&] { return !alerts().isEmpty(); }));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts().first().contains(QStringLiteral("1111"))) << alerts().first().toStdString();
    closeAlerts();
    EXPECT_EQ(requestsTo("/v2/payment/cash"), 0);

    // Credit Card records it without a new sale; the order takes other tenders again.
    ASSERT_EQ(pay(order, 50), true);
    // Still the single sale of the first attempt: the second pay only recorded it.
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("; ").toStdString();
    // With the approval recorded, no card money is outstanding on the order, which is the state in
    // which other tenders may take it again.
    EXPECT_FALSE(OrderTender::cardMoneyOut(QStringLiteral("o-1")).has_value());
}
