#pragma once

#include <QString>

#include "utils/math_utils.h"

// The banner of a bar tab's held card, on the order column and the payment page:
// "VISA (1234) Authorized $50.00".
inline QString cardAuthBannerText(const QString& cardType, const QString& cardNum, double saleAmount)
{
    return cardType.toUpper() + QStringLiteral(" (") + cardNum + QStringLiteral(") Authorized ") +
           MathUtils::currencyFormat(saleAmount);
}
