#pragma once

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"

// Card operations on the Sunmi device's own payment application ("sunmi_sierra" channel). A
// sale carries the caller's reference; every follow-up gets a new reference of its own and names
// the sale by its reference. An answer the application could not have meant (not a JSON text,
// a failure without its message, an approval without its amounts) throws.
class SunmiSierraService {
public:
    QCoro::Task<PaymentResult> pay(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> voidTransaction(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest request);
    QCoro::Task<PaymentResult> batchClose();

    static qint64 cents(double amount);
};
