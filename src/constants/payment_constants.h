#pragma once

#include <QString>

namespace PaymentConstants {
// Fixed English display text of a payment type text ("credit" -> "Credit Card"); others unchanged.
QString getPaymentString(const QString& paymentType);
// Translated name of a numeric payment type; unknown numbers (1 included) give the cash name.
QString getTranslate(int paymentTypeId);
}  // namespace PaymentConstants
