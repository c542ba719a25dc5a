#pragma once

// The card tender of the payment page: it draws the way the card is taken (customer display,
// customer-facing pages, the progress layer of the card terminal) and the outcome of the sale.
// The sale itself, with its no-double-charge rule, is the counter's card flow (countercard).

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "services/flows/card_sale.h"
#include "services/flows/counter_card.h"
#include "ui/kit/page_context.h"

struct PosTerminalSetting;

class CardTender : public QObject {
    Q_OBJECT
public:
    static inline const QString kUnknownError = QStringLiteral("Unknown Error");
    static inline const QString kReaderNotReady = QStringLiteral("Card reader not initial");
    static inline const QString kReaderDisconnected = QStringLiteral("disconnected");
    static inline const QString kPaymentCanceled = QStringLiteral("Payment Canceled");
    static inline const QString kCancelNotAllowed =
        QStringLiteral("Cancellation is not allowed because Payment is in progress. Please void the order if needed");
    static inline const QString kCurrentScreen = QStringLiteral("Current Screen");
    static constexpr int kReconnectAlertDelayMs = 2000;

    // `parent` is the tender column; dialogs and overlays go through `context`.
    CardTender(const PageContext& context, QObject* parent);

    // Takes `amount` (already capped at the balance) by card for `order`. True when a card
    // payment was recorded or the customer-facing pages reported a completed payment.
    QCoro::Task<bool> doCreditPayment(Order order, double amount);
    // Where the held order takes the card itself (no terminal, display or customer-facing page):
    // paid on it, true; false, and nothing done, where doCreditPayment must take it.
    QCoro::Task<bool> chargeOnTheOrder(Order order, qint64 amountCents);
    // Set when the MagTek reader was not ready; the tender column starts a new card run.
    bool retryMagTekPending() const { return m_retryMagTekPending; }
    void setRetryMagTekPending(bool pending)
    {
        if (pending == m_retryMagTekPending) return;
        m_retryMagTekPending = pending;
        emit retryMagTekPendingChanged(pending);
    }

    // Tells the cashier why a sale failed: MagTek's reader not ready calls `onReaderNotReady`
    // (no alert), a disconnected reader is reconnected and then the cashier is told after
    // `reconnectAlertDelayMs`, a cancelled payment is information, the rest a failure.
    // `clearProgress` takes the full-screen layer down before a dialog that waits for a tap.
    static QCoro::Task<> showSaleFailure(PageContext context, QPointer<QObject> owner, QString message,
                                         QString terminalType, std::function<void()> onReaderNotReady,
                                         int reconnectAlertDelayMs);
    // Tells the cashier the card was charged and the payment is not recorded yet, with the
    // card's last four digits and the amount.
    static void showNotRecorded(const PageContext& context, const CardSale::Approval& approval);
    // After a recorded MagTek sale whose cancel was asked for: the layer goes and the cashier is
    // told the payment stands (waits for the notice to be closed).
    static QCoro::Task<> explainCancelAfterApproval(PageContext context);
    // The reference of the order's sale whose outcome is unknown, resent by the next attempt.
    std::optional<QString> unsettledReference(const QString& orderId) const;
    // Whether the order has an approved card payment the order server has not recorded yet.
    bool hasUnrecordedApproval(const QString& orderId) const;

    // The wait between reconnecting the MagTek reader and telling the cashier (tests shorten it).
    void setReconnectAlertDelayMs(int ms) { m_reconnectAlertDelayMs = ms; }

signals:
    void retryMagTekPendingChanged(bool pending);

private:
    void showProgress(const QString& terminalType);
    void clearProgress();
    PosTerminalSetting terminalSetting() const;
    countercard::Tender tender(const Order& order, qint64 amountCents) const;

    PageContext m_context;
    bool m_retryMagTekPending = false;
    int m_reconnectAlertDelayMs = kReconnectAlertDelayMs;
};
