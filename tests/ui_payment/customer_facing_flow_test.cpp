// The customer-facing card run against the fake MagTek bridge and gateway, the fake Codepay hub
// and the fake order server: the pages in their order, what the terminal is charged, what is
// recorded and sent, and how the route ends.
#include "ui_payment/customer_facing_fixture.h"

#include <QLabel>

#include "services/flows/card_sale.h"
#include "support/signal_wait.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/complete_page.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_page_header.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/email_phone_page.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using namespace customerfacingtest;

namespace {

QString textIn(const Json& body, const char* key)
{
    return body.contains(key) && body[key].is_string() ? QString::fromStdString(body[key].get<std::string>())
                                                       : QStringLiteral("<none>");
}

}  // namespace

// Walks the longest way through the run, with one check on each partner as it is reached. Later
// steps build on earlier ones: the signature is matched to the stored card transaction, and the
// receipt to the typed address.
TEST_F(CustomerFacingTest, AFullPaymentRunsTipSaleSignatureReceiptEmailAndClosesWithTrueAfterThreeSeconds)
{
    hold({50});
    offerTips();
    auto route = open(50);
    EXPECT_EQ(labelText("TipSelectionPageTotal"), "Total: $57.50") << "the default tip counts from the start";
    EXPECT_EQ(labelText("TipSelectionPageBreakdown"), "$50.00 + Tip $7.50");
    screenshot(QStringLiteral("customer_facing_tip"));

    int tapsSeen = 0;
    // Adds one for a card read only if the progress popup is up at that moment, so equal counts of
    // reads and taps mean the popup was there in time.
    bridge.observe = [&](const FakeHttpPeer::Request& r) {
        if (r.path == "/device/pay") tapsSeen += layerState() && layerState()->kind == PaymentProcessPopup::kKind;
    };
    // Two taps within the debounce start one sale.
    ASSERT_TRUE(click("TipSelectionPageDoneButton"));
    // Clicked without waiting for the first tap to take effect; one card read and one gateway
    // request below show that the second started nothing.
    ASSERT_TRUE(click("TipSelectionPageDoneButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kSignature)) << alerts().join("; ").toStdString();
    EXPECT_EQ(cardReads(), 1);
    EXPECT_EQ(tapsSeen, 1) << "the progress popup covers the screen while the reader reads";
    EXPECT_FALSE(layerState().has_value());
    ASSERT_EQ(proxy.requests.size(), 1);
    // The charge goes out as one amount of 59.00, tip included.
    const Json sale = parse(proxy.requests.first().body);
    // 50.00 plus the 3 % surcharge (1.50), the tip beside it.
    EXPECT_DOUBLE_EQ(sale["transactionInput"].value("amount", 0.0), 51.5 + 7.5);
    ASSERT_EQ(bodiesTo("/v2/payment/credit-card").size(), 1);
    EXPECT_EQ(textIn(bodiesTo("/v2/payment/credit-card").first(), "creditTerminalType"), "magtek");
    // The run keeps the transaction because the signature upload, two steps on, needs its
    // reference.
    ASSERT_TRUE(run()->cardTransaction.has_value());
    screenshot(QStringLiteral("customer_facing_signature"));

    auto* done = find<QAbstractButton>("SignaturePageDoneButton");
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(done->isEnabled()) << "nothing signed yet";
    ASSERT_TRUE(sign()) << "the signature pad exports no picture";
    EXPECT_TRUE(done->isEnabled());
    ASSERT_TRUE(click("SignaturePageDoneButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kReceipt));
    // The page turn doesn't prove that the upload has arrived, so the request is waited for
    // separately.
    ASSERT_TRUE(testutil::waitUntil([&] { return !bodiesTo("/signature").isEmpty(); }));
    const Json upload = bodiesTo("/signature").first();
    // This reference is what ties the picture to its payment, so it must be that of the sale just
    // made.
    EXPECT_EQ(textIn(upload, "transactionID"), run()->cardTransaction->ecrRefNum.value_or(QString()));
    EXPECT_FALSE(QByteArray::fromBase64(textIn(upload, "signature").toLatin1()).isEmpty());
    EXPECT_EQ(labelText("ReceiptSelectionPageOrderNumber"), "Order #12");

    ASSERT_TRUE(click("ReceiptSelectionPageEmailButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kEmailPhone));
    // Asking for an email also sets the no-receipt flag; of the four choices, only Print sets it
    // to false.
    EXPECT_EQ(window->container().read(isNoReceiptProvider), std::optional<bool>(true));
    // The blanks around the address are deliberate: they must be trimmed before the check and be
    // absent from what is sent.
    ASSERT_TRUE(type("EmailPhonePageField", "  guest.one@example.com "));
    screenshot(QStringLiteral("customer_facing_email"));
    ASSERT_TRUE(click("EmailPhonePageDoneButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kComplete));
    ASSERT_TRUE(testutil::waitUntil([&] { return !bodiesTo("/receipt/send").isEmpty(); }));
    const Json sent = bodiesTo("/receipt/send").first();
    EXPECT_EQ(textIn(sent, "destination"), "guest.one@example.com") << "what passed the check is sent";
    EXPECT_EQ(textIn(sent, "sendType"), "email");
    EXPECT_EQ(textIn(sent, "orderID"), "o-1");
    auto* complete = find<CompletePage>("CompletePage");
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->returnText(), "We sent your receipt to guest.one@example.com");
    // Waiting for the slide to end keeps the screenshot from catching the page halfway.
    ASSERT_TRUE(testutil::waitUntil([&] { return complete->pos() == QPoint(0, 0); })) << "the slide ends in place";
    screenshot(QStringLiteral("customer_facing_complete_email"));

    // One millisecond short of the limit, the route must still be open; the next one closes it. No
    // real time passes.
    clock->advance(CompletePage::kCloseMs - 1);
    EXPECT_FALSE(route->done);
    clock->advance(1);
    // The result reaches the test through a coroutine, so the event loop has to run before done is
    // set.
    ASSERT_TRUE(testutil::waitUntil([&] { return route->done; }));
    ASSERT_TRUE(route->result.has_value());
    EXPECT_EQ(route->result->toBool(), true);
    EXPECT_EQ(currentPath(), "/");
    EXPECT_TRUE(log.lines.contains("info: dismiss on thank you page after 3 seconds")) << log.all().toStdString();
    // Neither the picture nor the card reader's data reach the log.
    EXPECT_FALSE(log.all().contains(textIn(upload, "signature").left(40)));
    EXPECT_FALSE(log.all().contains(QString::fromLatin1(bridge.cardData)));
}

// An amount of 20 on an order with 50 open makes the payment partial. The run then goes from the
// signature straight to the thank-you page.
TEST_F(CustomerFacingTest, APartialPaymentSkipsTheReceiptChoiceAndLeavesTheReceiptFlag)
{
    hold({50});
    auto route = open(20);
    EXPECT_TRUE(run()->isPartialPayment);
    EXPECT_EQ(labelText("TipSelectionPageTotal"), "Total: $20.00");
    // The label exists but is hidden, so it is looked up and asked for its visibility instead of
    // being expected to be absent.
    EXPECT_FALSE(find<QLabel>("TipSelectionPageBreakdown")->isVisible()) << "no tip, no breakdown";
    ASSERT_TRUE(click("TipSelectionPageDoneButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kSignature)) << alerts().join("; ").toStdString();
    ASSERT_EQ(proxy.requests.size(), 1);
    // 20.00 plus 3 % is 20.60: the surcharge follows the amount paid now, not the balance of 50.
    EXPECT_DOUBLE_EQ(parse(proxy.requests.first().body)["transactionInput"].value("amount", 0.0), 20.6);
    ASSERT_TRUE(sign()) << "the signature pad exports no picture";
    ASSERT_TRUE(click("SignaturePageDoneButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kComplete));
    // Without a receipt page nobody makes a choice, so the flag stays unset, which is not the same
    // as false.
    EXPECT_FALSE(window->container().read(isNoReceiptProvider).has_value());
    EXPECT_EQ(find<CompletePage>("CompletePage")->returnText(), "");
    clock->advance(CompletePage::kCloseMs);
    ASSERT_TRUE(testutil::waitUntil([&] { return route->done; }));
    // The fallback turns a missing result into false, so the check fails cleanly if the route
    // closed without one.
    EXPECT_EQ(route->result.value_or(QVariant()).toBool(), true) << "closes with true also when nothing was sent";
}

TEST_F(CustomerFacingTest, ReceiptChoicesSetTheFlagAndLeadOn)
{
    // The order of the rows matters: Email comes after Text and before the two choices that don't
    // touch the type, so the last check can expect "email".
    struct Case {
        const char* button;
        bool noReceipt;
        int page;
        const char* log;
    } cases[] = {
        {"ReceiptSelectionPageTextButton", true, CustomerFacingRun::kEmailPhone, "go to text receipt page"},
        {"ReceiptSelectionPageEmailButton", true, CustomerFacingRun::kEmailPhone, "go to email receipt page"},
        {"ReceiptSelectionPagePrintButton", false, CustomerFacingRun::kComplete,
         "go to thank you page and print receipt"},
        {"ReceiptSelectionPageNoReceiptButton", true, CustomerFacingRun::kComplete,
         "no print receipt and go to thank you page"},
    };
    hold({50});
    open(50);
    // Jumps straight to the receipt page; no sale is needed for what its buttons do.
    run()->jumpToPage(CustomerFacingRun::kReceipt);
    EXPECT_EQ(labelText("ReceiptSelectionPageOrderNumber"), "Order #12");
    screenshot(QStringLiteral("customer_facing_receipt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Set to the opposite of what the row expects, so the check below passes only if the
        // button itself changed the flag.
        window->container().notifier(isNoReceiptProvider)->setState(!c.noReceipt);
        run()->jumpToPage(CustomerFacingRun::kReceipt);
        ASSERT_TRUE(click(c.button));
        ASSERT_TRUE(waitForIndex(c.page));
        EXPECT_EQ(window->container().read(isNoReceiptProvider), std::optional<bool>(c.noReceipt));
        // The log grows over all rows, but each row has its own text, so a line from an earlier
        // one can't satisfy this.
        EXPECT_TRUE(log.lines.contains(QStringLiteral("info: ") + c.log)) << log.all().toStdString();
    }
    EXPECT_EQ(run()->receiptType.value_or(QString()), "email") << "Print and No Receipt leave the type as it was";
}

TEST_F(CustomerFacingTest, ThePhoneEntryIsMaskedAndCheckedBeforeItIsSent)
{
    hold({50});
    open(50);
    // The type is set before the page is shown, as it decides the title, the mask and which check
    // applies.
    run()->setReceiptType(QStringLiteral("text"));
    run()->jumpToPage(CustomerFacingRun::kEmailPhone);
    auto* header = find<QWidget>("EmailPhonePage")->findChild<CustomerFacingPageHeader*>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->title(), "Text Receipt");
    auto* field = waitFor<QLineEdit>("EmailPhonePageField");
    ASSERT_NE(field, nullptr);

    // Done on an empty field must show an error and stay on the page.
    ASSERT_TRUE(click("EmailPhonePageDoneButton"));
    ASSERT_TRUE(
        testutil::waitUntil([&] { return labelText("EmailPhonePageError") == "Phone number can\u2019t be empty"; }));

    // Nine digits are one short: the mask groups them as it would a full number, and the check
    // refuses them.
    ASSERT_TRUE(type("EmailPhonePageField", "123456789"));
    EXPECT_EQ(field->text(), "123-456-789");
    EXPECT_TRUE(find<QLabel>("EmailPhonePageError")->isHidden()) << "typing clears the error";
    ASSERT_TRUE(click("EmailPhonePageDoneButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return labelText("EmailPhonePageError") == "Phone number invalid"; }));
    EXPECT_EQ(index(), CustomerFacingRun::kEmailPhone);

    // This is typed after the nine digits already there. The 0 becomes the tenth, the letter is
    // refused and the two nines find no room.
    ASSERT_TRUE(type("EmailPhonePageField", "0a99"));
    EXPECT_EQ(field->text(), "123-456-7890") << "letters are refused and the mask stops at 12 characters";
    screenshot(QStringLiteral("customer_facing_text"));
    ASSERT_TRUE(click("EmailPhonePageDoneButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kComplete));
    // The error cases sent nothing, so the first request seen must be the one for the valid
    // number.
    ASSERT_TRUE(testutil::waitUntil([&] { return !bodiesTo("/receipt/send").isEmpty(); }));
    EXPECT_EQ(textIn(bodiesTo("/receipt/send").first(), "sendType"), "text");
    EXPECT_EQ(textIn(bodiesTo("/receipt/send").first(), "destination"), "1234567890");
    // The run keeps the number as it was shown, with dashes, while the request above carries bare
    // digits.
    EXPECT_EQ(run()->receiptAddress.value_or(QString()), "123-456-7890");
}

// The route may close with false only after a passcode of someone with the payment right. The test
// tries Bo first and Ann second on the same open page, so it also shows that a refusal leaves
// Cancel usable.
TEST_F(CustomerFacingTest, StaffCancelClosesWithFalseOnlyPastThePasscode)
{
    hold({50});
    auto route = open(50);
    // A staff member without the right: the tip page stays as it was.
    ASSERT_TRUE(click("TipSelectionPageCancelButton"));
    enterPasscode("2222");
    QCoreApplication::processEvents();
    // A refused passcode may leave the gate open, so it is finished by hand; the second cancel
    // needs a fresh one.
    if (gate()) gate()->finish();
    ASSERT_TRUE(testutil::waitUntil([&] { return gate() == nullptr; }));
    // Lets queued work run before the negative check, so a route that was about to close would be
    // caught.
    QCoreApplication::processEvents();
    EXPECT_FALSE(route->done);
    EXPECT_EQ(index(), CustomerFacingRun::kTip);

    ASSERT_TRUE(click("TipSelectionPageCancelButton"));
    enterPasscode("1111");
    ASSERT_TRUE(testutil::waitUntil([&] { return route->done; }));
    // The result must be present and false: an empty one would not tell the caller that staff
    // cancelled.
    ASSERT_TRUE(route->result.has_value());
    EXPECT_EQ(route->result->toBool(), false);
    // Cancelling from the tip page must come before any contact with the reader or any record.
    EXPECT_EQ(cardReads(), 0);
    EXPECT_TRUE(bodiesTo("/v2/payment/credit-card").isEmpty());
}

TEST_F(CustomerFacingTest, AReaderNotReadyTwiceIsRetriedSilentlyUnderThePopup)
{
    hold({50});
    open(50);
    // Not ready twice, then an approval: two silent retries, one recorded payment.
    for (int i = 0; i < 2; ++i) bridge.script.append(FakeMagtekBridge::payAnswer(false, "Card reader not initial"));
    // Notes the kind of overlay at each card read, or "none", so a popup that dropped between
    // attempts would show up in the list.
    QStringList layerDuringReads;
    bridge.observe = [&](const FakeHttpPeer::Request& r) {
        if (r.path == "/device/pay") layerDuringReads << (layerState() ? layerState()->kind : QStringLiteral("none"));
    };
    ASSERT_TRUE(click("TipSelectionPageDoneButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kSignature)) << alerts().join("; ").toStdString();
    // Two refusals and the approval. Once its script is used up, the fake reader approves by
    // default.
    EXPECT_EQ(cardReads(), 3);
    // Three copies of the popup's kind, one for each read.
    EXPECT_EQ(layerDuringReads, QStringList(3, PaymentProcessPopup::kKind));
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join("; ").toStdString();
    EXPECT_EQ(bodiesTo("/v2/payment/credit-card").size(), 1);
    EXPECT_FALSE(layerState().has_value());
    EXPECT_FALSE(log.all().contains(QString::fromLatin1(bridge.cardData))) << "card data never reaches the log";
}

TEST_F(CustomerFacingTest, RetriesStopAtThreeAttemptsWithAnAlert)
{
    hold({50});
    open(50);
    // Four refusals are queued although one run makes three attempts. The fourth is left for the
    // second Done, which has to get past it.
    for (int i = 0; i < 4; ++i) bridge.script.append(FakeMagtekBridge::payAnswer(false, "Card reader not initial"));
    ASSERT_TRUE(click("TipSelectionPageDoneButton"));
    ASSERT_TRUE(waitForOverlay("FailedAlert", 10000));
    EXPECT_EQ(alerts(),
              QStringList{"FailedAlert: " +
                          QStringLiteral("The card reader is not ready. Please check the reader and try again.")});
    EXPECT_EQ(cardReads(), TipSelectionPage::kMaxReaderAttempts);
    EXPECT_FALSE(layerState().has_value()) << "the popup goes with the last attempt";
    // A retry still scheduled after the alert would read a card behind the cashier's back.
    EXPECT_FALSE(find<TipSelectionPage>("TipSelectionPage")->retryPending());
    EXPECT_EQ(index(), CustomerFacingRun::kTip);
    // Nothing was approved, so nothing may be recorded.
    EXPECT_TRUE(bodiesTo("/v2/payment/credit-card").isEmpty());

    // A new "Done" counts its attempts anew.
    closeAlerts();
    ASSERT_TRUE(click("TipSelectionPageDoneButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kSignature)) << alerts().join("; ").toStdString();
    // Three reads from the first Done, then one refusal and one approval. Had the count carried
    // over, the second Done would have stopped at that refusal.
    EXPECT_EQ(cardReads(), 5);
}

TEST_F(CustomerFacingTest, AFailedCodepaySaleReturnsToTheTipPageAndTheNextTryHasANewReference)
{
    // The terminal type is set before the route opens, so the sale goes to the Codepay hub instead
    // of the card reader.
    setTerminal(QStringLiteral("codepay"));
    hold({50});
    open(50);
    // The decline carries the request's own biz_data back, so the client can match the answer to
    // its sale. This covers one request; the next gets the hub's default approval.
    hub.script.append([](const Json& request) {
        Json declined{{"response_code", "1001"},
                      {"response_msg", "Card declined"},
                      {"biz_data", request.value("biz_data", Json::object())}};
        return QList<FakeEcrHub::Frame>{FakeEcrHub::Frame::json(declined)};
    });
    bool loadingShown = false;
    QObject::connect(&hub, &FakeEcrHub::requestSeen, &hub, [&] {
        // Once true it stays true. The check is made as the request reaches the hub, since the
        // loading page is gone by the time the alert is up.
        loadingShown = loadingShown || index() == CustomerFacingRun::kLoading;
        if (index() == CustomerFacingRun::kLoading) screenshot(QStringLiteral("customer_facing_loading"));
    });
    ASSERT_TRUE(click("TipSelectionPageDoneButton"));
    ASSERT_TRUE(waitForOverlay("FailedAlert", 10000));
    EXPECT_TRUE(loadingShown);
    EXPECT_EQ(alerts(), QStringList{"FailedAlert: Card declined"});
    EXPECT_EQ(index(), CustomerFacingRun::kTip);
    EXPECT_FALSE(unsettledSale().has_value()) << "a decline settles the sale";
    closeAlerts();

    ASSERT_TRUE(click("TipSelectionPageDoneButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kSignature)) << alerts().join("; ").toStdString();
    ASSERT_EQ(hub.requests.size(), 2);
    // The reference sits inside biz_data; a missing one gives an empty string, which the length
    // check below would catch.
    auto orderNo = [](const Json& r) { return r["biz_data"].value("merchant_order_no", std::string()); };
    // The decline closed the first sale, so the second is a new one and must not reuse its
    // reference.
    EXPECT_NE(orderNo(hub.requests[0]), orderNo(hub.requests[1]));
    EXPECT_EQ(orderNo(hub.requests[1]).size(), 12u);
    // Two requests but one record: the declined sale never reaches the order server.
    EXPECT_EQ(bodiesTo("/v2/payment/credit-card").size(), 1);
}

// With no answer the card may or may not have been charged. The sale is therefore kept, and the
// next Done repeats it under the same reference instead of starting another that could charge the
// guest twice.
TEST_F(CustomerFacingTest, ACodepaySaleOfUnknownOutcomeIsSentAgainWithItsReference)
{
    setTerminal(QStringLiteral("codepay"));
    hold({50});
    open(50);
    hub.script.append([](const Json&) { return QList<FakeEcrHub::Frame>{}; });  // no answer
    // The client gives up once the hub holds the request, as its time limit would.
    ECRHubWsClient::setGiveUpForTesting([this] { return testutil::afterNext(&hub, &FakeEcrHub::requestSeen); });
    ASSERT_TRUE(click("TipSelectionPageDoneButton"));
    ASSERT_TRUE(waitForOverlay("FailedAlert", 10000));
    EXPECT_EQ(index(), CustomerFacingRun::kTip);
    // The opposite of a decline, which leaves no unsettled sale behind.
    ASSERT_TRUE(unsettledSale().has_value());
    closeAlerts();
    // Taken back before the second try, which would otherwise give up as soon as its request
    // arrived.
    ECRHubWsClient::setGiveUpForTesting(nullptr);

    // Another tip chosen meanwhile changes nothing: the same sale goes again.
    ASSERT_TRUE(click("TipSelectionPageDoneButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kSignature)) << alerts().join("; ").toStdString();
    ASSERT_EQ(hub.requests.size(), 2);
    // The whole block is compared, not just the reference: the amounts must be the same as well.
    EXPECT_EQ(hub.requests[0]["biz_data"], hub.requests[1]["biz_data"]);
    // The answer to the repeated request settles the sale, and it is recorded once.
    EXPECT_FALSE(unsettledSale().has_value());
    EXPECT_EQ(bodiesTo("/v2/payment/credit-card").size(), 1);
}

TEST_F(CustomerFacingTest, TheThankYouPageClosesWithTrueThreeSecondsAfterItIsFirstShown)
{
    hold({50});
    auto route = open(50);
    // Skips tip, sale and signature; the closing timer depends only on the thank-you page being
    // shown.
    run()->jumpToPage(CustomerFacingRun::kReceipt);
    ASSERT_TRUE(click("ReceiptSelectionPagePrintButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kComplete));
    // Exactly one timer: a second one would try to close the route again after it has gone.
    EXPECT_EQ(clock->activeCount(CompletePage::kTimerName), 1);
    screenshot(QStringLiteral("customer_facing_complete"));
    clock->advance(CompletePage::kCloseMs - 1);
    // Gives an early close the chance to show itself before the check that the route is still
    // open.
    QCoreApplication::processEvents();
    EXPECT_FALSE(route->done);
    clock->advance(1);
    ASSERT_TRUE(testutil::waitUntil([&] { return route->done; }));
    EXPECT_EQ(route->result.value_or(QVariant()).toBool(), true);
    EXPECT_EQ(currentPath(), "/");
    // The timer must end with the page and not linger on the clock.
    EXPECT_EQ(clock->activeCount(CompletePage::kTimerName), 0);
}

TEST_F(CustomerFacingTest, ACancelAskedDuringAnApprovedSaleIsRecordedExplainedAndGoesOnToTheSignature)
{
    hold({50});
    open(50);
    window->container().notifier(isCancellingCCPaymentProvider)->setState(true);  // left over from an earlier sale
    bool asking = false;
    // Presses Cancel while the reader is at work, the moment when the sale can no longer be
    // stopped because an approval follows.
    bridge.observe = [&](const FakeHttpPeer::Request& r) {
        if (r.path != "/device/pay") return;
        auto* cancel = find<QAbstractButton>("PaymentProcessPopupCancelButton");
        // A visible button means the popup still offers to cancel, so the stale flag set above did
        // not count for this sale.
        asking = cancel && cancel->isVisible();
        if (cancel) QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
    };
    ASSERT_TRUE(click("TipSelectionPageDoneButton"));
    ASSERT_TRUE(waitForOverlay("InfoAlert", 10000));
    EXPECT_TRUE(asking) << "each sale starts with the flag reset and the popup asking";
    EXPECT_EQ(alerts(), QStringList{"InfoAlert: " + CardTender::kCancelNotAllowed});
    // Checked while the notice is still open, so the record can't depend on the cashier closing
    // it.
    EXPECT_EQ(bodiesTo("/v2/payment/credit-card").size(), 1) << "the approved sale is recorded first";
    EXPECT_FALSE(layerState().has_value());
    EXPECT_EQ(index(), CustomerFacingRun::kTip) << "the run waits for the notice to be closed";
    // Closing the notice is what moves the run on to the signature; nothing else is clicked after
    // the sale.
    ASSERT_TRUE(answer("InfoAlert", "StatusAlertOkButton"));
    ASSERT_TRUE(waitForIndex(CustomerFacingRun::kSignature));
}

// The order server answered the record without the payment: the guest's card was charged and
// the cashier is told so, with the card's last four digits and the amount; the approval waits
// for its record and holds other tenders off the order.
TEST_F(CustomerFacingTest, AnApprovalTheOrderServerLeftOutIsToldWithItsCardAndAmount)
{
    hold(cardtender::OrderShape{});
    // Set before Done is clicked; the server handler looks at it when the record call comes in.
    recordWithoutPayment = true;
    auto route = open(20);
    ASSERT_TRUE(click("TipSelectionPageDoneButton"));
    ASSERT_TRUE(testutil::waitUntil([&] { return !alerts().isEmpty(); }, 10000));
    ASSERT_EQ(proxy.requests.size(), 1);
    // Looked up by the id of the held order, under which the approval is kept until its record
    // succeeds.
    const std::optional<CardSale::Approval> waiting = CardSale::waitingApproval(QStringLiteral("o-1"));
    ASSERT_TRUE(waiting.has_value());
    const QString last4 = waiting->response.cardNum.value_or(QString());
    // Checked before the text is built: with an empty number the expected message would have a gap
    // and could still match.
    ASSERT_EQ(last4.size(), 4);
    // The expected text takes its digits and amount from the waiting approval, so the alert has to
    // name the very charge that is being held.
    const QString told =
        Translator::tr(QStringLiteral("pos.paymentPage.cardNotRecorded"))
            .replace(QStringLiteral("{last4}"), last4)
            .replace(QStringLiteral("{amount}"), MathUtils::currencyFormat(waiting->response.totalAmount));
    EXPECT_EQ(alerts(), QStringList{"FailedAlert: " + told});
    // The run must not ask for a signature on a payment the order doesn't show.
    EXPECT_NE(index(), CustomerFacingRun::kSignature);
    EXPECT_FALSE(layerState().has_value()) << "the progress popup is down";
}
