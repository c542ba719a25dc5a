/*
 * Gathers a whole close-out report into one value: its period, its heading texts and the blocks
 * for each section. The functions in closeout_sections.cpp read it together with the report
 * settings to choose what prints.
 */
#pragma once

#include <QList>
#include <QString>

#include "models/general/closeout/close_out_summary.h"
#include "models/general/closeout/tips_summary.h"
#include "models/record.h"
#include "utils/date_time.h"

struct Closeout {
    DateTime from;
    DateTime to;
    QString branchName;
    QString branchPhone;
    QString branchAddress;
    /* Empty or not decides the title: a filled staff gives "Shift Report". */
    QString staff;
    /* Empty stands for all terminals. */
    QString terminal;
    QString closeOutBy;
    CloseOutSummary closeOutSummary;
    CashPaymentSummary cashPaymentSummary;
    CreditCardPaymentSummary creditCardPaymentSummary;
    OrderSummary otherPaymentSummary;
    OrderSummary customPaymentSummary;
    CardOrderSummary giftCardPurchaseSummary;
    CardOrderSummary certificatePurchaseSummary;
    CardOrderSummary membershipPurchaseSummary;
    AverageSales averageSales;
    FoodSales foodSales;
    PaymentSummary surchargeSummary;
    /* Reuses the FoodSales type but has its own switch and its own count test. */
    FoodSales salesCategory;
    TaxSummary taxSummary;
    QList<OrderSummary> orderSummaries;
    QList<OrderSummary> originSummaries;
    QList<PayoutSummaryDetail> payoutSummary;
    QList<VoidPayoutSummaryDetail> voidPayoutSummary;
    QList<TipsSharingSummary> tipSharingSummaries;
    TipsSummary tipsSummary;
    /* The four lists of RetiredSummary share a type only; each has a section of its own that
       prints when the list is not empty. */
    QList<RetiredSummary> voidOrders;
    QList<RetiredSummary> voidCardOrders;
    QList<RetiredSummary> combinedOrders;
    QList<RetiredSummary> deletedDishes;
    UnpaidSummary unpaidOrder;
    CakeSummary cakeSummary;
    /* Decides the CelebrationCakesPaid section, while cakeSummary decides CelebrationCakesDeposit. */
    CakeSummary pickUpCakeSummary;
    QList<DiscountDetail> discountSummary;
    TaxInfo taxInfo;
    CreditCardTipSummary creditCardTips;

    bool operator==(const Closeout&) const = default;
    KV_RECORD_DECL(Closeout)
};
