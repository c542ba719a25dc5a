/*
 * Drives the payment panel's tender buttons and checks what follows: the request to the order
 * server, the card run, the dialogs and alerts, and the entered amount. A test holds an order,
 * sets an amount, taps a tender, answers the dialog that opens and then waits for a recorded
 * request, run or alert. Work finishes asynchronously, so results are polled with a timeout, and a
 * check that something did not happen follows a wait for a later event. The fixture's server log,
 * card runs and scripted replies live across the cases of a loop, so a loop clears what it counts
 * before the next tap.
 */
#include "services/flows/card_journal.h"
#include "tender_panel_fixture.h"

#include "terminals/terminal_fixture.h"
#include "ui/general/landscape_pos/pages/payment_page/dialog/ebt_view.h"
#include "ui/general/landscape_pos/pages/payment_page/dialog/voucher_views.h"
#include "ui/general/landscape_pos/pages/payment_page/widgets/cash_view.h"
#include "ui/shared_widgets/number_input_popup.h"

namespace {

using namespace tenderpanel;

// ---- which amount each tender asks for ----

TEST_F(TenderPanelTest, EachTenderMakesOneRequestForTheEnteredOrTheCappedAmount)
{
    // Membership and house account look the customer up in the back office before they pay. Both
    // look-ups answer with 100.00, well above the 30.00 due, so the cap seen in this test comes
    // from the order and not from the account.
    FakeCloud cloud;
    ASSERT_TRUE(cloud.start());
    cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloud.url());
    cloud.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        if (r.rawPath == "/api/v1/reward-customer/find")
            return FakeCloud::envelope(
                0, Json{{"id", "m-1"}, {"customerMembership", {{"customerID", "m-1"}, {"prepaidAmt", 100.0}}}});
        if (r.rawPath == "/api/v1/house-account/pos")
            return FakeCloud::envelope(0, Json{{"customerId", "c-9"}, {"currentAvailableCredit", 100.0}});
        return std::nullopt;
    });
    // An ASSERT inside a lambda returns from the lambda alone. When the dialog does not open, the
    // test itself goes on and stops at its wait for the payment request.
    auto typeIn = [this](const QString& dialog, const QString& text) {
        ASSERT_NE(waitOpen(dialog), nullptr) << dialog.toStdString();
        auto* field = openOverlay(dialog)->findChild<QLineEdit*>(QStringLiteral("TextInputField"));
        ASSERT_NE(field, nullptr);
        field->setText(text);
        tapIn(openOverlay(dialog), QStringLiteral("TextInputDialogConfirmButton"));
    };
    // One tender with its expected request. The answer callback works the dialog that the tender
    // opens, and check reads the body fields particular to that tender. Either may be an empty
    // std::function, which throws when called, so both are tested first.
    struct Case {
        int tender;
        const char* path;  // empty: the card flow, no order-server request
        bool entered;      // the entered amount (else capped at the balance)
        std::function<void()> answer;
        std::function<void(const FakeOrderServer::Request&)> check;
    };
    const QList<Case> cases{
        {1, "/v2/payment/cash", true, {}, {}},
        {11, "/v2/payment/citcon", true, {}, {}},
        {8, "/v2/payment/third-party-account", true,
         [&] {
             Overlay* dialog = waitOpen(QStringLiteral("SelectionDialog"));
             ASSERT_NE(dialog, nullptr);
             // Option 1 is only looked for, to show that the choice is offered. Option 0 is the
             // one picked, and its name must arrive as accountName.
             EXPECT_NE(dialog->findChild<QAbstractButton*>(QStringLiteral("SelectionDialogOption_1")),
                       nullptr);  // "N/A"
             tapIn(dialog, QStringLiteral("SelectionDialogOption_0"));
             tapIn(dialog, QStringLiteral("SelectionDialogOkButton"));
         },
         [](const FakeOrderServer::Request& r) { EXPECT_EQ(body(r)["accountName"].toString(), "Uber Eats"); }},
        {5, "/v2/payment/gift-card", false,
         [&] {
             // A card reader types the number like a keyboard; leading zeros stay.
             Overlay* popup = waitOpen(QStringLiteral("NumberInputDialog"));
             ASSERT_NE(popup, nullptr);
             QTest::keyClicks(popup, QStringLiteral("0042"));
             tapIn(popup, QStringLiteral("NumberInputConfirmButton"));
         },
         [](const FakeOrderServer::Request& r) {
             EXPECT_EQ(body(r)["giftCardNumber"].toString(), "0042");
             // Compared as a QJsonValue, because toBool() would also give false for a field
             // missing from the body.
             EXPECT_EQ(body(r)["addPaidAmountIfGiftCardIsDuplicate"], QJsonValue(false));
         }},
        {7, "/v2/payment/house-comp", false,
         [&] { typeIn(QStringLiteral("TextInputDialog"), QStringLiteral("birthday")); },
         [](const FakeOrderServer::Request& r) { EXPECT_EQ(body(r)["reason"].toString(), "birthday"); }},
        {9, "/v2/payment/membership", false,
         [&] { typeIn(QStringLiteral("TextInputDialog"), QStringLiteral("5550100")); },
         [](const FakeOrderServer::Request& r) {
             EXPECT_EQ(body(r)["customerId"].toString(), "m-1");
             // toInt() gives 0 for a missing or non-numeric field, so 1 also shows that the id was
             // sent as a number.
             EXPECT_EQ(body(r)["staffId"].toInt(), 1);
         }},
        {10, "/v2/payment/house-account", false,
         [&] { typeIn(QStringLiteral("TextInputDialog"), QStringLiteral("HA-9")); },
         [](const FakeOrderServer::Request& r) {
             EXPECT_EQ(body(r)["customerId"].toString(), "c-9");
             EXPECT_EQ(body(r)["staffId"].toInt(), 1);
         }},
        {3, "", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tender);
        // The checks below expect exactly one request or one card run, so whatever the previous
        // tender left has to go first.
        server.clear();
        cardRuns.clear();
        hold(orderJson(30));
        amount()->setCents(4567);  // above the balance of 30.00
        // The counter keeps running over all the cases, so each case compares against its own
        // starting value.
        const int completions = host->completions;
        ASSERT_TRUE(tapTender(c.tender));
        if (c.answer) c.answer();
        // With 45.67 entered and 30.00 due, tenders 1, 11 and 8 must ask for 45.67, the others for
        // 30.00.
        const double expected = c.entered ? 45.67 : 30.0;
        // The card flow ends here: the run is recorded in cardRuns with the capped 30.00 and
        // nothing reaches the order server. The completion checks further down belong to tenders
        // that post a payment.
        if (QByteArray(c.path).isEmpty()) {
            ASSERT_TRUE(testutil::waitUntil([&] { return cardRuns.size() == 1; }, 5000));
            EXPECT_DOUBLE_EQ(cardRuns[0].amount, expected);
            EXPECT_EQ(cardRuns[0].orderId, "o-1");
            EXPECT_TRUE(payments().isEmpty());
            continue;
        }
        ASSERT_TRUE(waitPayments(1)) << c.path;
        const auto sent = payments();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].rawPath, c.path);
        // Cash and citcon carry their amount in the query string, the other tenders in the body as
        // paidAmount. Reading the wrong place would compare against a default value.
        const bool inQuery = c.tender == 1 || c.tender == 11;
        EXPECT_DOUBLE_EQ(inQuery ? queryAmount(sent[0]) : body(sent[0])["paidAmount"].toDouble(), expected);
        if (c.check) c.check(sent[0]);
        // The answer is paid: the amount goes to its balance and the page completes it.
        ASSERT_TRUE(testutil::waitUntil([&] { return host->completions == completions + 1; }, 5000));
        EXPECT_EQ(amount()->cents(), 0);
        EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden);
    }
}

TEST_F(TenderPanelTest, ButtonsFollowTheIndexWithAuthorizedCCFirst)
{
    // The second number is the index: tender 1 has 3, tender 3 has 1 and tender 5 has 2. Sorted by
    // it the buttons read 3, 5, 1, which differs from both the order of this list and the order of
    // the ids.
    applyStore([](QJsonObject& data) {
        data["paymentTypesBranch"] = QJsonArray{tender(1, 3), tender(3, 1), tender(5, 2, QStringLiteral("zz"))};
    });
    hold(orderJson(30));
    ASSERT_TRUE(testutil::waitUntil([&] {
        return buttonOrder() == QStringList{"3", "5", "1"};
    })) << buttonOrder().join(",").toStdString();
    // The reference on the order is what brings up button 98. The store's list does not contain
    // it, and it goes in front of the sorted ones whatever their index.
    QJsonObject tab = orderJson(30);
    tab["barTabAuthRef"] = "AUTH-1";
    hold(tab);
    ASSERT_TRUE(testutil::waitUntil([&] {
        return buttonOrder() == QStringList{"98", "3", "5", "1"};
    })) << buttonOrder().join(",").toStdString();
    auto* authorized = find<QAbstractButton>(PaymentPageRight::tenderButtonName(98));
    auto* caption = authorized->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Authorized CC");
    EXPECT_EQ(authorized->height(), 68);
    // The cash caption is compared with the translation of its key, while the caption of 98 above
    // is compared with fixed English text.
    EXPECT_EQ(find<QAbstractButton>(PaymentPageRight::tenderButtonName(1))
                  ->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText"))
                  ->text(),
              Translator::tr("paymentName.cash"));
    // Holding an order without the reference must take button 98 away again, so the row follows
    // the held order and not only the store data.
    hold(orderJson(30));
    ASSERT_TRUE(testutil::waitUntil([&] { return buttonOrder() == QStringList{"3", "5", "1"}; }));
}

// ---- the shared debounce ----

TEST_F(TenderPanelTest, AQuickTapOnCashThenCardRunsOnlyTheCard)
{
    // Cash can be paid from its tender button and from the pay button of the cash view. Both have
    // to share the debounce with the other tenders.
    const QList<std::pair<const char*, QString>> firsts{{"cash button", PaymentPageRight::tenderButtonName(1)},
                                                        {"cash view pay", QStringLiteral("payCash")}};
    for (const auto& [what, first] : firsts) {
        SCOPED_TRACE(what);
        server.clear();
        cardRuns.clear();
        reply = orderJson(30);
        hold(orderJson(30));
        // There is no wait between these two taps. The card tap has to arrive while the cash tap
        // is still pending, because that is when it takes its place.
        ASSERT_TRUE(click(first));
        ASSERT_TRUE(tapTender(3));
        ASSERT_TRUE(testutil::waitUntil([&] { return cardRuns.size() == 1; }, 5000));
        // A later tender's request comes after anything the cash tap could have sent.
        ASSERT_TRUE(tapTender(11));
        ASSERT_TRUE(waitPayments(1));
        // If the cash tap had run as well, there would be two requests here, with cash as the
        // first.
        ASSERT_EQ(payments().size(), 1);
        EXPECT_EQ(payments()[0].rawPath, "/v2/payment/citcon");
        EXPECT_EQ(cardRuns.size(), 1);
    }
}

// ---- the passcode gate ----

TEST_F(TenderPanelTest, TheGateAsksByTenderAndARefusalEndsTheRun)
{
    // The look-up of the bar tab's authorisation is answered with this record. Its reference
    // equals the barTabAuthRef put on the orders below.
    transaction = QJsonObject{{"POSReferenceNumber", "AUTH-1"}, {"RefNum", "77"}};
    struct Case {
        const char* staff;
        int tender;
        bool asks;
        const char* firstRequest;  // what the run sends once through the gate
    };
    // The same tender can ask one member and not another: Bo is stopped at 98 and Cy is not. Bo
    // may take cash but not a gift card. A case that asks has no first request, since nothing may
    // be sent before the gate opens.
    const QList<Case> cases{
        {"Bo", 1, false, "/v2/payment/cash"},
        {"Bo", 5, true, nullptr},
        {"Bo", 98, true, nullptr},
        {"Cy", 98, false, "/v2/creditcard/transaction/AUTH-1"},  // the capture asks for the card right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.staff) + " " + std::to_string(c.tender));
        server.clear();
        signIn(c.staff);
        QJsonObject order = orderJson(30);
        // The reference is set for every case because button 98 exists only on an order that has
        // one.
        order["barTabAuthRef"] = "AUTH-1";
        hold(order);
        amount()->setCents(1234);
        const int completions = host->completions;
        ASSERT_TRUE(tapTender(c.tender));
        if (c.asks) {
            ASSERT_TRUE(gateAsks());
            // Finishing the gate without entering a passcode is the refusal.
            gate()->finish();
            // The gate closes asynchronously. The checks that nothing was sent mean something only
            // once it is gone.
            ASSERT_TRUE(testutil::waitUntil([&] { return gate() == nullptr; }));
            // Nothing is paid and the run does not finish: amount kept, no completion.
            EXPECT_TRUE(server.requests().isEmpty());
            EXPECT_EQ(amount()->cents(), 1234);
            EXPECT_EQ(host->completions, completions);
            EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden);
        } else {
            // Only the first request is looked at, because a run that passes the gate may go on to
            // send more.
            ASSERT_TRUE(testutil::waitUntil([&] { return !server.requests().isEmpty(); }, 5000));
            EXPECT_EQ(server.requests()[0].rawPath, c.firstRequest);
            EXPECT_EQ(gate(), nullptr);
        }
        // The capture without a terminal set up ends in its failure alert.
        ASSERT_TRUE(testutil::waitUntil(
            [&] {
                // Hidden overlays are enough for three of the four cases. Cy's capture passes the
                // gate and goes on working, so its alert is awaited too; otherwise it could still
                // be running when the next part starts.
                return window->overlays().look() == OverlayHost::Look::Hidden &&
                       (c.asks || c.tender != 98 || !alerts("FailedAlert").isEmpty());
            },
            10000));
        // The alert of a failed capture would otherwise stay open into the next part of the test.
        closeOverlays();
    }
    // Another member's passcode lets the tender through.
    server.clear();
    signIn("Bo");
    hold(orderJson(30));
    ASSERT_TRUE(tapTender(7));
    ASSERT_TRUE(gateAsks());
    // The passcode is typed digit by digit on the gate's own keys, then confirmed with Enter.
    for (const QChar d : QStringLiteral("1111")) tapIn(gate(), QStringLiteral("PosPasscodeNumberButton_") + d);
    tapIn(gate(), QStringLiteral("PosPasscodeEnterButton"));
    // The run picks up where the gate stopped it: the reason dialog opens without a second tap on
    // the tender.
    Overlay* reason = waitOpen(QStringLiteral("TextInputDialog"));
    ASSERT_NE(reason, nullptr);
    reason->findChild<QLineEdit*>(QStringLiteral("TextInputField"))->setText(QStringLiteral("regular"));
    tapIn(reason, QStringLiteral("TextInputDialogConfirmButton"));
    ASSERT_TRUE(waitPayments(1));
    EXPECT_EQ(payments()[0].rawPath, "/v2/payment/house-comp");
}

// ---- membership and house account ----

TEST_F(TenderPanelTest, MembershipAndHouseAccountTellWhatTheAccountCovers)
{
    FakeCloud cloud;
    ASSERT_TRUE(cloud.start());
    cloud::setBaseUrlOverride(cloud::Host::BackOffice, cloud.url());
    // The handler captures both variables by reference, so each case sets them before its tap and
    // the look-up then answers with them. A null account stands for a look-up that finds nobody.
    Json account;
    int status = 200;
    cloud.setHandler([&](const FakeOrderServer::Request&) -> std::optional<FakeOrderServer::Answer> {
        return FakeCloud::envelope(0, account, {}, status);
    });
    auto member = [](double prepaid) {
        return Json{{"id", "m-1"}, {"customerMembership", {{"customerID", "m-1"}, {"prepaidAmt", prepaid}}}};
    };
    auto house = [](double credit) { return Json{{"customerId", "c-9"}, {"currentAvailableCredit", credit}}; };
    // What staff choose when the same account has already paid 10.00 on this order. With 35.00
    // still due, Add charges 45.00 and Replace charges 35.00. None means there is no earlier
    // payment, and then no notice is expected.
    enum class Earlier { None, Add, Replace };
    struct Case {
        const char* what;
        int tender;
        Json account;
        Earlier earlier;
        QString alert;     // the information shown; empty: none
        double charged;    // 0: no request
        int status = 200;  // the back office's answer
    };
    // In the cases that use this text the account holds 20.00 of the 35.00 due. The request still
    // carries the full 35.00, and only the alert names the 20.00.
    const QString partial = QStringLiteral("Insufficient funds, Remaining balance of $20.00 is Paid.");
    // Two house account cases return the same null account and differ only in the status: 200
    // gives "not a house account", 503 gives "could not be checked". The credit of -5 shows that a
    // negative balance is refused with the same kind of message as an empty one.
    const QList<Case> cases{
        {"not a member", 9, nullptr, Earlier::None, "Not a member, please verify the information is correct.", 0},
        {"member without membership", 9, Json{{"id", "m-1"}}, Earlier::None,
         "Not a member, please verify the information is correct.", 0},
        {"no prepaid credit", 9, member(0), Earlier::None,
         "Insufficient funds, please reload additional credit or try a different payment method.", 0},
        {"member covers part", 9, member(20), Earlier::None, partial, 35},
        {"member adds to previous", 9, member(100), Earlier::Add, "", 45},
        {"member replaces previous", 9, member(100), Earlier::Replace, "", 35},
        {"not a house account", 10, nullptr, Earlier::None,
         "Not a house account, please verify the information is correct.", 0},
        // A look-up the back office did not answer is never told as an unknown account.
        {"house account look-up failed", 10, nullptr, Earlier::None,
         "The code could not be checked: the server did not answer. Please try again.", 0, 503},
        {"no credit left", 10, house(-5), Earlier::None,
         "Insufficient funds, please pay off balance or try a different payment method.", 0},
        {"house account covers part", 10, house(20), Earlier::None, partial, 35},
        {"house account adds to previous", 10, house(100), Earlier::Add, "", 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.clear();
        account = c.account;
        status = c.status;
        QJsonArray earlier;
        // The earlier payment carries the customer id that the look-up returns, m-1 or c-9, so it
        // counts as a charge to the same account.
        if (c.earlier != Earlier::None)
            earlier.append(QJsonObject{{"paymentType", c.tender == 9 ? "membership" : "house account"},
                                       {"customerID", c.tender == 9 ? "m-1" : "c-9"},
                                       {"paidAmount", 10.0}});
        hold(orderJson(35, earlier));
        const int completions = host->completions;
        ASSERT_TRUE(tapTender(c.tender));
        Overlay* dialog = waitOpen(QStringLiteral("TextInputDialog"));
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>(QStringLiteral("TextInputField"))->setText(QStringLiteral("5550100"));
        tapIn(dialog, QStringLiteral("TextInputDialogConfirmButton"));
        if (c.earlier != Earlier::None) {
            Overlay* notice = waitOpen(QStringLiteral("NoticeDialog"));
            ASSERT_NE(notice, nullptr);
            auto* message = notice->findChild<QLabel*>(QStringLiteral("NoticeDialogMessage"));
            if (message)
                EXPECT_TRUE(message->text().contains("How would you like to proceed with the new charge ($35.00)?"))
                    << message->text().toStdString();
            // The notice's Cancel button does not abandon the payment here. It means replace the
            // earlier charge, while Confirm means add to it.
            tapIn(notice, c.earlier == Earlier::Add ? QStringLiteral("NoticeDialogConfirmButton")
                                                    : QStringLiteral("NoticeDialogCancelButton"));
        }
        if (c.charged > 0) {
            ASSERT_TRUE(waitPayments(1));
            EXPECT_EQ(payments()[0].rawPath, c.tender == 9 ? "/v2/payment/membership" : "/v2/payment/house-account");
            EXPECT_DOUBLE_EQ(body(payments()[0])["paidAmount"].toDouble(), c.charged);
            // A partial payment shows its alert, and nothing has closed that alert at this point,
            // so the completion must not depend on it being dismissed.
            ASSERT_TRUE(testutil::waitUntil([&] { return host->completions == completions + 1; }, 5000));
        } else {
            // A refusal is awaited through its alert. Only after that does an empty list of
            // payments show that nothing was charged.
            ASSERT_TRUE(testutil::waitUntil([&] { return !alerts("InfoAlert").isEmpty(); }, 5000));
            EXPECT_TRUE(payments().isEmpty());
        }
        // Comparing the whole list also catches a second alert, or one shown where none is
        // expected.
        EXPECT_EQ(alerts("InfoAlert"), c.alert.isEmpty() ? QStringList{} : QStringList{c.alert});
        closeOverlays();
    }
}

// ---- gift card ----

TEST_F(TenderPanelTest, AGiftCardThatCoversLessSaysWhatItPaidAsAPlainNumber)
{
    struct Case {
        double paid;    // what the card covered of 30.00
        QString alert;  // empty: none
    };
    // The amount is written without a currency sign and with at least one decimal: 12.5 stays 12.5
    // and 20 becomes 20.0. A card that covers the whole 30.00 gives no alert.
    const QList<Case> cases{{12.5, "Insufficient funds, Account Balance 12.5 is Paid."},
                            {20, "Insufficient funds, Account Balance 20.0 is Paid."},
                            {30, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        server.clear();
        hold(orderJson(30));
        // The answer lists two payments by the same card, 1.00 and then the new one. In the first
        // case the alert must say 12.5, which is the last entry, and neither 1.0 nor the sum of
        // 13.5.
        const QJsonArray paidList{
            QJsonObject{{"paymentType", "gift card"}, {"giftCardNumber", "777"}, {"paidAmount", 1.0}},
            QJsonObject{{"paymentType", "gift card"}, {"giftCardNumber", "777"}, {"paidAmount", c.paid}}};
        // With 12.50 paid the order comes back open with 17.50 left; with 30.00 it comes back paid
        // with nothing left.
        reply = orderJson(30 - c.paid, paidList, c.paid >= 30 ? "paid" : "open");
        const int completions = host->completions;
        ASSERT_TRUE(tapTender(5));
        Overlay* popup = waitOpen(QStringLiteral("NumberInputDialog"));
        ASSERT_NE(popup, nullptr);
        // The number is entered on the popup's own keys here, so this covers the path that a card
        // reader's keystrokes do not take.
        for (const QString& key : {QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("7")})
            tapIn(popup, NumberInputPopup::keyName(key));
        tapIn(popup, QStringLiteral("NumberInputConfirmButton"));
        ASSERT_TRUE(waitPayments(1));
        if (c.alert.isEmpty()) {
            ASSERT_TRUE(testutil::waitUntil([&] { return host->completions == completions + 1; }, 5000));
            EXPECT_TRUE(alerts("InfoAlert").isEmpty());
            continue;
        }
        ASSERT_TRUE(testutil::waitUntil([&] { return !alerts("InfoAlert").isEmpty(); }, 5000));
        EXPECT_EQ(alerts("InfoAlert"), QStringList{c.alert});
        // The run waits for the alert before it finishes.
        tapIn(openOverlay(QStringLiteral("InfoAlert")), QStringLiteral("StatusAlertOkButton"));
        ASSERT_TRUE(testutil::waitUntil([&] { return alerts("InfoAlert").isEmpty(); }));
        // The entered amount moves to the new balance: 30 less 12.5 gives 1750 cents. Rounding
        // keeps a floating-point remainder from costing a cent.
        EXPECT_EQ(amount()->cents(), std::llround((30 - c.paid) * 100));
        // The order is still open, so dismissing the alert must not complete the page.
        EXPECT_EQ(host->completions, completions);
    }
}

// ---- tender 98: the bar tab's pre-authorisation ----

TEST_F(TenderPanelTest, TheBarTabCaptureChargesTheAuthorisedCard)
{
    FakePaxTerminal terminal;
    ASSERT_TRUE(terminal.start());
    // The fake terminal's port is read after start(), and PaxApi is then pointed at it. The
    // address in the settings below is the local machine.
    PaxApi::setPortForTesting(terminal.port());
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = QStringLiteral("pax");
    setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
    LocalStorage::setPosTerminalSetting(setting);
    // The surcharge value of 3.0 is a percentage: on 30.00 it makes the 0.90 expected in the first
    // case.
    applyStore([](QJsonObject& data) {
        data["tipsSetting"] =
            QJsonObject{{"paymentAdjustmentType", 0}, {"ccSurchargeFlag", 0}, {"ccSurchargeValue", 3.0}};
    });
    transaction = QJsonObject{
        {"POSReferenceNumber", "AUTH-1"}, {"RefNum", "77"}, {"creditTerminalType", "pax"}, {"terminalIP", "127.0.0.1"}};
    struct Case {
        const char* what;
        double tips;  // the order's unpaid tips
        bool approved;
        double surcharge;  // expected
    };
    // Tips of 40 exceed the 30.00 being captured, which leaves nothing to put a surcharge on, so
    // the fee must stop at 0 and not go below. The declined case never reads its surcharge.
    const QList<Case> cases{
        {"surcharge on the amount", 0, true, 0.90},
        {"tips above the amount: no negative surcharge", 40, true, 0},
        {"declined", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.clear();
        terminal.frames.clear();
        terminal.script = {
            {200, c.approved ? approval() : approval(QStringLiteral("100001"), QStringLiteral("CARD DECLINED"))}};
        QJsonObject order = orderJson(30);
        order["barTabAuthRef"] = "AUTH-1";
        order["tipsAmount"] = c.tips;
        hold(order);
        // The first answer still carries the reference, which is why a second request goes out to
        // drop it. The second answer has none, and the held order must end up like that one.
        QJsonObject captured = orderJson(0);
        captured["barTabAuthRef"] = "AUTH-1";
        replies = {captured, orderJson(0)};  // the recorded capture, then without the authorisation
        // The entered 45.67 must not be used: the capture below is checked against the order's
        // 30.00.
        amount()->setCents(4567);
        ASSERT_TRUE(tapTender(98));
        ASSERT_TRUE(testutil::waitUntil([&] { return terminal.frames.size() == 1; }, 10000));
        // The frame has to name the RefNum of the looked-up transaction, as that ties the capture
        // to the authorised card.
        EXPECT_TRUE(terminal.frames[0].contains("77")) << terminal.frames[0].toStdString();
        if (!c.approved) {
            ASSERT_TRUE(testutil::waitUntil([&] { return !alerts("FailedAlert").isEmpty(); }, 10000));
            EXPECT_EQ(alerts("FailedAlert"), QStringList{"CARD DECLINED"});
            // The look-up of the authorisation is a legitimate request, so the log is not expected
            // to be empty. Only payment paths are ruled out.
            for (const auto& r : server.requests())
                EXPECT_FALSE(r.rawPath.startsWith("/v2/payment")) << r.rawPath.toStdString();
            EXPECT_EQ(amount()->cents(), 4567);  // the entered amount stays
            EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden);
            openOverlay(QStringLiteral("FailedAlert"))->finish();
            continue;
        }
        // Captured, then recorded; an order still open drops its authorisation.
        ASSERT_TRUE(testutil::waitUntil([&] { return payments().size() == 2; }, 10000));
        // The order matters: the capture is recorded first, and the authorisation is dropped from
        // the order only after that.
        EXPECT_EQ(payments()[0].rawPath, "/v2/payment/authorized-card");
        const QJsonObject sent = body(payments()[0]);
        // For the first case this is 30.90 with 0.90 of fees; with the high tips it is 30.00 with
        // none.
        EXPECT_NEAR(sent["finalAmount"].toDouble(), 30 + c.surcharge, 1e-9);
        EXPECT_NEAR(sent["feesAmount"].toDouble(), c.surcharge, 1e-9);
        EXPECT_EQ(sent["staff"].toString(), "Ann");
        EXPECT_FALSE(sent["transactionNumber"].toString().isEmpty());
        EXPECT_EQ(payments()[1].rawPath, "/v2/order/bar-tab-auth");
        // The held order is replaced only once the second answer has arrived, so its missing
        // reference is waited for.
        ASSERT_TRUE(testutil::waitUntil([&] { return heldOrder() && !heldOrder()->barTabAuthRef; }, 5000));
        EXPECT_EQ(window->overlays().look(), OverlayHost::Look::Hidden);
    }
}

// A capture whose answer was lost is never sent again on its own: the next tap asks staff, and
// "It went through" records the capture the terminal holds, once.
TEST_F(TenderPanelTest, ABarTabCaptureOfUnknownOutcomeAsksStaffBeforeAnythingIsSentAgain)
{
    FakePaxTerminal terminal;
    ASSERT_TRUE(terminal.start());
    PaxApi::setPortForTesting(terminal.port());
    PosTerminalSetting setting;
    setting.paymentSetting.terminalType = QStringLiteral("pax");
    setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
    LocalStorage::setPosTerminalSetting(setting);
    transaction = QJsonObject{
        {"POSReferenceNumber", "AUTH-1"}, {"RefNum", "77"}, {"creditTerminalType", "pax"}, {"terminalIP", "127.0.0.1"}};
    QJsonObject order = orderJson(30);
    order["barTabAuthRef"] = "AUTH-1";
    // Until a payment is posted, a reload of the order returns it with its reference still set, so
    // the server gives no hint that the card was charged. Payment and order posts are answered
    // with a paid order, which lets the recording finish.
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<FakeOrderServer::Answer> {
        const QString path = QString::fromUtf8(r.rawPath);
        if (path.startsWith("/v2/creditcard/transaction/"))
            return FakeOrderServer::Answer::json(200, compact(transaction));
        if (path == "/api/order" && r.method == "GET") return FakeOrderServer::Answer::json(200, compact(order));
        if (path.startsWith("/v2/payment") || path.startsWith("/v2/order"))
            return FakeOrderServer::Answer::json(200, compact(orderJson(0, {}, QStringLiteral("paid"))));
        return std::nullopt;
    });
    hold(order);
    terminal.mode = FakePaxTerminal::Mode::Hangup;  // the capture's answer is lost
    amount()->setCents(3000);
    ASSERT_TRUE(tapTender(98));
    ASSERT_TRUE(testutil::waitUntil([&] { return !alerts("FailedAlert").isEmpty(); }, 10000));
    openOverlay(QStringLiteral("FailedAlert"))->finish();
    EXPECT_TRUE(payments().isEmpty()) << "nothing recorded of a capture of unknown outcome";
    // The journal keeps the capture of unknown outcome after the alert is closed. This entry is
    // what the panel has to go by at the next tap.
    ASSERT_EQ(CardJournal::shared()->load().size(), 1);

    // The terminal answers again from here on, so a capture sent a second time would reach it and
    // show up as another frame.
    terminal.mode = FakePaxTerminal::Mode::Answer;
    ASSERT_TRUE(tapTender(98));
    Overlay* asked = waitOpen(QStringLiteral("TwoChoiceDialog"), 10000);
    ASSERT_NE(asked, nullptr);
    const auto* message = asked->findChild<QLabel*>();
    EXPECT_EQ(terminal.frames.size(), 1) << "asked before anything is sent again";
    // The amount may stand in any label of the dialog, so all of them are searched. The first
    // label only serves the failure output.
    bool namesAmount = false;
    for (auto* label : asked->findChildren<QLabel*>()) namesAmount |= label->text().contains("$30.00");
    EXPECT_TRUE(namesAmount) << (message ? message->text().toStdString() : std::string());
    // The first button is "It went through".
    tapIn(asked, QStringLiteral("TwoChoiceDialogFirstButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return !payments().isEmpty(); }, 10000));
    EXPECT_EQ(payments()[0].rawPath, "/v2/payment/authorized-card");
    EXPECT_NEAR(body(payments()[0])["finalAmount"].toDouble(), 30.0, 1e-9);
    // The entry must be gone once the capture is recorded, or the next tap would ask about it
    // again. Waiting for this also gives a duplicate record time to appear before the count below.
    ASSERT_TRUE(testutil::waitUntil([&] { return CardJournal::shared()->load().isEmpty(); }, 10000));
    EXPECT_EQ(terminal.frames.size(), 1) << "one capture on the card";
    int records = 0;
    for (const auto& r : payments()) records += r.rawPath == "/v2/payment/authorized-card" ? 1 : 0;
    EXPECT_EQ(records, 1);
    PaxApi::setPortForTesting(0);
}

// ---- the card reader's automatic retries ----

TEST_F(TenderPanelTest, CardReaderRetriesStopAfterThreeInARow)
{
    hold(orderJson(30));
    // Not ready every time: the first run and three automatic ones, then the cashier is told.
    readerScript = {true, true, true, true, true};
    ASSERT_TRUE(tapTender(3));
    ASSERT_TRUE(testutil::waitUntil([&] { return !alerts("FailedAlert").isEmpty(); }, 10000));
    EXPECT_EQ(cardRuns.size(), 1 + PaymentPageRight::kMaxReaderRetries);
    EXPECT_EQ(alerts("FailedAlert"),
              QStringList{
                  QStringLiteral("The card reader is still not ready. Check the reader and start the payment again.")});
    // After giving up nothing may be left that could start another run: no retry flag, no value in
    // the overlay provider and no debounced retry waiting.
    EXPECT_FALSE(panel()->cardTender()->retryMagTekPending());
    EXPECT_FALSE(window->container().read(overlayProvider).has_value());
    EXPECT_FALSE(Debouncer::isPending(PaymentPageRight::kRetryTag));
    // The alert is closed so that the next wait for a FailedAlert cannot be met by this one.
    openOverlay(QStringLiteral("FailedAlert"))->finish();

    // Twice not ready, then approved: two automatic runs, and the count starts again.
    cardRuns.clear();
    readerScript = {true, true, false};
    ASSERT_TRUE(tapTender(3));
    // Three runs alone are not enough to go on. The retry flag must also have dropped, which shows
    // that the approval ended the series.
    ASSERT_TRUE(testutil::waitUntil(
        [&] { return cardRuns.size() == 3 && !panel()->cardTender()->retryMagTekPending(); }, 10000));
    cardRuns.clear();
    // The count must start at zero again. If the two retries before the approval still counted,
    // only one would be left and the alert would come after two runs instead of four.
    readerScript = {true, true, true, true};
    ASSERT_TRUE(tapTender(3));
    ASSERT_TRUE(testutil::waitUntil([&] { return !alerts("FailedAlert").isEmpty(); }, 10000));
    EXPECT_EQ(cardRuns.size(), 4);
}

// ---- the tender views ----

TEST_F(TenderPanelTest, TenderViewsOpenCloseAndFinishTheirPayments)
{
    hold(orderJson(30));
    // The cash view is what the panel shows while no tender view is selected.
    ASSERT_NE(waitFor<CashView>(QStringLiteral("CashView")), nullptr);
    screenshot(QStringLiteral("tender_panel_cash"));

    // The voucher view's paid action resets the amount to the new balance and stays open.
    reply = orderJson(
        20, QJsonArray{QJsonObject{{"paymentType", "voucher"}, {"paymentTypeNote", "V-1"}, {"paidAmount", 10.0}}});
    ASSERT_TRUE(tapTender(2));
    auto* voucher = waitFor<VoucherView>(QStringLiteral("VoucherView"));
    ASSERT_NE(voucher, nullptr);
    EXPECT_EQ(find<CashView>(QStringLiteral("CashView")), nullptr);
    // The amount is set to 9.99 so that the 20.00 seen later can come only from the balance in the
    // reply.
    amount()->setCents(999);
    ASSERT_TRUE(type(QStringLiteral("VoucherViewInput"), QStringLiteral("V-1")));
    ASSERT_TRUE(click(QStringLiteral("VoucherViewSearchButton")));
    ASSERT_TRUE(testutil::waitUntil([&] { return amount()->cents() == 2000; }, 5000));
    EXPECT_EQ(panel()->selectedView(), "voucher");
    // The same pointer shows that the view stayed open and was not closed and built anew.
    EXPECT_EQ(find<VoucherView>(QStringLiteral("VoucherView")), voucher);
    // The 10.00 comes from the voucher payment in the returned order.
    EXPECT_EQ(voucher->voucherCents(), 1000);
    screenshot(QStringLiteral("tender_panel_voucher"));
    ASSERT_TRUE(click(QStringLiteral("VoucherViewCloseButton")));
    // Clearing the selection and bringing back the cash view are both awaited, as one may show
    // before the other.
    ASSERT_TRUE(
        testutil::waitUntil([&] { return !panel()->selectedView() && find<CashView>(QStringLiteral("CashView")); }));

    // The coupon view's paid action closes it.
    server.clear();
    ASSERT_TRUE(tapTender(6));
    ASSERT_NE(waitFor<CouponView>(QStringLiteral("CouponView")), nullptr);
    ASSERT_TRUE(click(QStringLiteral("PinpadNumber-1")));
    ASSERT_TRUE(click(QStringLiteral("PinpadNumber-0")));
    ASSERT_TRUE(click(QStringLiteral("CouponViewEnter")));
    ASSERT_TRUE(waitPayments(1));
    EXPECT_EQ(payments()[0].rawPath, "/v2/payment/coupon");
    // No close button is pressed here: unlike the voucher view, the coupon view goes away by
    // itself after its payment.
    ASSERT_TRUE(
        testutil::waitUntil([&] { return !panel()->selectedView() && find<CashView>(QStringLiteral("CashView")); }));

    // EBT: the pay action says sales are not available and posts nothing.
    server.clear();
    ASSERT_TRUE(tapTender(12));
    ASSERT_NE(waitFor<EbtView>(QStringLiteral("EbtView")), nullptr);
    ASSERT_TRUE(click(QStringLiteral("EbtViewCash")));  // the balance: nothing here is for food stamps
    // A disabled button ignores clicks, so the tap on pay has to wait until the choice has enabled
    // it.
    ASSERT_TRUE(testutil::waitUntil([&] { return find<QAbstractButton>(QStringLiteral("EbtViewPay"))->isEnabled(); }));
    ASSERT_TRUE(click(QStringLiteral("EbtViewPay")));
    ASSERT_TRUE(testutil::waitUntil([&] { return !alerts("FailedAlert").isEmpty(); }));
    EXPECT_EQ(alerts("FailedAlert"), QStringList{QString::fromLatin1(EbtView::kSalesUnavailableText)});
    EXPECT_TRUE(payments().isEmpty());
    // The refusal leaves the EBT view open.
    EXPECT_EQ(panel()->selectedView(), "ebt");
}

// ---- demo mode ----

TEST_F(TenderPanelTest, DemoModePaysTheLocalOrderWithoutARequest)
{
    // In demo mode the payments are applied to the held order itself, so the test follows its
    // payment list instead of the request log.
    LocalStorage::setIsDemoMode(true);
    hold(orderJson(30));
    amount()->setCents(1000);
    ASSERT_TRUE(tapTender(1));
    ASSERT_TRUE(testutil::waitUntil([&] { return heldOrder() && heldOrder()->paymentList.size() == 1; }, 5000));
    // The balance is read from the order after the cash payment rather than worked out here, and
    // the card is checked against that value.
    const double balance = heldOrder()->balanceAmount;
    // The balance has to be below the 90.00 entered next, or the card payment would not show any
    // cap.
    ASSERT_LT(balance, 90);
    amount()->setCents(9000);  // the card takes no more than the balance
    ASSERT_TRUE(tapTender(3));
    ASSERT_TRUE(testutil::waitUntil([&] { return heldOrder() && heldOrder()->paymentList.size() == 2; }, 5000));
    const auto& paid = heldOrder()->paymentList;
    EXPECT_EQ(paid[0].paymentType, "cash");
    EXPECT_DOUBLE_EQ(paid[0].paidAmount, 10);
    EXPECT_EQ(paid[1].paymentType, "credit");
    // The card takes the remaining balance although 90.00 was entered, while the cash above took
    // exactly its 10.00.
    EXPECT_DOUBLE_EQ(paid[1].paidAmount, balance);
    // The card tender must not start a card run either, so demo mode touches neither the reader
    // nor the server.
    EXPECT_TRUE(cardRuns.isEmpty());
    EXPECT_TRUE(payments().isEmpty());
}

}  // namespace
