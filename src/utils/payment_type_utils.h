#pragma once

#include <QString>

// The English names the screens show for the payment types of payouts.
class PaymentTypeUtils {
public:
    // A key that is not known (compared exactly) comes back unchanged.
    static QString getPaymentType(const QString& key);
};
