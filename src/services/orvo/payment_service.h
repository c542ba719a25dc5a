#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/credit_card_transaction.h"
#include "models/general/order/order.h"
#include "models/orvo/payment/payment_response.h"
#include "services/orvo/stateless_service.h"

// The payment steps of the kiosk and table-side flows on the order held by `OrderService`: the
// kiosk's cash step, a card sale on the configured terminal, its recording on the order server
// and the completion that follows, and a cash tip.
//
// An approved terminal response stays held (`creditCardPaymentResProvider`) until the sale is
// recorded and completed. While it is held for an order, no new sale starts for that order: the
// next attempt goes on to record the held response, so a lost recording never charges twice.
class PaymentService : public StatelessService {
public:
    static constexpr int kTestModeWaitMs = 5000;
    static constexpr int kRecordRetryMs = 100;

    QCoro::Task<bool> kioskMakeCashPayment(bool directSend, QString orderId);
    // Without a tip the order's own tip is charged.
    QCoro::Task<PaymentProcessResult> makeCreditCardPayment(std::optional<double> tip = std::nullopt);
    // Without a tip no tip is charged.
    QCoro::Task<PaymentProcessResult> makeTabletCreditCardPayment(std::optional<double> tip = std::nullopt);
    QCoro::Task<double> getSurcharge();
    // Records the held approved response; false when none is held or the server refused it.
    QCoro::Task<bool> createCreditCardTransaction(std::optional<QString> signature = std::nullopt);
    // Records (one retry) and completes by role; true when the order is then fully paid.
    QCoro::Task<bool> completeCreditCardPayment(QString signature = QString());
    QCoro::Task<> adjustTip(double cashTip);

    // The sale reference of an order: its own id, cut to the terminal's length.
    static QString saleReference(const Order& order, const QString& terminalType);
    // What a log line may say of a card payment: reference, amounts, status and last four digits.
    static QString logText(const CreditCardTransaction& transaction);
    static QString logText(const PaymentResponse& response);

private:
    QCoro::Task<PaymentProcessResult> charge(Order order, double tip);
    // The approved response held for this order, if any.
    std::optional<PaymentResponse> heldApproval(const Order& order) const;
    void hold(const Order& order, const PaymentResponse& response);

    std::optional<Order> m_recorded;  // the answer of the last successful recording
    bool m_recordingUnknown = false;  // the last recording's answer was lost and the order could not tell
    QString m_heldFor;               // the order the held response was taken for
};

extern const AsyncNotifierProvider<PaymentService> paymentServiceProvider;
