#pragma once

// Shown after every successful tender on the handheld payment page: sends the lines not yet
// sent, shows the total, what was paid, how and the change, and offers the ways on: print,
// clear the table or not, done, or the next open invoice. Every way but the next invoice
// completes the held order through the order completion (which lets it go, paid or not) and
// answers "/dine-in".

#include <functional>

#include <QList>
#include <QPointer>

#include <qcorotask.h>

#include "models/general/order/simple_order.h"
#include "services/flows/order_completion.h"
#include "ui/shell/overlay_of.h"

class QGridLayout;
class QLabel;

class PaymentPagePaymentCompleteDialog : public OverlayOf<QString> {
    Q_OBJECT
public:
    PaymentPagePaymentCompleteDialog(const PageContext& context, QList<SimpleOrder> invoices,
                                     std::function<QCoro::Task<>()> showNextOpenInvoice);

    QSize sizeHint() const override;

    // Which buttons show, by name ("print", "dontClearTable", "clearTable", "done", "nextPayment").
    static QStringList buttonsFor(const QList<SimpleOrder>& invoices, std::optional<bool> autoCleanTable,
                                  bool noReceipt);
    // The last payment's type with its first letter in upper case; "Free" without a payment.
    static QString paymentTypeText(const class Order& order);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QCoro::Task<> finishWith(QString button);
    // The handheld's completion of the held order: printed when asked, its table cleared when
    // asked and the whole party has paid, then let go.
    QCoro::Task<OrderCompletion::Result> completing(bool print, bool clearTable);

    struct BusyMark {
        QPointer<PaymentPagePaymentCompleteDialog> dialog;
        ~BusyMark()
        {
            if (dialog) dialog->m_busy = false;
        }
    };

    QList<SimpleOrder> m_invoices;
    std::function<QCoro::Task<>()> m_showNextOpenInvoice;
    QLabel* m_total;
    QLabel* m_paid;
    QLabel* m_type;
    QLabel* m_change;
    bool m_busy = false;
};
