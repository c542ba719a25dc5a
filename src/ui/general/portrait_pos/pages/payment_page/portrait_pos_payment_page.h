#pragma once

// The handheld's payment page ("/payment"): the held order's invoices (one, or one per split
// check) as tabs and a carousel of their totals, a "paid" stamp, and the bottom panel with the
// amount entry, the quick-cash column and the tenders. Choosing an invoice locks it: the held
// order is what every tender pays.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcorotask.h>

#include "constants/order_status.h"
#include "models/general/order/simple_order.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_invoice_carousel.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_page_bottom.h"
#include "ui/general/portrait_pos/pages/payment_page/payment_page_payment_info.h"
#include "ui/kit/page.h"

class QLabel;
class QVBoxLayout;
class LoadState;
class HandposOrderHeaderBar;

// What was paid and the change, with the ways on: print, clear the table or not, done, or the
// next open invoice. Answers "/dine-in" for every way but the next invoice.
class PaymentPagePaymentCompleteDialog;

class PortraitPosPaymentPage : public Page {
    Q_OBJECT
public:
    explicit PortraitPosPaymentPage(const PageContext& context);

    const QList<SimpleOrder>& invoices() const { return m_invoices; }
    PaymentPagePaymentInfo* info() const { return m_info; }
    PaymentInvoiceCarousel* carousel() const { return m_carousel; }

    void onBack();
    QCoro::Task<> showNextOpenInvoice();

private:
    QCoro::Task<> init();
    QCoro::Task<> onCompletePayment();
    static QCoro::Task<> nextInvoiceOf(QPointer<PortraitPosPaymentPage> self);
    void refresh();
    void rebuildBottom();

    QList<SimpleOrder> m_invoices;
    bool m_firstInvoiceLocked = false;
    OrderStatusText m_lastStatus;
    bool m_hadOrder = false;
    QString m_bottomFor;
    HandposOrderHeaderBar* m_header;
    LoadState* m_orderLoad;
    QWidget* m_body;
    PaymentInvoiceCarousel* m_carousel;
    PaymentPagePaymentInfo* m_info;
    QLabel* m_stamp = nullptr;
    QWidget* m_bottomSlot;
    QVBoxLayout* m_bottomColumn;
    QPointer<PaymentPageBottom> m_bottom;
};
