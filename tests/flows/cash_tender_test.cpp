// Cash without a screen: what a tender takes, the cash-discount price, the one-tap amounts and
// the cash payment on the order server or on the demo order.
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "extensions/cents.h"
#include "flows/card_sale_fixture.h"
#include "local_storage/local_storage.h"
#include "models/general/setting/tips_setting.h"
#include "providers/held_orders.h"
#include "services/flows/cash_tender.h"

using namespace cardsaletest;

namespace {

// Amounts are in dollars, while the tender functions under test take and return cents. Each tax
// pairs a name with a rate in percent, so 8 means 8 %; with no taxes given, taxList is an empty
// array, not a missing field.
Order orderWith(double total, double balance, double subtotal, QList<std::pair<QString, double>> taxes = {})
{
    Json taxList = Json::array();
    for (const auto& [name, rate] : taxes) taxList.push_back(Json{{"name", name.toStdString()}, {"taxRate", rate}});
    return Order::fromJson(Json{{"id", "o-1"},
                                {"totalAmount", total},
                                {"balanceAmount", balance},
                                {"subtotalAmount", subtotal},
                                {"taxList", taxList}});
}

}  // namespace

TEST(CashTenderAmounts, WhatEachTenderTakesOfTheEnteredAmount)
{
    struct Case {
        const char* name;
        int tender;
        qint64 entered;
        qint64 taken;
    };
    // Balance of 23.50, so a capped tender stops at 2350 cents. The 30.00 and 50.00 entries lie
    // above it and show which tenders are capped; the 10.00 entry lies below it and must come back
    // unchanged.
    const Order order = orderWith(23.50, 23.50, 21.50);
    const QList<Case> cases{
        {"cash above the balance gives change", CashTender::kCash, 5000, 5000},
        {"a 3rd-party account takes what is asked", CashTender::kThirdParty, 3000, 3000},
        {"Citcon takes what is asked", CashTender::kCitcon, 3000, 3000},
        {"a card at most the balance", 3, 5000, 2350},
        {"a gift card at most the balance", 5, 5000, 2350},
        {"below the balance as entered", 3, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CashTender::takenCents(c.tender, c.entered, order), c.taken);
    }
}

TEST(CashTenderAmounts, TheCashDiscountPrice)
{
    struct Case {
        const char* name;
        std::optional<TipsSetting> tips;
        Order order;
        qint64 price;
    };
    // The base setting is a 4 % discount. The two copies below each change one field, so a
    // different price can only come from that field.
    TipsSetting discount;
    discount.paymentAdjustmentType = 1;
    discount.cashDiscountValue = 4;
    TipsSetting cardSurcharge = discount;
    cardSurcharge.paymentAdjustmentType = 0;
    TipsSetting fixedDiscount = discount;
    fixedDiscount.cashDiscountFlag = 1;
    // A price of 0 means that no cash-discount price is offered. With sales tax, 4.00 off a
    // subtotal of 100 also takes off 0.32 of tax: 108.00 - 4.32 = 103.68. Service tax is not
    // reduced, so the same order costs 104.00. With 50.00 left to pay, the price of 96.00 is cut
    // to 50.00. The fixed case uses a subtotal of 200 to tell the two kinds apart: 216.00 - 4.00 -
    // 0.32 = 211.68, where 4 % would have taken off 8.00 before tax.
    const QList<Case> cases{
        {"no tips settings", std::nullopt, orderWith(104, 104, 100), 0},
        {"a card-surcharge store gives none", cardSurcharge, orderWith(104, 104, 100), 0},
        {"4 % of the subtotal off, no tax", discount, orderWith(100, 100, 100), 9600},
        {"and the tax on it: 8 % of 4.00", discount, orderWith(108, 108, 100, {{"Sales Tax", 8}}), 10368},
        {"service tax keeps its share", discount, orderWith(108, 108, 100, {{"Service Tax", 8}}), 10400},
        {"at most the balance", discount, orderWith(100, 50, 100), 5000},
        {"a fixed discount: 4.00 off, and the tax on it", fixedDiscount, orderWith(216, 216, 200, {{"Sales Tax", 8}}),
         21168},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Absent settings are passed as a null pointer, which must give 0 and not be dereferenced.
        EXPECT_EQ(CashTender::cashDiscountPriceCents(c.order, c.tips ? &*c.tips : nullptr), c.price);
    }
}

TEST(CashTenderAmounts, OneTapAmounts)
{
    struct Case {
        const char* name;
        qint64 balance;
        int limit;
        QList<qint64> cashView;
        QList<qint64> cardOrder;
    };
    // The expected lists fit rounding the balance up to multiples of 1, 5, 10, 20, 50 and 100
    // dollars, dropping repeats and cutting at the limit. 23.50 gives 24, 25, 30, 40 and 50, and
    // the limit of five leaves out 100. 20.00 is already a multiple of the first four, so it
    // appears once, before 50 and 100.
    const QList<Case> cases{
        {"23.50", 2350, 5, {2400, 2500, 3000, 4000, 5000}, {2400, 2500, 3000, 4000, 5000}},
        {"a round 20.00: each amount once", 2000, 5, {2000, 5000, 10000}, {2000, 5000, 10000}},
        {"four beside the discount price", 2350, 4, {2400, 2500, 3000, 4000}, {2400, 2500, 3000, 4000, 5000}},
        {"0.40: at least the note on the card-order page",
         40,
         5,
         {100, 500, 1000, 2000, 5000},
         {100, 500, 1000, 2000, 5000}},
        {"130.00", 13000, 5, {13000, 14000, 15000, 20000}, {13000, 14000, 15000, 20000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CashTender::quickCashCents(c.balance, c.limit), c.cashView);
        // No limit is passed here, so the card-order list keeps its five amounts even in the row
        // where the cash view is limited to four.
        EXPECT_EQ(CashTender::cardOrderQuickCashCents(c.balance), c.cardOrder);
    }
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CashTenderTest : public CardSaleTest {};

TEST_F(CashTenderTest, CashIsPaidOnTheOrderServerOrOnTheDemoOrder)
{
    for (const bool demo : {false, true}) {
        SCOPED_TRACE(demo ? "demo" : "order server");
        LocalStorage::setIsDemoMode(demo);
        // A fresh unpaid order for each pass; otherwise the demo pass would start from the order
        // the first pass had paid.
        hold(orderOf(orderJson(23.50)));
        server.clear();
        ASSERT_TRUE(testutil::runTask(CashTender::pay(heldTakingOrder(window), 2500)));
        int posted = 0;
        for (const auto& r : server.requests())
            if (r.rawPath == "/v2/payment/cash") {
                ++posted;
                // Compared as a number, so "25" and "25.00" both pass. The full 25.00 tendered is
                // sent in dollars, not the 23.50 due.
                EXPECT_DOUBLE_EQ(QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue("paid_amount").toDouble(),
                                 25.0);
            }
        EXPECT_EQ(posted, demo ? 0 : 1);
        if (demo) {
            ASSERT_NE(held(), nullptr);
            EXPECT_EQ(OrderStatusWire::text(held()->orderStatus), "paid");
            ASSERT_EQ(held()->paymentList.size(), 1);
            EXPECT_EQ(held()->paymentList.first().paymentType, "cash");
            EXPECT_DOUBLE_EQ(held()->paymentList.first().paidAmount, 25.0);
        }
    }
    // The mode is set by a static call, not on the fixture, and the loop ends with it on.
    LocalStorage::setIsDemoMode(false);
}

// A card charged for the order whose payment the order server has not recorded: cash now would
// pay the order twice. Cash is refused, with nothing sent, until the approval is recorded;
// whichever window holds the approval (its journal entry).
TEST_F(CashTenderTest, CashWaitsWhileACardApprovalOfTheOrderIsNotRecorded)
{
    // Counts afresh from the server's request list at each call, so server.clear() also resets it.
    const auto cashPosted = [this] {
        int n = 0;
        for (const auto& r : server.requests()) n += r.rawPath == "/v2/payment/cash" ? 1 : 0;
        return n;
    };
    hold(orderOf(orderJson(50)));
    auto sale = orderSale();
    // One recording fails: the charge goes through but its approval stays unrecorded. The same
    // sale object is used again further down, where the recording succeeds.
    recordFailures = 1;
    ASSERT_EQ(
        run(sale->charge(sale->next({5000, 0, 0}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))))
            .result,
        CardSale::Result::NotRecorded);
    const std::optional<CardSale::Approval> waiting = CardSale::waitingApproval(QStringLiteral("o-1"));
    // Must stop the test here if empty, since waiting is dereferenced below.
    ASSERT_TRUE(waiting.has_value());
    EXPECT_EQ(waiting->response.cardNum, "1111") << "the journal keeps the last four digits";
    EXPECT_NEAR(waiting->response.totalAmount, 50.0, 1e-9);

    server.clear();
    EXPECT_EQ(testutil::runTask(CashTender::pay(heldTakingOrder(window), 5000)), false);
    // A false result alone could also follow a failed request; the zero count shows that the
    // refusal came before anything was posted.
    EXPECT_EQ(cashPosted(), 0);

    // Another window's approval of the order, in the journal only, holds the order the same way.
    const auto journal = CardJournal::shared();
    // Written straight to the journal under an order id that no sale in this test has charged, so
    // the lookup can only find it there.
    CardJournal::Entry other;
    other.id = CardJournal::newId();
    other.kind = CardJournal::Kind::Unrecorded;
    other.orderId = QStringLiteral("o-2");
    other.reference = QStringLiteral("other-window");
    other.approval = waiting->response;
    ASSERT_TRUE(journal->store(other));
    EXPECT_TRUE(CardSale::waitingApproval(QStringLiteral("o-2")).has_value());
    // Taken out again so that the entry does not stay behind in the shared journal.
    journal->remove(other.id);

    // Recorded by the card tender's next attempt: cash is taken again.
    ASSERT_EQ(
        run(sale->charge(sale->next({5000, 0, 0}, true), std::make_shared<HeldOrderLedger>(heldTakingOrder(window))))
            .result,
        CardSale::Result::Recorded);
    EXPECT_FALSE(CardSale::waitingApproval(QStringLiteral("o-1")).has_value());
    // Puts the full 50.00 back on the held order, so the cash payment does not depend on what the
    // recorded card payment left due.
    hold(orderOf(orderJson(50)));
    EXPECT_EQ(testutil::runTask(CashTender::pay(heldTakingOrder(window), 5000)), true);
    // The list was last cleared before the refused attempt, which posted nothing, so the one
    // request belongs to this payment.
    EXPECT_EQ(cashPosted(), 1);
}
