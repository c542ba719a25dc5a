// The handheld card tender on its page: the tip page and its custom-tip pad, and the sale on the
// scripted "payvanta" channel against the fake order server, including an approval the order
// server first refused. What one sale charges is tested with the flows.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include "../support/fake_method_channel.h"
#include "extensions/cents.h"
#include "models/general/setting/tips_setting.h"
#include "payment_page_fixture.h"
#include "platform/immersive_mode.h"
#include "providers/pos_terminal_settings.h"
#include "services/flows/handheld_amounts.h"
#include "services/http/api_service/send_e_receipt/send_e_receipt.h"
#include "ui/general/portrait_pos/pages/payment_page/credit_card_payment_page.h"
#include "ui/general/portrait_pos/pages/payment_page/credit_card_receipt_page.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_tile.h"
#include "utils/date_time.h"
#include "utils/translator.h"

namespace {

// Each key is worked into the cents of the running value: a digit shifts what is there one place
// left, "00" shifts it two. The keys 1, 2, 5, 00 therefore go 0.01, 0.12, 1.25, 125.00, and a
// backspace then drops the last digit to give 12.50.
TEST(CreditCardTipsPad, DigitsComeInAtTheCentsEnd)
{
    struct Case {
        double start;
        QStringList keys;  // "" for backspace
        double value;
    };
    // The last row starts between two cents. 5.9994 has to count as 600 cents before its last
    // digit is dropped, which leaves 60 cents; cutting it to 599 first would give 0.59. A
    // backspace on 0 stays at 0.
    for (const Case& c : {Case{0, {"1"}, 0.01}, Case{0, {"1", "2"}, 0.12}, Case{0, {"1", "2", "5"}, 1.25},
                          Case{0, {"1", "2", "5", "00"}, 125.00}, Case{0, {"1", "2", "5", "00", ""}, 12.50},
                          Case{1.25, {"0"}, 12.50}, Case{0, {""}, 0}, Case{5.9994, {""}, 0.60}}) {
        double v = c.start;
        for (const QString& k : c.keys) v = CreditCardTips::keyed(v, k);
        // The values are doubles built up by arithmetic, so they are compared within a tolerance
        // far below one cent instead of exactly.
        EXPECT_NEAR(v, c.value, 1e-9) << c.keys.join(',').toStdString();
    }
    // The text rounds to the nearest cent, as the pad does when it takes a key, so what is shown
    // and what is keyed agree on 6.00.
    EXPECT_EQ(CreditCardTips::usMoney(5.9994), "$6.00");
    EXPECT_EQ(CreditCardTips::usMoney(1234.5), "$1,234.50");
}

// Builds what the scripted channel returns for an approved sale. The total is in dollars (45),
// while the request for the same sale carries cents as text ("4500"). The reference travels inside
// the text of additionalInfo, so it must be the one standClockAt worked out for the sale.
QVariantMap deviceAnswer(const QString& reference, double total)
{
    return {{"resultCode", "000000"}, {"resultTxt", "APPROVED"},
            {"totalAmount", total},   {"transactionNumber", "T7"},
            {"authCode", "A9"},       {"additionalInfo", QStringLiteral("<ECRRefNum>%1</ECRRefNum>").arg(reference)}};
}

}  // namespace

// ---- on the page ----

class CardPaymentTest : public PaymentPageTest {
protected:
    void SetUp() override
    {
        // The base comes first because the window and the fake server's port are used right below.
        PaymentPageTest::SetUp();
        // The debouncer is reached by name and not through a page, so a confirm left pending by
        // one test could otherwise run into the next.
        Debouncer::cancel(QStringLiteral("confirm-tip"));
        // The setting is read as a copy, changed in one field and handed back whole, which leaves
        // its other fields as they were.
        PosTerminalSetting setting = window->container().read(posTerminalSettingsProvider);
        setting.paymentSetting.terminalType = QStringLiteral("pax");
        window->container().notifier(posTerminalSettingsProvider)->setPosTerminalSetting(setting);
        // This address comes back as terminalIP in the recorded card payment.
        LocalStorage::setDeviceIP(QStringLiteral("127.0.0.1"));
        // The fake server's port is known only at run time, so both receipt hosts are pointed at
        // it here, before a test can send a receipt.
        const QString fake = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
        SendEReceipt::setHosts(fake, fake);
        route("POST /api/receipt/send", Answer::json(200, "{}"));
        route("POST /receipt/api/receipt/send", Answer::json(200, "{}"));
    }
    void TearDown() override
    {
        // The current clock may be the fixture's own member. It has to be let go before the
        // fixture is destroyed, or the global pointer would dangle.
        Clock::setCurrent(nullptr);
        PaymentPageTest::TearDown();
    }
    // The clock stands at a time of its own per test, so the reference of the sale is known.
    QString standClockAt(qint64 micros)
    {
        // The time is set before the clock is installed, so whoever asks for the time once it is
        // current already gets the test's own.
        clock.set(DateTime::fromMicrosecondsSinceEpoch(micros, true));
        Clock::setCurrent(&clock);
        // Worked out with HandheldCard's own function from the standing time, so a test can script
        // the device's answer before the sale exists. Call this before openCheck, which writes the
        // reference into the paid order.
        return HandheldCard::reference(clock.now().microsecondsSinceEpoch(), QStringLiteral("Handheld 1"));
    }
    // The check o-1; once paid, its card payment carries `reference` as the order server keeps it.
    QJsonObject openCheck(const QString& reference = QString())
    {
        // The check is 55.00 with 10.00 already paid by card, so 45.00 is left. That balance is
        // what the payment page shows and what the sale charges.
        const QJsonObject earlier{{"paymentType", "credit"}, {"paidAmount", 10.0}};
        // The numbers 57 and 2 come back as the first two parts of the ticket number "57-2-1" sent
        // to the device.
        const QJsonObject order = check("o-1", "open", 55.00,
                                        {{"balanceAmount", 45.00},
                                         {"sequenceNumber", 57},
                                         {"orderGroupSequenceNumber", 2},
                                         {"paymentList", QJsonArray{earlier}}});
        // An empty split list leaves this check alone in the carousel, which is why the tests wait
        // for exactly one order there.
        route("GET /v2/order/split/o-1", json(QJsonArray{}));
        route("GET /v2/order/simple/o-1", json(simpleOrder("o-1", "open")));
        route("GET /api/order/o-1", json(order));
        route("GET /api/creditcard/transactions/order", json(QJsonArray{}));
        route("GET /api/order/unlock", json(QJsonObject{}));
        // The paid order lists both card payments, 10.00 and 45.00, which add up to 55.00. Kept in
        // a member so that a test can route the card payment itself: openCheck sets no answer for
        // that path, because success or refusal is the test's choice.
        paidDoc = check("o-1", "paid", 55.00,
                        {{"paidAmount", 55.00},
                         {"sequenceNumber", 57},
                         {"paymentList", QJsonArray{earlier, QJsonObject{{"paymentType", "credit"},
                                                                         {"paidAmount", 45.0},
                                                                         {"posReferenceNumber", reference}}}}});
        route("POST /v2/details/send/new", json(paidDoc));
        route("GET /api/order", json(paidDoc));  // the order this handheld holds, as the server keeps it
        return order;
    }
    // Gives the bodies in the order the server received them, so index 0 is the first attempt to
    // record and index 1 the retry. A body that is not JSON would still count, as an empty object.
    QList<QJsonObject> cardBodies() const
    {
        QList<QJsonObject> out;
        for (const auto& r : server.requests())
            if (r.method == "POST" && r.rawPath == "/v2/payment/credit-card")
                out << QJsonDocument::fromJson(r.body).object();
        return out;
    }
    // A member, because Clock::setCurrent is given its address and it must outlive the use. It has
    // no effect until standClockAt installs it.
    FixedClock clock{DateTime::fromMicrosecondsSinceEpoch(0, true)};
    // Stands in for the payment device: answer() scripts a result beforehand and calls() keeps the
    // requests, so the tests can count real charges.
    FakeMethodChannel channel{"payvanta"};
    // Empty until openCheck fills it; a route that answers with it has to be set after that call.
    QJsonObject paidDoc;
};

// Follows one sale from end to end: the skipped tip, the charge on the channel, the record at the
// order server, the text receipt and the completion dialog. The requests are checked at the end,
// once the flow has run through.
TEST_F(CardPaymentTest, SkippingTheTipChargesTheBalanceOnTheHandheldAndRecordsIt)
{
    const QString reference = standClockAt(4102444900000000);
    const QJsonObject order = openCheck(reference);
    route("POST /v2/payment/credit-card", json(paidDoc));
    // Scripted before the first tap, since the flow asks the device on its own once the tip is
    // confirmed.
    channel.answer(deviceAnswer(reference, 45));
    auto* p = openPayment(order);
    ASSERT_NE(p, nullptr);
    // The page fills in after it opens. The tap waits for both the order and its amount, or it
    // could meet a page with nothing to pay.
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 1; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return fieldText() == "$ 45.00"; }));

    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomCreditCard")));
    // The QPointer turns null when the page is deleted, which is how the test can later tell that
    // the tip page went away together with the receipt choice.
    QPointer<CreditCardPaymentPage> tipPage =
        qobject_cast<CreditCardPaymentPage*>(waitForOverlay(QStringLiteral("CreditCardPaymentPage")));
    ASSERT_NE(tipPage, nullptr) << requestLog();
    EXPECT_EQ(find<QLabel>(QStringLiteral("CreditCardPaymentPageTotal"))->text(), "Total Amount: $45.00");
    ASSERT_TRUE(click(QStringLiteral("CreditCardPaymentPageSkip")));

    // The receipt choice comes over the tip page; a text receipt closes both.
    ASSERT_NE(waitForOverlay(QStringLiteral("CreditCardReceiptPage")), nullptr) << requestLog();
    EXPECT_EQ(find<QLabel>(QStringLiteral("CreditCardReceiptPageAmount"))->text(), "$45.00");
    screenshot(QStringLiteral("handheld_card_receipt"));
    ASSERT_TRUE(click(QStringLiteral("CreditCardReceiptPage-text")));
    ASSERT_NE(waitForOverlay(QStringLiteral("TextOrEmailPage")), nullptr);
    // Only digits are pressed; the field puts the hyphens in after the third and sixth.
    for (const char* k : {"5", "5", "5", "1", "2", "3", "4", "5", "6", "7"})
        ASSERT_TRUE(click(QStringLiteral("TextOrEmailPageKey-") + k)) << k;
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("TextOrEmailPagePhone"))->text(), "555-123-4567");
    screenshot(QStringLiteral("handheld_card_receipt_text"));
    ASSERT_TRUE(click(QStringLiteral("TextOrEmailPageConfirm")));
    ASSERT_NE(waitForOverlay(QStringLiteral("PaymentPagePaymentCompleteDialog")), nullptr) << requestLog();
    EXPECT_EQ(tipPage, nullptr);
    // The receipt may go to either of the two routed paths, so their counts are added and the sum
    // has to be 1. It is polled because the request need not have arrived when the dialog appears.
    ASSERT_TRUE(testutil::waitUntil([&] {
        return requestsTo("POST /api/receipt/send") + requestsTo("POST /receipt/api/receipt/send") == 1;
    })) << requestLog();
    // An assertion that stops the test, because the first call is indexed right after it.
    ASSERT_EQ(channel.calls().size(), 1);
    EXPECT_EQ(channel.calls()[0].method, "processSale");
    const QVariantMap sent = channel.calls()[0].arguments.toMap();
    // Amounts go to the device as cents in text: the balance of 45.00 becomes "4500", without the
    // 10.00 paid before.
    EXPECT_EQ(sent.value("saleAmount").toString(), "4500");
    // A skipped tip is sent as an explicit zero. A missing entry would read as an empty string and
    // fail here.
    EXPECT_EQ(sent.value("tipAmount").toString(), "0");
    EXPECT_EQ(sent.value("ecrRefNum").toString(), reference);
    EXPECT_EQ(sent.value("ticketNum").toString(), "57-2-1");
    const QList<QJsonObject> bodies = cardBodies();
    ASSERT_EQ(bodies.size(), 1);
    // The order server gets two references: the one made on the handheld, equal to the device's
    // ecrRefNum, and the device's own transaction number T7. The first ties the record to the sale
    // that was asked for.
    EXPECT_EQ(bodies[0]["POSReferenceNumber"].toString(), reference);
    EXPECT_EQ(bodies[0]["RefNum"].toString(), "T7");
    // The terminal type set as "pax" in SetUp is recorded under this longer name.
    EXPECT_EQ(bodies[0]["creditTerminalType"].toString(), "pax-autobatch");
    EXPECT_EQ(bodies[0]["terminalPort"].toString(), "10009");
    EXPECT_EQ(bodies[0]["terminalIP"].toString(), "127.0.0.1");
}

// The device approves but the order server answers 500, so money is taken with no record of it.
// The approval must be kept and used by the next tap, or the guest would pay twice.
TEST_F(CardPaymentTest, AnApprovalTheOrderServerRefusedIsRecordedAgainWithoutASecondSale)
{
    const QString reference = standClockAt(4102445000000000);
    const QJsonObject order = openCheck(reference);
    route("POST /v2/payment/credit-card", Answer::json(500, "{}"));
    // A single approval is scripted for both taps, since the second one should not reach the
    // device.
    channel.answer(deviceAnswer(reference, 45));
    auto* p = openPayment(order);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 1; }));
    ASSERT_TRUE(testutil::waitUntil([&] { return fieldText() == "$ 45.00"; }));

    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomCreditCard")));
    ASSERT_NE(waitForOverlay(QStringLiteral("CreditCardPaymentPage")), nullptr) << requestLog();
    ASSERT_TRUE(click(QStringLiteral("CreditCardPaymentPageSkip")));
    // Only the start of the message is compared; whatever follows it may vary.
    ASSERT_TRUE(testutil::waitUntil([&] {
        return lastToast().startsWith("The card was approved, but the payment was not recorded");
    })) << requestLog();
    // One attempt to record was made, and the handheld stays on the payment page, where the waiter
    // can tap again.
    EXPECT_EQ(cardBodies().size(), 1);
    EXPECT_EQ(currentPath(), "/payment");

    // The next tap records the same approval; the card is not charged again.
    route("POST /v2/payment/credit-card", json(paidDoc));
    // The first tap holds the "payment" throttle for a while. Without the reset the second tap
    // could be swallowed.
    Throttle::reset(QStringLiteral("payment"));
    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomCreditCard")));
    // The receipt choice follows the tap directly, with no tip page in between: the approved sale
    // has already settled the tip.
    ASSERT_NE(waitForOverlay(QStringLiteral("CreditCardReceiptPage")), nullptr) << requestLog();
    ASSERT_TRUE(click(QStringLiteral("CreditCardReceiptPage-noReceipt")));
    ASSERT_NE(waitForOverlay(QStringLiteral("PaymentPagePaymentCompleteDialog")), nullptr) << requestLog();
    // Counted over both taps: two records at the order server, but one charge on the device.
    EXPECT_EQ(channel.calls().size(), 1);
    const QList<QJsonObject> bodies = cardBodies();
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[1]["POSReferenceNumber"].toString(), reference);
}

// Builds the tip page directly with a callback that notes the tip, so no card is charged and what
// the page confirms can be compared as a list.
TEST_F(CardPaymentTest, TheTipPageSelectsSkipsAndConfirmsOnce)
{
    const QJsonObject order = openCheck();
    auto* p = openPayment(order);
    ASSERT_NE(p, nullptr);
    QList<TipSelection> suggestions;
    // Gives 15 with 4.50, 18 with 5.50 and 21 with 6.50. These amounts are not those percentages
    // of 45 (18 % would be 8.10), so reading 5.5 back shows that the page takes the amount it was
    // given.
    for (int i = 0; i < 3; ++i) suggestions << TipSelection{15.0 + 3 * i, 4.5 + i, i, false};
    // An optional keeps a confirmed tip of 0.00 apart from no tip at all.
    QList<std::optional<double>> confirmed;
    auto record = [&](std::optional<double> tip) { confirmed << tip; };

    {  // No default and no order tip: nothing selected, no proceed until a tile is chosen.
        auto* tp = new CreditCardPaymentPage(p->context(), 45, 0, suggestions, record);
        // ask() shows the page and returns at once, so the test can press its tiles while it is
        // open.
        auto showing = tp->ask();
        ASSERT_NE(waitForOverlay(QStringLiteral("CreditCardPaymentPage")), nullptr);
        // An order tip of 0 counts as no choice made, not as a chosen tip of zero, even though the
        // label reads $0.00.
        EXPECT_FALSE(tp->selectedTip().has_value());
        EXPECT_EQ(find<QLabel>(QStringLiteral("CreditCardPaymentPageTip"))->text(), "Tip Amount: $0.00");
        EXPECT_FALSE(find(QStringLiteral("CreditCardPaymentPageProceed"))->isVisible());
        ASSERT_TRUE(click(QStringLiteral("CreditCardPaymentPageSuggestion-1")));
        EXPECT_EQ(tp->selectedTip(), 5.5);
        EXPECT_TRUE(find(QStringLiteral("CreditCardPaymentPageProceed"))->isVisible());
        EXPECT_TRUE(find<PaymentTile>(QStringLiteral("CreditCardPaymentPageSuggestion-1"))->isFilled());
        screenshot(QStringLiteral("handheld_card_tip"));
        // Skip, then proceed within the pause: one confirm, with the tip of that moment (0).
        ASSERT_TRUE(click(QStringLiteral("CreditCardPaymentPageSkip")));
        ASSERT_TRUE(click(QStringLiteral("CreditCardPaymentPageProceed")));
        ASSERT_TRUE(testutil::waitUntil([&] { return !confirmed.isEmpty(); }));
        // With nothing left pending, the second tap cannot bring another confirm later. Comparing
        // the whole list then checks the count and the value together.
        EXPECT_FALSE(Debouncer::isPending(QStringLiteral("confirm-tip")));
        EXPECT_EQ(confirmed, (QList<std::optional<double>>{0.0}));
        // The callback here only takes a note, so the test closes the page itself before the next
        // one of the same name opens.
        tp->finish();
    }
    {  // An order tip of 5.00 opens as the custom tip; a suggestion clears it.
        auto* tp = new CreditCardPaymentPage(p->context(), 45, 5, suggestions, record);
        auto showing = tp->ask();
        // The page before has the same name and may still be on its way out, so the wait is for
        // this very object.
        ASSERT_TRUE(testutil::waitUntil([&] { return waitForOverlay(QStringLiteral("CreditCardPaymentPage")) == tp; }));
        EXPECT_TRUE(tp->isCustom());
        EXPECT_EQ(tp->selectedTip(), 5.0);
        EXPECT_EQ(find<PaymentTile>(QStringLiteral("CreditCardPaymentPageCustom"))->text(), "$5.00");
        EXPECT_FALSE(find<PaymentTile>(QStringLiteral("CreditCardPaymentPageSkip"))->isFilled());
        ASSERT_TRUE(click(QStringLiteral("CreditCardPaymentPageSuggestion-0")));
        EXPECT_FALSE(tp->isCustom());
        EXPECT_EQ(find<PaymentTile>(QStringLiteral("CreditCardPaymentPageCustom"))->text(), "Custom");
        // The Skip tile's fill follows the custom tip, not the amount: it was empty with the
        // custom 5.00 and is filled again although a suggestion of 4.50 is now chosen.
        EXPECT_TRUE(find<PaymentTile>(QStringLiteral("CreditCardPaymentPageSkip"))->isFilled());
        // The custom dialog: the 18 % preset of the subtotal (10.00) is added unrounded.
        ASSERT_TRUE(click(QStringLiteral("CreditCardPaymentPageCustom")));
        ASSERT_NE(waitForOverlay(QStringLiteral("CreditCardTips")), nullptr);
        ASSERT_TRUE(click(QStringLiteral("CreditCardTipsPreset-18")));
        EXPECT_EQ(find<QLabel>(QStringLiteral("CreditCardTipsAmount"))->text(), "$1.80");
        screenshot(QStringLiteral("handheld_card_custom_tip"));
        ASSERT_TRUE(click(QStringLiteral("CreditCardTipsAdd")));
        // The dialog hands its amount back after the tap, so the page is polled until it reports a
        // custom tip.
        ASSERT_TRUE(testutil::waitUntil([&] { return tp->isCustom(); }));
        EXPECT_NEAR(*tp->selectedTip(), 1.8, 1e-9);
        tp->finish();
    }
}

TEST(TextOrEmailValidation, PhoneNumbersAndAsciiEmailAddresses)
{
    struct Case {
        const char* kind;
        const char* text;
        // The translation key of the message, not its text; no value means the input is accepted.
        std::optional<QString> error;
    };
    // Empty input gets a message of its own, apart from input that is malformed. Nine digits are
    // one short of a phone number, and an address needs a dot in its domain, no space and no
    // letter outside ASCII.
    const Case cases[] = {
        {"text", "", QStringLiteral("handpos.paymentPage.enterYourNumber")},
        {"text", "555-123-456", QStringLiteral("handpos.paymentPage.validateYourNumber")},
        {"text", "555-123-4567", std::nullopt},
        {"email", "", QStringLiteral("handpos.paymentPage.enterYourEmail")},
        {"email", "ann@example", QStringLiteral("handpos.paymentPage.validateYourEmail")},
        {"email", "ann lee@example.com", QStringLiteral("handpos.paymentPage.validateYourEmail")},
        {"email", "jos\u00e9@example.com", QStringLiteral("handpos.paymentPage.validateYourEmail")},
        {"email", "ann.lee+pos@mail.example.com", std::nullopt},
        {"email", "Ann_Lee@Example.COM", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOrEmailPage::validate(QString::fromLatin1(c.kind), QString::fromUtf8(c.text)), c.error)
            << c.kind << " " << c.text;
}

// The e-mail page puts immersive mode back as it closes (its system keyboard may have ended it);
// the phone page never opens a system keyboard and leaves the mode alone.
TEST_F(CardPaymentTest, TheEmailPageRestoresImmersiveModeAsItCloses)
{
    struct Case {
        const char* kind;
        const char* email;
        const char* press;
        // How often the mode is put back by the press alone.
        int restored;
    };
    const Case cases[] = {
        {"email", "", "TextOrEmailPageBack", 1},
        {"email", "guest@example.test", "TextOrEmailPageConfirm", 1},
        {"email", "", "TextOrEmailPageConfirm", 0},  // refused: the page stays
        {"text", "", "TextOrEmailPageBack", 0},
    };
    const QJsonObject order = openCheck();
    auto* p = openPayment(order);
    ASSERT_NE(p, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.press + " " + c.email);
        // Both start afresh for each row and are written by the hook below, which stands in for
        // the real call.
        int restored = 0;
        QWindow* into = nullptr;
        immersive::setForTesting([&](QWindow* w) {
            ++restored;
            into = w;
        });
        auto* page = new TextOrEmailPage(p->context(), QString::fromLatin1(c.kind));
        auto asking = page->ask();
        ASSERT_NE(waitForOverlay(QStringLiteral("TextOrEmailPage")), nullptr);
        EXPECT_NE(find<QLabel>(QStringLiteral("TextOrEmailPagePicture"))->pixmap().isNull(), true);
        if (*c.email)
            QTest::keyClicks(find<QLineEdit>(QStringLiteral("TextOrEmailPageEmail")), QString::fromLatin1(c.email));
        ASSERT_TRUE(click(QString::fromLatin1(c.press)));
        // Checked before the extra Back further down. In the refused row that Back closes an
        // e-mail page too, and would add a call that does not belong to the press.
        EXPECT_EQ(restored, c.restored);
        if (c.restored) EXPECT_EQ(into, window->windowHandle());
        // The refused e-mail page is still open and must be closed here, or the next row would
        // find it instead of its own.
        if (!c.restored && QLatin1String(c.kind) == QLatin1String("email"))
            ASSERT_TRUE(click(QStringLiteral("TextOrEmailPageBack")));
        ASSERT_TRUE(
            testutil::waitUntil([&] { return waitForOverlay(QStringLiteral("TextOrEmailPage"), 0) == nullptr; }));
        // The hook refers to this round's local variables, so it has to go before they do.
        immersive::setForTesting({});
    }
}

TEST_F(CardPaymentTest, ThePhonePageMasksTheNumberAndRefusesAShortOne)
{
    const QJsonObject order = openCheck();
    auto* p = openPayment(order);
    ASSERT_NE(p, nullptr);
    auto* page = new TextOrEmailPage(p->context(), QStringLiteral("text"));
    auto asking = page->ask();
    ASSERT_NE(waitForOverlay(QStringLiteral("TextOrEmailPage")), nullptr);
    auto shown = [&] { return find<QLineEdit>(QStringLiteral("TextOrEmailPagePhone"))->text(); };
    // The empty field shows its hint, and takes no keyboard of the system's.
    auto* field = find<QLineEdit>(QStringLiteral("TextOrEmailPagePhone"));
    EXPECT_EQ(field->placeholderText(), Translator::tr(QStringLiteral("handpos.paymentPage.yourNumber")));
    // Being read-only, the field takes its digits from the page's own keys alone.
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(shown(), "");
    for (const char* k : {"5", "5", "5", "1", "2", "3", "4", "5", "6"})
        ASSERT_TRUE(click(QStringLiteral("TextOrEmailPageKey-") + k));
    EXPECT_EQ(shown(), "555-123-456");
    ASSERT_TRUE(click(QStringLiteral("TextOrEmailPageConfirm")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("TextOrEmailPageError"))->text(), "Please enter a valid phone number");
    // The refusal leaves the same page open, so the nine digits stay and one more completes the
    // number.
    EXPECT_EQ(waitForOverlay(QStringLiteral("TextOrEmailPage")), page);
    // An eleventh digit is dropped; backspace takes the last one shown.
    for (const char* k : {"7", "8"}) ASSERT_TRUE(click(QStringLiteral("TextOrEmailPageKey-") + k));
    EXPECT_EQ(shown(), "555-123-4567");
    ASSERT_TRUE(click(QStringLiteral("TextOrEmailPageKey-back")));
    EXPECT_EQ(shown(), "555-123-456");
    ASSERT_TRUE(click(QStringLiteral("TextOrEmailPageKey-back")));
    ASSERT_TRUE(click(QStringLiteral("TextOrEmailPageKey-back")));
    // Backspace works on digits: ten less three leaves seven, and the mask is laid over them
    // again.
    EXPECT_EQ(shown(), "555-123-4");
    // The short number was refused on the page, so no receipt request went out.
    EXPECT_EQ(requestsTo("POST /api/receipt/send") + requestsTo("POST /receipt/api/receipt/send"), 0);
    ASSERT_TRUE(click(QStringLiteral("TextOrEmailPageBack")));
    ASSERT_TRUE(testutil::waitUntil([&] { return waitForOverlay(QStringLiteral("TextOrEmailPage"), 0) == nullptr; }));
}
