// Every screen's card road against the fake order server and the fake PAX terminal, no widget,
// each row calling the flow its screen calls: while one screen's sale of the order is out a
// second one is refused, and while an approval is unrecorded or a sale's outcome unknown, the
// next screen settles it rather than starting a new sale; an approval the display hands to
// window 0 is recorded there without a second sale.
#include "flows/card_sale_fixture.h"

#include <list>

#include "models/orvo/data/data.h"

#include "providers/held_orders.h"
#include "services/customer_display/card_run.h"
#include "services/customer_display/display_card_charge.h"
#include "services/flows/card_journal.h"
#include "services/flows/counter_card.h"
#include "services/flows/customer_display_amounts.h"
#include "services/flows/handheld_amounts.h"
#include "services/flows/self_order_card.h"
#include "services/orvo/store_snapshot_provider.h"
#include "support/store_snapshot_support.h"

using namespace cardsaletest;

namespace rolecardsale {

// A screen's card attempt on the held order, as the screen makes it.
struct Screen {
    const char* name;
    std::function<QCoro::Task<Charge>()> attempt;
    int refusedRecords = 1;  // refused records that leave its approval unrecorded
};

}  // namespace rolecardsale

using namespace rolecardsale;

class RoleCardSaleTest : public CardSaleTest {
protected:
    const TipsSetting tips = surcharge(3);
    const Order order = orderOf(orderJson(50, 5));

    selforder::Window selfOrderWindow()
    {
        selforder::Window w;
        w.container = &window;
        w.held = heldTakingOrder(window);
        w.pause = [](const char*, int) -> QCoro::Task<> { co_return; };
        return w;
    }
    // The store's 3 % surcharge, as the flows read it.
    void useTips()
    {
        auto data = std::make_shared<Data>();
        data->tipsSetting = tips;
        window.notifier(storeSnapshotProvider)->swap(testutil::snapshotOf(std::move(data)));
    }

    const Screen counterTender{"counter tender", [this] {
                                   countercard::Tender t;
                                   t.held = heldTakingOrder(window);
                                   t.order = *held();
                                   t.amountCents = 2000;
                                   t.setting = window.read(posTerminalSettingsProvider);
                                   return countercard::charge(&window, t, {});
                               }};
    const Screen customerFacing{"customer-facing pages", [this] {
                                    const CardSale::Sale sale = countercard::facingSale(window, *held(), 2000, true, 0);
                                    return countercard::chargeFacing(&window, heldTakingOrder(window), sale);
                                }};
    const Screen display{"customer display", [this] {
                             const displaycard::Run run{displaycard::saleFor(window, QStringLiteral("o-1")), order, 150,
                                                        QStringLiteral("pax")};
                             return displaycard::charge(run, tips, 750, false);
                         }};
    const Screen tableSide{"table side", [this] { return selforder::charge(selfOrderWindow(), std::nullopt, false); },
                           2};
    // The kiosk records after its notice (or the signature): the page's next call.
    const Screen kiosk{"kiosk",
                       [this]() -> QCoro::Task<Charge> {
                           const selforder::Window w = selfOrderWindow();
                           auto charging = selforder::charge(w, std::nullopt, true);
                           Charge out = co_await charging;
                           if (!out.awaitingRecord) co_return out;
                           auto recording = selforder::recordApproval(w);
                           co_return co_await recording;
                       },
                       2};
    // The handheld's road as it stands in its page (its own flow has its own table).
    const Screen handheld{
        "handheld", [this]() -> QCoro::Task<Charge> {
            const auto sale = orderSale();
            sale->setReferenceMaker(HandheldCard::referenceMaker());
            auto ledger = std::make_shared<HeldOrderLedger>(heldTakingOrder(window), [](CreditCardTransaction& t) {
                HandheldCard::adjustRecord(t, QStringLiteral("pax"), QStringLiteral("127.0.0.1"));
            });
            auto charging = sale->charge(sale->next(HandheldCard::amounts(&tips, order, 0, std::nullopt), true,
                                                    HandheldCard::invoiceNumber(order)),
                                         std::move(ledger));
            const CardSale::Outcome outcome = co_await charging;
            co_return countercard::chargeOf(outcome, std::nullopt);
        }};

    // A fresh order o-1 for the next row: its CardSale starts with nothing kept.
    void freshRow()
    {
        window.invalidate(cardSaleProvider(CardSaleKey{QStringLiteral("o-1"), false}));
        window.invalidate(cardSaleProvider(CardSaleKey{QStringLiteral("co-1"), true}));
        hold(order);
        terminal.frames.clear();
        terminal.queries.clear();
        terminal.script.clear();
        terminal.mode = FakePaxTerminal::Mode::Answer;
        echo = true;
        server.clear();
        saved = QJsonArray();
        recordFailures = 0;
    }

    Charge attempt(const Screen& screen)
    {
        const std::optional<Charge> out = testutil::runTask(screen.attempt(), 10000);
        EXPECT_TRUE(out.has_value()) << screen.name << ": the charge did not end in time";
        return out.value_or(Charge{});
    }

    // Starts `screen`'s attempt and leaves it running; the charge lands in the answer.
    std::shared_ptr<std::optional<Charge>> start(const Screen& screen)
    {
        auto into = std::make_shared<std::optional<Charge>>();
        running.push_back([](std::shared_ptr<std::optional<Charge>> to, QCoro::Task<Charge> t) -> QCoro::Task<> {
            *to = co_await std::move(t);
        }(into, screen.attempt()));
        return into;
    }
    std::list<QCoro::Task<>> running;
};

// While one screen's sale of the order is on the terminal, every other screen's attempt (and
// its own again) is refused and nothing more reaches the terminal.
TEST_F(RoleCardSaleTest, NoSecondSaleWhileOneIsOut)
{
    useTips();
    const QList<const Screen*> screens{&counterTender, &customerFacing, &display, &tableSide, &kiosk};
    for (const Screen* first : screens) {
        for (const Screen* second : screens) {
            SCOPED_TRACE(std::string(first->name) + " out, then " + second->name);
            freshRow();
            echo = false;
            terminal.mode = FakePaxTerminal::Mode::Held;
            const auto firstCharge = start(*first);
            ASSERT_TRUE(testutil::waitUntil([&] { return terminal.frames.size() == 1; }, 10000));

            const Charge refused = attempt(*second);
            EXPECT_EQ(refused.result, CardSale::Result::Refused);
            EXPECT_FALSE(refused.approval.has_value());
            EXPECT_EQ(terminal.frames.size(), 1) << "one sale on the terminal";

            // The held sale's approval ends the first screen's attempt as usual.
            const SaleFrame s = readSale(terminal.frames.first());
            terminal.script.append(
                {200, paxAnswer(echoCode, "APPROVED", s.amountCents + s.tipCents, s.tipCents, "T-9", s.reference)});
            ASSERT_TRUE(terminal.answerHeld());
            ASSERT_TRUE(testutil::waitUntil([&] { return firstCharge->has_value(); }, 10000));
            EXPECT_EQ((*firstCharge)->result, CardSale::Result::Recorded);
            EXPECT_EQ(records().size(), 1) << "recorded once";
        }
    }
}

// A card order's sale out on the terminal refuses the card order's next one.
TEST_F(RoleCardSaleTest, NoSecondSaleOfACardOrderWhileOneIsOut)
{
    freshRow();
    const Screen cardOrders{"card orders",
                            [this] { return countercard::chargeCardOrder(&window, cardOrder(30), 3000, false); }};
    echo = false;
    terminal.mode = FakePaxTerminal::Mode::Held;
    const auto firstCharge = start(cardOrders);
    ASSERT_TRUE(testutil::waitUntil([&] { return terminal.frames.size() == 1; }, 10000));
    int started = 0;
    const std::optional<Charge> refused = testutil::runTask(
        countercard::chargeCardOrder(&window, cardOrder(30), 3000, false, [&started] { ++started; }), 10000);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->result, CardSale::Result::Refused);
    EXPECT_EQ(started, 0) << "the screen shows no progress for a refused tap";
    EXPECT_EQ(terminal.frames.size(), 1);

    const SaleFrame s = readSale(terminal.frames.first());
    terminal.script.append(
        {200, paxAnswer(echoCode, "APPROVED", s.amountCents + s.tipCents, s.tipCents, "T-9", s.reference)});
    ASSERT_TRUE(terminal.answerHeld());
    ASSERT_TRUE(testutil::waitUntil([&] { return firstCharge->has_value(); }, 10000));
    EXPECT_EQ((*firstCharge)->result, CardSale::Result::Recorded);
    ASSERT_TRUE((*firstCharge)->cardOrder.has_value());
    EXPECT_TRUE((*firstCharge)->paid);
}

TEST_F(RoleCardSaleTest, NoNewSaleWhileAnApprovalIsUnrecordedOrAnOutcomeUnknown)
{
    useTips();
    struct Row {
        const Screen* first;
        const Screen* second;
        bool unknown;  // the terminal's answer cannot be read; else the first record fails
    };
    const QList<Row> rows{
        {&handheld, &handheld, true},
        {&handheld, &handheld, false},
        {&handheld, &counterTender, true},
        {&handheld, &counterTender, false},
        {&counterTender, &handheld, false},
        {&display, &display, true},
        {&display, &display, false},
        {&display, &counterTender, false},
        {&counterTender, &display, true},
        {&counterTender, &customerFacing, true},
        {&customerFacing, &counterTender, false},
        {&customerFacing, &display, true},
        {&tableSide, &counterTender, false},
        {&counterTender, &tableSide, true},
        {&kiosk, &customerFacing, false},
        {&customerFacing, &kiosk, true},
        {&display, &tableSide, false},
        {&kiosk, &kiosk, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.first->name) + " then " + row.second->name +
                     (row.unknown ? ", unknown" : ", unrecorded"));
        freshRow();
        if (row.unknown)
            terminal.script.append({200, "garbage"});
        else
            recordFailures = row.first->refusedRecords;

        const Charge first = attempt(*row.first);
        ASSERT_EQ(first.result, row.unknown ? CardSale::Result::Unknown : CardSale::Result::NotRecorded);
        ASSERT_EQ(terminal.frames.size(), 1);
        const QString reference = readSale(terminal.frames.first()).reference;

        // The other screen's attempt, for its own amount, settles the first sale.
        const Charge second = attempt(*row.second);
        EXPECT_EQ(second.result, CardSale::Result::Recorded);
        if (row.unknown) {
            ASSERT_EQ(terminal.queries.size(), 2);
            EXPECT_EQ(terminal.queries.last(), terminal.queries.first()) << "the very same sale again";
        } else {
            EXPECT_EQ(terminal.frames.size(), 1) << "the card is charged once";
        }
        ASSERT_FALSE(records().isEmpty());
        EXPECT_EQ(QJsonDocument::fromJson(records().last().body).object().value("POSReferenceNumber").toString(),
                  reference);
        EXPECT_FALSE(orderSale()->unsettledSale() || orderSale()->unrecordedApproval());
    }
}

TEST_F(RoleCardSaleTest, AnApprovalTheDisplayHandsOverIsRecordedAtTheCounterWithoutASecondSale)
{
    useTips();
    // The display's sale: approved, and its record refused.
    ProviderContainer displayWindow;
    const auto onDisplay = displaycard::saleFor(displayWindow, QStringLiteral("o-1"));
    recordFailures = 1;
    const std::optional<Charge> there = testutil::runTask(
        displaycard::charge(displaycard::Run{onDisplay, order, 150, QStringLiteral("pax")}, tips, 750, false), 10000);
    ASSERT_TRUE(there && there->approval);
    ASSERT_EQ(there->result, CardSale::Result::NotRecorded);
    const std::optional<QString> handed = CustomerDisplayCard::handOverText(QStringLiteral("o-1"), *onDisplay);
    ASSERT_TRUE(handed.has_value());
    // It crosses to another process with what the journal keeps: the last four, no holder, no expiry.
    const QJsonObject carried = QJsonDocument::fromJson(handed->toUtf8()).object().value("approval").toObject();
    EXPECT_EQ(carried.value("cardNum").toString(), "1111");
    for (const char* kept : {"nameOnCard", "expDate", "account", "additionalInfo", "signature"})
        EXPECT_TRUE(carried.value(QLatin1String(kept)).isNull() || carried.value(QLatin1String(kept)).isUndefined())
            << kept;

    // Window 0 takes it; the counter's next card attempt records it and asks nothing of the card.
    hold(order);
    ASSERT_TRUE(CustomerDisplayCard::takeHandOver(window, *handed));
    const Charge here = attempt(counterTender);
    EXPECT_EQ(here.result, CardSale::Result::Recorded);
    EXPECT_EQ(terminal.frames.size(), 1) << "one sale on the terminal";
    ASSERT_EQ(records().size(), 2);
    EXPECT_EQ(records()[0].body.contains(there->approval->reference().toUtf8()), true);
    EXPECT_EQ(QJsonDocument::fromJson(records()[1].body).object().value("POSReferenceNumber").toString(),
              there->approval->reference());
    EXPECT_NEAR(QJsonDocument::fromJson(records()[1].body).object().value("creditCardSurchargeCharge").toDouble(), 1.50,
                1e-9);
    EXPECT_FALSE(orderSale()->unrecordedApproval().has_value());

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
    const auto onDisplay = displaycard::saleFor(displayWindow, QStringLiteral("o-1"));
    recordFailures = 1;
    const std::optional<Charge> there = testutil::runTask(
        displaycard::charge(displaycard::Run{onDisplay, order, 150, QStringLiteral("pax")}, tips, 750, false), 10000);
    ASSERT_TRUE(there && there->approval);
    ASSERT_EQ(there->result, CardSale::Result::NotRecorded);
    const std::optional<QString> handed = CustomerDisplayCard::handOverText(QStringLiteral("o-1"), *onDisplay);
    ASSERT_TRUE(handed.has_value());

    ASSERT_TRUE(CustomerDisplayCard::takeHandOver(window, *handed, [](const QString&) { return false; }));
    onDisplay->handOver();
    ASSERT_TRUE(testutil::waitUntil([] { return CardJournal::shared()->load().isEmpty(); }, 20000))
        << "recorded by the settler";
    EXPECT_EQ(terminal.frames.size(), 1) << "one sale on the terminal";
    ASSERT_EQ(records().size(), 2) << "the refused record and the settler's";
    EXPECT_EQ(QJsonDocument::fromJson(records()[1].body).object().value("POSReferenceNumber").toString(),
              there->approval->reference());
    EXPECT_FALSE(orderSale()->unrecordedApproval().has_value()) << "nothing left to record at the counter";
}
