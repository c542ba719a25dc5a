// Where the held order takes the card itself (the store without an order server), the counter's
// card tender and the display's completed run pay it on the order; with an order server both
// leave it to the card sale and ask nobody.
#include "flows/card_sale_fixture.h"

#include "providers/held_orders.h"
#include "services/customer_display/display_card_charge.h"
#include "services/flows/counter_card.h"
#include "services/flows/customer_display_amounts.h"

using namespace cardsaletest;

namespace {

class HeldOrderCardTest : public CardSaleTest {
protected:
    void TearDown() override
    {
        LocalStorage::setIsDemoMode(false);
        CardSaleTest::TearDown();
    }
    QCoro::Task<bool> counterTender(qint64 cents)
    {
        countercard::Tender t;
        t.held = heldTakingOrder(window);
        t.order = *held();
        t.amountCents = cents;
        t.setting = window.read(posTerminalSettingsProvider);
        auto paying = countercard::chargeOnTheOrder(&window, t);
        co_return co_await paying;
    }
    QCoro::Task<bool> paidWith(std::optional<QString> text)
    {
        auto paying = CustomerDisplayCard::takePaid(heldTakingOrder(window), std::move(text));
        co_await paying;
        co_return true;
    }
    // The display's run of the held order's card sale.
    static std::optional<QString> paidText(ProviderContainer& container, qint64 tipCents)
    {
        return CustomerDisplayCard::paidText(*cardSaleFor(container, QStringLiteral("o-display")), tipCents);
    }
    QCoro::Task<bool> displayPaid(qint64 tipCents) { return paidWith(paidText(window, tipCents)); }
};

}  // namespace

TEST_F(HeldOrderCardTest, TheOrderThatTakesTheCardItselfIsPaidThereAndNowhereElse)
{
    struct Case {
        const char* what;
        bool withoutOrderServer;
        std::function<QCoro::Task<bool>()> pay;
        bool takenHere;    // what the counter's call answers
        double paid;       // the card payment on the held order (0: none)
        double tipsAfter;  // the held order's tips afterwards
    };
    const Case cases[] = {
        {"a counter tender of part of it", true, [this] { return counterTender(2000); }, true, 20, 0},
        {"a counter tender with an order server", false, [this] { return counterTender(2000); }, false, 0, 0},
        {"the display's run with the guest's tip", true, [this] { return displayPaid(300); }, true, 53, 3},
        {"the display's run naming no tip", true, [this] { return paidWith(std::nullopt); }, true, 50, 0},
        {"the display's run with a tip that is no amount", true, [this] { return paidWith(QStringLiteral("-5")); },
         true, 50, 0},
        {"the display's run with an order server", false, [this] { return displayPaid(300); }, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalStorage::setIsDemoMode(c.withoutOrderServer);
        hold(orderOf(orderJson(50)));
        server.clear();
        EXPECT_EQ(testutil::runTask(c.pay()), std::optional(c.takenHere));
        ASSERT_TRUE(held());
        double card = 0;
        for (const PaymentDetail& p : held()->paymentList)
            if (p.paymentType == QLatin1String("credit")) card += p.paidAmount;
        EXPECT_DOUBLE_EQ(card, c.paid);
        EXPECT_DOUBLE_EQ(held()->tipsAmount, c.tipsAfter);
        EXPECT_TRUE(calls().isEmpty()) << "neither road sends anything here";
    }
}

TEST_F(HeldOrderCardTest, TheDisplayNamesTheGuestsTipOnlyToAnOrderThatTakesTheCardItself)
{
    EXPECT_EQ(paidText(window, 300), std::nullopt);
    LocalStorage::setIsDemoMode(true);
    EXPECT_EQ(paidText(window, 300), QStringLiteral("300"));
    EXPECT_EQ(paidText(window, 0), QStringLiteral("0"));
}

// The window's holders answer for the order once: its held orders say whether the order is worked
// out here, its card sales whether the order takes the card itself, and the display's run asks the
// guest as that sale says, each asked anew when the world changes (the sign-in leaves the demo).
TEST_F(HeldOrderCardTest, TheWindowsHoldersSayWhetherTheOrderIsWorkedOutHere)
{
    PosTerminalSetting terminal;
    terminal.paymentSetting.requestTip = false;
    terminal.paymentSetting.requestSignature = true;
    const std::shared_ptr<CardSale> sale = cardSaleFor(window, QStringLiteral("o-asked"));
    for (const bool withoutOrderServer : {true, false, true}) {
        SCOPED_TRACE(withoutOrderServer ? "without an order server" : "with one");
        LocalStorage::setIsDemoMode(withoutOrderServer);
        EXPECT_EQ(heldTakingOrder(window)->workedOutHere(), withoutOrderServer);
        EXPECT_EQ(heldOrderService(window)->workedOutHere(), withoutOrderServer);
        EXPECT_EQ(sale->takesCardOnTheOrder(), withoutOrderServer);
        const PosTerminalPaymentSetting asked = displaycard::paymentSetting(terminal, *sale);
        EXPECT_EQ(asked.requestTip, withoutOrderServer) << "the order's own card asks for the tip";
        EXPECT_EQ(asked.requestSignature, !withoutOrderServer) << "and takes no signature";
        EXPECT_FALSE(CardSale().takesCardOnTheOrder()) << "a sale made on its own goes to its terminal";
    }
}
