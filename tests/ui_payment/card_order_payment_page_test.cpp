/*
 * Drives the card order payment page through its tenders and checks the requests that leave it,
 * the amounts it shows and the state it is left in. Most tests open a page, set a tendered amount,
 * run one step with pay() and read the logs of the fakes. Without a payAnswer each payment is
 * refused, which suits tests that care about the request alone; tests about what follows a payment
 * script the order first. The print plan and the reference format are checked without a window.
 */
#include <QLineEdit>

#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/payment_complete_dialog.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui_payment/card_order_payment_fixture.h"

using namespace cardorderpay;

namespace {

// Tendered amounts against the balance (and the tips it holds), per tender: what each one asks
// the order server for.
TEST_F(CardOrderPaymentTest, TendersSendWhatTheBalanceAllows)
{
    // An empty dialog means the tender asks nothing. The sentText is looked for in the query and
    // the body together, since some tenders send parameters and others JSON.
    struct Case {
        const char* name;
        double balance;
        double tips;
        double tendered;
        QString type;
        std::function<void()> dialog;
        QByteArray path;
        QString sentText;
    };
    const auto giftCard = [this] {
        answerWith<NumberInputPopup>(QStringLiteral("NumberInputDialog"), {.text = QStringLiteral("6000111122223333")});
    };
    const auto comp = [this] {
        Overlay* o = waitForOverlay(QStringLiteral("TextInputDialog"));
        // ASSERT leaves this lambda alone; the test itself goes on to the wait in pay().
        ASSERT_NE(o, nullptr);
        o->findChild<QLineEdit*>(QStringLiteral("TextInputField"))->setText(QStringLiteral("VIP"));
        answer(QStringLiteral("TextInputDialog"), QStringLiteral("TextInputDialogConfirmButton"));
    };
    const auto thirdParty = [this] { answerWith<SelectionDialog>(QStringLiteral("SelectionDialog"), 0); };
    // Cash and citcon send the full 50 against a balance of 30, while gift card and third party
    // stop at 30. House comp stops at the balance less its tips: 33 - 3 = 30 out of 40 tendered,
    // and 12.34 goes through unchanged because it is below 30.
    const QList<Case> cases{
        {"cash takes more than the balance", 30, 0, 50, "cash", {}, "/api/cardorder/payment/cash", "paid_amount=50.0"},
        {"citcon takes more than the balance",
         30,
         0,
         50,
         "citcon",
         {},
         "/api/cardorder/payment/citcon",
         "paid_amount=50.0"},
        {"gift card is capped", 30, 0, 50, "gift card", giftCard, "/v2/cardorder/payment/gift-card",
         "\"paidAmount\":30.0"},
        {"third party is capped", 30, 0, 50, "third party account", thirdParty,
         "/api/cardorder/payment/third-party-account", "account_name=Uber&paid_amount=30.0"},
        {"comp leaves the tips", 33, 3, 40, "house comp", comp, "/api/cardorder/payment/house-comp",
         "paid_amount=30.0&comp_reason=VIP"},
        {"comp under the balance", 33, 3, 12.34, "house comp", comp, "/api/cardorder/payment/house-comp",
         "paid_amount=12.34&comp_reason=VIP"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardPaymentPage* page =
            open(cardOrder(QStringLiteral("co-amt-%1").arg(++n), QStringLiteral("gift card"), c.balance, c.tips));
        ASSERT_NE(page, nullptr);
        page->setTenderedValue(c.tendered);
        // The server log runs on through all the cases, so each one counts from here.
        const qsizetype before = paymentsSent().size();
        ASSERT_TRUE(pay(page, c.type, c.dialog));
        const auto sentNow = paymentsSent();
        // Exactly one more request: the refusal is not followed by a second attempt within the
        // same step.
        ASSERT_EQ(sentNow.size(), before + 1);
        EXPECT_EQ(sentNow.last().rawPath, c.path);
        EXPECT_TRUE(sent(sentNow.last()).contains(c.sentText)) << sent(sentNow.last()).toStdString();
        // A failed payment keeps the card order and what was tendered.
        EXPECT_EQ(page->tenderedCents(), qRound64(c.tendered * 100));
        // The refusal leaves an alert open, which would otherwise still be there in the next case.
        closeAlerts();
    }
}

// The card charge: the sale is capped at the balance, its tip is the tips still open, and the
// two add up to the charge.
TEST_F(CardOrderPaymentTest, CardChargeSplitsTipsOutOfTheCharge)
{
    struct Case {
        const char* name;
        double balance;
        double tips;
        double tendered;
        qint64 saleCents;
        qint64 tipCents;
    };
    // The charge is the smaller of tendered and balance, and the tips are taken out of it first.
    // With 40 against 33 the charge is 33: 3 of tip and 30 of sale. With 2 tendered, less than the
    // 3 of tips, all of it is tip and the sale is 0.
    const QList<Case> cases{
        {"above the balance", 30, 0, 50, 3000, 0},
        {"tips in the balance", 33, 3, 40, 3000, 300},
        {"less than the tips", 33, 3, 2, 0, 200},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardPaymentPage* page =
            open(cardOrder(QStringLiteral("co-card-%1").arg(++n), QStringLiteral("gift card"), c.balance, c.tips));
        ASSERT_NE(page, nullptr);
        page->setTenderedValue(c.tendered);
        // A decline gives the page a clear answer, so each case sends one frame and ends without a
        // payment to record.
        terminal.script.append({200, cardtender::paxAnswer(QStringLiteral("100001"), QStringLiteral("DECLINE"))});
        const qsizetype frames = terminal.frames.size();
        ASSERT_TRUE(pay(page, QStringLiteral("credit")));
        ASSERT_EQ(terminal.frames.size(), frames + 1);
        const cardtender::SaleFrame sale = cardtender::readSale(terminal.frames.last());
        EXPECT_EQ(sale.amountCents, c.saleCents);
        EXPECT_EQ(sale.tipCents, c.tipCents);
        // Read after the decline, so this also shows that a declined sale leaves the page's
        // reference as it was.
        EXPECT_EQ(sale.reference, page->terminalReference());
        EXPECT_EQ(alerts(), QStringList{QStringLiteral("FailedAlert: DECLINE")});
        // The whole log can be checked here, as no case of this test reaches the order server with
        // a payment.
        EXPECT_TRUE(paymentsSent().isEmpty());
        closeAlerts();
    }
}

// A sale the terminal never answered goes again with the same reference and amounts; only a
// recorded payment brings a new reference.
TEST_F(CardOrderPaymentTest, UnansweredSaleIsSentAgainNotAnew)
{
    CardPaymentPage* page = open(cardOrder(QStringLiteral("co-unknown"), QStringLiteral("gift card"), 30));
    ASSERT_NE(page, nullptr);
    // The frame arrives and is logged, but the page gets no answer and cannot know whether the
    // card was charged.
    terminal.mode = FakePaxTerminal::Mode::Hangup;
    ASSERT_TRUE(pay(page, QStringLiteral("credit")));
    ASSERT_EQ(terminal.frames.size(), 1);
    closeAlerts();

    page->setTenderedValue(12);  // a new amount does not make a new sale while the first is open
    terminal.mode = FakePaxTerminal::Mode::Answer;
    // The scripted approval has to carry the reference of the first sale, which the page made
    // itself, so it is read back from the logged frame.
    const cardtender::SaleFrame first = cardtender::readSale(terminal.frames.first());
    terminal.script.append({200, cardtender::paxAnswer(QStringLiteral("000000"), QStringLiteral("APPROVED"), 3000, 0,
                                                       QStringLiteral("T-9"), first.reference)});
    // A paid certificate order has no cloud step, so the test ends at the recorded payment without
    // any card to issue.
    payAnswer =
        cardOrder(QStringLiteral("co-unknown"), QStringLiteral("certificate"), 30, 0, {}, QStringLiteral("paid"));
    ASSERT_TRUE(pay(page, QStringLiteral("credit")));
    ASSERT_EQ(terminal.frames.size(), 2);
    const cardtender::SaleFrame second = cardtender::readSale(terminal.frames.last());
    EXPECT_EQ(second.reference, first.reference);
    // Still the 30.00 of the first attempt, not the 12.00 tendered since. Charging 12 under a new
    // reference could bill the card twice if the first sale had gone through.
    EXPECT_EQ(second.amountCents, 3000);
    ASSERT_EQ(paymentsSent().size(), 1) << alerts().join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(paymentsSent().first().rawPath, "/api/cardorder/payment/credit-card");
    // The recorded payment closes the sale, so the next charge has to be told apart from it.
    EXPECT_NE(page->terminalReference(), first.reference);
}

// A card payment the order server saved while its answer was lost is found, not recorded twice.
TEST_F(CardOrderPaymentTest, ARecordWhoseAnswerWasLostIsLookedUpAndNotRecordedTwice)
{
    CardPaymentPage* page = open(cardOrder(QStringLiteral("co-lost"), QStringLiteral("gift card"), 30));
    ASSERT_NE(page, nullptr);
    terminal.script.append({200, cardtender::paxAnswer(QStringLiteral("000000"), QStringLiteral("APPROVED"), 3000, 0,
                                                       QStringLiteral("T-9"), QStringLiteral("R-lost"))});
    payAnswer = cardOrder(QStringLiteral("co-lost"), QStringLiteral("gift card"), 30, 0, {}, QStringLiteral("open"));
    // The page was opened with a balance of 30, so a 5 can reach it through the server's answer
    // alone. A balance above 0 also keeps the order open.
    payAnswer->balanceAmount = 5;
    loseRecordAnswers = true;
    ASSERT_TRUE(pay(page, QStringLiteral("credit")));
    // Switched off before the retry, so that a second record would be answered normally and show
    // up in the count below.
    loseRecordAnswers = false;
    ASSERT_EQ(saved.size(), 1) << "the order server saved the payment; only its answer was lost";
    // Taken as a baseline: what matters is that the retry adds nothing to it.
    const int records = int(paymentsSent().size());
    closeAlerts();

    // The terminal has no further answer scripted. The step has to finish from the saved
    // transactions the order server lists.
    ASSERT_TRUE(pay(page, QStringLiteral("credit")));
    EXPECT_EQ(paymentsSent().size(), records) << "no second record";
    EXPECT_EQ(terminal.frames.size(), 1) << "the card is charged once";
    EXPECT_DOUBLE_EQ(page->cardOrder().balanceAmount, 5) << "the card order as the server holds it";
}

// With no terminal the charge is recorded as an offline payment of the capped amount.
TEST_F(CardOrderPaymentTest, NoTerminalRecordsAnOfflinePayment)
{
    setTerminal(QStringLiteral("none"));
    CardPaymentPage* page = open(cardOrder(QStringLiteral("co-offline"), QStringLiteral("gift card"), 30));
    ASSERT_NE(page, nullptr);
    // 50 against a balance of 30, so the body below has to show 30.
    page->setTenderedValue(50);
    ASSERT_TRUE(pay(page, QStringLiteral("credit")));
    EXPECT_TRUE(terminal.frames.isEmpty());
    ASSERT_EQ(paymentsSent().size(), 1);
    // The server refuses this payment, as no payAnswer is set, but the request is logged before
    // that and can still be read.
    const Json body = Json::parse(paymentsSent().first().body.toStdString());
    EXPECT_EQ(body["cardType"], "Offline Payment");
    EXPECT_DOUBLE_EQ(body["saleAmount"].get<double>(), 30.0);
}

// Digits enter from the right in cents; a payment starts a new amount at the new balance.
TEST_F(CardOrderPaymentTest, TypedDigitsEnterFromTheRight)
{
    CardPaymentPage* page = open(cardOrder(QStringLiteral("co-keys"), QStringLiteral("gift card"), 30));
    ASSERT_NE(page, nullptr);
    payAnswer = cardOrder(QStringLiteral("co-keys"), QStringLiteral("gift card"), 30);
    // 30 less the 9.94 paid in cash below. The fake does not work this out, so the test sets it.
    payAnswer->balanceAmount = 20.06;
    page->setTenderedValue(9.94);
    ASSERT_TRUE(pay(page, QStringLiteral("cash")));
    // The tendered amount follows the balance in the server's answer.
    EXPECT_EQ(page->tenderedCents(), 2006);
    // The first digit replaces the 20.06 instead of extending it, then each digit shifts the
    // amount left: 0.01, 0.12, 1.23.
    for (int d : {1, 2, 3}) page->appendToTenderedValue(d);
    EXPECT_EQ(page->tenderedCents(), 123);
    // Drops the last digit, so 123 cents become 12.
    page->popFromTenderedValue();
    EXPECT_EQ(page->tenderedCents(), 12);
}

// The coupon tender first shows the coupon entry; other tenders then only switch back.
TEST_F(CardOrderPaymentTest, CouponTenderSwitchesTheEntry)
{
    CardPaymentPage* page = open(cardOrder(QStringLiteral("co-coupon"), QStringLiteral("gift card"), 30));
    ASSERT_NE(page, nullptr);
    // The first tap changes the entry and ends the step without sending a payment.
    ASSERT_TRUE(pay(page, QStringLiteral("coupon")));
    EXPECT_EQ(page->paymentState(), CardPaymentPage::kCoupon);
    ASSERT_TRUE(pay(page, QStringLiteral("coupon")));  // no coupon given: nothing paid
    EXPECT_TRUE(paymentsSent().isEmpty());
    // No dialog answer is passed: in the coupon state this tap goes back to the cash entry and
    // ends before the card number is asked for.
    ASSERT_TRUE(pay(page, QStringLiteral("gift card")));
    EXPECT_EQ(page->paymentState(), CardPaymentPage::kCash);
    EXPECT_TRUE(paymentsSent().isEmpty());
    ASSERT_TRUE(pay(page, QStringLiteral("coupon")));
    // Cash needs no tap to switch back first, so this single step already sends the payment.
    ASSERT_TRUE(pay(page, QStringLiteral("cash")));  // cash pays in either state
    ASSERT_EQ(paymentsSent().size(), 1);
}

// What a paid card order sends to the cloud, by its type, before the completion dialog.
TEST_F(CardOrderPaymentTest, PaidCardOrderIssuesItsCardsInTheCloud)
{
    // The paths are listed in the order they are sent; an empty list means the cloud hears
    // nothing.
    struct Case {
        const char* name;
        QString type;
        QList<Line> lines;
        QList<QByteArray> paths;
    };
    // New cards go to purchase-multi and the others to adjust-multi, purchases first. An order
    // with reloads alone skips the purchase request instead of sending an empty one. Each set of
    // lines adds up to the 35 of the order.
    const QList<Case> cases{
        {"gift cards",
         "gift card",
         {{"6000000000000001", 25, true}, {"6000000000000002", 10, false}},
         {"/api/v1/gift-cards/purchase-multi", "/api/v1/gift-cards/adjust-multi"}},
        {"only reloads", "gift card", {{"6000000000000002", 10, false}}, {"/api/v1/gift-cards/adjust-multi"}},
        {"membership", "membership", {{"", 35, false}}, {"/api/v1/reward-transaction/multi"}},
        {"house account", "house account", {{"", 35, false}}, {"/api/v1/house-account/pos/transactions"}},
        {"certificate", "certificate", {{"C-1", 35, false}}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QStringLiteral("co-cloud-%1").arg(++n);
        CardPaymentPage* page = open(cardOrder(id, c.type, 35, 0, c.lines));
        ASSERT_NE(page, nullptr);
        // Same id, type and lines as the opened order, now paid, because what the page sends to
        // the cloud depends on them.
        payAnswer = cardOrder(id, c.type, 35, 0, c.lines, QStringLiteral("paid"));
        const qsizetype before = cloud.requests().size();
        ASSERT_TRUE(pay(page, QStringLiteral("cash")));
        // Compares the whole list from the baseline on, so an extra request or a changed order
        // fails the case too.
        EXPECT_EQ(cloudPaths().mid(before), c.paths);
        // The step ends while the dialog is still open, which is why it is looked for after pay()
        // has returned.
        ASSERT_NE(waitForOverlay(QStringLiteral("PaymentCompleteDialog")), nullptr);
        if (c.type == QLatin1String("house account")) {
            ASSERT_FALSE(cloud.requests().isEmpty());
            const Json body = Json::parse(cloud.requests().last().body.toStdString());
            // Takes the entry from a list or from a single object, so the check does not depend on
            // which of the two is sent.
            const Json& first = body.is_array() ? body[0] : body;
            EXPECT_EQ(first["customerID"], "cust-4");
            EXPECT_EQ(first["orderID"], id.toStdString());
        }
        // Closes the completion dialog and lets its events run, so that the next case starts
        // without it.
        window->overlays().top()->finish();
        QCoreApplication::processEvents();
    }
}

// A cloud step failing part-way: shown, nothing printed or completed; the retry sends only the
// steps not yet confirmed, so the new card is issued once.
TEST_F(CardOrderPaymentTest, FailedCloudStepRetriesOnlyTheRest)
{
    const QList<Line> lines{{"6000000000000001", 25, true}, {"6000000000000002", 10, false}};
    CardPaymentPage* page = open(cardOrder(QStringLiteral("co-retry"), QStringLiteral("gift card"), 35, 0, lines));
    ASSERT_NE(page, nullptr);
    payAnswer =
        cardOrder(QStringLiteral("co-retry"), QStringLiteral("gift card"), 35, 0, lines, QStringLiteral("paid"));
    // The purchase request goes out first and succeeds, so the new card already exists when the
    // reload fails. That is the state in which repeating every step would issue it twice.
    cloudFails = {"/api/v1/gift-cards/adjust-multi"};
    ASSERT_TRUE(pay(page, QStringLiteral("cash")));
    EXPECT_EQ(cloudPaths(),
              (QList<QByteArray>{"/api/v1/gift-cards/purchase-multi", "/api/v1/gift-cards/adjust-multi"}));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_TRUE(alerts().first().startsWith(QStringLiteral("FailedAlert: ")));
    // The alert is on show at the counter and must not spell out the full card number.
    EXPECT_FALSE(alerts().first().contains(QStringLiteral("6000000000000002")));
    closeAlerts();
    // A short wait is used because the dialog is expected to stay away, and the full wait would be
    // spent each time.
    EXPECT_EQ(waitForOverlay(QStringLiteral("PaymentCompleteDialog"), 200), nullptr);
    EXPECT_EQ(currentPath(), QStringLiteral("/card-order-payment"));

    cloudFails.clear();
    // The order is already paid, so this tap goes on with the open cloud step instead of taking
    // cash again.
    ASSERT_TRUE(pay(page, QStringLiteral("cash")));
    // Three requests over both attempts: purchase, failed adjust, then adjust alone.
    EXPECT_EQ(cloudPaths(), (QList<QByteArray>{"/api/v1/gift-cards/purchase-multi", "/api/v1/gift-cards/adjust-multi",
                                               "/api/v1/gift-cards/adjust-multi"}));
    // The body is checked as well as the path: the repeated request must hold the reloaded card
    // and leave out the newly issued one.
    const QString topUp = QString::fromUtf8(cloud.requests().last().body);
    EXPECT_TRUE(topUp.contains(QStringLiteral("6000000000000002")));
    EXPECT_FALSE(topUp.contains(QStringLiteral("6000000000000001")));
    EXPECT_EQ(paymentsSent().size(), 1);  // the retry pays nothing again

    ASSERT_TRUE(answer(QStringLiteral("PaymentCompleteDialog"), QStringLiteral("PaymentCompleteDoneButton")));
    EXPECT_TRUE(waitForRoute(QStringLiteral("/")));
    // Leaving the page releases the order on the server. The request may arrive after the route
    // has changed, so it is waited for.
    EXPECT_TRUE(testutil::waitUntil(
        [&] {
            for (const auto& r : server.requests())
                if (r.rawPath == "/api/cardorder/unlock") return true;
            return false;
        },
        3000));
}

// Which paper a completed card order prints, by the store's printer settings.
// The tender row follows the branch's payment types by their index, leaves out the tenders a
// card order is not paid with, and pays cash for a type it does not know.
TEST_F(CardOrderPaymentTest, TenderRowFollowsTheBranchPaymentTypes)
{
    // The row's buttons in the order they stand.
    const auto buttons = [](CardPaymentPage* page) {
        // The buttons are collected from the children instead of looked up by name, because two of
        // them can have the same name.
        QList<QWidget*> out;
        if (auto* row = page->findChild<QWidget*>(QStringLiteral("CardPaymentTenders")))
            for (QObject* child : row->children())
                if (child->objectName().startsWith(QLatin1String("CardPaymentTender-")))
                    out << qobject_cast<QWidget*>(child);
        return out;
    };
    const auto names = [](const QList<QWidget*>& list) {
        QStringList out;
        for (QWidget* w : list) out << w->objectName();
        return out;
    };
    // SetUp stored a snapshot without tenders, so this page has none to show.
    CardPaymentPage* page = open(cardOrder(QStringLiteral("co-no-tenders"), QStringLiteral("gift card"), 30));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(buttons(page).isEmpty()) << "no branch payment types: no buttons";

    const auto tender = [](int typeID, int index) {
        PaymentTypeSort t;
        t.typeID = typeID;
        t.index = index;
        return t;
    };
    PrinterSetting quiet;
    quiet.ccReceiptPrintAction = 3;
    // The list is deliberately not in index order. Type 4 has the lowest index, 0, yet the first
    // button belongs to type 99 at index 1, so type 4 is one of those left out. Seven types end up
    // as three buttons.
    setStore(quiet,
             {tender(3, 2), tender(4, 0), tender(99, 1), tender(12, 3), tender(10, 4), tender(2, 5), tender(1, 6)});
    // Opened under a new id, so that open() cannot pick the page of the first half.
    page = open(cardOrder(QStringLiteral("co-tenders"), QStringLiteral("gift card"), 30));
    ASSERT_NE(page, nullptr);
    const QList<QWidget*> shown = buttons(page);
    ASSERT_EQ(names(shown),
              (QStringList{"CardPaymentTender-cash", "CardPaymentTender-credit", "CardPaymentTender-cash"}));

    // The first button is the unknown type 99: a tap pays cash.
    QTest::mouseClick(shown.first(), Qt::LeftButton, {}, shown.first()->rect().center());
    // The tap starts the payment without pay(), so there is no task to wait on and the request log
    // is polled instead.
    ASSERT_TRUE(testutil::waitUntil([&] { return !paymentsSent().isEmpty(); }));
    EXPECT_EQ(paymentsSent().first().rawPath, "/api/cardorder/payment/cash");
    // The request is seen before its answer is handled. Waiting until the page is idle lets the
    // step finish before its alert is closed and the window goes away.
    ASSERT_TRUE(testutil::waitUntil([&] { return !page->busy(); }));
    closeAlerts();
}

// Calls the static printPlan directly, so it needs neither a window nor the fakes.
TEST(CardOrderPrintPlan, FollowsThePrinterSettings)
{
    struct Case {
        bool autoSales;
        bool ccInSales;
        int action;
        bool salesReceipt;
        bool cardSlips;
    };
    // The sales receipt follows autoSales alone. Card slips print unless the action is 3 or a
    // sales receipt that already holds the card lines is printed. With ccInSales set but autoSales
    // off there is no such receipt, so the slips still print.
    const QList<Case> cases{
        {true, true, 0, true, false},  // the receipt carries the card lines
        {true, false, 0, true, true},    {true, false, 2, true, true},
        {true, false, 3, true, false},  // action 3: no card slips
        {false, true, 1, false, true},   {false, false, 0, false, true},
        {false, false, 3, false, false},
    };
    for (const Case& c : cases) {
        PrinterSetting setting;
        setting.autoSalesReceipt = c.autoSales;
        setting.ccInSalesReceipt = c.ccInSales;
        setting.ccReceiptPrintAction = c.action;
        EXPECT_EQ(CardPaymentPage::printPlan(setting), (CardPaymentPage::PrintPlan{c.salesReceipt, c.cardSlips}))
            << c.autoSales << c.ccInSales << c.action;
    }
}

// The value stays below 10 to the power of 12, so the text has at most ten hex digits: the largest
// is E8D4A50FFF.
TEST(CardOrderReference, IsTwelveDigitsOfTheClockInUpperCaseHex)
{
    const QString reference = CardPaymentPage::generateNewTimestamp();
    bool ok = false;
    // An empty text or one with a character outside hex leaves ok false and stops the test.
    const qint64 value = reference.toLongLong(&ok, 16);
    ASSERT_TRUE(ok);
    EXPECT_EQ(reference, reference.toUpper());
    EXPECT_LT(value, 1000000000000LL);
    // Writing the value out again has to give the same text, so padding or a prefix would fail:
    // 255 is FF, not 0FF.
    EXPECT_EQ(reference, QString::number(value, 16).toUpper());
}

TEST_F(CardOrderPaymentTest, Screenshot)
{
    // The two lines and the tips make up the total: 25 + 20 + 3 = 48.
    CardOrder order = cardOrder(QStringLiteral("co-shot"), QStringLiteral("gift card"), 48, 3,
                                {{"6000000000001234", 25, true}, {"6000000000005678", 20, false}});
    PaymentDetail cash = PaymentDetail::demo(QStringLiteral("cash"), 10);
    order.paymentList = {cash};
    // The builder makes an unpaid order of 48, so the balance and the paid amount are set by hand
    // to match the cash payment of 10: 48 - 10 = 38.
    order.balanceAmount = 38;
    order.paidAmount = 10;
    ASSERT_NE(open(order), nullptr);
    screenshot(QStringLiteral("card_order_payment_page"));
}

}  // namespace
