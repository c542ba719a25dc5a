#pragma once

// The secondary display's card payment: the sale on the store's terminal, the record of the
// approved transaction on the order server, and the notifications that tell the POS to fetch
// the order again or to cancel the payment. Everything it needs comes in the payment data.

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/credit_card_transaction.h"
#include "models/orvo/payment/payment_response.h"
#include "models/service/secondary_screen_service/secondary_screen_data.h"
#include "utils/date_time.h"

class SecondaryScreenPaymentService {
public:
    static QCoro::Task<PaymentProcessResult> makeCreditCardPayment(SecondaryScreenPaymentData data,
                                                                   std::optional<double> tip);
    // True when the order server took the record.
    static QCoro::Task<bool> createCreditCardTransaction(SecondaryScreenPaymentData data, PaymentResponse response,
                                                         std::optional<QString> signature);
    // The record, once more after 100 ms when the first post fails; on success the POS is told
    // to fetch the order again.
    static QCoro::Task<bool> completeCreditCardPayment(SecondaryScreenPaymentData data, PaymentResponse response,
                                                       std::optional<QString> signature);
    static void completePayment(const SecondaryScreenPaymentData& data);
    static void cancelPayment(const SecondaryScreenPaymentData& data);
    static void logInfo(const SecondaryScreenPaymentData& data, const QString& message);

    // The parts, as the flows above use them.
    static double chargedAmount(const SecondaryScreenPaymentData& data, double tip, bool tipIncluded);
    static QString reference(const SecondaryScreenPaymentData& data, bool adyen);
    static PaymentResponse offlineResponse(const SecondaryScreenPaymentData& data, std::optional<double> tip,
                                           const DateTime& now);
    static CreditCardTransaction transactionOf(const SecondaryScreenPaymentData& data, const PaymentResponse& response,
                                               const std::optional<QString>& signature, const DateTime& now);

    static inline const QString kRefetchOrder = QStringLiteral("REQUEST_TO_REFETCH_ORDER");
    static inline const QString kCancelPayment = QStringLiteral("REQUEST_TO_CANCEL_CURRENT_PAYMENT");
    static inline const QString kNoTerminalText = QStringLiteral("Credit card terminal have not setup in terminal setting");
    static constexpr int kRetryPauseMs = 100;
};
