// The kiosk card page on the fake PAX terminal and the fake order server (127.0.0.1): declines
// up to the cashier hand-off, a card without money, the approved roads with and without a
// signature, and a completion the order server does not take.

#include <gtest/gtest.h>

#include <QLabel>
#include <QUrl>

#include "../ui/decline_kinds.h"
#include "../ui/failed_requests.h"
#include "card_fixture.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/self_order_window.h"
#include "services/flows/card_journal.h"
#include "services/http/api_service/magtek_api/magtek_api.h"
#include "services/http/api_service/magtek_api/magtek_bridge.h"
#include "services/http/api_service/order_payment_api/order_payment_api.h"
#include "support/fake_http_peer.h"
#include "support/fake_method_channel.h"
#include "support/short_time_out.h"
#include "ui/general/portrait_kiosk/pages/credit_card_page/kiosk_credit_card_page.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/kit/failure_notice.h"

using namespace kiosktest;

namespace {

// The amounts fit the defaults of open(): an order of 20.00 with a tip of 2.00 gives 2200 and 200
// in cents. They stay fixed whatever tip a test passes.
QByteArray declined(const QString& message = QStringLiteral("DECLINED"))
{
    return paxsale::paxAnswer("100001", message, 2200, 200);
}
QByteArray approved()
{
    return paxsale::paxAnswer("000000", "APPROVED", 2200, 200);
}

// Opens the card page on a held order. The page starts its sale by itself when it opens, so
// terminal answers and server routes must be set up before open() is called.
class CardPage : public KioskCardTest {
protected:
    void SetUp() override
    {
        KioskCardTest::SetUp();
        // Without a signature an approval goes on to be recorded from this page. This has to
        // follow the base SetUp; the base TearDown turns signatures on again.
        LocalStorage::setRequestSignature(false);
    }
    void open(std::optional<double> tip = 2.0, QJsonObject orderExtra = {{"totalAmount", 20}})
    {
        openWithOrder(orderExtra);
        ASSERT_TRUE(window->router().push(KioskCreditCardRoute(tip)));
        ASSERT_TRUE(waitForRoute(QStringLiteral("/cc-payment")));
    }
    KioskCreditCardPage* cardPage() const { return page<KioskCreditCardPage>(); }
    // toObject() returns a copy, so the changed object is written back into the configuration
    // before it is applied. The tests call this before open() so that the page starts with the new
    // setting.
    void setSelfOrder(const char* key, bool on)
    {
        QJsonObject setting = config["selfOrderSetting"].toObject();
        setting[QLatin1String(key)] = on;
        config["selfOrderSetting"] = setting;
        applyConfig();
    }
    // Both conditions are needed: the frame count rises when the sale reaches the terminal, while
    // processing ends only when the page has handled the answer. The count must match exactly, so
    // an unexpected extra sale makes the wait fail.
    bool waitForAnswer(int attempts)
    {
        return testutil::waitUntil(
            [&] { return terminal.frames.size() == attempts && cardPage() && !cardPage()->isProcessing(); });
    }
    QString dialogText(const QString& overlay, const QString& label)
    {
        Overlay* o = waitForOverlay(overlay);
        auto* l = o ? o->findChild<QLabel*>(label) : nullptr;
        return l ? l->text() : QStringLiteral("<none>");
    }
};

TEST_F(CardPage, TwoDeclinesOfferATryAndTheThirdHandsTheOrderToTheCashier)
{
    // One answer for each sale: the first on opening, the other two after "try again".
    for (int i = 0; i < 3; ++i) terminal.script.append({200, declined()});
    open();
    ASSERT_TRUE(waitForAnswer(1));
    screenshot(QStringLiteral("kiosk_card_declined"));
    EXPECT_EQ(dialogText("KioskCreditCardPageWarningDialog", "KioskCreditCardPageWarningDialogTitle"),
              "Payment failed");
    EXPECT_EQ(cardPage()->failureCount(), 1);
    ASSERT_TRUE(answer("KioskCreditCardPageWarningDialog", "KioskCreditCardPageWarningDialogOk"));
    EXPECT_TRUE(find("KioskCreditCardPageBack")->isVisible());
    ASSERT_TRUE(click("KioskCreditCardPageTryAgain"));
    ASSERT_TRUE(waitForAnswer(2));
    // This is not a plain count of declines: it reads 1 after the first, 3 after the second and 5
    // after the third, so each retry round adds two.
    EXPECT_EQ(cardPage()->failureCount(), 3);
    ASSERT_TRUE(answer("KioskCreditCardPageWarningDialog", "KioskCreditCardPageWarningDialogOk"));
    // Two declines leave the order with the guest; the hold request comes only with the third.
    EXPECT_EQ(requestsTo("GET /api/order/hold"), 0);

    // The dialog shows the order as reloaded after the hold.
    route("GET /api/order/o-1", json(orderJson("o-1", "open", {{"orderNumber", "A31"}})));
    ASSERT_TRUE(click("KioskCreditCardPageTryAgain"));
    ASSERT_TRUE(waitForOverlay("KioskCardCashierDialog"));
    // Three sales in all: the hand-off to the cashier does not start a fourth.
    EXPECT_EQ(terminal.frames.size(), 3);
    EXPECT_EQ(cardPage()->failureCount(), 5);
    EXPECT_EQ(requestsTo("GET /api/order/hold"), 1);
    EXPECT_TRUE(infoLog.contains("Credit card payment failed change to cash payment automatically"));
    EXPECT_EQ(dialogText("KioskCardCashierDialog", "KioskCardCashierDialogNumber"), "# A31");
    EXPECT_EQ(dialogText("KioskCardCashierDialog", "KioskCardCashierDialogProceed"), "Please proceed to the cashier");
    // The store does not print unpaid receipts: "ok" alone.
    EXPECT_EQ(waitForOverlay("KioskCardCashierDialog")->findChild<QWidget*>("KioskCardCashierDialogPrint"), nullptr);
    ASSERT_TRUE(answer("KioskCardCashierDialog", "KioskCardCashierDialogOk"));
    EXPECT_TRUE(waitForRoute("/home"));
}

class KioskDeclineKinds : public CardPage, public testing::WithParamInterface<declinekinds::Row> {
protected:
    void TearDown() override
    {
        // The language is shared by the whole process, so without this a later test would compare
        // its English texts with another language.
        Translator::setLanguage(QStringLiteral("en_US"));
        CardPage::TearDown();
    }
    bool voidedForNoMoney()
    {
        // The reason may travel in the query or in the body, so both are joined and decoded.
        // fromPercentEncoding() turns %20 into a space but leaves a plus sign alone, so a reason
        // written with plus signs would not match.
        for (const auto& r : requestsOf("POST /api/order/void"))
            if (QUrl::fromPercentEncoding(r.rawQuery + r.body).contains("No enough money on credit card")) return true;
        return false;
    }
};

// A card without money, as the terminal names it, voids the order and starts over in English, in
// every language; no other kind does, not even a refusal whose text is the guest's "not enough money".
TEST_P(KioskDeclineKinds, OnlyInsufficientFundsVoidsTheOrderAndStartsOverInEnglish)
{
    const declinekinds::Row& row = GetParam();
    terminal.script.append({200, declinekinds::answer(row)});
    // The steps of open() are written out here so that the language can be set between them: the
    // order is created first, and the page is then built in the row's language.
    openWithOrder({{"totalAmount", 20}});
    Translator::setLanguage(row.language);
    ASSERT_TRUE(window->router().push(KioskCreditCardRoute(2.0)));
    ASSERT_TRUE(waitForRoute(QStringLiteral("/cc-payment")));
    ASSERT_TRUE(waitForAnswer(1));
    EXPECT_EQ(dialogText("KioskCreditCardPageWarningDialog", "KioskCreditCardPageWarningDialogMessage"),
              declinekinds::shownText(row));
    ASSERT_TRUE(answer("KioskCreditCardPageWarningDialog", "KioskCreditCardPageWarningDialogOk"));
    if (row.kind.voids) {
        ASSERT_TRUE(waitForRoute("/home"));
        EXPECT_TRUE(infoLog.contains("no enough money on credit card"));
        // The void may reach the server after the route has changed, so it is waited for and not
        // just counted.
        EXPECT_TRUE(testutil::waitUntil([&] { return voidedForNoMoney(); }));
        // The page ran in the row's language, and the next guest must start in English again.
        EXPECT_EQ(Translator::language(), "en_US");
    } else {
        // The checks below expect that nothing happens, so a late void or route change gets time
        // to show itself first.
        settle();
        EXPECT_EQ(currentPath(), QStringLiteral("/cc-payment"));
        EXPECT_TRUE(find("KioskCreditCardPageTryAgain")->isVisible());
        EXPECT_FALSE(infoLog.contains("no enough money on credit card"));
        EXPECT_FALSE(voidedForNoMoney());
        EXPECT_EQ(Translator::language(), row.language);
    }
    // One decline of either kind must not hold the order; that belongs to the hand-off after the
    // third.
    EXPECT_EQ(requestsTo("GET /api/order/hold"), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, KioskDeclineKinds, testing::ValuesIn(declinekinds::rows()), declinekinds::rowName);

TEST_F(CardPage, BannerAddsTheTipUnlessTheOrderIsPaid)
{
    // The terminal takes the sale but keeps its answer back until answerHeld(), which leaves the
    // page in its processing state for the checks below.
    terminal.mode = FakePaxTerminal::Mode::Held;
    open(std::nullopt, {{"totalAmount", 20}});
    ASSERT_TRUE(testutil::waitUntil([&] { return terminal.frames.size() == 1; }));
    // No tip was chosen, so the banner is the bare order total of 20.
    EXPECT_DOUBLE_EQ(cardPage()->bannerAmount(), 20);
    EXPECT_TRUE(cardPage()->isProcessing());
    EXPECT_FALSE(find("KioskCreditCardPageBack")->isVisible());
    // Not a MagTek terminal: no cancel.
    EXPECT_FALSE(find("KioskCreditCardPageCancel")->isVisible());
    screenshot(QStringLiteral("kiosk_card_processing"));
    // A changed copy of the order is put back as the new state. Once paid, its total is shown as
    // it stands, here 22.5.
    Order paid = window->container().notifier(orderServiceProvider)->state();
    paid.orderStatus = QStringLiteral("paid");
    paid.totalAmount = 22.5;
    window->container().notifier(orderServiceProvider)->setState(paid);
    EXPECT_DOUBLE_EQ(cardPage()->bannerAmount(), 22.5);
    // The answer must be in the script before the held sale is released. The wait afterwards lets
    // the sale finish before the fixture is taken down.
    terminal.script.append({200, declined()});
    terminal.answerHeld();
    ASSERT_TRUE(waitForAnswer(1));
}

TEST_F(CardPage, AnApprovalGoesToTheSignatureWithTheTipWhenTheDeviceAsksForOne)
{
    // Undoes the setting made in SetUp, and must do so before the page opens and the sale starts.
    LocalStorage::setRequestSignature(true);
    terminal.script.append({200, approved()});
    open(3.5);
    ASSERT_TRUE(waitForRoute("/signature"));
    const auto route = window->router().current();
    ASSERT_TRUE(route && route->args);
    // The route holds its arguments through a base pointer; the cast gives null if another kind of
    // arguments was passed, which the next check catches.
    const auto* args = dynamic_cast<const KioskSignatureRouteArgs*>(route->args.get());
    ASSERT_NE(args, nullptr);
    EXPECT_DOUBLE_EQ(args->tipAmount, 3.5);
    // The approval is not yet recorded at this point: the signature page comes first and carries
    // the tip along.
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 0);
}

TEST_F(CardPage, WithoutASignatureTheApprovalIsRecordedAndTheReceiptChoiceFollows)
{
    route("POST /v2/payment/credit-card", json(paidByCard()));
    terminal.script.append({200, approved()});
    open();
    ASSERT_TRUE(waitForRoute("/receipt"));
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 1);
    // The payment was recorded from the one sale, with no second charge.
    EXPECT_EQ(terminal.frames.size(), 1);
}

TEST_F(CardPage, AnApprovalTheOrderServerDoesNotTakeSendsTheGuestToTheCashierWithoutBackOrRetry)
{
    // The terminal approves but the order server fails, so the money is taken while the order
    // stays unpaid.
    route("POST /v2/payment/credit-card", Answer::json(500, "{}"));
    terminal.script.append({200, approved()});
    open();
    ASSERT_TRUE(waitForOverlay("KioskCardCashierDialog"));
    // The card was charged: nothing on the page starts another sale.
    EXPECT_FALSE(find("KioskCreditCardPageTryAgain")->isVisible());
    EXPECT_FALSE(find("KioskCreditCardPageBack")->isVisible());
    // No reloaded order is set up here as in the decline test, so the dialog shows the number the
    // order was created with.
    EXPECT_EQ(dialogText("KioskCardCashierDialog", "KioskCardCashierDialogNumber"), "# 12");
    ASSERT_TRUE(answer("KioskCardCashierDialog", "KioskCardCashierDialogOk"));
    ASSERT_TRUE(waitForRoute("/home"));
    // Leaving for the home page also releases the order. The request can come after the route
    // change, so it is waited for.
    EXPECT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/unlock") >= 1; }));
    EXPECT_EQ(terminal.frames.size(), 1);
}

// The approval's record failing each way: the cashier card is the one message, in the page's
// language and without the server's text; nothing is left busy; the approval stays in the card
// journal, and its record goes through once the order server answers.
class CardRecordFailures : public CardPage, public ::testing::WithParamInterface<failedrequests::Failure> {
protected:
    // The journal is shared between tests. It is emptied before and after each case, so the single
    // entry expected below can come only from this one.
    void forgetJournal()
    {
        for (const CardJournal::Entry& e : CardJournal::shared()->load()) CardJournal::shared()->remove(e.id);
    }
    void TearDown() override
    {
        forgetJournal();
        CardPage::TearDown();
    }
};

TEST_P(CardRecordFailures, TheCashierCardSaysItOnceAndTheApprovalIsKeptAndRecordedLater)
{
    const failedrequests::Failure& f = GetParam();
    const QString language = failedrequests::languageOf(f);
    forgetJournal();
    failure_notice::reset();
    route("POST /v2/payment/credit-card", f.answer);
    terminal.script.append({200, approved()});
    Translator::setLanguage(language);
    open();
    failedrequests::Messages messages(window->overlays(), window.get());
    // Only an answer that hangs needs the shorter time limit. The optional lets the test end it by
    // hand as soon as the cashier dialog is up, so the later record runs under the normal limit.
    std::optional<ShortTimeOut> bound;
    if (f.hangs) bound.emplace(OrderPaymentApi().client(), 300, true);
    Overlay* cashier = waitForOverlay("KioskCardCashierDialog");
    ASSERT_NE(cashier, nullptr);
    bound.reset();
    // The dialog can appear while the page is still finishing, so the test waits for the page and
    // the busy holds before it checks that nothing is left running.
    ASSERT_TRUE(
        testutil::waitUntil([&] { return !cardPage()->isProcessing() && window->overlays().busyHolds() == 0; }));
    // At least one and not exactly one: how often the client tries again for each kind of failure
    // is left open.
    EXPECT_GE(requestsTo("POST /v2/payment/credit-card"), 1);

    // The cashier card is the message: nothing else is said over it.
    EXPECT_TRUE(messages.all().isEmpty()) << messages.all().join(QStringLiteral(" | ")).toStdString();
    for (const char* label : {"KioskCardCashierDialogTitle", "KioskCardCashierDialogProceed"}) {
        auto* l = cashier->findChild<QLabel*>(QLatin1String(label));
        ASSERT_NE(l, nullptr) << label;
        EXPECT_TRUE(failedrequests::readable(l->text(), language)) << l->text().toStdString();
    }
    // The title is looked up in the row's language, so an English text left in a translated page
    // would fail here.
    EXPECT_EQ(dialogText("KioskCardCashierDialog", "KioskCardCashierDialogTitle"),
              Translator::tr(QStringLiteral("kiosk.creditCard.paymentFailed"), language));
    EXPECT_EQ(window->overlays().busyHolds(), 0);
    EXPECT_NE(window->overlays().look(), OverlayHost::Look::Loading);
    EXPECT_FALSE(cardPage()->isProcessing());
    if (f.hangs) screenshot(QStringLiteral("failed_kiosk_card_record"));

    // The approval is kept, never dropped.
    const QList<CardJournal::Entry> kept = CardJournal::shared()->entriesOf(QStringLiteral("o-1"), false);
    // Stops the test on an empty list, since first() below needs an entry.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().kind, CardJournal::Kind::Unrecorded);
    ASSERT_TRUE(kept.first().approval.has_value());

    // The server is back: the same record goes through, with no second charge.
    route("POST /v2/payment/credit-card", json(paidByCard()));
    // Called without the page, so it has to work from the kept approval. The outer optional is
    // empty if the task did not finish, which is checked before it is read.
    const auto again = testutil::runTask(selforder::recordApproval(selfOrderWindow(window->container())));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->result, CardSale::Result::Recorded);
    EXPECT_TRUE(again->paid);
    // Still the single frame of the original sale: recording later sends nothing to the terminal.
    EXPECT_EQ(terminal.frames.size(), 1);
    // Once recorded, the entry leaves the journal, so the same approval is not waiting to be
    // recorded again.
    EXPECT_TRUE(CardJournal::shared()->entriesOf(QStringLiteral("o-1"), false).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kiosk, CardRecordFailures, ::testing::ValuesIn(failedrequests::kFailures),
                         failedrequests::rowName);

TEST_F(CardPage, BackAfterADeclineReturnsToTheTips)
{
    terminal.script.append({200, declined()});
    // open() would put the card page straight onto the home page. Here the tips page goes in
    // between, so that Back has somewhere to return to.
    openWithOrder();
    ASSERT_TRUE(window->router().push(KioskTipInputRoute(QStringLiteral("creditCard"))));
    ASSERT_TRUE(waitForRoute("/tips"));
    ASSERT_TRUE(window->router().push(KioskCreditCardRoute(0.0)));
    ASSERT_TRUE(waitForAnswer(1));
    // The dialog lies over the page and has to be closed before Back can be used.
    ASSERT_TRUE(answer("KioskCreditCardPageWarningDialog", "KioskCreditCardPageWarningDialogOk"));
    ASSERT_TRUE(click("KioskCreditCardPageBack"));
    EXPECT_TRUE(waitForRoute("/tips"));
}

}  // namespace

TEST_F(CardPage, TheCashierDialogPrintsTheUnpaidOrderWhenTheStoreAsks)
{
    setSelfOrder("printUnpaidReceiptOnFail", true);
    route("GET /api/order/o-1", json(orderJson("o-1", "open", {{"orderNumber", "A31"}})));
    for (int i = 0; i < 3; ++i) terminal.script.append({200, declined()});
    open();
    // Two rounds are enough for three declines: the click that ends the second round starts the
    // third sale, which leads to the cashier dialog and not to another warning.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        ASSERT_TRUE(waitForAnswer(attempt));
        ASSERT_TRUE(answer("KioskCreditCardPageWarningDialog", "KioskCreditCardPageWarningDialogOk"));
        ASSERT_TRUE(click("KioskCreditCardPageTryAgain"));
    }
    ASSERT_TRUE(waitForOverlay("KioskCardCashierDialog"));
    ASSERT_TRUE(answer("KioskCardCashierDialog", "KioskCardCashierDialogPrint"));
    // Two taps within the print pause print once.
    ASSERT_TRUE(answer("KioskCardCashierDialog", "KioskCardCashierDialogPrint"));
    // Printing closes the dialog and leads home by itself; "ok" is not pressed here.
    ASSERT_TRUE(waitForRoute("/home"));
    EXPECT_EQ(infoLog.count("kiosk printImageFromServer order: o-1"), 1) << infoLog.join("\n").toStdString();
    EXPECT_EQ(terminal.frames.size(), 3);
}

TEST_F(CardPage, WithoutASignatureTheNameIsAskedBeforeTheApprovalIsRecorded)
{
    setSelfOrder("displayCustomerName", true);
    route("POST /v2/payment/credit-card", json(paidByCard()));
    terminal.script.append({200, approved()});
    open();
    // The card is already approved while this dialog is open, but the record waits for the name.
    ASSERT_TRUE(waitForOverlay("KioskSignatureInputNameDialog"));
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 0);
    ASSERT_TRUE(type("KioskSignatureInputNameDialogName", "Ana"));
    ASSERT_TRUE(click("KioskSignatureInputNameDialogConfirm"));
    ASSERT_TRUE(waitForRoute("/receipt"));
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 1);
    // Asking for the name does not touch the terminal again.
    EXPECT_EQ(terminal.frames.size(), 1);
}

// The MagTek reader behind its bridge, the gateway proxy and the reader's device channel, all on
// loopback.
class MagtekCardPage : public CardPage {
protected:
    void SetUp() override
    {
        // The base SetUp has stored the PAX terminal as the one in use, so it must run before the
        // payment type is changed below.
        CardPage::SetUp();
        ASSERT_TRUE(bridge.start());
        ASSERT_TRUE(proxy.start());
        proxy.expectedBranch = "br-1";
        // The ports are known only after both fakes have started, hence the order.
        MagtekBridge::setPortForTesting(bridge.port());
        MagtekApi::setGatewayForTesting(QStringLiteral("127.0.0.1"), proxy.port(), {proxy.certificate()});
        // Starts from the stored setting and changes just the two payment fields, so the rest of
        // the base set-up is kept.
        PosTerminalSetting setting = LocalStorage::posTerminalSetting().value_or(PosTerminalSetting{});
        setting.paymentSetting.terminalType = QStringLiteral("magtek");
        setting.paymentSetting.magtekSetting = QStringLiteral("None");
        LocalStorage::setPosTerminalSetting(setting);
    }
    void TearDown() override
    {
        // The overrides point at fakes that end with this test, so they are cleared before the
        // base TearDown, which also removes the stored terminal setting.
        MagtekBridge::setPortForTesting(0);
        MagtekApi::setGatewayForTesting(QString(), 0, {});
        CardPage::TearDown();
    }
    // Other calls on the reader's channel are skipped, so the result is the number of cancels that
    // reached the reader.
    int cancels() const
    {
        int n = 0;
        for (const MethodCall& call : reader.calls()) n += call.method == QLatin1String("cancelTransaction") ? 1 : 0;
        return n;
    }

    FakeMagtekBridge bridge;
    FakeMagensaProxy proxy;
    FakeMethodChannel reader{QStringLiteral("magtek")};
};

TEST_F(MagtekCardPage, ACancelTheReaderAnswersWithAnApprovalIsRefusedAndThePaymentGoesOn)
{
    // The order server's answer holds the reader's approval.
    const QJsonObject payment{{"paymentType", "credit"}, {"posReferenceNumber", "MT-9001"}, {"paidAmount", 22}};
    route("POST /v2/payment/credit-card",
          json(orderJson("o-1", "paid", {{"totalAmount", 22}, {"paymentList", QJsonArray{payment}}})));
    reader.answer(QVariant());
    // A value of -1 means that the callback did not get as far as the click. The later check for 0
    // therefore also proves that the cancel button was visible and pressed.
    int cancelsAtFirstTick = -1;
    // Runs when the bridge receives a request, so the click falls inside the running payment.
    // Requests for other paths are left alone.
    bridge.observe = [&](const FakeHttpPeer::Request& r) {
        if (r.path != "/device/pay") return;
        // The guest cancels while the reader waits for the card; the reader is told 4 s later.
        auto* cancel = find<QAbstractButton>("KioskCreditCardPageCancel");
        if (!cancel || !cancel->isVisible()) return;
        QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
        // The fake clock makes the delay exact: at 3999 ms no cancel may have been sent, and one
        // more millisecond completes the 4 seconds.
        clock->advance(3999);
        cancelsAtFirstTick = cancels();
        clock->advance(1);
    };
    open();
    ASSERT_TRUE(waitForOverlay("KioskCreditCardPageWarningDialog"));
    EXPECT_EQ(cancelsAtFirstTick, 0);
    // The call to the reader may arrive after the clock has moved, so it is waited for; exactly
    // one cancel is expected.
    EXPECT_TRUE(testutil::waitUntil([&] { return cancels() == 1; }));
    EXPECT_EQ(dialogText("KioskCreditCardPageWarningDialog", "KioskCreditCardPageWarningDialogMessage"),
              "Cancellation is not allowed because Payment is in progress. Please void the order if needed");
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 0) << "the notice comes before the record";
    ASSERT_TRUE(answer("KioskCreditCardPageWarningDialog", "KioskCreditCardPageWarningDialogOk"));
    // The refused cancel does not end the payment: closing the notice lets the approval be
    // recorded and brings up the receipt choice.
    ASSERT_TRUE(waitForRoute("/receipt"));
    EXPECT_EQ(requestsTo("POST /v2/payment/credit-card"), 1);
    // One request at the gateway proxy means one charge, in spite of the cancel. The PAX frame
    // count used in the other tests says nothing here.
    EXPECT_EQ(proxy.requests.size(), 1);
}
