/*
 * Checks the suggested tip lists, the surcharge or cash discount on an order, and the redraw
 * signal of the payment screens. The tip settings are shared state: a test puts them in place with
 * statetest::AppliedData and the code under test reads them from there, so they must be applied
 * before the call. The plain tests call TipSelect directly and compare its lists as short texts
 * made by shown. The PaymentHolders tests go through the window's providers and notifiers, and
 * there state can carry over from one call to the next.
 */
#include <gtest/gtest.h>

#include "payments/payments_fixture.h"
#include "providers/payment_adjustments.h"
#include "services/orvo/promotion_service.h"

using namespace paytest;

namespace {

// Thresholds at 20.00: 15 %, none, 20 % (default) and 25 %; or 2.00, 3.00 (default), none, 5.00.
TipsSetting storeTips()
{
    TipsSetting t;
    t.tipsThreshold = 20;
    t.tip1Perc = 15;
    t.tip2Perc = 0;
    t.tip3Perc = 20;
    t.tip4Perc = 25;
    // Default indexes count the four slots from 1, skipped ones included. Slot 3 is the 20 %,
    // although it comes second in the finished list because slot 2 is zero.
    t.defaultTipPercIndex = 3;
    t.tip1Amt = 2;
    t.tip2Amt = 3;
    t.tip3Amt = 0;
    t.tip4Amt = 5;
    t.defaultTipAmtIndex = 2;
    return t;
}

std::shared_ptr<const SpecificTipSuggestion> perType(QList<int> types, QList<double> percents, QList<double> amounts,
                                                     int defaultPerc = 1, int defaultAmt = 1)
{
    SpecificTipSuggestion s;
    s.orderTypeIds = types;
    // QList::value gives 0 for a position the list does not have, so a short list leaves its last
    // slots at zero and they are not offered.
    s.tip1Perc = percents.value(0);
    s.tip2Perc = percents.value(1);
    s.tip3Perc = percents.value(2);
    s.tip4Perc = percents.value(3);
    s.tip1Amt = amounts.value(0);
    s.tip2Amt = amounts.value(1);
    s.tip3Amt = amounts.value(2);
    s.tip4Amt = amounts.value(3);
    s.defaultTipPercIndex = defaultPerc;
    s.defaultTipAmtIndex = defaultAmt;
    return std::make_shared<const SpecificTipSuggestion>(s);
}

Data withTips(std::optional<TipsSetting> tips)
{
    Data d;
    d.tipsSetting = tips;
    return d;
}

// "15%=3.00*" per suggestion, "*" on the default; indexes must run 0, 1, 2...
QStringList shown(const QList<TipSelection>& list)
{
    QStringList out;
    for (int i = 0; i < list.size(); ++i) {
        const auto& s = list[i];
        // Indexes are given after zero slots are dropped. With storeTips the 20 % of slot 3 must
        // have index 1.
        EXPECT_EQ(s.index, i);
        const QString what = s.percentage ? QString::number(*s.percentage) + "%" : QStringLiteral("$");
        out << what + "=" + QString::number(s.amount, 'f', 2) + (s.isDefault ? "*" : "");
    }
    return out;
}

TEST(TipSuggestions, StoreWideListsByThresholdAndRounding)
{
    statetest::AppliedData data(withTips(storeTips()));
    struct Case {
        const char* name;
        double base;
        QStringList expected;
    } cases[] = {
        {"at the threshold: percentages, the skipped slot leaves no gap", 20, {"15%=3.00", "20%=4.00*", "25%=5.00"}},
        {"a cent below: fixed amounts", 19.99, {"$=2.00", "$=3.00*", "$=5.00"}},
        {"15 % of 33.30 carried up to 5.00", 33.30, {"15%=5.00", "20%=6.66*", "25%=8.33"}},
        {"percentages of 20.01", 20.01, {"15%=3.00", "20%=4.00*", "25%=5.00"}},
    };
    // The threshold itself counts as reached: 20 gives percentages, 19.99 fixed amounts. Cents are
    // rounded to the nearest: 25 % of 33.30 is 8.325 and shows as 8.33.
    for (const auto& c : cases)
        EXPECT_EQ(shown(TipSelect::getTipsSuggestion(std::nullopt, c.base)), c.expected) << c.name;

    TipsSetting eighteen = storeTips();
    eighteen.tip1Perc = 18;
    eighteen.tipsThreshold = 0;
    // Applied while `data` is still alive; the later settings are the ones in effect. 18 % of
    // 10.005 is 1.8009, shown as 1.80.
    statetest::AppliedData other(withTips(eighteen));
    EXPECT_EQ(shown(TipSelect::getTipsSuggestion(std::nullopt, 10.005)).first(), "18%=1.80");
}

TEST(TipSuggestions, PerOrderTypeLists)
{
    TipsSetting tips = storeTips();
    // The entries carry no threshold of their own. For a sale of 19.99 the store's 20 picks the
    // amounts 1, 0, 4, 0; the zeros drop out and default slot 3 marks the 4.00.
    tips.specificTipSuggestionList = {
        perType({2}, {0, 0, 0, 0}, {0, 0, 0, 0}),              // pickup: all zero
        perType({4, 6}, {10, -5, 0, 30}, {1, 0, 4, 0}, 4, 3),  // bar and sale
        perType({4}, {50, 0, 0, 0}, {9, 0, 0, 0}),             // never reached for bar: the first entry wins
    };
    statetest::AppliedData data(withTips(tips));
    struct Case {
        const char* name;
        std::optional<QString> type;
        double base;
        QStringList expected;
    } cases[] = {
        {"an entry of zeros gives an empty list, not the store's", "pickup", 40, {}},
        {"a negative percentage is offered", "bar", 40, {"10%=4.00", "-5%=-2.00", "30%=12.00*"}},
        {"the store's threshold decides", "sale", 19.99, {"$=1.00", "$=4.00*"}},
        {"no entry: the store's list", "to go", 40, {"15%=6.00", "20%=8.00*", "25%=10.00"}},
        {"an unknown type: the store's list", "curbside", 40, {"15%=6.00", "20%=8.00*", "25%=10.00"}},
        {"no type", std::nullopt, 19.99, {"$=2.00", "$=3.00*", "$=5.00"}},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(TipSelect::getTipsSuggestion(c.type, c.base)), c.expected) << c.name;
    // No entry is reported as nullopt, not as an empty list. An entry of zeros gives an empty
    // list, and the two must stay apart because only a missing entry falls back to the store's
    // tips.
    EXPECT_EQ(TipSelect::getTipsSuggestionByOrderType("to go", 40), std::nullopt);
}

// 15 % of 8.5666666666 lies a hair below 1.285 and the two ways of multiplying land on either side
// of it: B x P / 100 is 1.2849999999900001 (1.29), P / 100 x B is 1.28499999999 (1.28).
TEST(TipSuggestions, PercentagesMultiplyInTheOrderOfTheirList)
{
    TipsSetting tips;
    tips.tip1Perc = 15;
    // Both lists offer the same 15 % on the same base, so only the order of multiplying can make
    // the cent of difference. Bringing the two formulas into line would break one of the cases.
    tips.specificTipSuggestionList = {perType({4}, {15, 0, 0, 0}, {0, 0, 0, 0})};
    statetest::AppliedData data(withTips(tips));
    struct Case {
        const char* name;
        std::optional<QString> type;
        QStringList expected;
    } cases[] = {
        {"per order type: B x P / 100", "bar", {"15%=1.29*"}},
        {"store-wide: P / 100 x B", std::nullopt, {"15%=1.28*"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(TipSelect::getTipsSuggestion(c.type, 8.5666666666)), c.expected) << c.name;
}

TEST(TipSuggestions, NothingWithoutTipSettingsAndEqualityIgnoresTheDefault)
{
    statetest::AppliedData data(withTips(std::nullopt));
    EXPECT_TRUE(TipSelect::getTipsSuggestion(QStringLiteral("bar"), 40).isEmpty());
    // First the data was there without tip settings; now the data itself is gone. Both must give
    // an empty list.
    statetest::AppliedData::withdraw();
    EXPECT_TRUE(TipSelect::getTipsSuggestion(std::nullopt, 40).isEmpty());
    // Since equality leaves out the default mark, comparing TipSelection lists directly would not
    // notice a default on the wrong slot. The star written by shown does.
    EXPECT_EQ((TipSelection{15.0, 3, 0, true}), (TipSelection{15.0, 3, 0, false}));
    EXPECT_NE((TipSelection{15.0, 3, 0}), (TipSelection{std::nullopt, 3, 0}));
}

class PaymentHolders : public PaymentTest {};

TEST_F(PaymentHolders, TheTipListOfTheHeldOrder)
{
    statetest::AppliedData data(withTips(storeTips()));
    // "to go" has no list of its own here, so the store's percentages apply. Without the tax the
    // first tip would be 15 % of 40.00, or 6.00, instead of 6.48.
    hold(order("o-1", {Json::array()}, {{"subtotalAmount", 40.0}, {"totalTaxAmount", 3.2}, {"orderType", "to go"}}));
    // Subtotal plus tax: 43.20.
    EXPECT_EQ(shown(window.read(tipSelectProvider)), (QStringList{"15%=6.48", "20%=8.64*", "25%=10.80"}));
}

TEST_F(PaymentHolders, SurchargeOrCashDiscountLabelAndAmount)
{
    // Subtotal and balance differ so that the base used can be told from the result: 3 % of 10.30
    // is 0.309, cut to 0.30, while the 4 % discount is 1.60 of 40.00.
    const Order o = orderOf(order("o-1", {Json::array()}, {{"subtotalAmount", 40.0}, {"balanceAmount", 10.30}}));
    // One notifier serves all the cases, so their order matters: the last row expects the {2, 0}
    // left by the fixed cash discount before it.
    auto notifier = window.notifier(surchargeDiscountNotifierProvider);
    struct Case {
        const char* name;
        int type, ccFlag;
        double ccValue;
        const char* ccName;
        int cashFlag;
        double cashValue;
        const char* cashName;
        QString label;
        double amount;
        SurchargeDiscountAmount state;
    } cases[] = {
        {"percent surcharge of the charge, cut as the card sale charges it",
         0,
         0,
         3,
         "",
         0,
         0,
         "",
         "Fee (3.0%)",
         0.30,
         {0, 0.30}},
        {"2.5 % of 10.30 is cut to 0.25", 0, 0, 2.5, "  Card Fee ", 0, 0, "", "Card Fee (2.5%)", 0.25, {0, 0.25}},
        {"fixed surcharge whatever the order", 0, 1, 1.5, "", 0, 0, "", "Fee", 1.5, {0, 1.5}},
        {"percent cash discount of the subtotal", 1, 0, 0, "", 0, 4, " ", "Discount (4.0%)", 1.6, {1.6, 0}},
        {"fixed cash discount", 1, 0, 0, "", 1, 2, "Cash Saver", "Cash Saver", 2, {2, 0}},
        {"neither: the state stays", 2, 1, 1.5, "", 1, 2, "", "", 0, {2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TipsSetting tips;
        tips.paymentAdjustmentType = c.type;
        tips.ccSurchargeFlag = c.ccFlag;
        tips.ccSurchargeValue = c.ccValue;
        tips.ccSurchargeDisplayName = c.ccName;
        tips.cashDiscountFlag = c.cashFlag;
        tips.cashDiscountValue = c.cashValue;
        tips.cashDiscountDisplayName = c.cashName;
        statetest::AppliedData data(withTips(tips));
        const SurchargeDiscountResponse r = notifier->discountOrCharge(o);
        EXPECT_EQ(r.label, c.label);
        EXPECT_DOUBLE_EQ(r.amount, c.amount);
        EXPECT_EQ(notifier->state(), c.state);
    }
    // Without tip settings the answer is an empty response, and the state again keeps its last
    // value.
    statetest::AppliedData none(withTips(std::nullopt));
    EXPECT_EQ(notifier->discountOrCharge(o), SurchargeDiscountResponse{});
    EXPECT_EQ(notifier->state(), (SurchargeDiscountAmount{2, 0}));
}

TEST_F(PaymentHolders, APromotionChangeRedrawsThePaymentScreens)
{
    int redraws = 0;
    auto watching = window.listen(paymentNotifierProvider, [&](const ::Payments&) { ++redraws; });
    const auto refresh = window.read(paymentRefreshProvider);
    ASSERT_NE(refresh, nullptr);
    refresh->setPayment(orderOf(order("o-1")));
    // An equal order set a second time must still notify: the count of 2 fails if unchanged
    // payments are filtered out, or if starting to listen already calls the listener.
    refresh->setPayment(orderOf(order("o-1")));
    EXPECT_EQ(redraws, 2);
}

}  // namespace
