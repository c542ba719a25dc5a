// One tender at a time on a card order (gift cards, memberships, top-ups) while its card money is
// out: an approval waiting for its record, or a card sale of unknown outcome kept by the journal.
// Every other tender of the card order is refused by the flow they all go through, nothing sent
// and the user told which card and how much; once the card is settled the tender is taken, once.
// Against the fake order server and the fake PAX terminal, as the counter's card-order page runs it.
#include "flows/card_sale_fixture.h"

#include "services/flows/card_order_tender.h"
#include "services/flows/counter_card.h"
#include "services/flows/order_tender.h"
#include "support/fake_ui_feedback.h"
#include "support/signal_wait.h"
#include "utils/math_utils.h"

using namespace cardsaletest;

namespace cardordertender {

enum class CardOut { WaitingForItsRecord, UnknownOutcome };
enum class Kind { Cash, GiftCard, Membership, HouseComp, ThirdParty, Citcon, Coupon };

struct KindOf {
    Kind kind;
    const char* name;
    QByteArray path;
};
const KindOf kKinds[] = {
    {Kind::Cash, "Cash", "/api/cardorder/payment/cash"},
    {Kind::GiftCard, "GiftCard", "/v2/cardorder/payment/gift-card"},
    {Kind::Membership, "Membership", "/v2/cardorder/payment/membership"},
    {Kind::HouseComp, "HouseComp", "/api/cardorder/payment/house-comp"},
    {Kind::ThirdParty, "ThirdParty", "/api/cardorder/payment/third-party-account"},
    {Kind::Citcon, "Citcon", "/api/cardorder/payment/citcon"},
    {Kind::Coupon, "Coupon", "/api/cardorder/payment/coupon"},
};
const KindOf& of(Kind k)
{
    return *std::find_if(std::begin(kKinds), std::end(kKinds), [k](const KindOf& x) { return x.kind == k; });
}

enum class Tendered { Taken, Refused, Failed, Late };

using Row = std::tuple<CardOut, Kind>;

class CardOrderTenderGate : public CardSaleTest, public ::testing::WithParamInterface<Row> {
protected:
    CardOut cardOut() const { return std::get<0>(GetParam()); }
    Kind kind() const { return std::get<1>(GetParam()); }

    // The card sale of 50.00 on card order co-1, as the card-order page runs it; none when it
    // failed (a record the order server refused fails the card order's charge).
    std::optional<CardSale::Result> chargeCard()
    {
        auto charging = [](QPointer<ProviderContainer> window) -> QCoro::Task<std::optional<CardSale::Result>> {
            try {
                const Charge out = co_await countercard::chargeCardOrder(window, cardOrder(80), 5000, false, {});
                co_return out.result;
            } catch (...) {
                co_return std::nullopt;
            }
        };
        const std::optional<std::optional<CardSale::Result>> out = testutil::runTask(charging(&window), 10000);
        EXPECT_TRUE(out.has_value()) << "the card order's charge did not end in time";
        return out.value_or(std::nullopt);
    }

    // The tender of 30.00 on card order co-1, to its end (bounded).
    Tendered tender()
    {
        auto attempt = [](CardOrderTender::For order, Kind k) -> QCoro::Task<Tendered> {
            try {
                QCoro::Task<CardOrderTender::MaybeOrder> paying =
                    k == Kind::Cash         ? CardOrderTender::cash(order, 30)
                    : k == Kind::GiftCard   ? CardOrderTender::giftCard(order, QStringLiteral("6000111122223333"), 30)
                    : k == Kind::Membership ? CardOrderTender::membership(order, 7, QStringLiteral("cust-1"), 30)
                    : k == Kind::HouseComp  ? CardOrderTender::houseComp(order, QStringLiteral("Owner's guest"), 30)
                    : k == Kind::ThirdParty ? CardOrderTender::thirdParty(order, QStringLiteral("Acme"), 30)
                    : k == Kind::Citcon     ? CardOrderTender::citcon(order, 30)
                                            : CardOrderTender::coupon(order, CouponPaymentResponse{false, 30});
                const CardOrderTender::MaybeOrder answer = co_await paying;
                co_return answer ? Tendered::Taken : Tendered::Failed;
            } catch (const OrderTender::Refused&) {
                co_return Tendered::Refused;
            } catch (...) {
                co_return Tendered::Failed;
            }
        };
        const std::optional<Tendered> out =
            testutil::runTask(attempt({QStringLiteral("co-1"), window.read(uiFeedbackProvider)}, kind()), 10000);
        return out.value_or(Tendered::Late);
    }
};

TEST_P(CardOrderTenderGate, RefusedWhileTheCardMoneyIsOutThenTakenOnceTheCardIsSettled)
{
    // What the order server answers a tender: the card order, paid.
    server.setFallback(FakeOrderServer::Answer::json(200, cardOrderJson()));

    // The card money goes out: approved and its record refused, or the terminal hangs up once it
    // read the sale.
    if (cardOut() == CardOut::WaitingForItsRecord)
        recordFailures = 1;
    else
        terminal.mode = FakePaxTerminal::Mode::Hangup;
    const std::optional<CardSale::Result> charged = chargeCard();
    if (cardOut() == CardOut::UnknownOutcome)
        EXPECT_EQ(charged, CardSale::Result::Unknown);
    else
        EXPECT_NE(charged, CardSale::Result::Recorded);
    terminal.mode = FakePaxTerminal::Mode::Answer;
    ASSERT_EQ(terminal.frames.size(), 1);

    // Every other tender of the card order is refused, nothing sent, the user told of the card.
    ui->alerts.clear();
    server.clear();
    EXPECT_EQ(tender(), Tendered::Refused);
    EXPECT_EQ(requestsTo(of(kind()).path), 0) << "nothing sent";
    ASSERT_EQ(ui->alertTexts().size(), 1);
    const QString told = ui->alertTexts().first();
    EXPECT_TRUE(told.contains(MathUtils::currencyFormat(50.0))) << told.toStdString();
    if (cardOut() == CardOut::WaitingForItsRecord)
        EXPECT_TRUE(told.contains(QStringLiteral("1111"))) << "the card's last four: " << told.toStdString();
    const std::optional<OrderTender::CardMoneyOut> out = OrderTender::cardMoneyOut(QStringLiteral("co-1"), true);
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->unknown, cardOut() == CardOut::UnknownOutcome);
    EXPECT_EQ(told, OrderTender::refusalText(*out));
    EXPECT_FALSE(OrderTender::cardMoneyOut(QStringLiteral("co-1")).has_value()) << "a card order is not an order";

    // The card is settled by its next attempt: the approval recorded without a new sale, or the
    // kept sale sent again and answered. The tender is then taken once.
    ASSERT_EQ(chargeCard(), std::optional(CardSale::Result::Recorded));
    EXPECT_FALSE(OrderTender::cardMoneyOut(QStringLiteral("co-1"), true).has_value());
    ui->alerts.clear();
    EXPECT_EQ(tender(), Tendered::Taken);
    EXPECT_EQ(requestsTo(of(kind()).path), 1) << "taken once";
    EXPECT_TRUE(ui->alertTexts().isEmpty()) << ui->alertTexts().join("; ").toStdString();
    expectCardSettledOnce(cardOut() == CardOut::UnknownOutcome);
}

INSTANTIATE_TEST_SUITE_P(CardMoneyOut, CardOrderTenderGate,
                         ::testing::Combine(::testing::Values(CardOut::WaitingForItsRecord, CardOut::UnknownOutcome),
                                            ::testing::Values(Kind::Cash, Kind::GiftCard, Kind::Membership,
                                                              Kind::HouseComp, Kind::ThirdParty, Kind::Citcon,
                                                              Kind::Coupon)),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(std::get<0>(info.param) == CardOut::WaitingForItsRecord
                                                    ? "WaitingForItsRecord"
                                                    : "UnknownOutcome") +
                                    "_" + of(std::get<1>(info.param)).name;
                         });

}  // namespace cardordertender
