// The handheld gift-card tender: what the cloud's answer about the card makes of the payment, the
// question when the card paid on the order before, and the gate that lets tenders pay only the
// invoice shown once its lock is held.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>

#include "extensions/cents.h"
#include "payment_page_fixture.h"
#include "ui/general/portrait_pos/pages/payment_page/handheld_gift_card_charge.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_entry_dialogs.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/math_utils.h"

namespace {

// Method and path without the query, which is the form both route() and requestsTo() take. The
// branch in the query is checked separately in the test.
const QByteArray kLookUp = "GET /api/v1/gift-cards/co-1/9001";

// A gift-card payment already on the order, in dollars. Whether its number equals the card now
// entered decides if the waiter is asked a question.
struct Earlier {
    const char* card;
    double paid;
};

struct GiftCase {
    const char* what;
    // Also the amount the page proposes on opening, and so the most that is charged unless an
    // earlier charge is added to it.
    double orderBalance;
    FakeOrderServer::Answer cloud;
    std::optional<Earlier> earlier;
    std::optional<bool> addToPrevious;  // the answer to the question; none: no question expected
    // Taps the Balance button first, which brings the amount down to 0.
    bool clearAmount;
    const char* toast;           // "" none
    std::optional<double> paid;  // the amount sent for the card; none: nothing is paid
    // Has a default so that rows can leave it out; the last row sets it.
    bool orderServerRefuses = false;
};

// GoogleTest finds this by argument lookup and prints the row's description when a case fails,
// instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const GiftCase& c)
{
    return os << c.what;
}

// The balance is passed as text and placed in the JSON unquoted, so a row decides whether the
// cloud writes a whole number (50) or a decimal (30.0). Both have to be read.
FakeOrderServer::Answer card(const char* balance)
{
    return FakeOrderServer::Answer::json(
        200, QByteArray(R"({"code":0,"data":{"cardNumber":"9001","balance":)") + balance + "}}");
}

class GiftCardAnswers : public PaymentPageTest, public ::testing::WithParamInterface<GiftCase> {};

// Runs one row through the whole tender: open the order, enter the card number, let the cloud
// answer, answer the question if there is one, then compare the message and the amount sent. Rows
// that complete leave early; the rest must show that the page came to rest without a completion
// dialog.
TEST_P(GiftCardAnswers, PayAtMostTheBalanceOrSaySo)
{
    const GiftCase& c = GetParam();
    QJsonObject extra{{"balanceAmount", c.orderBalance}};
    if (c.earlier)
        extra["paymentList"] = QJsonArray{QJsonObject{
            {"paymentType", "gift card"}, {"giftCardNumber", c.earlier->card}, {"paidAmount", c.earlier->paid}}};
    const QJsonObject order = check("o-1", "open", 60, extra);
    route("GET /v2/order/split/o-1", json(QJsonArray{}));
    route("GET /v2/order/simple/o-1", json(simpleOrder("o-1", "open")));
    route("GET /api/order/o-1", json(order));
    route(kLookUp, c.cloud);
    const QJsonObject paid = check("o-1", "paid", 60, {{"paidAmount", 60.0}});
    // Success or refusal is set before the page opens; the refusal comes after the card was
    // accepted, so the payment request is still expected.
    route("POST /v2/payment/gift-card", c.orderServerRefuses ? Answer::json(500, "{}") : json(paid));
    route("POST /v2/details/send/new", json(paid));
    auto* p = openPayment(order);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 1; }));
    // The field writes a space after the dollar sign and currencyFormat does not, hence "$45.00"
    // becomes "$ 45.00" before the two are compared.
    ASSERT_TRUE(testutil::waitUntil([&] {
        return fieldText() ==
               MathUtils::currencyFormat(c.orderBalance).replace(QStringLiteral("$"), QStringLiteral("$ "));
    }));
    // Done after the amount has appeared, so that there is something to clear.
    if (c.clearAmount) ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomBalance")));

    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomGiftCard")));
    ASSERT_NE(waitForOverlay(QStringLiteral("EnterGiftCard")), nullptr);
    ASSERT_TRUE(type(QStringLiteral("EnterGiftCardField"), QStringLiteral("9001")));
    ASSERT_TRUE(click(QStringLiteral("EnterGiftCardConfirm")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo(kLookUp) == 1; })) << requestLog();
    for (const auto& r : server.requests())
        if (r.method + ' ' + r.rawPath == kLookUp)
            EXPECT_EQ(QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue("branch_id"), "br-1");

    // With 15.00 paid before and 10.00 due now, confirming sends 25.00 and cancelling sends 10.00.
    // Cancel is therefore an answer here and does not stop the payment.
    if (c.addToPrevious) {
        auto* question = waitForOverlay(QStringLiteral("NoticeDialog"));
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(find<Button>(QStringLiteral("NoticeDialogCancelButton"))->options().label, "Replace Previous");
        ASSERT_TRUE(click(*c.addToPrevious ? QStringLiteral("NoticeDialogConfirmButton")
                                           : QStringLiteral("NoticeDialogCancelButton")));
    }
    if (*c.toast) ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == c.toast; })) << lastToast().toStdString();
    if (c.paid) {
        ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("POST /v2/payment/gift-card") == 1; })) << requestLog();
        for (const auto& r : server.requests())
            if (r.rawPath == "/v2/payment/gift-card") {
                const QJsonObject body = QJsonDocument::fromJson(r.body).object();
                EXPECT_EQ(body["giftCardNumber"].toString(), "9001");
                // The amount is what the card can cover: with 45.00 due and 30.00 on the card,
                // 30.00 is sent.
                EXPECT_DOUBLE_EQ(body["paidAmount"].toDouble(), *c.paid);
            }
    }
    // An amount may be sent and still not complete the payment, when the order server refuses it.
    const bool completes = c.paid && !c.orderServerRefuses;
    if (completes) {
        EXPECT_NE(waitForOverlay(QStringLiteral("PaymentPagePaymentCompleteDialog")), nullptr) << requestLog();
        return;
    }
    // A refusal of the order server is also reported by its client, in its own alert.
    if (c.orderServerRefuses)
        ASSERT_TRUE(testutil::waitUntil([&] { return lastToast() == "Payment failed."; }));
    else
        ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    // The checks that follow are for things that did not happen, so work still under way gets its
    // time first.
    settle();
    if (!c.paid) EXPECT_EQ(requestsTo("POST /v2/payment/gift-card"), 0);
    // The refused row is left out because its toast column is empty while the failure message does
    // appear.
    if (!*c.toast && !c.orderServerRefuses) EXPECT_EQ(lastToast(), "");
    EXPECT_EQ(waitForOverlay(QStringLiteral("PaymentPagePaymentCompleteDialog"), 100), nullptr);
}

// An empty pair of braces means no earlier payment or no question. The cases are named by index
// because the descriptions hold spaces and punctuation, which GoogleTest does not accept in test
// names.
INSTANTIATE_TEST_SUITE_P(
    Answers, GiftCardAnswers,
    ::testing::Values(
        GiftCase{"balance enough, written whole", 20, card("50"), {}, {}, false, "", 20.0},
        GiftCase{"partial balance",
                 45,
                 card("30.0"),
                 {},
                 {},
                 false,
                 "Insufficient funds, Account Balance $30.00 is Paid.",
                 30.0},
        GiftCase{"zero balance", 45, card("0"), {}, {}, false, "Insufficient funds.", std::nullopt},
        GiftCase{"amount cleared to 0", 45, card("30.0"), {}, {}, true, "", std::nullopt},
        GiftCase{"not found",
                 45,
                 Answer::json(404, R"({"message":"not found"})"),
                 {},
                 {},
                 false,
                 "Gift card not found",
                 std::nullopt},
        GiftCase{"no card in the answer",
                 45,
                 Answer::json(200, R"({"code":0,"data":null})"),
                 {},
                 {},
                 false,
                 "Payment failed.",
                 std::nullopt},
        GiftCase{"replace the earlier charge", 10, card("50"), Earlier{"9001", 15}, false, false, "", 10.0},
        GiftCase{"add to the earlier charge", 10, card("50"), Earlier{"9001", 15}, true, false, "", 25.0},
        GiftCase{"another card paid before: no question", 10, card("50"), Earlier{"8000", 15}, {}, false, "", 10.0},
        GiftCase{"the order server refuses", 20, card("50"), {}, {}, false, "", 20.0, true}),
    [](const auto& info) { return std::to_string(info.index); });

// Checks the bare calculation, in cents and without a page or server. A message appears when the
// balance is below the amount: 4500 against 3000 charges 3000 and says so, while 3000 against 3000
// is paid in full and stays silent.
TEST(HandheldGiftCardCharge, TheChargeIsTheSmallerOfAmountAndBalance)
{
    Order order;
    struct Case {
        qint64 amount, balance, charge;
        const char* toast;
    };
    // The edges: a balance of 0 or below charges 0, not a negative amount, and an amount of 0 has
    // no message because nothing was asked of the card.
    for (const Case& c :
         {Case{2000, 5000, 2000, ""}, Case{4500, 3000, 3000, "Insufficient funds, Account Balance $30.00 is Paid."},
          Case{3000, 3000, 3000, ""}, Case{4500, 0, 0, "Insufficient funds."}, Case{0, 3000, 0, ""},
          Case{4500, -500, 0, "Insufficient funds."}}) {
        SCOPED_TRACE(c.amount);
        const auto charge = HandheldGiftCardCharge::of(order, QStringLiteral("9001"), c.amount, c.balance);
        EXPECT_EQ(charge.chargeCents, c.charge);
        EXPECT_EQ(charge.toast, c.toast);
        // The order is empty, so there is no earlier charge to report.
        EXPECT_FALSE(charge.earlierCents);
    }
}

// ---- the gate shared by the tenders ----

TEST_F(PaymentPageTest, TendersPayOnlyTheInvoiceShownOnceItIsHeld)
{
    // The card could pay either check, so a missing payment is down to the gate and not to the
    // balance.
    route(kLookUp, card("50"));
    // Indexed from 1 so that docs[1] is s-1 and docs[2] is s-2. The carousel counts from 0, so s-2
    // is its position 1.
    QJsonObject docs[3];
    for (int i = 1; i <= 2; ++i) {
        const QByteArray id = "s-" + QByteArray::number(i);
        docs[i] = check(id.constData(), "open", 10.0 * i,
                        {{"orderGroupID", "g-1"}, {"orderGroupParent", "12"}, {"orderGroupSequenceNumber", i}});
        route("GET /api/order/" + id, json(docs[i]));
    }
    route("GET /v2/order/split/g-1", json(QJsonArray{simpleOrder("s-1", "open"), simpleOrder("s-2", "open")}));
    // The order server keeps this handheld on the second check: the first is never held.
    route("GET /api/order/lock/s-1", json(docs[2]));
    // Both lock requests answer with s-2, so asking for s-1 succeeds as a request but yields the
    // other check.
    route("GET /api/order/lock/s-2", json(docs[2]));
    auto* p = openPayment(docs[2]);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(testutil::waitUntil([&] { return p->info()->carouselOrders().size() == 2; }));
    // A lock request for s-1 goes out while the page opens. Waiting for it here lets the second
    // one below be put down to the tap.
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/lock/s-1") == 1; }));
    ASSERT_TRUE(click(QStringLiteral("PaymentPageSuborder-0")));
    ASSERT_TRUE(testutil::waitUntil([&] { return requestsTo("GET /api/order/lock/s-1") >= 2; })) << requestLog();
    ASSERT_TRUE(testutil::waitUntil([&] { return p->carousel()->current() == 0; }));
    settle();
    // Confirms the state the gate is about: the carousel shows s-1 while the order being taken is
    // still s-2.
    ASSERT_EQ(window->container().read(takingOrderProvider)->id, "s-2");

    // The first check is shown, the second held: no tender starts.
    for (const char* tender : {"PaymentPageBottomCash", "PaymentPageBottomCreditCard", "PaymentPageBottomGiftCard"}) {
        SCOPED_TRACE(tender);
        // The tender before holds the throttle they share, so without the reset this tap would be
        // stopped there and the gate would go untested.
        Throttle::reset(QStringLiteral("payment"));
        ASSERT_TRUE(click(QString::fromLatin1(tender)));
        // Past the paid-elsewhere check; what follows needs no answer from outside.
        ASSERT_TRUE(testutil::waitUntil([] { return Throttle::isBlocking(QStringLiteral("payment")); }));
        settle();
        // No tender has put anything over the page, neither a question for the amount nor one for
        // the card.
        EXPECT_EQ(window->overlays().top(), nullptr);
    }
    // Matched by prefix, so a payment request of whichever tender would be caught.
    for (const auto& r : server.requests()) EXPECT_FALSE(r.rawPath.startsWith("/v2/payment")) << r.rawPath.constData();

    // Shown and held agree again: the gift card asks for its number.
    ASSERT_TRUE(click(QStringLiteral("PaymentPageSuborder-1")));
    // The carousel is back on the held check before the next tap; a tap during the change could
    // still meet the gate.
    ASSERT_TRUE(testutil::waitUntil([&] { return p->carousel()->current() == 1; }));
    Throttle::reset(QStringLiteral("payment"));
    ASSERT_TRUE(click(QStringLiteral("PaymentPageBottomGiftCard")));
    EXPECT_NE(waitForOverlay(QStringLiteral("EnterGiftCard")), nullptr);
    settle();
    screenshot(QStringLiteral("handheld_payment_gift_card"));
    // Closed without a number: nothing further.
    window->overlays().top()->finish();
    ASSERT_TRUE(testutil::waitUntil([&] { return window->overlays().top() == nullptr; }));
    settle();
    // The number page was closed without a card, so the cloud was not asked about one.
    EXPECT_EQ(requestsTo(kLookUp), 0);
}

}  // namespace
