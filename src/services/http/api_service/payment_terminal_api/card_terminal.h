#pragma once

// One kind of card terminal, as every card operation sees it. Each kind answers the operations
// it has; the others keep the answer the base gives (not set up, or not sent where the
// operation must say that no terminal saw it). `cardTerminalOf` is the one table from the
// terminal setting's type to its kind. Requests come filled in by `PaymentTerminalApi`; a kind
// only adds what its driver reads differently (a void by amount, an adjust by its total).

#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/orvo/payment/payment_response.h"

struct PosTerminalPaymentSetting;

class CardTerminal {
public:
    virtual ~CardTerminal() = default;

    // The answer of a kind that has no such operation, or of a terminal that is not set up.
    static PaymentResult notSetUp();
    static PaymentResult notSent();

    virtual QCoro::Task<PaymentResult> sale(PaymentTerminalRequest request, const PosTerminalPaymentSetting& setting,
                                            bool dineinOverride) const;
    // A recorded sale voided; `amount` is the sale's, for the kinds that void by amount.
    virtual QCoro::Task<PaymentResult> voidSale(PaymentTerminalRequest request, double amount) const;
    // `reference` and `amount` are the earlier sale's and the refund's as asked, for the kinds
    // that refund by reference (the request's amount is rounded to the cent).
    virtual QCoro::Task<PaymentResult> refund(PaymentTerminalRequest request, QString reference, double amount) const;
    virtual QCoro::Task<PaymentResult> authorise(PaymentTerminalRequest request) const;
    virtual QCoro::Task<PaymentResult> postAuthorise(PaymentTerminalRequest request) const;
    // `amount` as asked, unrounded, for the kinds that take it so.
    virtual QCoro::Task<PaymentResult> incrementalAuthorise(PaymentTerminalRequest request, double amount) const;
    // A recorded sale's tip changed to `tip`; `total` is the sale's with the new tip.
    virtual QCoro::Task<PaymentResult> tipAdjust(PaymentTerminalRequest request, double tip, double total) const;
    virtual QCoro::Task<PaymentResult> batch(QString terminalId, QString batchArgument) const;
    // A captured sale returned by its capture number.
    virtual QCoro::Task<PaymentResult> returnCapture(QString captureTransactionNumber, double amount) const;
    // The EBT balance and the batch summary, as a response to read; none from the other kinds.
    virtual QCoro::Task<PaymentResult> ebtBalance(PaymentTerminalRequest request) const;
    virtual QCoro::Task<PaymentResult> summary(QString terminalId) const;
};

// The terminal of a terminal type ("pax", "dejavoo", "codepay", "spin", "magtek", "sunmi", a PAX
// handheld's "pax-autobatch", a Sunmi device's own "local"); one that does nothing for any other.
const CardTerminal& cardTerminalOf(const QString& terminalType, const QString& deviceBrand);
