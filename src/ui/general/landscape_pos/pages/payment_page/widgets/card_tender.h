#pragma once

// The card tender of the payment page: how the card is taken (customer display, customer-facing
// pages, the card terminal or no terminal at all), the sale on the configured terminal and the
// record it leaves on the order.

#include <optional>

#include <QObject>

#include <qcorotask.h>

#include "models/general/order/credit_card_transaction.h"
#include "models/general/order/order.h"
#include "ui/kit/page_context.h"

class CardTender : public QObject {
    Q_OBJECT
public:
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

signals:
    void retryMagTekPendingChanged(bool pending);

private:
    PageContext m_context;
    bool m_retryMagTekPending = false;
};
