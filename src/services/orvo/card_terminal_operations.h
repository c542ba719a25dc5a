#pragma once

#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/general/device/magtek_transaction.h"
#include "models/general/order/credit_card_transaction.h"
#include "platform/provider/provider.h"

// The card-terminal operations of the card-transaction page, by terminal type. The window's
// instance reaches the terminals through the dispatcher and the MagTek gateway; tests install
// their own.
class CardTerminalOperations {
public:
    virtual ~CardTerminalOperations() = default;
    virtual QCoro::Task<bool> tipAdjust(QString type, QString address, QString reference, QString transactionNumber,
                                        double tip, double total);
    virtual QCoro::Task<bool> doBatch(QString type, QString address, QString additionalInfo);
    virtual QCoro::Task<std::optional<CreditCardSummary>> getSummary(QString type, QString address);
    // Voids and returns answer with the terminal's message when it refused.
    virtual QCoro::Task<PaymentResult> voidCC(QString type, QString address, QString reference,
                                              QString transactionNumber, double amount);
    virtual QCoro::Task<PaymentResult> returnCC(QString type, QString captureTransactionNumber, double amount);
    virtual QCoro::Task<bool> captureMagtek(MagtekReferenceTransactionRequest request);
    // A refund of an amount on the device's terminal of that type (MagTek against the reference).
    virtual QCoro::Task<PaymentResult> refundCC(QString type, QString reference, double amount);
};
extern const StateProvider<std::shared_ptr<CardTerminalOperations>> cardTerminalOperationsProvider;
