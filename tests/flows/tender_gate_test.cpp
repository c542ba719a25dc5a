// One tender at a time while an order's card money is out: an approval waiting for its record, or
// a card sale of unknown outcome kept by the journal. Cash, gift card, house account and
// membership are refused by the flow they all go through, nothing sent and the user told which
// card and how much; once the card is settled the tender is taken, once. Against the fake order
// server and the fake PAX terminal, as the counter, the handheld and a handheld split check run it.
#include "flows/card_sale_fixture.h"

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "providers/held_orders.h"
#include "services/flows/card_journal.h"
#include "services/flows/cash_tender.h"
#include "services/flows/handheld_card.h"
#include "services/flows/order_tender.h"
#include "support/fake_ui_feedback.h"
#include "support/signal_wait.h"
#include "utils/math_utils.h"

using namespace cardsaletest;

namespace tendergate {

enum class CardOut { WaitingForItsRecord, UnknownOutcome };
enum class Kind { Cash, GiftCard, HouseAccount, Membership };
enum class Role { Counter, Handheld, HandheldSplitCheck };

const char* nameOf(CardOut c)
{
    return c == CardOut::WaitingForItsRecord ? "WaitingForItsRecord" : "UnknownOutcome";
}
const char* nameOf(Kind k)
{
    switch (k) {
        case Kind::Cash:
            return "Cash";
        case Kind::GiftCard:
            return "GiftCard";
        case Kind::HouseAccount:
            return "HouseAccount";
        case Kind::Membership:
            return "Membership";
    }
    return "";
}
const char* nameOf(Role r)
{
    switch (r) {
        case Role::Counter:
            return "Counter";
        case Role::Handheld:
            return "Handheld";
        case Role::HandheldSplitCheck:
            return "HandheldSplitCheck";
    }
    return "";
}

QByteArray pathOf(Kind k)
{
    switch (k) {
        case Kind::Cash:
            return "/v2/payment/cash";
        case Kind::GiftCard:
            return "/v2/payment/gift-card";
        case Kind::HouseAccount:
            return "/v2/payment/house-account";
        case Kind::Membership:
            return "/v2/payment/membership";
    }
    return {};
}

enum class Tendered { Taken, Refused, Failed, Late };

// Order `id` of 80.00 as the order server writes it, owing `balance`; a check of split group
// g-1 when `group`.
QByteArray checkJson(const QString& id, double balance, bool group)
{
    QJsonObject o = QJsonDocument::fromJson(orderJson(80)).object();
    o["id"] = id;
    o["balanceAmount"] = balance;
    if (group) {
        o["orderGroupID"] = "g-1";
        o["orderGroupSequenceNumber"] = id == "o-1" ? 1 : 2;
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

using Row = std::tuple<CardOut, Kind, Role>;

class TenderGate : public CardSaleTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        CardSaleTest::SetUp();
        LocalStorage::setDeviceIP(QStringLiteral("127.0.0.1"));
    }
    void TearDown() override
    {
        PaxApi::setGiveUpForTesting(nullptr);
        CardSaleTest::TearDown();
    }
    CardOut cardOut() const { return std::get<0>(GetParam()); }
    Kind kind() const { return std::get<1>(GetParam()); }
    Role role() const { return std::get<2>(GetParam()); }
    bool handheld() const { return role() != Role::Counter; }

    // The card sale of 50.00 on the held order as the role runs it.
    CardSale::Result chargeCard()
    {
        if (!handheld()) {
            auto sale = cardSaleFor(window, held()->id);
            return run(sale->charge(sale->next({5000, 0, 0}, true),
                                    std::make_shared<HeldOrderLedger>(heldTakingOrder(window))))
                .result;
        }
        HandheldCard::Tender tender{&window, heldTakingOrder(window), 5000, std::nullopt};
        const std::optional<Charge> out = testutil::runTask(HandheldCard::charge(std::move(tender), {}), 10000);
        EXPECT_TRUE(out.has_value()) << "the handheld's charge did not end in time";
        return out ? out->result : CardSale::Result::Refused;
    }

    // The tender of `cents` on the held order, to its end (bounded).
    Tendered tender(qint64 cents)
    {
        if (kind() == Kind::Cash) {
            const std::optional<bool> paid = testutil::runTask(CashTender::pay(heldTakingOrder(window), cents), 10000);
            return !paid ? Tendered::Late : *paid ? Tendered::Taken : Tendered::Refused;
        }
        auto attempt = [](TakingOrder* orders, Kind k, double amount) -> QCoro::Task<Tendered> {
            try {
                QCoro::Task<OrderPtr> paying =
                    k == Kind::GiftCard       ? orders->payGiftCard(QStringLiteral("6000111122223333"), amount)
                    : k == Kind::HouseAccount ? orders->payHouseAccount(QStringLiteral("acct-1"), amount)
                                              : orders->payMembership(QStringLiteral("cust-1"), amount);
                co_await paying;
                co_return Tendered::Taken;
            } catch (const OrderTender::Refused&) {
                co_return Tendered::Refused;
            } catch (...) {
                co_return Tendered::Failed;
            }
        };
        const std::optional<Tendered> out =
            testutil::runTask(attempt(taking.get(), kind(), Cents::toAmount(cents)), 10000);
        return out.value_or(Tendered::Late);
    }
};

TEST_P(TenderGate, RefusedWhileTheCardMoneyIsOutThenTakenOnceTheCardIsSettled)
{
    const bool split = role() == Role::HandheldSplitCheck;
    hold(orderOf(checkJson("o-1", 80, split)));
    balanceAfter = 30;
    readBack = checkJson("o-1", 30, split);

    // The card money goes out: approved and its record refused, or no answer from the terminal
    // (the counter's hangs up once it read the sale; the handheld's reader times out).
    if (cardOut() == CardOut::WaitingForItsRecord) {
        recordFailures = 1;
    } else if (!handheld()) {
        terminal.mode = FakePaxTerminal::Mode::Hangup;
    } else {
        terminal.mode = FakePaxTerminal::Mode::Silent;
        PaxApi::setGiveUpForTesting([this] { return testutil::afterNext(&terminal, &FakePaxTerminal::requestSeen); });
    }
    ASSERT_EQ(chargeCard(),
              cardOut() == CardOut::WaitingForItsRecord ? CardSale::Result::NotRecorded : CardSale::Result::Unknown);
    terminal.mode = FakePaxTerminal::Mode::Answer;
    PaxApi::setGiveUpForTesting(nullptr);
    ASSERT_EQ(terminal.frames.size(), 1);

    // Every other tender of the order is refused, nothing sent, the user told of the card.
    ui->alerts.clear();
    EXPECT_EQ(tender(3000), Tendered::Refused);
    EXPECT_EQ(requestsTo(pathOf(kind())), 0) << "nothing sent";
    ASSERT_EQ(ui->alertTexts().size(), 1);
    const QString told = ui->alertTexts().first();
    EXPECT_TRUE(told.contains(MathUtils::currencyFormat(50.0))) << told.toStdString();
    if (cardOut() == CardOut::WaitingForItsRecord)
        EXPECT_TRUE(told.contains(QStringLiteral("1111"))) << "the card's last four: " << told.toStdString();
    EXPECT_EQ(told, OrderTender::refusalText(*OrderTender::cardMoneyOut(QStringLiteral("o-1"))));

    if (split) {
        // The group's other check holds no card money: its tender goes.
        hold(orderOf(checkJson("o-2", 30, true)));
        EXPECT_EQ(tender(3000), Tendered::Taken);
        EXPECT_EQ(requestsTo(pathOf(kind())), 1);
        server.clear();
        hold(orderOf(checkJson("o-1", 80, true)));
    }

    // The card is settled by its next attempt: the approval recorded without a new sale, or the
    // kept sale sent again and answered. The rest of the order is then taken once.
    ASSERT_EQ(chargeCard(), CardSale::Result::Recorded);
    EXPECT_FALSE(OrderTender::cardMoneyOut(QStringLiteral("o-1")).has_value());
    ASSERT_NE(held(), nullptr);
    EXPECT_DOUBLE_EQ(held()->balanceAmount, 30.0);
    ui->alerts.clear();
    EXPECT_EQ(tender(3000), Tendered::Taken);
    EXPECT_EQ(requestsTo(pathOf(kind())), 1) << "taken once";
    EXPECT_TRUE(ui->alertTexts().isEmpty()) << ui->alertTexts().join("; ").toStdString();
    expectCardSettledOnce(cardOut() == CardOut::UnknownOutcome);
}

INSTANTIATE_TEST_SUITE_P(CardMoneyOut, TenderGate,
                         ::testing::Combine(::testing::Values(CardOut::WaitingForItsRecord, CardOut::UnknownOutcome),
                                            ::testing::Values(Kind::Cash, Kind::GiftCard, Kind::HouseAccount,
                                                              Kind::Membership),
                                            ::testing::Values(Role::Counter, Role::Handheld, Role::HandheldSplitCheck)),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(nameOf(std::get<0>(info.param))) + "_" +
                                    nameOf(std::get<1>(info.param)) + "_" + nameOf(std::get<2>(info.param));
                         });

}  // namespace tendergate
