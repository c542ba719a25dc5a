// The handheld's card tender as its payment page runs it (`HandheldCard::charge`), against the fake
// order server and the fake PAX terminal: no second sale of the order while one is out, a sale of
// unknown outcome or an unrecorded approval settled by the next tap without a second charge, and
// what a recorded approval leaves: the handheld's record, the order read again, the receipt step.
#include "flows/card_sale_fixture.h"

#include <QRegularExpression>

#include "local_storage/local_storage.h"
#include "providers/held_orders.h"
#include "services/flows/handheld_card.h"

using namespace cardsaletest;

namespace handheldcharge {

QCoro::Task<> noWait()
{
    co_return;
}

QJsonObject bodyOf(const FakeOrderServer::Request& r)
{
    return QJsonDocument::fromJson(r.body).object();
}

class HandheldCardCharge : public CardSaleTest {
protected:
    void SetUp() override
    {
        CardSaleTest::SetUp();
        LocalStorage::setDeviceIP(QStringLiteral("127.0.0.1"));
        hold(orderOf(orderJson(50)));
    }

    HandheldCard::Tender tender(qint64 enteredCents = 0, std::optional<qint64> tipCents = std::nullopt)
    {
        return {&window, heldTakingOrder(window), enteredCents, tipCents};
    }
    // What the page gives the flow: it counts the approvals and the receipt steps asked for.
    HandheldCard::Screen screen()
    {
        HandheldCard::Screen s;
        s.approved = [this] { ++approvals; };
        s.chooseReceipt = [this](double total, QList<CcTransactionResponse> last) {
            receipts.append({total, last});
            return noWait();
        };
        return s;
    }
    // A tender to its end (bounded).
    Charge charge(HandheldCard::Tender t)
    {
        const std::optional<Charge> out = testutil::runTask(HandheldCard::charge(std::move(t), screen()), 10000);
        EXPECT_TRUE(out.has_value()) << "the tender did not end in time";
        return out.value_or(Charge{});
    }
    int indexOf(const QByteArray& path, int from = 0) const
    {
        const QList<FakeOrderServer::Request> all = server.requests();
        for (int i = from; i < all.size(); ++i)
            if (all[i].rawPath == path) return i;
        return -1;
    }

    struct Receipt {
        double total = 0;
        QList<CcTransactionResponse> last;
    };
    int approvals = 0;
    QList<Receipt> receipts;
};

// The kept sale's outcome: unknown (true) or approved with its record refused (false).
class HandheldCardKeptSale : public HandheldCardCharge, public ::testing::WithParamInterface<bool> {};

TEST_P(HandheldCardKeptSale, TheNextTapSettlesTheKeptSaleAndChargesTheCardOnce)
{
    const bool unknown = GetParam();
    if (unknown)
        terminal.script.append({200, "garbage"});
    else
        recordFailures = 1;

    const Charge first = charge(tender());
    ASSERT_EQ(first.result, unknown ? CardSale::Result::Unknown : CardSale::Result::NotRecorded);
    EXPECT_TRUE(first.message.isEmpty()) << "the page says this one in its own words";
    EXPECT_EQ(first.approval.has_value(), !unknown);
    ASSERT_EQ(terminal.frames.size(), 1);
    const QString reference = readSale(terminal.frames.first()).reference;
    EXPECT_TRUE(receipts.isEmpty());
    EXPECT_FALSE(HandheldCard::asksForTip(window, *held())) << "the kept sale's tip was chosen already";

    // The next tap, for another amount and tip, settles the first sale.
    const Charge second = charge(tender(1000, 200));
    EXPECT_EQ(second.result, CardSale::Result::Recorded);
    if (unknown) {
        ASSERT_EQ(terminal.queries.size(), 2);
        EXPECT_EQ(terminal.queries.last(), terminal.queries.first()) << "the very same sale again";
    } else {
        EXPECT_EQ(terminal.frames.size(), 1) << "the card is charged once";
    }
    ASSERT_FALSE(records().isEmpty());
    EXPECT_EQ(bodyOf(records().last()).value("POSReferenceNumber").toString(), reference);
    EXPECT_EQ(receipts.size(), 1);
    EXPECT_TRUE(HandheldCard::asksForTip(window, *held())) << "nothing is kept once it is recorded";
}

INSTANTIATE_TEST_SUITE_P(UnknownOrUnrecorded, HandheldCardKeptSale, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Unknown" : "Unrecorded");
                         });

TEST_F(HandheldCardCharge, ASecondTapWhileTheSaleIsOutIsRefusedAndSendsNothing)
{
    echo = false;
    terminal.mode = FakePaxTerminal::Mode::Held;
    auto outcome = std::make_shared<std::optional<Charge>>();
    auto running = [](std::shared_ptr<std::optional<Charge>> into, QCoro::Task<Charge> t) -> QCoro::Task<> {
        *into = co_await std::move(t);
    }(outcome, HandheldCard::charge(tender(), screen()));
    ASSERT_TRUE(testutil::waitUntil([&] { return terminal.frames.size() == 1; }));

    const Charge refused = charge(tender(500));
    EXPECT_EQ(refused.result, CardSale::Result::Refused);
    EXPECT_TRUE(refused.message.isEmpty());
    EXPECT_EQ(terminal.frames.size(), 1) << "nothing more reaches the terminal";
    EXPECT_TRUE(records().isEmpty());

    // The held sale's approval is recorded once, and only then the receipt is asked for.
    const SaleFrame sale = readSale(terminal.frames.first());
    terminal.script.append(
        {200, paxAnswer("000000", "APPROVED", sale.amountCents + sale.tipCents, sale.tipCents, "T-9", sale.reference)});
    ASSERT_TRUE(terminal.answerHeld());
    ASSERT_TRUE(testutil::waitUntil([&] { return outcome->has_value(); }, 10000));
    EXPECT_EQ((*outcome)->result, CardSale::Result::Recorded);
    EXPECT_EQ(records().size(), 1);
    EXPECT_EQ(approvals, 1);
    EXPECT_EQ(receipts.size(), 1);
}

TEST_F(HandheldCardCharge, ARecordedApprovalNamesTheHandheldAndIsReadBackBeforeTheReceipt)
{
    const Charge paid = charge(tender());
    ASSERT_EQ(paid.result, CardSale::Result::Recorded);
    EXPECT_TRUE(paid.paid);
    ASSERT_TRUE(paid.order.has_value());
    EXPECT_EQ(OrderStatusWire::text(paid.order->orderStatus), "paid");
    ASSERT_TRUE(paid.approval.has_value());
    EXPECT_EQ(approvals, 1);

    // The handheld's own references and the terminal fields its voids are routed by.
    ASSERT_EQ(terminal.frames.size(), 1);
    const SaleFrame sale = readSale(terminal.frames.first());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{16}$").match(sale.reference).hasMatch()) << sale.reference.toStdString();
    EXPECT_EQ(sale.amountCents, 5000);
    ASSERT_EQ(records().size(), 1);
    const QJsonObject record = bodyOf(records().first());
    EXPECT_EQ(record.value("creditTerminalType").toString(), "pax-autobatch");
    EXPECT_EQ(record.value("terminalIP").toString(), "127.0.0.1");
    EXPECT_EQ(record.value("terminalPort").toString(), "10009");

    // Recorded, then the order and its card transactions read again, then the receipt step with
    // the last of them.
    const int recorded = indexOf(kOrderRecord);
    const int reloaded = indexOf("/api/order", recorded);
    const int listed = indexOf("/api/creditcard/transactions/order", reloaded);
    EXPECT_GT(reloaded, recorded);
    EXPECT_GT(listed, reloaded);
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_NEAR(receipts.first().total, paid.approval->transaction().totalAmount, 1e-9);
    ASSERT_EQ(receipts.first().last.size(), 1);
    EXPECT_EQ(receipts.first().last.first().posReferenceNumber, sale.reference);
}

TEST_F(HandheldCardCharge, ADeclineComesBackWithTheTerminalsMessageAndNothingRecorded)
{
    echo = false;
    terminal.script.append({200, paxAnswer("100001", "DECLINED")});
    const Charge declined = charge(tender());
    EXPECT_EQ(declined.result, CardSale::Result::Declined);
    EXPECT_EQ(declined.message, "DECLINED");
    EXPECT_FALSE(declined.paid);
    EXPECT_TRUE(records().isEmpty());
    EXPECT_TRUE(receipts.isEmpty());
    EXPECT_TRUE(HandheldCard::asksForTip(window, *held())) << "a decline keeps nothing";
}

TEST_F(HandheldCardCharge, TheDemoOrderTakesTheCardWithoutTerminalOrReceiptStep)
{
    LocalStorage::setIsDemoMode(true);
    server.clear();
    const Charge paid = charge(tender(2000));
    LocalStorage::setIsDemoMode(false);
    EXPECT_EQ(paid.result, CardSale::Result::Recorded);
    EXPECT_FALSE(paid.approval.has_value());
    EXPECT_TRUE(terminal.frames.isEmpty());
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_TRUE(receipts.isEmpty());
    ASSERT_TRUE(held());
    ASSERT_EQ(held()->paymentList.size(), 1);
    EXPECT_EQ(held()->paymentList.first().paymentType, "credit");
}

TEST_F(HandheldCardCharge, ATipOnAnEarlierPaymentSkipsTheTipPage)
{
    Order tipped = orderOf(orderJson(50));
    PaymentDetail payment;
    payment.paymentType = QStringLiteral("credit");
    payment.tipsAmount = 2;
    tipped.paymentList.append(payment);
    EXPECT_FALSE(HandheldCard::asksForTip(window, tipped));
    EXPECT_TRUE(HandheldCard::asksForTip(window, orderOf(orderJson(50))));
}

}  // namespace handheldcharge
