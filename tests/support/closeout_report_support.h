#pragma once

#include <nlohmann/json.hpp>

#include "models/record.h"

namespace testutil {

// The smallest close-out report the reader takes: the period and every block, all empty.
inline Json emptyCloseoutReport(const char* from, const char* to)
{
    Json j = {{"from", from}, {"to", to}};
    for (const char* block :
         {"cashPaymentSummary", "creditCardPaymentSummary", "otherPaymentSummary", "customPaymentSummary",
          "giftCardPurchaseSummary", "certificatePurchaseSummary", "membershipPurchaseSummary", "averageSales",
          "foodSales", "surchargeSummary", "salesCategory", "taxSummary", "tipsSummary", "unpaidOrder", "cakeSummary",
          "pickUpCakeSummary", "taxInfo", "creditCardTips"})
        j[block] = Json::object();
    j["closeOutSummary"] = {{"orderTypeSales", Json::object()}};
    return j;
}

}  // namespace testutil
