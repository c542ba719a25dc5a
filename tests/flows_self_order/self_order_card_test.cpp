// The kiosk's and the table side's card road against the fake order server and the fake PAX
// terminal: one sale per approval, an approval kept until the order server has it, and idle
// resets that void only the walking guest's untouched order.
#include <gtest/gtest.h>

#include "extensions/cents.h"
#include "models/general/branch/branch.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/setting/tips_setting.h"
#include "models/general/staff/staff.h"
#include "payments/payments_fixture.h"
#include "providers/self_order_window.h"
#include "services/http/api_service/dejavoo_api/dejavoo_api.h"
#include "services/http/api_service/pax_api/pax_api.h"
#include "services/kiosk/kiosk_inactivity.h"
#include "services/orvo/kitchen_service.h"
#include "services/orvo/payment_service.h"
#include "support/fake_dejavoo_terminal.h"
#include "support/fake_pax_terminal.h"
#include "terminals/terminal_fixture.h"
#include "utils/flavor_utils.h"

using namespace paytest;
using Answer = FakeOrderServer::Answer;

namespace {

// 39 characters long on purpose of the checks below: longer than the 32 that a PAX reference
// holds, so a missing cut would be seen.
const char* kOrderId = "ORDER-0123456789ABCDEF-0123456789ABCDEF";

// 10.00 less 1.00, 0.80 tax, 0.50 service charge, 0.25 gratuity: 10.55 due.
Json saleOrder(Json extra = Json::object())
{
    // One unsent line on one seat, with no payment. The amounts agree with each other: 10.00 -
    // 1.00 + 0.80 + 0.50 + 0.25 = 10.55, which is also the balance.
    Json j = order(kOrderId, {Json::array({line("a", 1, {{"sendStatus", "new"}})})},
                   {{"subtotalAmount", 10.0},
                    {"orderDiscountAmount", 1.0},
                    {"totalTaxAmount", 0.8},
                    {"serviceChargeAmount", 0.5},
                    {"gratutityAmount", 0.25},
                    {"balanceAmount", 10.55},
                    {"tableName", "T4"},
                    {"numOfGuest", 2}});
    // Replaces whole top-level values and merges nothing, so a paymentList given here is the
    // complete list. The other amounts are not recomputed: a caller that changes the tips must
    // also give the matching balance.
    for (auto& [k, v] : extra.items()) j[k] = v;
    return j;
}

// The PAX terminal's approval of `approvedCents` with its tip, answering `reference`.
QByteArray paxsaleAnswer(qint64 approvedCents, qint64 tipCents, const QString& reference)
{
    // The unit separator character parts the subfields inside one field of the answer.
    const QChar us(char16_t(0x1f));
    // Amounts are in cents and approvedCents includes the tip: 6.00 with a tip of 1.50 is passed
    // as 750 and 150.
    const QStringList amount = {QString::number(approvedCents), "0", QString::number(tipCents), "0", "0", "0", "", ""};
    const QStringList account = {"4111111111111111", "0", "1226", "", "", "", "01", "JANE DOE", "", "", "1"};
    return FakePaxTerminal::answerFrame(
        {"0", "T01", "1.28", "000000", "APPROVED", QStringList{"00", "OK", "AUTH42", "H1"}.join(us), "01",
         amount.join(us), account.join(us), QStringList{"9", reference, ""}.join(us), "", "", "", "EDCTYPE=CREDIT"});
}

// The sale order once its lines went to the kitchen.
Json kitchenOrder()
{
    Json j = saleOrder();
    // The line at these indexes is the one that saleOrder builds. Its status is the sole
    // difference from an untouched order, so a case using this order shows what a sent line alone
    // changes.
    j["seatList"][0]["detailsList"][0]["sendStatus"] = "sent";
    return j;
}

// Pass the approval's own reference to have the server's order show that approval as recorded;
// another reference, such as EARLIER, stands for a payment made before.
Json cardPayment(const QString& reference, double paid)
{
    return Json{{"paymentType", "credit"}, {"posReferenceNumber", reference.toStdString()}, {"paidAmount", paid}};
}

struct Role {
    const char* name;
    OrderCompletion::Steps steps;
    // Handed to charge. When true, the approval is returned with awaitingRecord set and nothing is
    // posted until recordApproval; when false, charge posts the record itself.
    bool recordLater;
};
const Role kRoles[] = {
    // The kiosk records after its cancel notice, the signature or the guest's name.
    {"kiosk", selforder::kioskSteps(), true},
    {"table side", selforder::tableSideSteps(false), false},
    {"table side asking for a signature", selforder::tableSideSteps(false), true},
};

// Gives each test a fake PAX terminal, a device set up to use it and a held, unpaid order of
// 10.55. Tests script the terminal's answers and the server's routes, run a selforder call, and
// then read the evidence from terminal frames, server requests and log lines.
class SelfOrderCard : public PaymentTest {
protected:
    // The base set-up comes first because the routes, the window and the held order used below
    // belong to it.
    void SetUp() override
    {
        PaymentTest::SetUp();
        ASSERT_TRUE(terminal.start());
        // The override is not tied to this object, so TearDown has to put it back to 0; otherwise
        // a later test would still be pointed at this terminal's port.
        PaxApi::setPortForTesting(terminal.port());
        PosTerminalSetting setting;
        setting.paymentSetting.terminalType = QStringLiteral("pax");
        // The loopback address together with the port above leads the sale to the fake terminal.
        setting.paymentSetting.ipAddress = QStringLiteral("127.0.0.1");
        LocalStorage::setPosTerminalSetting(setting);
        LocalStorage::setTerminalName("Kiosk 2");
        // Holds a null pointer, so no kitchen ticket object stands behind the provider in these
        // tests.
        window.set(kitchenTicketsProvider, std::shared_ptr<KitchenTickets>());
        route("GET /api/order/unlock", Answer::empty(200));
        hold(saleOrder());
    }
    void TearDown() override
    {
        PaxApi::setPortForTesting(0);
        PaymentTest::TearDown();
    }
    // The log shows the amounts and the reference with which a sale was asked, in dollars and as
    // text, for instance "amount: 10.55,".
    QStringList saleLines() const { return log.lines.filter("payment data request"); }
    // Loops that call their case c must write this->c() to reach this method.
    selforder::Window c() { return selfOrderWindow(window); }
    // Records of the approval on the order server answer with `answer`; card look-ups find nothing.
    void recordsAnswer(Answer answer)
    {
        // May be called again within a test to change the answer, as when a server that refused
        // the record starts to take it.
        route("POST /v2/payment/credit-card", std::move(answer));
        route("GET /api/creditcard/transactions/order", Answer::json(200, "[]"));
    }
    // Looked up anew at each use, through the same key as the road under test, so the tests see
    // the state that charge left behind.
    std::shared_ptr<CardSale> sale() { return cardSaleFor(window, kOrderId); }

    FakePaxTerminal terminal;
};

// Covers ids above and below the limit. The 36-character id is cut to 32 for PAX and Dejavoo and
// to 20 for adyenTerminal, while the four characters of A-17 pass unchanged.
TEST(SelfOrderReference, IsTheOrderIdCutToTheTerminalsLength)
{
    const QString id = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
    const struct {
        const char* terminal;
        QString id;
        QString reference;
    } cases[] = {
        {"pax", id, id.left(32)},
        {"dejavoo", id, id.left(32)},
        {"adyenTerminal", id, id.left(20)},
        {"pax", QStringLiteral("A-17"), QStringLiteral("A-17")},
        {"adyenTerminal", QStringLiteral("A-17"), QStringLiteral("A-17")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terminal);
        EXPECT_EQ(selforder::saleReference(c.id, c.terminal), c.reference);
    }
}

// The expected triple is the sale, the surcharge and the tip, in cents. An order without payments
// is charged what is due apart from its tips; once a payment is on it, the balance decides.
TEST(SelfOrderAmounts, ChargeWhatIsDueOnceAndTheSurchargeOnIt)
{
    TipsSetting percent;
    percent.paymentAdjustmentType = 0;
    // Three percent of 1055 is 31.65, cut to 31, and of 455 it is 13.65, cut to 13. Rounding to
    // the nearest cent would give 32 and 14.
    percent.ccSurchargeValue = 3;
    TipsSetting shownOnly = percent;
    // The rate stays at 3 but is for display, so the expected surcharge is 0.
    shownOnly.ccSurchargeDisplayOnly = true;
    const Order unpaid = ordersvctest::orderOf(saleOrder());
    const Order partlyPaid =
        ordersvctest::orderOf(saleOrder({{"balanceAmount", 4.55}, {"paymentList", {cardPayment("EARLIER", 6.0)}}}));
    // The balance of 12.55 contains the 2.00 tip. The sale must still be 1055, with the tip either
    // left out or passed beside it.
    const Order withTips = ordersvctest::orderOf(saleOrder({{"tipsAmount", 2.0}, {"balanceAmount", 12.55}}));
    const struct {
        const char* name;
        const TipsSetting* tips;
        Order order;
        // No value means that no tip was given. On an unpaid order the order's own tips are then
        // left out, but after a payment of 10.55 the remaining 2.00 is charged as a tip: {0, 0,
        // 200}.
        std::optional<qint64> tip;
        CardSale::Amounts expected;
    } cases[] = {
        {"no surcharge", nullptr, unpaid, 0, {1055, 0, 0}},
        {"3 % of 10.55, cut to the cent", &percent, unpaid, 150, {1055, 31, 150}},
        {"only shown", &shownOnly, unpaid, 0, {1055, 0, 0}},
        {"recorded, not paid: the balance", &percent, partlyPaid, 0, {455, 13, 0}},
        {"no tip given on an unpaid order", nullptr, withTips, std::nullopt, {1055, 0, 0}},
        {"recorded, not paid: what is left is the order's tips",
         nullptr,
         ordersvctest::orderOf(saleOrder(
             {{"tipsAmount", 2.0}, {"balanceAmount", 2.0}, {"paymentList", {cardPayment("EARLIER", 10.55)}}})),
         std::nullopt,
         {0, 0, 200}},
        {"the order's own tips are not surcharged", &percent, withTips, 200, {1055, 31, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(selforder::cardAmounts(c.tips, c.order, c.tip), c.expected);
    }
}

// Follows one approval through three steps: the sale whose record fails, a second press of Pay,
// and the late record. The terminal must have seen a single frame at the end of them.
TEST_F(SelfOrderCard, ASecondSaleIsRefusedWhileAnApprovalIsUnrecorded)
{
    for (const auto& role : kRoles) {
        SCOPED_TRACE(role.name);
        hold(saleOrder());
        // The roles share one order id, so the sale state kept for it is dropped before each
        // round; an approval left from the last role would otherwise be taken for this one's.
        window.invalidate(cardSaleProvider(CardSaleKey{kOrderId, false}));
        server.clear();
        terminal.frames.clear();
        log.lines.clear();
        // The record fails until the route is changed further down, which keeps the approval
        // unrecorded through both presses.
        recordsAnswer(Answer::json(500, "{}"));
        terminal.script.append({200, approval()});
        const auto first = run(selforder::charge(c(), 0, role.recordLater));
        ASSERT_TRUE(first.value.has_value()) << first.error.toStdString();
        EXPECT_EQ(first.value->result, CardSale::Result::NotRecorded);
        // The result is NotRecorded for both kinds of role. This flag tells a record that is still
        // to come from one that was tried and refused.
        EXPECT_EQ(first.value->awaitingRecord, role.recordLater);
        ASSERT_TRUE(first.value->approval.has_value());
        EXPECT_EQ(terminal.frames.size(), 1);
        // Recorded at once: refused, and asked again once.
        EXPECT_EQ(requestsTo("/v2/payment/credit-card"), role.recordLater ? 0 : 2);
        ASSERT_EQ(saleLines().size(), 1);
        EXPECT_TRUE(saleLines()[0].contains("amount: 10.55,")) << saleLines()[0].toStdString();
        // The reference is the order id cut to 32 characters, not a number drawn for the attempt.
        EXPECT_TRUE(saleLines()[0].contains(QStringLiteral("ecrRefNum: %1,").arg(QString(kOrderId).left(32))))
            << saleLines()[0].toStdString();

        // Pressing Pay again, from any screen of the order, records the same approval.
        const auto again = run(selforder::charge(c(), 0, false));
        ASSERT_TRUE(again.value.has_value());
        // Still not recorded because the server goes on answering 500; what matters is that the
        // attempt was a record and not a new sale.
        EXPECT_EQ(again.value->result, CardSale::Result::NotRecorded);
        EXPECT_EQ(terminal.frames.size(), 1) << "no second sale on the terminal";
        ASSERT_TRUE(sale()->unrecordedApproval().has_value()) << "the approval stays known";

        // Once the order server takes it, the order is paid and the approval is settled.
        const QString reference = sale()->unrecordedApproval()->reference();
        // The server's answer lists a payment under the approval's own reference and leaves no
        // balance, so the order comes back paid by this very card.
        recordsAnswer(ok(saleOrder(
            {{"orderStatus", "paid"}, {"balanceAmount", 0}, {"paymentList", {cardPayment(reference, 10.55)}}})));
        // Sends the kept approval with the guest's signature. It needs no terminal, as the
        // unchanged frame count below confirms.
        const auto recorded = run(selforder::recordApproval(c(), QStringLiteral("signature")));
        ASSERT_TRUE(recorded.value.has_value());
        EXPECT_EQ(recorded.value->result, CardSale::Result::Recorded);
        EXPECT_TRUE(recorded.value->paid);
        // Settled approvals are forgotten; if this one stayed, the next press of Pay would record
        // it again instead of charging.
        EXPECT_FALSE(sale()->unrecordedApproval().has_value());
        EXPECT_EQ(terminal.frames.size(), 1);
    }
}

// No order server and no terminal: the demo order takes the card at once, approved and paid, and
// nothing goes to the terminal or the server.
TEST_F(SelfOrderCard, TheDemoOrderTakesTheCardWithoutTerminalOrServer)
{
    LocalStorage::setIsDemoMode(true);
    // Forgets the requests that the set-up made, so the empty list at the end speaks for the
    // charge alone.
    server.clear();
    const qint64 totalBefore = Cents::fromAmount(window.read(orderServiceProvider).totalAmount);
    const auto paid = run(selforder::charge(c(), 150, true));
    // Switched off before the first assertion, because a failing ASSERT returns at once and would
    // leave demo mode on for the tests that follow.
    LocalStorage::setIsDemoMode(false);
    ASSERT_TRUE(paid.value.has_value());
    const selforder::Charge& charged = *paid.value;
    EXPECT_EQ(charged.result, CardSale::Result::Recorded);
    ASSERT_TRUE(charged.approval);
    EXPECT_TRUE(charged.paid);
    EXPECT_FALSE(charged.awaitingRecord) << "no record to wait for";
    ASSERT_TRUE(charged.order);
    ASSERT_EQ(charged.order->paymentList.size(), 1);
    EXPECT_EQ(charged.order->paymentList.first().paymentType, "credit");
    // 1055 due plus the tip of 150 is 1205.
    EXPECT_EQ(Cents::fromAmount(charged.order->paymentList.first().paidAmount), 1205) << "what is due and the tip";
    EXPECT_EQ(Cents::fromAmount(charged.order->paymentList.first().tipsAmount), 150);
    EXPECT_EQ(Cents::fromAmount(charged.order->tipsAmount), 150) << "the tip is on the order";
    EXPECT_EQ(Cents::fromAmount(charged.order->totalAmount), totalBefore + 150) << "and in its total";
    // Reads the order through the provider and not from the result, to show that the held order
    // itself changed.
    EXPECT_EQ(OrderStatusWire::text(window.read(orderServiceProvider).orderStatus), "paid")
        << "the held order is the one paid";
    EXPECT_TRUE(saleLines().isEmpty()) << "no terminal sale";
    EXPECT_TRUE(server.requests().isEmpty()) << "no request";
}

// A sale without an answer may have been approved, so it stays unsettled and has to be repeated
// with the same amounts and reference. New values would make it a second sale.
TEST_F(SelfOrderCard, ASaleOfUnknownOutcomeIsSentAgainUnchanged)
{
    recordsAnswer(Answer::json(500, "{}"));
    // The terminal drops the connection instead of answering, which leaves the outcome open.
    terminal.mode = FakePaxTerminal::Mode::Hangup;
    const auto first = run(selforder::charge(c(), 0, false));
    ASSERT_TRUE(first.value.has_value());
    EXPECT_EQ(first.value->result, CardSale::Result::Unknown);
    // An unsettled sale is kept apart from an unrecorded approval: here it is not known whether an
    // approval exists.
    ASSERT_TRUE(sale()->unsettledSale().has_value());
    // Kept before the second attempt, to compare with what that attempt sends.
    const QString reference = sale()->unsettledSale()->reference;

    // A tip chosen since changes nothing: the terminal must see the same sale to settle it.
    terminal.mode = FakePaxTerminal::Mode::Answer;
    terminal.script.append({200, approval()});
    run(selforder::charge(c(), 500, false));
    ASSERT_EQ(saleLines().size(), 2);
    // The 500 cents passed to the second charge must not appear; the tip is still the 0 of the
    // first sale.
    EXPECT_TRUE(saleLines()[1].contains("tip: 0.0, amount: 10.55,")) << saleLines()[1].toStdString();
    EXPECT_TRUE(saleLines()[1].contains(QStringLiteral("ecrRefNum: %1,").arg(reference)));
}

TEST_F(SelfOrderCard, RecordedButNotPaidLeavesOnlyTheBalanceToCharge)
{
    // An order tip the sale left out: the server takes the payment and the order stays open.
    terminal.script.append({200, approval()});
    // Answers the card record alone; for other paths it returns no answer of its own.
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<Answer> {
        if (r.rawPath != "/v2/payment/credit-card") return std::nullopt;
        // Echoing the reference from the request makes the listed payment the one just approved.
        const QString reference = QString::fromStdString(httptest::bodyJson(r).value("ecrRefNum", std::string()));
        // The whole 10.55 is paid, and the 2.00 still owed is exactly the order's tip.
        return ok(
            saleOrder({{"balanceAmount", 2.0}, {"tipsAmount", 2.0}, {"paymentList", {cardPayment(reference, 10.55)}}}));
    });
    const auto first = run(selforder::charge(c(), 0, false));
    ASSERT_TRUE(first.value.has_value());
    EXPECT_EQ(first.value->result, CardSale::Result::Recorded);
    // Recorded and paid are separate answers: the money is on the order, yet a balance keeps it
    // from being paid.
    EXPECT_FALSE(first.value->paid);
    ASSERT_TRUE(first.value->order.has_value());
    EXPECT_EQ(first.value->order->paymentList.size(), 1) << "the approval is on the order";

    // The next sale charges what is left, the order's 2.00 tip, never the 10.55 again.
    terminal.script.append({200, approval()});
    // No tip is passed. The amounts come from the order now held, whose balance of 2.00 equals its
    // tips, so the sale is 0.0 with a tip of 2.0.
    run(selforder::charge(c(), std::nullopt, false));
    ASSERT_EQ(saleLines().size(), 2);
    EXPECT_TRUE(saleLines()[1].contains("tip: 2.0, amount: 0.0,")) << saleLines()[1].toStdString();
    EXPECT_FALSE(saleLines()[1].contains("amount: 10.55,"));
}

// Recorded but not paid: the first approval (6.00 and the tip of 10.55 and the tip) is on the
// order and the rest is owed. The next sale is a new sale under a new reference on every
// terminal (a Dejavoo answers a reference it approved with that approval again), it charges the
// balance, and the tip the guest chose went with the first sale only.
TEST_F(SelfOrderCard, ASecondSaleAfterRecordedButNotPaidChargesTheBalanceOnceAndTheTipOnce)
{
    FakeDejavooTerminal dejavoo;
    ASSERT_TRUE(dejavoo.start());
    DejavooApi::setPortForTesting(dejavoo.port());
    // Makes a reused reference visible: the second sale would get the first approval back instead
    // of one for the balance.
    dejavoo.remembersSales = true;
    const QString firstReference = QString(kOrderId).left(32);
    for (const char* type : {"pax", "dejavoo"}) {
        // Without a tip the balance after the first sale is the same 455, so a difference between
        // the two rounds can only come from the tip.
        for (const std::optional<qint64> tip : {std::optional<qint64>(150), std::optional<qint64>()}) {
            SCOPED_TRACE(std::string(type) + (tip ? ", a tip chosen" : ", no tip"));
            // A copy of the stored setting with just the type changed; the loopback address from
            // SetUp remains.
            PosTerminalSetting setting = *LocalStorage::posTerminalSetting();
            setting.paymentSetting.terminalType = QString::fromLatin1(type);
            LocalStorage::setPosTerminalSetting(setting);
            hold(saleOrder());
            const qint64 tipCents = tip.value_or(0);
            // The order server keeps each card payment, its tip on the order, and owes the rest.
            struct Paid {
                QString reference;
                // totalCents includes tipCents, as the record's totalAmount does.
                qint64 totalCents, tipCents;
            };
            // Shared with the handler, which keeps its own reference. The server can hold the
            // handler beyond this round, so a plain local list would be gone by then.
            auto payments = std::make_shared<QList<Paid>>();
            server.setHandler([payments](const FakeOrderServer::Request& r) -> std::optional<Answer> {
                if (r.rawPath != "/v2/payment/credit-card") return std::nullopt;
                const Json body = httptest::bodyJson(r);
                payments->append({QString::fromStdString(body.value("ecrRefNum", std::string())),
                                  Cents::fromAmount(body.value("totalAmount", 0.0)),
                                  Cents::fromAmount(body.value("tipAmount", 0.0))});
                // The list is rebuilt from the payments kept so far, so the second answer carries
                // both.
                Json list = Json::array();
                qint64 paid = 0, tips = 0;
                for (const Paid& p : *payments) {
                    Json payment = cardPayment(p.reference, Cents::toAmount(p.totalCents));
                    payment["tipsAmount"] = Cents::toAmount(p.tipCents);
                    list.push_back(payment);
                    paid += p.totalCents;
                    tips += p.tipCents;
                }
                // With a tip of 150 the first sale pays 750 and leaves 1055 + 150 - 750 = 455; the
                // second pays 455 and leaves 0, which turns the status to paid.
                const qint64 balance = 1055 + tips - paid;
                return ok(saleOrder({{"tipsAmount", Cents::toAmount(tips)},
                                     {"balanceAmount", Cents::toAmount(balance)},
                                     {"orderStatus", balance > 0 ? "open" : "paid"},
                                     {"paymentList", list}}));
            });
            // The first sale is approved in part: 6.00 and the whole tip.
            const QString tipText = Cents::toAmount(tipCents) > 0 ? QString::number(Cents::toAmount(tipCents), 'f', 2)
                                                                  : QStringLiteral("0.00");
            // The same approval in both terminals' forms: cents for PAX, 750 and 150, and dollar
            // text for Dejavoo, TotalAmt=7.50 and Tip=1.50.
            if (QLatin1String(type) == QLatin1String("pax"))
                terminal.script.append({200, paxsaleAnswer(600 + tipCents, tipCents, firstReference)});
            else
                dejavoo.script.append(Answer::text(
                    200, FakeDejavooTerminal::approval(
                             "Sale", firstReference,
                             QStringLiteral("InvNum=7,CardType=VISA,Tip=%1,TotalAmt=%2,AcntLast4=1111")
                                 .arg(tipText, QString::number(Cents::toAmount(600 + tipCents), 'f', 2)))));

            const auto first = run(selforder::charge(c(), tip, false));
            ASSERT_TRUE(first.value.has_value()) << first.error.toStdString();
            ASSERT_EQ(first.value->result, CardSale::Result::Recorded);
            // The server still owes 455, although the terminal approved the sale and the record
            // succeeded.
            EXPECT_FALSE(first.value->paid);

            // The screen passes the chosen tip again, as it did.
            const auto second = run(selforder::charge(c(), tip, false));
            ASSERT_TRUE(second.value.has_value()) << second.error.toStdString();
            EXPECT_EQ(second.value->result, CardSale::Result::Recorded);
            EXPECT_TRUE(second.value->paid) << "the balance is charged";
            ASSERT_EQ(payments->size(), 2);
            EXPECT_EQ((*payments)[0].reference, firstReference);
            // Were the reference derived from the order id again, a Dejavoo would repeat its first
            // approval and the balance would never be charged.
            EXPECT_NE((*payments)[1].reference, firstReference) << "a new sale under a new reference";
            // Passing the tip a second time must not raise this to 605.
            EXPECT_EQ((*payments)[1].totalCents, 455) << "the balance, once";
            // The first payment carries the whole tip, so the second must carry 0.
            EXPECT_EQ((*payments)[0].tipCents + (*payments)[1].tipCents, tipCents) << "the tip, once";
            server.clear();
        }
    }
    DejavooApi::setPortForTesting(0);
}

// Leaves an approval unrecorded, lets the guest walk away and checks what becomes of the money. If
// the record now succeeds, it is Held on the order; if not, the approval is handed to the tell
// callback and the result is Printed.
TEST_F(SelfOrderCard, AnIdleResetHoldingAnApprovalRecordsItOrPrintsItAndNeverVoids)
{
    const struct {
        const char* name;  // where the guest walked away
        OrderCompletion::Steps steps;
        bool recordLater;
        // Applies to the reset, not to the charge before it, which in each case has to end with an
        // unrecorded approval.
        bool recordWorks;
        selforder::Money money;
    } cases[] = {
        {"kiosk signature page, record fails", selforder::kioskSteps(), true, false, selforder::Money::Printed},
        {"kiosk signature page, record works", selforder::kioskSteps(), true, true, selforder::Money::Held},
        {"table-side card page, record fails", selforder::tableSideSteps(false), false, false,
         selforder::Money::Printed},
        {"table-side signature page, record fails", selforder::tableSideSteps(false), true, false,
         selforder::Money::Printed},
        {"table-side signature page, record works", selforder::tableSideSteps(false), true, true,
         selforder::Money::Held},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's approval went to the settler, which tries to record it in the
        // background: while it works on the entry, a sale of the same order is refused.
        ASSERT_TRUE(testutil::waitUntil(
            [] {
                const auto journal = CardJournal::shared();
                for (const CardJournal::Entry& entry : journal->entriesOf(kOrderId, false)) {
                    // A claim that fails means that something else is working on the entry, so the
                    // wait goes on. A claim that succeeds is released at once, or this check would
                    // itself block the sale.
                    if (!journal->claim(entry)) return false;
                    journal->release(entry.id);
                }
                return true;
            },
            10000))
            << "the settler let the last case's approval go";
        hold(saleOrder());
        window.invalidate(cardSaleProvider(CardSaleKey{kOrderId, false}));
        server.clear();
        // Also reached by the case that records at once, whose posts must fail for an approval to
        // be left over.
        recordsAnswer(Answer::json(500, "{}"));
        // The server's copy is open and shows no payment. Judged by that copy alone the order
        // could be voided; the approval in hand is what forbids it.
        route("GET /api/order/" + QByteArray(kOrderId), ok(saleOrder()));
        terminal.script.append({200, approval()});
        const auto charged = run(selforder::charge(this->c(), 0, c.recordLater));
        ASSERT_TRUE(sale()->unrecordedApproval().has_value())
            << (charged.value ? int(charged.value->result) : -1) << " " << charged.error.toStdString() << " "
            << requestTexts().join(", ").toStdString();
        // Taken before the reset, to compare with the one told.
        const QString reference = sale()->unrecordedApproval()->reference();
        if (c.recordWorks)
            recordsAnswer(ok(saleOrder({{"orderStatus", "paid"}, {"paymentList", {cardPayment(reference, 10.55)}}})));
        int told = 0;
        QString toldReference;
        // Counts its calls and keeps the reference. The variables are captured by reference, which
        // holds because run finishes the coroutine before they leave scope.
        auto tell = [&](Order, QString r) -> QCoro::Task<> {
            ++told;
            toldReference = r;
            co_return;
        };
        const auto reset = run(selforder::abandon(this->c(), c.steps, tell, {.guestOrdering = true}));
        ASSERT_TRUE(reset.value.has_value()) << reset.error.toStdString();
        EXPECT_EQ(*reset.value, c.money);
        // Both void paths are counted, as the kiosk and the table side may use different ones.
        EXPECT_EQ(requestsTo("/api/order/void") + requestsTo("/kiosk/void"), 0)
            << requestTexts().join(", ").toStdString();
        // The callback runs once when the record fails, so the card can be traced on paper, and
        // not at all when the order server has it.
        EXPECT_EQ(told, c.recordWorks ? 0 : 1);
        if (!c.recordWorks) EXPECT_EQ(toldReference, reference);
        // Let go in both outcomes, whether or not the record worked.
        EXPECT_FALSE(holder->holdsOrder()) << "the next guest's road never acts on it";
    }
}

// The card test mode needs no terminal: after its wait on the payment clock a made-up approval of
// the sale is recorded like a real one. Only a test build honours the switch; elsewhere the
// terminal takes the card.
TEST_F(SelfOrderCard, TheCardTestModeApprovesWithoutATerminalOnlyInATestBuild)
{
    const struct {
        const char* name;
        const char* flavor;
        bool testMode;
        // Whether the terminal should see the sale. The made-up approval needs both conditions,
        // test mode on and a test build; with either missing the terminal is asked.
        bool onTerminal;
    } cases[] = {
        {"test mode in a test build", "kiosk_uat", true, false},
        {"test mode in a production build: ignored", "kiosk_prod", true, true},
        {"no test mode", "kiosk_uat", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlavorUtils::setFlavor(QString::fromLatin1(c.flavor));
        LocalStorage::setCreditCardTestMode(c.testMode);
        // The sequence number reappears as the transaction number of the made-up approval, 41
        // below.
        hold(saleOrder({{"sequenceNumber", 41}}));
        window.invalidate(cardSaleProvider(CardSaleKey{kOrderId, false}));
        server.clear();
        // Cleared per case so that the frame count is 0 or 1 for this case alone.
        terminal.frames.clear();
        server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<Answer> {
            if (r.rawPath != "/v2/payment/credit-card") return std::nullopt;
            const QString reference = QString::fromStdString(httptest::bodyJson(r).value("ecrRefNum", std::string()));
            return ok(saleOrder(
                {{"orderStatus", "paid"}, {"balanceAmount", 0}, {"paymentList", {cardPayment(reference, 10.55)}}}));
        });
        // An answer is scripted just where the terminal is expected to take the sale; one left
        // unused would be waiting for the next case.
        if (c.onTerminal) terminal.script.append({200, approval()});
        const auto charged = run(selforder::charge(this->c(), 150, false));
        ASSERT_TRUE(charged.value.has_value()) << charged.error.toStdString();
        EXPECT_EQ(charged.value->result, CardSale::Result::Recorded);
        EXPECT_TRUE(charged.value->paid);
        EXPECT_EQ(terminal.frames.size(), c.onTerminal ? 1 : 0);
        EXPECT_FALSE(sale()->unrecordedApproval().has_value());
        // The fields below belong to the made-up approval, so cases that went to the terminal stop
        // here.
        if (c.onTerminal) continue;
        const Json record = bodyOf("/v2/payment/credit-card");
        // Sixteen characters of the order id, where a terminal sale of this order uses 32.
        EXPECT_EQ(record.value("ecrRefNum", std::string()), QString(kOrderId).left(16).toStdString());
        EXPECT_EQ(record.value("authCode", std::string()), "000000");
        EXPECT_EQ(record.value("cardType", std::string()), "VISA");
        EXPECT_EQ(record.value("transactionNumber", std::string()), "41");
        EXPECT_EQ(record.value("terminalPort", std::string()), "10009");
        // 10.55 due less the 0.25 gratuity and 0.50 service charge; the tip beside it.
        EXPECT_NEAR(record.value("saleAmount", 0.0), 9.80, 1e-9);
        EXPECT_NEAR(record.value("tipAmount", 0.0), 1.50, 1e-9);
    }
    LocalStorage::setCreditCardTestMode(false);
}

// The held order is one that the last guest has already confirmed. It is open and unpaid, just
// like an abandoned one, so its own state cannot tell the two apart.
TEST_F(SelfOrderCard, AnIdleResetBeforeTheNextGuestsOrderNeverVoidsTheConfirmedOne)
{
    // "Order #106 / Please pay at the counter": confirmed and waiting at the counter.
    const Json confirmed = saleOrder({{"orderNumber", "106"}});
    // The names only label the trace; the rounds make the same calls.
    for (const char* step : {"rewards", "stay or to go", "table choice"}) {
        SCOPED_TRACE(step);
        hold(confirmed);
        server.clear();
        route("GET /api/order/" + QByteArray(kOrderId), ok(confirmed));
        // guestOrdering is not set here. The same open and unpaid order is voided in the next
        // test, where it is true.
        const auto reset = run(selforder::abandon(c(), selforder::tableSideSteps(false), {}, {}));
        ASSERT_TRUE(reset.value.has_value());
        EXPECT_EQ(requestsTo("void"), 0) << requestTexts().join(", ").toStdString();
        EXPECT_FALSE(holder->holdsOrder());
        // A second reset on the same step finds nothing held.
        server.clear();
        // Now guestOrdering is true, but the first reset let the order go, so there is nothing
        // left to void.
        run(selforder::abandon(c(), selforder::tableSideSteps(false), {}, {.guestOrdering = true}));
        EXPECT_EQ(requestsTo("void"), 0);
    }
}

// The decision rests on the order as the server has it now, not on the held copy, which is the
// same untouched order in each case. A payment, a paid status or a line in the kitchen keeps the
// order.
TEST_F(SelfOrderCard, TheRoadsEndVoidsOnlyTheGuestsUntouchedOrder)
{
    const struct {
        const char* name;
        std::optional<Json> onServer;  // none: the order cannot be read
        // True when the guest pressed cancel, false for an idle reset. It matters when the order
        // cannot be read: the cancel then goes by the held copy, which is open and unpaid, and the
        // idle reset voids nothing.
        bool guestAsked;
        bool voided;
    } cases[] = {
        {"open, nothing paid", saleOrder(), false, true},
        {"paid at the counter meanwhile", saleOrder({{"orderStatus", "paid"}}), false, false},
        {"a payment on it", saleOrder({{"paymentList", {cardPayment("EARLIER", 5.0)}}}), false, false},
        {"unread on an idle reset: only let go", std::nullopt, false, false},
        {"unread on the guest's cancel: the copy decides", std::nullopt, true, true},
        {"paid meanwhile, the guest's cancel", saleOrder({{"orderStatus", "paid"}}), true, false},
        // Sent to pay at the counter: its lines went to the kitchen, nothing is paid yet.
        {"lines in the kitchen, nothing paid", kitchenOrder(), false, false},
        {"lines in the kitchen, the guest's cancel", kitchenOrder(), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hold(saleOrder());
        server.clear();
        // A 404 stands for an order that cannot be read.
        route("GET /api/order/" + QByteArray(kOrderId), c.onServer ? ok(*c.onServer) : Answer::json(404, "{}"));
        route("POST /api/order/void", ok(saleOrder()));
        run(selforder::abandon(
            this->c(), selforder::kioskSteps(), {},
            {.guestOrdering = true, .voidReason = "kiosk cancel by user", .guestAsked = c.guestAsked}));
        const auto voids = requestsTo("void");
        EXPECT_EQ(voids > 0, c.voided) << requestTexts().join(", ").toStdString();
        // A space in a query may be written as a plus sign or as %20, and both are accepted.
        if (c.voided)
            EXPECT_TRUE(requestTexts().join(" ").contains("kiosk+cancel+by+user") ||
                        requestTexts().join(" ").contains("kiosk%20cancel%20by%20user"))
                << requestTexts().join(", ").toStdString();
        // The order is let go whatever was decided, even where it stays open on the server.
        EXPECT_FALSE(holder->holdsOrder());
    }
}

// "Pay at the counter" with the kitchen not sent at once and the hold refused: the guest's cash
// was not settled here, the order was printed for the cashier and stays open for them. The idle
// reset on "/payment" (the guest at the counter, the question unanswered) leaves it to the counter.
TEST_F(SelfOrderCard, AnOrderPrintedForTheCashierIsNeverVoidedByAReset)
{
    route("GET /api/order/hold", Answer::json(400, R"({"message":"refused"})"));
    // Read back, the order is open, unpaid and has no line in the kitchen, so its contents alone
    // would not keep it from being voided.
    route("GET /api/order/" + QByteArray(kOrderId), ok(saleOrder()));
    route("POST /api/order/void", ok(saleOrder()));
    // Returns a value of false when the hold is refused, which is a normal answer and not an
    // error.
    const auto paying = run(window.notifier(paymentServiceProvider)->kioskMakeCashPayment(false, kOrderId));
    ASSERT_TRUE(paying.value.has_value());
    EXPECT_FALSE(*paying.value) << "not settled: the guest goes to the counter";
    EXPECT_EQ(requestsTo("/api/order/hold"), 1);
    // Runs before the reset, as on the real road: the order has been left to the cashier by the
    // time the idle reset comes.
    ASSERT_TRUE(run(selforder::sendToCounter(holder->state())).finished);

    ASSERT_TRUE(run(kioskSettleAbandonedOrder(c(), QStringLiteral("/payment"), {})).finished);
    EXPECT_EQ(requestsTo("void"), 0) << requestTexts().join(", ").toStdString();
    EXPECT_FALSE(holder->holdsOrder()) << "let go for the next guest";
}

// A terminal's answer with each field the record uses filled in, so that the two tests below can
// change one thing at a time. The amounts agree: 10.55 + 2.00 = 12.55.
PaymentResponse approvedResponse()
{
    PaymentResponse r;
    r.statusID = 5;
    r.status = "Approved";
    r.saleAmount = 10.55;
    r.tipAmount = 2;
    r.totalAmount = 12.55;
    r.authCode = "AUTH42";
    // The full number is given so that the test can see it cut to 1111 in the record.
    r.cardNum = "4111111111111111";
    r.cardType = "MC";
    r.expDate = "12/29";
    r.nameOnCard = "JANE DOE";
    r.ecrRefNum = "ORDER-0123456789";
    r.additionalInfo = "EDC=CREDIT";
    r.transactionType = "SALE";
    r.transactionNumber = "1001";
    // Kept in the record when the guest's signature is empty and replaced by it otherwise; the two
    // tests below cover one case each.
    r.signature = "terminal-signature";
    r.terminalIP = "10.0.0.9";
    r.terminalPort = "10009";
    r.creditTerminalType = "pax";
    return r;
}

TEST_F(SelfOrderCard, TheRecordedTransactionFieldByField)
{
    // This id is longer than the response's reference, so the record's invoiceId, taken from the
    // order, cannot be confused with its id, taken from the reference.
    const Order order = ordersvctest::orderOf(saleOrder({{"id", "ORDER-0123456789ABCDEF"}, {"numOfGuest", 3}}));
    selforder::RecordingContext context;
    context.branch = Branch::make("C1", "B7", "Main Street");
    context.staff = Staff::fromJson(Json::parse(R"({"id":10,"nickName":"Ann"})"));
    context.terminalName = "Kiosk 2";
    // The 75 is the surcharge in cents. It is taken out of the sale, 10.55 - 0.75 = 9.80, and
    // stands beside it as creditCardSurchargeCharge 0.75, while the total stays 12.55.
    CreditCardTransaction t = CardSale::Approval{approvedResponse(), 75}.transaction();
    // Works on t in place: the approval supplied the card's fields, and this adds the order, the
    // branch, the staff member, the device name and the signature.
    selforder::completeTransaction(t, order, "guest-signature", context);
    // Fields without a value are dropped, so the expected object need not list them; a field that
    // is set but missing from it would still be noticed.
    const Json body = stripNulls(t.toJson());
    // The sale without the surcharge, the surcharge beside it, as every role records it; of the
    // card number only its last four digits.
    const Json expected = Json::parse(R"({
        "ID": "ORDER-0123456789", "id": "ORDER-0123456789", "companyID": "C1", "branchID": "B7", "invoiceId": "ORDER-0123456789ABCDEF", "staffId": 10, "serverID": 10,
        "tableName": "T4", "guestNum": 3, "saleAmount": 9.8, "totalAmount": 12.55, "authCode": "AUTH42",
        "cardNum": "1111", "cardType": "MC", "expDate": "12/29", "nameOnCard": "JANE DOE",
        "ecrRefNum": "ORDER-0123456789", "additionalInfo": "EDC=CREDIT", "transactionType": "SALE",
        "refNum": "1001", "transactionNumber": "1001", "isBatchClosed": false, "status": "Approved", "statusID": 5,
        "taxAmount": 0.8, "tipAmount": 2.0, "transactionTime": "2026-03-10T14:30:00.000",
        "signature": "guest-signature", "creditTerminalType": "pax", "posName": "Kiosk 2",
        "terminalIP": "10.0.0.9", "terminalPort": "10009", "creditCardSurchargeCharge": 0.75})");
    EXPECT_TRUE(sameFields(body, expected)) << body.dump(1);
}

// The reader type in the context decides the special cases. CardConnect gets full card names and a
// blank address, and the Adyen types get a sale without the tip, 10.55 - 2.00 = 8.55.
TEST_F(SelfOrderCard, TerminalTypesSpecialCasesInTheRecord)
{
    struct Case {
        const char* name;
        const char* readerType;
        // Alters the response before the transaction is built from it, for cases that depend on
        // what the terminal said and not on its type.
        std::function<void(PaymentResponse&)> change;
        Json expected;  // the fields that differ from a plain sale
    } cases[] = {
        {"plain reader: codes stay",
         "pax",
         [](PaymentResponse&) {},
         {{"cardType", "MC"},
          {"terminalIP", "10.0.0.9"},
          {"terminalPort", "10009"},
          {"saleAmount", 10.55},
          {"creditTerminalType", "pax"},
          {"signature", "terminal-signature"}}},
        {"CardConnect spells out MC",
         "cardconnect",
         [](PaymentResponse&) {},
         {{"cardType", "MASTERCARD"}, {"terminalIP", "0.0.0.0"}, {"terminalPort", "0"}}},
        {"CardConnect spells out DISC",
         "cardconnect",
         [](PaymentResponse& r) { r.cardType = "DISC"; },
         {{"cardType", "DISCOVER"}}},
        {"Adyen: the sale without the tip, no address",
         "adyenTerminal",
         [](PaymentResponse&) {},
         {{"saleAmount", 8.55}, {"terminalIP", "0.0.0.0"}, {"terminalPort", "10009"}}},
        {"Adyen card reader", "adyenCardReader", [](PaymentResponse&) {}, {{"saleAmount", 8.55}}},
        {"no address from the terminal",
         "pax",
         [](PaymentResponse& r) {
             r.terminalIP.reset();
             r.terminalPort.reset();
         },
         {{"terminalIP", "0.0.0.0"}, {"terminalPort", "0"}}},
    };
    const Order order = ordersvctest::orderOf(saleOrder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selforder::RecordingContext context;
        context.readerType = QString::fromLatin1(c.readerType);
        // A fresh response per case, so that one case's change does not reach the next.
        PaymentResponse r = approvedResponse();
        c.change(r);
        // No surcharge here, so a plain reader's sale stays at 10.55.
        CreditCardTransaction t = CardSale::Approval{r, 0}.transaction();
        selforder::completeTransaction(t, order, QString(), context);
        const Json body = t.toJson();
        // Compares the listed keys and leaves the rest of the record to the test above.
        for (auto& [key, value] : c.expected.items()) EXPECT_EQ(body[key], value) << key;
    }
}

// The expected order is a refused post, a look-up of the order's transactions and a second post.
// The look-up guards against recording twice when the first post did arrive.
TEST_F(SelfOrderCard, ARecordRefusedOnceIsTriedOnceMoreWithoutASecondSale)
{
    int posts = 0;
    server.setHandler([&](const FakeOrderServer::Request& r) -> std::optional<Answer> {
        if (r.rawPath == "/v2/payment/credit-card") {
            // A refusal can come with status 200: the body is plain text and not an order, and
            // that is what makes it one.
            if (++posts == 1) return Answer::text(200, "Order is locked by another terminal");
            const QString reference = QString::fromStdString(httptest::bodyJson(r).value("ecrRefNum", std::string()));
            return ok(saleOrder({{"orderStatus", "paid"}, {"paymentList", {cardPayment(reference, 10.55)}}}));
        }
        // An empty list says that the approval is not on the server, which permits the second
        // post.
        if (r.rawPath == "/api/creditcard/transactions/order") return Answer::json(200, "[]");
        return std::nullopt;
    });
    terminal.script.append({200, approval()});
    const auto paid = run(selforder::charge(c(), 0, false));
    ASSERT_TRUE(paid.value.has_value());
    EXPECT_EQ(paid.value->result, CardSale::Result::Recorded);
    EXPECT_TRUE(paid.value->paid);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(terminal.frames.size(), 1);
    EXPECT_EQ(requestsTo("/api/creditcard/transactions/order"), 1) << "looked up before it is recorded again";
}

// Compares the full list of requests, since their order matters: the lines go to the kitchen
// before the table is cleared, and the lock is released last.
TEST_F(SelfOrderCard, CompletionRequestsInOrderPerRole)
{
    // The kitchen routes answer with a paid order without lines. Table-side orders use the one for
    // new lines and the kiosk the one for unsent lines.
    route("POST /v2/details/send/new", ok(order(kOrderId, {Json::array()}, {{"orderStatus", "paid"}})));
    route("POST /v2/details/send/unsent", ok(order(kOrderId, {Json::array()}, {{"orderStatus", "paid"}})));
    // The party id P9 found here has to come back as party_id=P9 in the clear request.
    route("GET /v2/order/party/" + QByteArray(kOrderId), ok(Json{{"id", "P9"}}));
    route("GET /v2/party", ok(Json::array({{{"id", "P9"}}})));
    route("POST /v2/party/clear", Answer::empty(200));
    route("GET /v2/detailhistory/order/" + QByteArray(kOrderId), ok(Json::array()));
    const QByteArray history = "GET /v2/detailhistory/order/" + QByteArray(kOrderId);
    struct Case {
        const char* name;
        OrderCompletion::Steps steps;
        const char* orderStatus;
        // What complete returns: true for paid or closed, false for an order that is still open.
        bool done;
        QStringList requests;
    } cases[] = {
        // The kitchen sending releases the lock itself; the completion releases it once more.
        {"kiosk sends every line",
         selforder::kioskSteps(),
         "paid",
         true,
         {"POST /v2/details/send/unsent?has_local=false", "GET /api/order/unlock", "GET /api/order/unlock"}},
        {"table-side self order sends the new lines",
         selforder::tableSideSteps(false),
         "paid",
         true,
         {QString::fromLatin1(history), "POST /v2/details/send/new?has_local=false", "GET /api/order/unlock",
          "GET /api/order/unlock"}},
        {"table-side staff order clears the table",
         selforder::tableSideSteps(true),
         "paid",
         true,
         {QString::fromLatin1(history), "POST /v2/details/send/new?has_local=false", "GET /api/order/unlock",
          "GET /v2/order/party/" + QString::fromLatin1(kOrderId), "GET /v2/party", "POST /v2/party/clear?party_id=P9",
          "GET /api/order/unlock"}},
        {"answered closed: completed as paid",
         selforder::kioskSteps(),
         "closed",
         true,
         {"POST /v2/details/send/unsent?has_local=false", "GET /api/order/unlock", "GET /api/order/unlock"}},
        {"partly paid: nothing to the kitchen", selforder::kioskSteps(), "open", false, {}},
    };
    // A copy, because the expected requests are extended below.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        const Json paid =
            order(kOrderId, {Json::array({line("a", 1, {{"sendStatus", "new"}})})}, {{"orderStatus", c.orderStatus}});
        hold(paid);
        route("GET /api/order/" + QByteArray(kOrderId), ok(paid));
        // Cleared after the order is held, so requests made by holding it do not count.
        server.clear();
        // The completion reads the order back first.
        if (c.done) c.requests.prepend("GET /api/order/" + QString::fromLatin1(kOrderId));
        EXPECT_EQ(run(selforder::complete(this->c(), ordersvctest::orderOf(paid), c.steps)).value, c.done);
        // Joined into one text, so a wrong order, a missing request and an extra one all fail, and
        // the message shows both sequences whole.
        EXPECT_EQ(requestTexts().join(" | ").toStdString(), c.requests.join(" | ").toStdString());
    }
}

}  // namespace
