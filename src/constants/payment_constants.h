#pragma once

#include <QString>

namespace PaymentConstants {
// Fixed English display text of a payment type text ("credit" -> "Credit Card"); others unchanged.
QString getPaymentString(const QString& paymentType);
// Translated name of a numeric payment type; unknown numbers (1 included) give the cash name.
QString getTranslate(int paymentTypeId);
// A payment's English display name ("Cash", "Credit Card - 1234", "Multi-Payment") as the interface
// language words it: the name of its type translated, what follows " - " kept. English, and
// names of no known type, stay as they are.
QString shownName(const QString& englishName);
}  // namespace PaymentConstants
