#pragma once

// The card tender of the payment page: how the card is taken (customer display, customer-facing
// pages, the card terminal or no terminal at all), the sale on the configured terminal and the
// record it leaves on the order.
//
// A card is never charged twice for one attempt: while a sale's outcome is unknown (the
// terminal did not answer) its reference, amount and tip are kept for the order and the next
// attempt sends the very same sale again, which the terminal settles (a duplicate answer); an
// approval the order server did not take is kept and recorded again on the next attempt,
// without a new sale, unless the order server turns out to hold it already. A new reference
// follows only a decline or a recorded approval.

#include <functional>
#include <optional>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/credit_card_transaction.h"
#include "models/general/order/order.h"
#include "ui/kit/page_context.h"

struct TipsSetting;
struct PosTerminalSetting;
struct PaymentResult;

class CardTender : public QObject {
    Q_OBJECT
public:
    static inline const QString kUnknownError = QStringLiteral("Unknown Error");
    static inline const QString kReaderNotReady = QStringLiteral("Card reader not initial");
    static inline const QString kReaderDisconnected = QStringLiteral("disconnected");
    static inline const QString kPaymentCanceled = QStringLiteral("Payment Canceled");
    static inline const QString kCancelNotAllowed = QStringLiteral(
        "Cancellation is not allowed because Payment is in progress. Please void the order if needed");
    static inline const QString kCurrentScreen = QStringLiteral("Current Screen");
    static constexpr int kReconnectAlertDelayMs = 2000;

    // `parent` is the tender column; dialogs and overlays go through `context`.
    CardTender(const PageContext& context, QObject* parent);

    // Takes `amount` (already capped at the balance) by card for `order`. True when a card
    // payment was recorded or the customer-facing pages reported a completed payment.
    QCoro::Task<bool> doCreditPayment(Order order, double amount);
    // The sale itself: the record of an approved payment, or nothing.
    QCoro::Task<std::optional<CreditCardTransaction>> getCCPayment(Order order, double amount);

    // Set when the MagTek reader was not ready; the tender column starts a new card run.
    bool retryMagTekPending() const { return m_retryMagTekPending; }
    void setRetryMagTekPending(bool pending)
    {
        if (pending == m_retryMagTekPending) return;
        m_retryMagTekPending = pending;
        emit retryMagTekPendingChanged(pending);
    }

    // One sale as sent to the terminal.
    struct Sale {
        QString reference;
        double amount = 0;  // without the tip, with the surcharge
        double tip = 0;
        double surcharge = 0;
        bool dineinOverride = true;
    };

    // The card surcharge added to a charge of `amount` on `order` (0 without tips settings or
    // when the surcharge is only displayed): fixed, or the percentage of the amount less the
    // order's unpaid tips and gratuity (never below 0), cut to cents.
    static double cardSurcharge(const TipsSetting* tips, const Order& order, double amount);
    // The same on a surcharge base already worked out (below 0 counts as 0).
    static double cardSurchargeOnBase(const TipsSetting* tips, double base);

    // Tells the cashier why a sale failed: MagTek's reader not ready calls `onReaderNotReady`
    // (no alert), a disconnected reader is reconnected and then the cashier is told after
    // `reconnectAlertDelayMs`, a cancelled payment is information, the rest a failure.
    // `clearProgress` takes the full-screen layer down before a dialog that waits for a tap.
    static QCoro::Task<> showSaleFailure(PageContext context, QPointer<QObject> owner, QString message,
                                         QString terminalType, std::function<void()> onReaderNotReady,
                                         int reconnectAlertDelayMs);
    // Records an approved card payment on the held order; false when it is not recorded (the
    // approval then waits for the next attempt). `again`: an earlier record of it may have been
    // saved although its answer was lost, so the order server's card transactions of the order
    // are looked up first; one found there is not recorded twice (the held order is fetched
    // instead), and nothing is recorded while the lookup fails.
    static QCoro::Task<bool> recordApproval(PageContext context, CreditCardTransaction transaction, bool again);
    // After a recorded MagTek sale whose cancel was asked for: the layer goes and the cashier is
    // told the payment stands (waits for the notice to be closed).
    static QCoro::Task<> explainCancelAfterApproval(PageContext context);
    // A new sale reference: the microsecond clock in lower-case hexadecimal without its first
    // digit (12 characters); never the same twice in one run of the program.
    static QString newReference();

    // The reference of the order's sale whose outcome is unknown, resent by the next attempt.
    std::optional<QString> unsettledReference(const QString& orderId) const;
    // Whether the order has an approved card payment the order server has not recorded yet.
    bool hasUnrecordedApproval(const QString& orderId) const { return m_unrecorded.contains(orderId); }

    // The wait between reconnecting the MagTek reader and telling the cashier (tests shorten it).
    void setReconnectAlertDelayMs(int ms) { m_reconnectAlertDelayMs = ms; }

signals:
    void retryMagTekPendingChanged(bool pending);

private:
    QCoro::Task<> printCardSlip(CreditCardTransaction transaction, Order order);
    void showProgress(const QString& terminalType);
    void clearProgress();
    PosTerminalSetting terminalSetting() const;

    PageContext m_context;
    bool m_retryMagTekPending = false;
    int m_reconnectAlertDelayMs = kReconnectAlertDelayMs;
    QHash<QString, Sale> m_unsettled;                     // by order id
    QHash<QString, CreditCardTransaction> m_unrecorded;  // by order id
};
