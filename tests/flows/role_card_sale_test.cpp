// The handheld's and the customer display's card sales against the fake order server and the
// fake PAX terminal, no widget: while an approval of the order is unrecorded or a sale's outcome
// unknown, no screen starts a new sale of it, and an approval the display hands to window 0 is
// recorded there without a second sale.
#include "flows/card_sale_fixture.h"

#include "providers/held_orders.h"
#include "services/customer_display/card_run.h"
#include "services/flows/card_journal.h"
#include "services/flows/customer_display_amounts.h"
#include "services/flows/handheld_amounts.h"

using namespace cardsaletest;

namespace rolecardsale {

// A screen as the flows see it: what it proposes and where it records.
struct Screen {
    const char* name;
    std::function<CardSale::Sale(CardSale&)> sale;
    std::function<CardSale::Ledger()> ledger;
};

}  // namespace rolecardsale

using namespace rolecardsale;

class RoleCardSaleTest : public CardSaleTest {
protected:
    const TipsSetting tips = surcharge(3);
    const Order order = orderOf(orderJson(50, 5));
    const Screen handheld{"handheld",
                          [this](CardSale& s) {
                              return s.next(HandheldCard::amounts(&tips, order, 0, std::nullopt), true,
                                            HandheldCard::invoiceNumber(order));
                          },
                          [this] {
                              return CardSale::orderLedger(heldTakingOrder(window), [](CreditCardTransaction& t) {
                                  HandheldCard::adjustRecord(t, QStringLiteral("pax"), QStringLiteral("127.0.0.1"));
                              });
                          }};
    const Screen display{"customer display",
                         [this](CardSale& s) { return s.next(CustomerDisplayCard::amounts(&tips, order, 750), false); },
                         [] { return CardRun::ledger(150, QStringLiteral("pax"), std::nullopt, true); }};
    const Screen paymentPage{"payment page",
                             [this](CardSale& s) { return s.next(CardSale::tenderAmounts(&tips, order, 2000), true); },
                             [this] { return CardSale::orderLedger(heldTakingOrder(window)); }};
};

TEST_F(RoleCardSaleTest, NoNewSaleWhileAnApprovalIsUnrecordedOrAnOutcomeUnknown)
{
    struct Row {
        const Screen* first;
        const Screen* second;
        bool unknown;  // the terminal's answer cannot be read; else the first record fails
    };
    const QList<Row> rows{
        {&handheld, &handheld, true},       {&handheld, &handheld, false},       {&handheld, &paymentPage, true},
        {&handheld, &paymentPage, false},   {&paymentPage, &handheld, false},    {&display, &display, true},
        {&display, &display, false},        {&display, &paymentPage, false},     {&paymentPage, &display, true},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.first->name) + " then " + row.second->name + (row.unknown ? ", unknown" : ", unrecorded"));
        hold(order);
        const auto sale = cardSaleFor(window, QStringLiteral("role-%1").arg(++n));
        sale->setReferenceMaker(HandheldCard::referenceMaker());
        terminal.frames.clear();
        terminal.queries.clear();
        server.clear();
        saved = QJsonArray();
        if (row.unknown)
            terminal.script.append({200, "garbage"});
        else
            recordFailures = 1;

        const CardSale::Outcome first = run(sale->charge(row.first->sale(*sale), row.first->ledger()));
        ASSERT_EQ(first.result, row.unknown ? CardSale::Result::Unknown : CardSale::Result::NotRecorded);
        ASSERT_EQ(terminal.frames.size(), 1);
        const QString reference = readSale(terminal.frames.first()).reference;

        // The other screen's attempt, for its own amount, settles the first sale.
        const CardSale::Outcome second = run(sale->charge(row.second->sale(*sale), row.second->ledger()));
        EXPECT_EQ(second.result, CardSale::Result::Recorded);
        if (row.unknown) {
            ASSERT_EQ(terminal.queries.size(), 2);
            EXPECT_EQ(terminal.queries.last(), terminal.queries.first()) << "the very same sale again";
        } else {
            EXPECT_EQ(terminal.frames.size(), 1) << "the card is charged once";
            EXPECT_TRUE(second.recordedAgain);
        }
        ASSERT_FALSE(records().isEmpty());
        EXPECT_EQ(QJsonDocument::fromJson(records().last().body).object().value("POSReferenceNumber").toString(), reference);
        EXPECT_FALSE(sale->unsettledSale() || sale->unrecordedApproval());
    }
}

TEST_F(RoleCardSaleTest, AnApprovalTheDisplayHandsOverIsRecordedAtTheCounterWithoutASecondSale)
{
    // The display's sale: approved, and its record refused.
    ProviderContainer displayWindow;
    const auto onDisplay = cardSaleFor(displayWindow, QStringLiteral("o-1"));
    onDisplay->setReferenceMaker(CustomerDisplayCard::referenceMaker());
    recordFailures = 1;
    const CardSale::Outcome there = run(onDisplay->charge(display.sale(*onDisplay), display.ledger()));
    ASSERT_EQ(there.result, CardSale::Result::NotRecorded);
    const std::optional<QString> handed = CustomerDisplayCard::handOverText(QStringLiteral("o-1"), *onDisplay);
    ASSERT_TRUE(handed.has_value());
    // It crosses to another process with what the journal keeps: the last four, no holder, no expiry.
    const QJsonObject carried = QJsonDocument::fromJson(handed->toUtf8()).object().value("approval").toObject();
    EXPECT_EQ(carried.value("cardNum").toString(), "1111");
    for (const char* kept : {"nameOnCard", "expDate", "account", "additionalInfo", "signature"})
        EXPECT_TRUE(carried.value(QLatin1String(kept)).isNull() || carried.value(QLatin1String(kept)).isUndefined()) << kept;

    // Window 0 takes it; the counter's next card attempt records it and asks nothing of the card.
    hold(order);
    ASSERT_TRUE(CustomerDisplayCard::takeHandOver(window, *handed));
    const auto atCounter = orderSale();
    const CardSale::Outcome here = run(atCounter->charge(paymentPage.sale(*atCounter), paymentPage.ledger()));
    EXPECT_EQ(here.result, CardSale::Result::Recorded);
    EXPECT_TRUE(here.recordedAgain);
    EXPECT_EQ(terminal.frames.size(), 1) << "one sale on the terminal";
    ASSERT_EQ(records().size(), 2);
    EXPECT_EQ(records()[0].body.contains(there.approval->reference().toUtf8()), true);
    EXPECT_EQ(QJsonDocument::fromJson(records()[1].body).object().value("POSReferenceNumber").toString(),
              there.approval->reference());
    EXPECT_NEAR(QJsonDocument::fromJson(records()[1].body).object().value("creditCardSurchargeCharge").toDouble(), 1.50, 1e-9);

    // What cannot be read hands nothing over.
    for (const char* bad : {"", "[]", R"({"orderId":"o-1"})", R"({"approval":{}})", R"({"orderId":"o-1","sale":{}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CustomerDisplayCard::takeHandOver(window, QString::fromLatin1(bad)));
    }
}

// The counter shows another order (or none) when the display hands its approval over: the
// journal's settler records it at once, without waiting for a screen of that order.
TEST_F(RoleCardSaleTest, AnApprovalHandedOverForAnOrderNoScreenShowsIsRecordedWithoutOne)
{
    ProviderContainer displayWindow;
    const auto onDisplay = cardSaleFor(displayWindow, QStringLiteral("o-1"));
    onDisplay->setReferenceMaker(CustomerDisplayCard::referenceMaker());
    recordFailures = 1;
    const CardSale::Outcome there = run(onDisplay->charge(display.sale(*onDisplay), display.ledger()));
    ASSERT_EQ(there.result, CardSale::Result::NotRecorded);
    const std::optional<QString> handed = CustomerDisplayCard::handOverText(QStringLiteral("o-1"), *onDisplay);
    ASSERT_TRUE(handed.has_value());

    ASSERT_TRUE(CustomerDisplayCard::takeHandOver(window, *handed, [](const QString&) { return false; }));
    onDisplay->handOver();
    ASSERT_TRUE(testutil::waitUntil([] { return CardJournal::shared()->load().isEmpty(); }, 20000))
        << "recorded by the settler";
    EXPECT_EQ(terminal.frames.size(), 1) << "one sale on the terminal";
    ASSERT_EQ(records().size(), 2) << "the refused record and the settler's";
    EXPECT_EQ(QJsonDocument::fromJson(records()[1].body).object().value("POSReferenceNumber").toString(),
              there.approval->reference());
    EXPECT_FALSE(orderSale()->unrecordedApproval().has_value()) << "nothing left to record at the counter";
}
