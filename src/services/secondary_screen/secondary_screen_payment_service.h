#pragma once

// The secondary display's card payment: the sale on the store's terminal, the record of the
// approved transaction on the order server, and the notifications that tell the POS to fetch
// the order again or to cancel the payment. Everything it needs comes in the payment data.

#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/credit_card_transaction.h"
#include "models/orvo/payment/payment_response.h"
#include "models/service/secondary_screen_service/secondary_screen_data.h"
#include "services/flows/card_sale.h"
#include "utils/date_time.h"

class ProviderContainer;

class SecondaryScreenPaymentService {
public:
    // The order's card sale in the display's window (one per order, with its card journal
    // entry), on the terminal of the payment data's type and address: an approval is on disk before the page
    // hears of it and stays there until the order server holds it; a sale of unknown outcome
    // goes again unchanged.
    static std::shared_ptr<CardSale> saleOf(ProviderContainer& window, const SecondaryScreenPaymentData& data);
    // Charges the order with `tip` (none: the order's own), or records the approval kept from an
    // earlier attempt; with `recordLater` an approval waits for `recordKept` (the signature).
    static QCoro::Task<CardSale::Outcome> charge(std::shared_ptr<CardSale> sale, SecondaryScreenPaymentData data,
                                                 std::optional<double> tip, bool recordLater);
    // Records the kept approval with the guest's signature; one whose record's answer was lost
    // is looked up first. The POS is told to fetch the order once it is recorded.
    static QCoro::Task<CardSale::Outcome> recordKept(std::shared_ptr<CardSale> sale, SecondaryScreenPaymentData data,
                                                     std::optional<QString> signature);
    // Where the display records and looks up: the order server at the payment data's address.
    static std::shared_ptr<CardSale::Ledger> ledgerOf(SecondaryScreenPaymentData data,
                                                      std::optional<QString> signature);

    // True when the order server took the record: its answer is the order holding the payment.
    static QCoro::Task<bool> createCreditCardTransaction(SecondaryScreenPaymentData data, PaymentResponse response,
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
    static inline const QString kNoTerminalText =
        QStringLiteral("Credit card terminal have not setup in terminal setting");
    static constexpr int kRetryPauseMs = 100;
};
