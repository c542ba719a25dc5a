/*
 * Holds the switches that choose what a close-out report shows, together with the ids of the
 * setting and its company. It carries no logic of its own.
 */
#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

/* The ids may be unset, while the switches are plain bools that start as false, so a default-made
   setting has everything turned off. */
struct CloseOutReportSetting {
    std::optional<QString> id;
    std::optional<QString> companyID;
    bool showHeader = false;
    bool showTimeOfActions = false;
    bool branchAddress = false;
    bool branchPhone = false;
    bool closeOutSummary = false;
    bool salesBreakdown = false;
    bool sales = false;
    bool paymentSummary = false;
    bool cashPayment = false;
    bool creditCardPayment = false;
    bool creditCardSale = false;
    bool creditCardBank = false;
    bool loyalty = false;
    bool otherPayments = false;
    bool prepaid = false;
    bool giftCardSales = false;
    bool certificateSales = false;
    bool loyaltyReloads = false;
    bool salesSummary = false;
    bool foodSales = false;
    bool salesCategory = false;
    bool surcharge = false;
    bool orderSummary = false;
    bool bar = false;
    /* A breakdown switch is stored apart from the switch it details; nothing here ties the two, so
       barBreakdown can be on while bar is off. */
    bool barBreakdown = false;
    bool pickUp = false;
    bool pickUpBreakdown = false;
    bool delivery = false;
    bool deliveryBreakdown = false;
    bool togo = false;
    bool togoBreakdown = false;
    bool dineIn = false;
    bool dineInBreakdown = false;
    bool otherDetails = false;
    bool deletedDishBreakdown = false;
    bool discount = false;
    bool unpaidOrder = false;
    bool voidOrderBreakdown = false;
    bool payout = false;
    bool tipSummary = false;
    bool creditCardTips = false;
    bool celebrationCakes = false;
    bool taxSummary = false;
    bool taxInfo = false;
    bool averageSales = false;
    bool review = false;

    bool operator==(const CloseOutReportSetting&) const = default;
    KV_RECORD_DECL(CloseOutReportSetting)
};
