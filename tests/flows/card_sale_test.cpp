// The card sale without a screen: what is charged, how the card is taken, what the terminal is
// sent, what is recorded, and the one-sale-per-order rule whichever screen starts the sale.
#include "flows/card_sale_fixture.h"

#include <QRegularExpression>

#include "extensions/cents.h"
#include "providers/held_orders.h"
#include "support/fake_method_channel.h"
#include "support/run_as.h"
#include "support/signal_wait.h"

using namespace cardsaletest;

namespace {

QString textOf(const Json& body, const char* key)
{
    return body.contains(key) && body[key].is_string() ? QString::fromStdString(body[key].get<std::string>())
                                                       : QStringLiteral("<none>");
}
// The fallback is -1 because the amounts compared here are zero or more. A key left out of the
// body therefore cannot pass for a written 0, which the offline test relies on when it expects a
// surcharge of 0.
double number(const Json& body, const char* key)
{
    return body.contains(key) && body[key].is_number() ? body[key].get<double>() : -1;
}
// Parses the body exactly as the order server received it, so the checks are on what went over the
// wire and not on the objects the sale built.
Json bodyOf(const FakeOrderServer::Request& r)
{
    return Json::parse(r.body.toStdString());
}

}  // namespace

// Checks the split of a charge into base, surcharge and tip, all in whole cents. The tender and
// card-order splits take the tips out of the amount; the customer-facing split does so only when
// the charge is not a partial one. No window or terminal is needed, as the three functions work on
// their arguments alone.
TEST(CardSaleAmounts, WhatEachScreenChargesForTheOrder)
{
    struct Case {
        const char* name;
        TipsSetting tips;
        // Takes the settings as an argument so that the loop can hand over the case's own; the
        // card-order cases ignore them, which is how they show that a configured 3 % adds nothing
        // there.
        std::function<CardSale::Amounts(const TipsSetting*)> amounts;
        CardSale::Amounts expected;  // base, surcharge, tip
    };
    // The same 50.00 order with 5.00 tips, with 10.00 gratuity, and with both. Tips are part of
    // the amount and move to the tip share; gratuity stays in the base and is only left out of
    // what the surcharge is worked on.
    const Order o50tips5 = orderOf(orderJson(50, 5));
    const Order o50grat10 = orderOf(orderJson(50, 0, 10));
    const Order o50tips5grat8 = orderOf(orderJson(50, 5, 8));
    // Worked through for 50.00 with 10.00 gratuity at 3 %: the base stays 5000, the surcharge is
    // taken on 5000 - 1000 = 4000 and gives 120. With 5.00 tips, 8.00 gratuity and a charge of
    // 10.00, the base is 500 and 500 - 800 is below zero, so the surcharge stops at 0. For the
    // customer-facing partial payment, 2000 stays whole as the base, 2 % gives 40, and the tip is
    // 500 on the order plus 100 chosen.
    const QList<Case> cases{
        {"tender: 2.5 % of 45.00 is cut to 1.12",
         surcharge(2.5),
         [&](auto* t) { return CardSale::tenderAmounts(t, o50tips5, 5000); },
         {4500, 112, 500}},
        {"tender: 3 % of 45.00 is exactly 1.35, with no binary error to cut",
         surcharge(3),
         [&](auto* t) { return CardSale::tenderAmounts(t, o50tips5, 5000); },
         {4500, 135, 500}},
        {"tender: a surcharge only displayed is not charged",
         surcharge(3, 0, true),
         [&](auto* t) { return CardSale::tenderAmounts(t, o50tips5, 5000); },
         {4500, 0, 500}},
        {"tender: a cash-discount store charges none",
         surcharge(3, 0, false, 1),
         [&](auto* t) { return CardSale::tenderAmounts(t, o50tips5, 5000); },
         {4500, 0, 500}},
        {"tender: a fixed surcharge whatever the amount",
         surcharge(0.5, 1),
         [&](auto* t) { return CardSale::tenderAmounts(t, o50tips5, 1000); },
         {500, 50, 500}},
        {"tender: gratuity carries no surcharge",
         surcharge(3),
         [&](auto* t) { return CardSale::tenderAmounts(t, o50grat10, 5000); },
         {5000, 120, 0}},
        {"tender: tips and gratuity above the amount give no negative surcharge",
         surcharge(2.5),
         [&](auto* t) { return CardSale::tenderAmounts(t, o50tips5grat8, 1000); },
         {500, 0, 500}},
        {"tender: less than the tips is all tip",
         surcharge(3),
         [&](auto* t) { return CardSale::tenderAmounts(t, o50tips5, 200); },
         {0, 0, 200}},
        {"customer-facing: the balance less its tips, the chosen tip on them",
         surcharge(2),
         [&](auto* t) { return CardSale::customerFacingAmounts(t, o50tips5, 5000, false, 300); },
         {4500, 90, 800}},
        {"customer-facing: gratuity in the balance carries no surcharge",
         surcharge(3),
         [&](auto* t) { return CardSale::customerFacingAmounts(t, o50grat10, 5000, false, 0); },
         {5000, 120, 0}},
        {"customer-facing: a partial payment is charged as entered",
         surcharge(2),
         [&](auto* t) { return CardSale::customerFacingAmounts(t, o50tips5, 2000, true, 100); },
         {2000, 40, 600}},
        {"card order: above the balance",
         surcharge(3),
         [&](auto*) { return CardSale::cardOrderAmounts(cardOrder(30), 5000); },
         {3000, 0, 0}},
        {"card order: tips in the balance",
         surcharge(3),
         [&](auto*) { return CardSale::cardOrderAmounts(cardOrder(33, 3), 4000); },
         {3000, 0, 300}},
        {"card order: less than the tips",
         surcharge(3),
         [&](auto*) { return CardSale::cardOrderAmounts(cardOrder(33, 3), 200); },
         {0, 0, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings pointer is good only for this call's case; the result is three plain
        // numbers, so nothing points back into the list afterwards.
        const CardSale::Amounts got = c.amounts(&c.tips);
        EXPECT_EQ(got.baseCents, c.expected.baseCents);
        EXPECT_EQ(got.surchargeCents, c.expected.surchargeCents);
        EXPECT_EQ(got.tipCents, c.expected.tipCents);
    }
    // No tips settings: no surcharge.
    EXPECT_EQ(CardSale::surchargeCents(nullptr, 5000), 0);
}

// Pins which route wins when several settings apply. The customer display needs all of these
// together: its signature setting, an open display window, no tips, and an amount equal to the
// total. Miss one and the charge falls back to the terminal.
TEST(CardSaleWay, HowTheCardIsTakenByDeviceAndCharge)
{
    struct Case {
        const char* name;
        QString terminal;
        QString magtekSetting;
        bool secondDisplaySignature;
        bool paysOnSecondaryScreen;
        // In cents. The amount against the total tells a whole payment from a part: 5000 of 5000
        // may go to the customer display, 2000 of 5000 may not. The pages on this screen take a
        // part as well, as the 2000 of the Codepay case shows.
        qint64 tips, total, amount;
        CardSale::Way way;
    };
    const QList<Case> cases{
        {"PAX", "pax", "None", false, false, 0, 5000, 5000, CardSale::Way::Terminal},
        {"no terminal", "none", "None", false, false, 0, 5000, 5000, CardSale::Way::Offline},
        {"the customer display signs for the whole order", "pax", "None", true, true, 0, 5000, 5000,
         CardSale::Way::CustomerDisplay},
        {"not for part of it", "pax", "None", true, true, 0, 5000, 2000, CardSale::Way::Terminal},
        {"not with tips on the order", "pax", "None", true, true, 300, 5000, 5000, CardSale::Way::Terminal},
        {"not without a display window", "pax", "None", true, false, 0, 5000, 5000, CardSale::Way::Terminal},
        {"MagTek on this screen", "magtek", "Current Screen", false, false, 0, 5000, 5000,
         CardSale::Way::CustomerFacingPages},
        {"Codepay on this screen", "codepay", "Current Screen", false, false, 0, 5000, 2000,
         CardSale::Way::CustomerFacingPages},
        {"MagTek elsewhere", "magtek", "None", false, false, 0, 5000, 5000, CardSale::Way::Terminal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PosTerminalSetting setting;
        setting.paymentSetting.terminalType = c.terminal;
        setting.paymentSetting.magtekSetting = c.magtekSetting;
        setting.deviceSetting.secondDisplaySignature = c.secondDisplaySignature;
        // A sale made on its own, not through cardSaleFor, is enough because the route here
        // follows from the arguments. The demo test below needs the window's sale instead.
        const CardSale sale;
        EXPECT_EQ(sale.way({&setting, c.paysOnSecondaryScreen, c.tips, c.total, c.amount}), c.way);
    }
    // An order without a table may prompt on the terminal, while the same open order at table T4
    // may not.
    EXPECT_TRUE(CardSale::promptsOnTerminal(orderOf(orderJson(20))));
    EXPECT_FALSE(CardSale::promptsOnTerminal(orderOf(orderJson(20, 0, 0, "open", "T4")))) << "dine-in at a table";
    EXPECT_TRUE(CardSale::slipOnItsOwn(false));
    EXPECT_FALSE(CardSale::slipOnItsOwn(true));
}

// The demo's card never reaches a terminal: the demo order takes it on this screen, or the open
// display takes the whole order's card, whatever terminal is set up.
TEST_F(CardSaleTest, TheDemoTakesTheCardHereOrOnTheDisplay)
{
    struct Case {
        const char* name;
        QString terminal;
        bool paysOnSecondaryScreen;
        qint64 tips, total, amount;
        CardSale::Way way;
    };
    const QList<Case> cases{
        {"on this screen", "pax", false, 0, 5000, 5000, CardSale::Way::Demo},
        {"no terminal set up", "none", false, 0, 5000, 5000, CardSale::Way::Demo},
        {"MagTek on this screen", "magtek", false, 0, 5000, 5000, CardSale::Way::Demo},
        {"the display takes the whole order", "none", true, 0, 5000, 5000, CardSale::Way::CustomerDisplay},
        {"not part of it", "none", true, 0, 5000, 2000, CardSale::Way::Demo},
        {"not with tips on the order", "none", true, 300, 5000, 5000, CardSale::Way::Demo},
    };
    // Must be on before cardSaleFor makes the sale, because the window's sale is what carries the
    // demo behavior into the choice of route.
    LocalStorage::setIsDemoMode(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PosTerminalSetting setting;
        setting.paymentSetting.terminalType = c.terminal;
        // "Current Screen" is given to the MagTek case on purpose: outside the demo that pair
        // leads to the customer-facing pages, so getting Demo here proves that the demo is decided
        // ahead of the device settings.
        setting.paymentSetting.magtekSetting =
            c.terminal == QLatin1String("magtek") ? QStringLiteral("Current Screen") : QStringLiteral("None");
        // The window's sale of the order, which knows the order takes the card itself.
        const std::shared_ptr<CardSale> sale = cardSaleFor(window, QStringLiteral("o-demo"));
        EXPECT_EQ(sale->way({&setting, c.paysOnSecondaryScreen, c.tips, c.total, c.amount}), c.way);
    }
    // Demo mode is set by a static call and not on this window, so the test switches it back
    // itself. The loop uses EXPECT, which does not return early, so a failed case still gets here.
    LocalStorage::setIsDemoMode(false);
}

// Follows one sale through its whole path: amounts, the frame sent to the terminal, the record
// sent to the order server, and the held order updated from the answer.
TEST_F(CardSaleTest, AnApprovalIsRecordedOnTheOrderWithItsReferenceAndSurcharge)
{
    // The ledger works on the window's held order, and held() is read at the end to see it become
    // paid, so an order has to be held before the charge starts.
    hold(orderOf(orderJson(50, 5)));
    const TipsSetting tips = surcharge(2);
    auto sale = orderSale();
    const Order order = orderOf(orderJson(50, 5));
    const CardSale::Outcome out = run(sale->charge(sale->next(CardSale::tenderAmounts(&tips, order, 5000), true),
                                                   std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));

    ASSERT_EQ(out.result, CardSale::Result::Recorded);
    ASSERT_EQ(terminal.frames.size(), 1);
    const SaleFrame frame = readSale(terminal.frames.first());
    // The surcharge travels inside the amount and the tip beside it: 5000 less 500 tips is 4500, 2
    // % of that is 90, so the frame carries 4590 and 500.
    EXPECT_EQ(frame.amountCents, 4590);
    EXPECT_EQ(frame.tipCents, 500);
    EXPECT_TRUE(frame.tipPrompt);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{12}$").match(frame.reference).hasMatch())
        << frame.reference.toStdString();
    ASSERT_EQ(records().size(), 1);
    const Json body = bodyOf(records().first());
    // The record must name the reference that the terminal was sent. It is the only link by which
    // a later lookup can tell that this approval is already on the order.
    EXPECT_EQ(textOf(body, "POSReferenceNumber"), frame.reference);
    // The record splits what the frame had joined: 45.00 sale and 0.90 surcharge, with a total of
    // 45.00 + 0.90 + 5.00 tip = 50.90.
    EXPECT_NEAR(number(body, "saleAmount"), 45.00, 1e-9);
    EXPECT_NEAR(number(body, "creditCardSurchargeCharge"), 0.90, 1e-9);
    EXPECT_NEAR(number(body, "totalAmount"), 50.90, 1e-9);
    EXPECT_EQ(OrderStatusWire::text(held()->orderStatus), "paid");
    // A recorded sale leaves nothing behind. If any of the three stayed set, the next charge of
    // this order would resend, record again or be refused instead of starting a new sale.
    EXPECT_FALSE(sale->unsettledSale() || sale->unrecordedApproval() || sale->busy());
    EXPECT_NE(sale->reference(), frame.reference) << "a recorded approval brings a new reference";
}

// Each case runs two attempts on an order of its own. The first ends badly in one particular way;
// the second, for another amount, shows what was kept. Whenever the card may have been charged the
// sale must be kept, while a decline or a sale that never left frees the order for a new one.
TEST_F(CardSaleTest, WhatIsKeptAfterEachTerminalOutcome)
{
    struct Case {
        const char* name;
        std::function<void(FakePaxTerminal&)> firstAttempt;
        CardSale::Result result;
        bool kept;
        // A declined reference has been used up at the terminal, so a new sale needs another. A
        // sale that never got out has not used its reference, and a kept sale must hold on to it
        // so that the terminal can recognize the resend.
        bool newReference;  // the next new sale takes another reference
    };
    const QList<Case> cases{
        {"a silent terminal",
         [](FakePaxTerminal& t) {
             t.mode = FakePaxTerminal::Mode::Silent;
             // Ends the wait for an answer as soon as the terminal has seen the request, so the
             // time-out is tested without waiting it out, and never before the sale is really out.
             PaxApi::setGiveUpForTesting([&t] { return testutil::afterNext(&t, &FakePaxTerminal::requestSeen); });
         },
         CardSale::Result::Unknown, true, false},
        {"an answer lost on the way", [](FakePaxTerminal& t) { t.mode = FakePaxTerminal::Mode::Hangup; },
         CardSale::Result::Unknown, true, false},
        {"an answer that cannot be read",
         [](FakePaxTerminal& t) {
             // A scripted answer also keeps the echo quiet, since the echo adds its approval only
             // when the script is empty. The same holds for the decline below.
             t.script.append({200, "garbage"});
         },
         CardSale::Result::Unknown, true, false},
        {"a decline",
         [](FakePaxTerminal& t) {
             t.script.append({200, paxAnswer("100001", "DECLINED")});
         },
         CardSale::Result::Declined, false, true},
        {"a terminal never reached",
         [](FakePaxTerminal&) { PaxApi::setPortForTesting(FakePaxTerminal::refusedPort()); }, CardSale::Result::NotSent,
         false, false},
    };
    const TipsSetting tips = surcharge(3);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // cardSaleFor gives one sale per order, so a new id for each case starts with nothing kept
        // from the case before.
        const QString id = QStringLiteral("o-%1").arg(++n);
        auto sale = cardSaleFor(window, id);
        const Order order = orderOf(orderJson(50, 5));
        // Cleared for each case, because the checks below take the first query as this case's
        // original sale and the last as its resend.
        terminal.frames.clear();
        terminal.queries.clear();
        server.clear();
        // A case that kept its sale leaves the duplicate code behind, so the plain approval code
        // is put back before the next one.
        echoCode = "000000";
        c.firstAttempt(terminal);
        const CardSale::Sale first = sale->next(CardSale::tenderAmounts(&tips, order, 5000), true);
        const CardSale::Outcome out =
            run(sale->charge(first, std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
        // The terminal is made to work again before the second attempt, so that whatever happens
        // next follows from what the sale kept and not from the old failure.
        terminal.mode = FakePaxTerminal::Mode::Answer;
        PaxApi::setGiveUpForTesting(nullptr);
        PaxApi::setPortForTesting(terminal.port());

        EXPECT_EQ(out.result, c.result);
        EXPECT_FALSE(out.approval.has_value());
        EXPECT_TRUE(records().isEmpty());
        ASSERT_EQ(sale->unsettledSale().has_value(), c.kept);
        // Compares the whole sale, not just its reference: a resend with another amount or tip
        // would be a different charge under the same reference.
        if (c.kept) EXPECT_EQ(*sale->unsettledSale(), first);

        // The next attempt for another amount: a kept sale goes out unchanged (the terminal's
        // duplicate answer settles it); otherwise a sale of the new amount.
        if (c.kept) echoCode = "100011";
        // For a kept sale the amounts passed here have no effect on what is sent. Otherwise 3000
        // holds 500 tips and a base of 2500, whose 3 % is 75, so the frame asks for 2575 with a
        // tip of 500, together 3075.
        const CardSale::Sale proposed = sale->next(CardSale::tenderAmounts(&tips, order, 3000), true);
        EXPECT_EQ(proposed.reference != first.reference, c.newReference);
        const CardSale::Outcome again =
            run(sale->charge(proposed, std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
        ASSERT_EQ(again.result, CardSale::Result::Recorded);
        const SaleFrame sent = readSale(terminal.frames.last());
        if (c.kept) {
            EXPECT_EQ(terminal.queries.last(), terminal.queries.first()) << "the same reference, amount and tip";
        } else {
            EXPECT_EQ(sent.amountCents + sent.tipCents, 3000 + 75) << "30.00 with 3 % on its 25.00 base";
        }
        // The server's requests were cleared at the start of the case, so this count covers both
        // attempts.
        ASSERT_EQ(records().size(), 1) << "one recorded payment";
        EXPECT_EQ(textOf(bodyOf(records().first()), "POSReferenceNumber"), sent.reference);
        EXPECT_FALSE(sale->unsettledSale().has_value());
    }
}

// A terminal that cannot be reached normally means NotSent, which lets a new sale be made. With a
// sale already kept the answer has to stay Unknown: the failed resend proves nothing about the
// first one, and letting go of it could charge the card twice.
TEST_F(CardSaleTest, AKeptSaleStaysKeptWhenItsResendNeverReachesTheTerminal)
{
    auto sale = orderSale();
    terminal.mode = FakePaxTerminal::Mode::Hangup;
    // The three numbers are base, surcharge and tip in cents. The next attempt below asks for
    // 1000, so finding the 5000 sale still kept shows that it was not replaced.
    const CardSale::Sale first = sale->next({5000, 0, 0}, true);
    ASSERT_EQ(run(sale->charge(first, std::make_shared<HeldOrderLedger>(heldTakingOrder(window)))).result,
              CardSale::Result::Unknown);

    terminal.mode = FakePaxTerminal::Mode::Answer;
    PaxApi::setPortForTesting(FakePaxTerminal::refusedPort());
    EXPECT_EQ(
        run(sale->charge(sale->next({1000, 0, 0}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))))
            .result,
        CardSale::Result::Unknown);
    EXPECT_EQ(sale->unsettledSale(), first) << "a resend that never got out says nothing of the first";
}

// An approval whose record failed has two possible states on the order server: not saved, or saved
// with the answer lost. The next attempt asks the server first and records only what it does not
// find there, so neither state ends in a lost payment or a double one.
TEST_F(CardSaleTest, AnApprovalNotRecordedIsRecordedAgainNeverChargedAgain)
{
    struct Case {
        const char* name;
        std::function<void()> firstRecord;  // how the first record goes wrong
        int lookupFailures;                 // lookups failing on the next attempt
        // -1 stands for no fixed number: the server already holds the payment, so the count is
        // compared with the one taken before the retry. The failed record gives 2, the refused
        // request and its repeat.
        int recordsAfterRetry;              // record requests in all once it stands
    };
    const QList<Case> cases{
        {"the order server failed", [this] { recordFailures = 1; }, 0, 2},
        {"its answer was lost after it saved it", [this] { loseRecordAnswers = true; }, 0, -1},
        {"and the lookup fails once", [this] { loseRecordAnswers = true; }, 1, -1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held afresh because the case before left the order paid, which would make the final
        // check on its status pass by itself.
        hold(orderOf(orderJson(50, 5)));
        auto sale = cardSaleFor(window, QStringLiteral("o-r%1").arg(++n));
        terminal.frames.clear();
        server.clear();
        // The lookup answers with everything in this list, so payments of an earlier case are
        // removed to keep the count of one meaningful.
        saved = QJsonArray();
        c.firstRecord();
        const CardSale::Outcome first = run(
            sale->charge(sale->next({4500, 0, 500}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
        // Switched off before the retry, so that only the first record's answer is lost.
        loseRecordAnswers = false;
        ASSERT_EQ(first.result, CardSale::Result::NotRecorded);
        ASSERT_TRUE(first.approval.has_value());
        ASSERT_TRUE(sale->unrecordedApproval().has_value());
        // Taken after the first attempt, so that a retry which sends even one more record shows up
        // as a difference.
        const qsizetype recordsBefore = records().size();

        lookupFailures = c.lookupFailures;
        for (int i = 0; i < c.lookupFailures; ++i) {
            // While the order server cannot be asked, nothing is recorded and the approval waits.
            EXPECT_EQ(run(sale->charge(sale->next({100, 0, 0}, true),
                                       std::make_shared<HeldOrderLedger>(heldTakingOrder(window))))
                          .result,
                      CardSale::Result::NotRecorded);
            EXPECT_EQ(records().size(), recordsBefore);
        }
        // Whatever the next attempt asks for, it records the same approval and asks nothing of the card.
        const CardSale::Outcome again = run(
            sale->charge(sale->next({100, 0, 0}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
        EXPECT_EQ(again.result, CardSale::Result::Recorded);
        EXPECT_TRUE(again.recordedAgain);
        // No sale was sent in this attempt, although it asked for 1.00: the waiting approval takes
        // its place, and the terminal still has one frame in all.
        EXPECT_FALSE(again.sent.has_value());
        EXPECT_EQ(terminal.frames.size(), 1) << "the card is charged once";
        EXPECT_FALSE(sale->unrecordedApproval().has_value());
        if (c.recordsAfterRetry > 0) {
            ASSERT_EQ(records().size(), c.recordsAfterRetry);
            // Equal bodies mean the same reference and amounts, so the repeat is the 45.00
            // approval with its 5.00 tip and not the 1.00 just asked for.
            EXPECT_EQ(records()[0].body, records()[1].body);
        } else {
            EXPECT_EQ(records().size(), recordsBefore) << "found on the order: not recorded twice";
            EXPECT_EQ(saved.size(), 1);
            EXPECT_EQ(OrderStatusWire::text(held()->orderStatus), "paid") << "the order is fetched instead";
        }
    }
}

// The offline payment follows the same rule as an approval: once its record fails it is kept, and
// the next attempt sends it again whatever that attempt asks for.
TEST_F(CardSaleTest, WithoutATerminalTheChargeIsAnOfflinePayment)
{
    setTerminal([](PosTerminalSetting& s) { s.paymentSetting.terminalType = "none"; });
    hold(orderOf(orderJson(30, 4)));
    auto sale = orderSale();
    recordFailures = 1;
    EXPECT_EQ(run(sale->chargeOffline(3000, 400, std::make_shared<HeldOrderLedger>(heldTakingOrder(window)))).result,
              CardSale::Result::NotRecorded);
    // Asks for 10.00 without a tip on purpose; the recorded 30.00 with 4.00 can then only come
    // from the payment kept by the first attempt.
    const CardSale::Outcome out =
        run(sale->chargeOffline(1000, 0, std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
    ASSERT_EQ(out.result, CardSale::Result::Recorded);
    EXPECT_TRUE(terminal.frames.isEmpty());
    ASSERT_EQ(records().size(), 2);
    EXPECT_EQ(records()[0].body, records()[1].body) << "the kept offline payment, not a new one";
    const Json body = bodyOf(records().first());
    EXPECT_EQ(textOf(body, "cardType"), "Offline Payment");
    // The first argument is recorded as it stands, as sale and as total, with the tip named beside
    // it: 3000 and 400 become 30, 30 and 4, with nothing added or taken off.
    EXPECT_NEAR(number(body, "saleAmount"), 30, 1e-9);
    EXPECT_NEAR(number(body, "totalAmount"), 30, 1e-9);
    EXPECT_NEAR(number(body, "tipAmount"), 4, 1e-9);
    EXPECT_NEAR(number(body, "creditCardSurchargeCharge"), 0, 1e-9);
}

// Runs a decline and then an approval on one card order, to show when its reference changes and
// that the record goes to the card-order path with the reference under its own key.
TEST_F(CardSaleTest, TheCardOrderChargeRecordsOnTheCardOrder)
{
    auto sale = cardOrderSale();
    const QString reference = sale->reference();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]+$").match(reference).hasMatch()) << reference.toStdString();
    EXPECT_NE(sale, orderSale()) << "a card order has a sale of its own";
    terminal.script.append({200, paxAnswer("100001", "DECLINE")});
    // A balance of 33.00 with 3.00 tips caps the 40.00 offered: the sale is for 3000 and a tip of
    // 300.
    const CardSale::Sale declined = sale->next(CardSale::cardOrderAmounts(cardOrder(33, 3), 4000), false);
    EXPECT_EQ(
        run(sale->charge(declined, std::make_shared<CardOrderLedger>(std::make_shared<std::optional<CardOrder>>())))
            .result,
        CardSale::Result::Declined);
    EXPECT_EQ(readSale(terminal.frames.last()).reference, reference);
    EXPECT_FALSE(readSale(terminal.frames.last()).tipPrompt) << "a card order's tip is in its amount";
    EXPECT_EQ(sale->reference(), reference) << "the reference stands until a new sale is made";

    // Shared between the test and the ledger, which puts the order server's answer in it. It
    // starts empty, so a value afterwards proves that the record was answered.
    auto answer = std::make_shared<std::optional<CardOrder>>();
    const CardSale::Sale next = sale->next(CardSale::cardOrderAmounts(cardOrder(30), 3000), false);
    EXPECT_NE(next.reference, reference) << "a decline brings a new reference";
    ASSERT_EQ(run(sale->charge(next, std::make_shared<CardOrderLedger>(answer))).result, CardSale::Result::Recorded);
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ(OrderStatusWire::text((*answer)->orderStatus), "paid");
    ASSERT_EQ(records().size(), 1);
    EXPECT_EQ(records().first().rawPath, kCardOrderRecord);
    EXPECT_EQ(textOf(bodyOf(records().first()), "ecrRefNum"), next.reference);
}

// The same order's CardSale, whichever screen starts the sale and whichever tries a second one.
TEST_F(CardSaleTest, ASecondSaleIsRefusedWhileTheOutcomeIsUnknownWhicheverScreenStartedIt)
{
    // Brings each screen down to what differs between them: how it works out its sale and which
    // ledger records it. The ledger is a function so that each charge gets a new one.
    struct Screen {
        const char* name;
        bool cardOrder;
        std::function<CardSale::Sale(CardSale&, qint64 cents)> sale;
        std::function<std::shared_ptr<CardSale::Ledger>()> ledger;
    };
    const TipsSetting tips = surcharge(3);
    const Order order = orderOf(orderJson(50, 5));
    const Screen paymentPage{
        "payment page", false,
        [&](CardSale& s, qint64 c) { return s.next(CardSale::tenderAmounts(&tips, order, c), true); },
        [this] { return std::make_shared<HeldOrderLedger>(heldTakingOrder(window)); }};
    // Its amounts differ from the payment page's for the same cents. For 2000 it gives base 2000,
    // surcharge 60 and tip 700, where the payment page gives 1500, 45 and 500. A resend built from
    // the second screen's own numbers would therefore not match the first.
    const Screen customerFacing{"customer-facing sale", false,
                                [&](CardSale& s, qint64 c) {
                                    return s.next(CardSale::customerFacingAmounts(&tips, order, c, true, 200), true);
                                },
                                [this] { return std::make_shared<HeldOrderLedger>(heldTakingOrder(window)); }};
    const Screen cardOrderPage{
        "card-order page", true,
        [](CardSale& s, qint64 c) { return s.next(CardSale::cardOrderAmounts(cardOrder(50), c), false); },
        [] { return std::make_shared<CardOrderLedger>(std::make_shared<std::optional<CardOrder>>()); }};
    struct Row {
        const Screen* first;
        const Screen* second;
    };
    // Both orders of the two order screens, and each screen against itself. The card-order page is
    // paired only with itself, because a card order has a separate sale.
    const QList<Row> rows{{&paymentPage, &customerFacing},
                          {&customerFacing, &paymentPage},
                          {&paymentPage, &paymentPage},
                          {&customerFacing, &customerFacing},
                          {&cardOrderPage, &cardOrderPage}};
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.first->name) + " then " + row.second->name);
        const QString id = QStringLiteral("r-%1").arg(++n);
        auto firstSale = cardSaleFor(window, id, row.first->cardOrder);
        auto secondSale = cardSaleFor(window, id, row.second->cardOrder);
        // The whole rule rests on this: both screens share one object, so what the first has under
        // way or has kept is seen by the second.
        ASSERT_EQ(firstSale, secondSale) << "one CardSale per order in the window";
        terminal.frames.clear();
        terminal.queries.clear();

        // While the terminal holds the first sale, the second screen's sale is refused and
        // nothing more reaches the terminal.
        echo = false;
        terminal.mode = FakePaxTerminal::Mode::Held;
        auto outcome = std::make_shared<std::optional<CardSale::Outcome>>();
        // The task and its target are passed as parameters because those are copied or moved into
        // the coroutine's frame. Captures would belong to the temporary lambda, which is gone once
        // this statement ends while the charge is still waiting.
        auto running = [](std::shared_ptr<std::optional<CardSale::Outcome>> into,
                          QCoro::Task<CardSale::Outcome> t) -> QCoro::Task<> {
            *into = co_await std::move(t);
        }(outcome, firstSale->charge(row.first->sale(*firstSale, 5000), row.first->ledger()));
        // The second attempt must not start before the first sale has reached the terminal, or it
        // would not be tested against a sale in progress.
        ASSERT_TRUE(testutil::waitUntil([&] { return terminal.frames.size() == 1; }));
        EXPECT_TRUE(secondSale->busy());
        const CardSale::Outcome refused =
            run(secondSale->charge(row.second->sale(*secondSale, 2000), row.second->ledger()));
        EXPECT_EQ(refused.result, CardSale::Result::Refused);
        EXPECT_FALSE(refused.sent.has_value());
        EXPECT_EQ(terminal.frames.size(), 1);

        // The terminal's answer to the held sale cannot be read: its outcome stays unknown, and
        // the second screen's next attempt, for its own amount, sends the very same sale.
        terminal.script.append({200, "garbage"});
        ASSERT_TRUE(terminal.answerHeld());
        ASSERT_TRUE(testutil::waitUntil([&] { return outcome->has_value(); }, 10000));
        EXPECT_EQ((*outcome)->result, CardSale::Result::Unknown);
        EXPECT_FALSE(secondSale->busy());
        terminal.mode = FakePaxTerminal::Mode::Answer;
        echo = true;
        echoCode = "100011";
        const CardSale::Outcome settled =
            run(secondSale->charge(row.second->sale(*secondSale, 2000), row.second->ledger()));
        EXPECT_EQ(settled.result, CardSale::Result::Recorded);
        // Two queries in all, the original and its resend: the refused attempt in between has put
        // nothing on the wire.
        ASSERT_EQ(terminal.queries.size(), 2);
        EXPECT_EQ(terminal.queries.last(), terminal.queries.first()) << "the same reference, amount and tip";
        echoCode = "000000";
    }
}

// What the PAX terminal calls an approval is one only with its amount and a readable frame: the
// order ends with one sale on the card and one payment of what was approved, whether the order
// server's answer to the first record arrives or is lost after it saved it.
TEST_F(CardSaleTest, AnApprovalCountsForWhatItNamesAndIsRecordedOnce)
{
    struct Answer {
        const char* name;
        // Built from the frame just received, because the reference is not known until the sale
        // has been sent.
        std::function<QByteArray(const SaleFrame&)> first;  // the terminal's first answer
        bool firstUnknown;                                  // no approval: the sale is kept and sent again
        qint64 approvedCents;                               // what the payment is for
        int status = 200;                                   // the HTTP status of the first answer
    };
    const QList<Answer> answers{
        {"status and message only",
         [](const SaleFrame&) {
             return FakePaxTerminal::answerFrame({"0", "T01", "1.28", "000000", "APPROVED"});
         },
         true, 5000},
        {"a wrong check character",
         [](const SaleFrame& s) {
             // Flips one bit of the last character only. Amount, tip and reference are all right,
             // so the check character alone must be enough to make the answer unreadable.
             QByteArray frame =
                 paxAnswer("000000", "APPROVED", s.amountCents + s.tipCents, s.tipCents, "T-9", s.reference);
             frame.back() = char(frame.back() ^ 0x01);
             return frame;
         },
         true, 5000},
        {"no echoed reference",
         [](const SaleFrame& s) {
             return paxAnswer("000000", "APPROVED", s.amountCents + s.tipCents, s.tipCents, "T-9");
         },
         false, 5000},
        {"less approved than asked",
         [](const SaleFrame& s) { return paxAnswer("000000", "APPROVED", 3000, 0, "T-9", s.reference); }, false, 3000},
        // The terminal's own code for a partial approval: money taken from the card, the rest owed.
        {"a partial approval",
         [](const SaleFrame& s) { return paxAnswer("000002", "PARTIAL APPROVAL", 3000, 0, "T-9", s.reference); }, false,
         3000},
        // A server error says nothing of the card: the sale may have reached it.
        {"an HTTP 500", [](const SaleFrame&) { return QByteArray("Internal Server Error"); }, true, 5000, 500},
    };
    int n = 0;
    for (const Answer& a : answers) {
        for (const bool lost : {false, true}) {
            SCOPED_TRACE(std::string(a.name) + (lost ? ", the first record's answer lost" : ""));
            const QString id = QStringLiteral("o-p%1").arg(++n);
            hold(orderOf(orderJson(50)));
            auto sale = cardSaleFor(window, id);
            terminal.frames.clear();
            terminal.queries.clear();
            server.clear();
            saved = QJsonArray();
            // What the order still owes after the record: 50.00 less the 30.00 approved leaves 20,
            // and a full approval leaves 0.
            balanceAfter = a.approvedCents < 5000 ? 20 : 0;
            loseRecordAnswers = lost;
            // Off for the first attempt, since the echo's connection is older and would queue a
            // full approval ahead of the case's own answer.
            echo = false;
            const QMetaObject::Connection firstAnswer =
                QObject::connect(&terminal, &FakePaxTerminal::requestSeen, &terminal, [&] {
                    terminal.script.append({a.status, a.first(readSale(terminal.frames.first()))});
                });
            const CardSale::Outcome first = run(sale->charge(
                sale->next({5000, 0, 0}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
            // Disconnected before the retries, otherwise the resend would get the same bad answer
            // again. The lambda also refers to this case's variables, which do not outlive the
            // loop pass.
            QObject::disconnect(firstAnswer);
            // Unknown is looked at first because a sale without an approval makes no record, so
            // there is no record answer to lose.
            EXPECT_EQ(first.result, a.firstUnknown ? CardSale::Result::Unknown
                                    : lost         ? CardSale::Result::NotRecorded
                                                   : CardSale::Result::Recorded);
            if (a.firstUnknown) {
                EXPECT_TRUE(records().isEmpty()) << "nothing recorded of an answer that names nothing";
                ASSERT_TRUE(sale->unsettledSale().has_value());
            }

            // The next attempts settle it: the kept sale goes again (the terminal answers it as a
            // duplicate), the approval is looked up by the reference the sale sent.
            echo = true;
            echoCode = "100011";
            loseRecordAnswers = false;
            CardSale::Outcome last = first;
            // Starts from the first outcome, so an order already recorded makes no further attempt
            // and cannot be charged anew.
            for (int attempt = 0; attempt < 3 && last.result != CardSale::Result::Recorded; ++attempt)
                last = run(sale->charge(sale->next({5000, 0, 0}, true),
                                        std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
            echoCode = "000000";

            ASSERT_EQ(last.result, CardSale::Result::Recorded);
            // A resend is allowed but has to be the same bytes, so the queries put into a set must
            // leave one.
            EXPECT_EQ(QSet<QByteArray>(terminal.queries.begin(), terminal.queries.end()).size(), 1)
                << "one sale on the card";
            EXPECT_EQ(saved.size(), 1) << "one payment";
            ASSERT_FALSE(records().isEmpty());
            const Json body = bodyOf(records().first());
            // Taken from the frame sent and not from the answer, which covers the case where the
            // terminal echoes no reference.
            EXPECT_EQ(textOf(body, "POSReferenceNumber"), readSale(terminal.frames.first()).reference);
            EXPECT_NEAR(number(body, "totalAmount"), Cents::toAmount(a.approvedCents), 1e-9);
            EXPECT_EQ(textOf(body, "cardNum"), "1111") << "the terminal's whole number never goes on";
            // Either attempt may report it: the first when it was recorded at once, the last when
            // the approval was settled later.
            EXPECT_EQ(last.partial || first.partial, a.approvedCents < 5000);
            // Left out when the answer was lost: the order is then read again, and the fake
            // server's order read says paid with nothing owed.
            if (a.approvedCents < 5000 && !lost) {
                EXPECT_TRUE(last.recordedButNotPaid()) << "the rest is still owed";
                EXPECT_EQ(last.balanceCents, 2000);
            }
            EXPECT_FALSE(sale->unsettledSale() || sale->unrecordedApproval());
        }
    }
}

// The PAX handheld takes the card itself. A sale whose first answer was lost is sent again
// unchanged; the handheld answers a sale it saw with "DUP INVOICE", which is the earlier
// approval when it names the sale and its amount, and otherwise leaves the outcome unknown:
// never a decline that would let the order be paid again another way.
TEST_F(CardSaleTest, AHandheldResendIsSettledByTheApprovalNeverDeclined)
{
    // Policy and mode are read before runAs changes them, so that they can be put back at the end.
    const DevicePolicy policy = devicePolicy();
    const QString mode = LocalStorage::posMode();
    testutil::runAs(QStringLiteral("handpos"));
    // The reference comes back inside the additional text and the amount as 50.0, matching the
    // 5000 cents asked for. Only the result text differs between a plain approval and a duplicate.
    const auto approval = [](const QString& reference, const char* text) {
        return QVariantMap{
            {"resultCode", "000000"}, {"resultTxt", text},
            {"totalAmount", 50.0},    {"transactionNumber", "T7"},
            {"authCode", "A9"},       {"additionalInfo", QStringLiteral("<ECRRefNum>%1</ECRRefNum>").arg(reference)}};
    };
    struct Case {
        const char* name;
        std::function<QVariantMap(const QString& reference)> resent;  // the answer to the resend
        CardSale::Result result;
        int payments;
    };
    const QList<Case> cases{
        {"the approval", [&](const QString& r) { return approval(r, "APPROVED"); }, CardSale::Result::Recorded, 1},
        {"DUP INVOICE with the earlier approval", [&](const QString& r) { return approval(r, "DUP INVOICE"); },
         CardSale::Result::Recorded, 1},
        {"DUP INVOICE naming another sale", [&](const QString&) { return approval("other", "DUP INVOICE"); },
         CardSale::Result::Unknown, 0},
        {"a bare DUP INVOICE",
         [](const QString&) {
             return QVariantMap{{"resultTxt", "DUP INVOICE"}};
         },
         CardSale::Result::Unknown, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(orderOf(orderJson(50)));
        auto sale = cardSaleFor(window, QStringLiteral("o-h%1").arg(++n));
        server.clear();
        saved = QJsonArray();
        FakeMethodChannel channel(QStringLiteral("payvanta"));
        // An error without any answer from the reader does not say whether the card was charged,
        // so the sale has to end as Unknown and be kept.
        channel.fail(MethodChannelError(MethodChannelError::Kind::Failed, "TIMEOUT", "No answer from the card reader"));
        const CardSale::Sale sent = sale->next({5000, 0, 0}, true);
        ASSERT_EQ(run(sale->charge(sent, std::make_shared<HeldOrderLedger>(heldTakingOrder(window)))).result,
                  CardSale::Result::Unknown);
        ASSERT_EQ(sale->unsettledSale(), sent);

        channel.answer(c.resent(sent.reference));
        // Asks for 20.00, yet the arguments of the second call must equal the first, and the
        // payment recorded must be for 50.00.
        const CardSale::Outcome again = run(
            sale->charge(sale->next({2000, 0, 0}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))));
        EXPECT_EQ(again.result, c.result);
        ASSERT_EQ(channel.calls().size(), 2);
        EXPECT_EQ(channel.calls()[1].arguments, channel.calls()[0].arguments) << "the same sale sent again";
        EXPECT_EQ(saved.size(), c.payments);
        if (c.payments > 0) {
            EXPECT_EQ(textOf(bodyOf(records().first()), "POSReferenceNumber"), sent.reference);
            EXPECT_NEAR(number(bodyOf(records().first()), "totalAmount"), 50.0, 1e-9);
        } else {
            EXPECT_EQ(sale->unsettledSale(), sent) << "kept for the next attempt, the card may be charged";
            EXPECT_TRUE(records().isEmpty());
        }
    }
    setDevicePolicy(policy);
    LocalStorage::setPosMode(mode);
}
