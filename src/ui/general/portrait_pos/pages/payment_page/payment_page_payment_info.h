#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/order/simple_order.h"
#include "services/orvo/order_holding.h"
#include "ui/kit/page_context.h"

class QHBoxLayout;
class LoadState;
class PaymentInvoiceCarousel;

// The invoice block: tabs when there are two or more invoices, the carousel of their totals.
class PaymentPagePaymentInfo : public QWidget {
    Q_OBJECT
public:
    PaymentPagePaymentInfo(PageContext context, PaymentInvoiceCarousel* carousel, QWidget* parent = nullptr);

    // `lock`: the check to lock as the checks are read; its lock's answer is its read.
    void setInvoices(const QList<SimpleOrder>& invoices, const QString& lock = {});
    const QList<Order>& carouselOrders() const { return m_carouselOrders; }
    int currentInvoiceIndex() const { return m_currentInvoiceIndex; }
    // The label of a tab: the order number, or "<parent>-<sequence>" in a split group.
    static QString invoiceLabel(const Order& order);
    // The invoices' load starts; `retry` is what the failure's Retry runs.
    void startLoad(std::function<void()> retry);
    // The load answered with the invoices already shown.
    void finishLoad();
    // Says the invoices could not be read, in their place, with a button that tries again;
    // hidden by the next load that succeeds.
    void showLoadFailure(std::function<void()> retry);
    bool loadFailed() const;
    bool loading() const;
    LoadState* loadState() const { return m_load; }

signals:
    void retryRequested();

private:
    QCoro::Task<> setCarouselOrders();
    void readCarouselOrders();
    void heldChanged(const OrderPtr& held);
    // Whether the held order is one of the checks just as it was read.
    bool isShown(const Order& held) const;
    void rebuild();
    void highlightTab();
    void showHeld();
    void invoicePageOnChanged(int index);
    void lock(const QString& orderId);

    PageContext m_context;
    PaymentInvoiceCarousel* m_carousel;
    class PaymentActionPanel* m_actions;
    QWidget* m_tabs;
    class PaymentScrollBox* m_strip;
    QHBoxLayout* m_tabRow;
    QList<class PaymentTile*> m_tabTiles;
    QList<SimpleOrder> m_invoices;
    QString m_lockAsRead;  // the check the next read locks
    // The held order as the last read's lock answered it, which the carousel shows as it is.
    OrderPtr m_heldAsShown;
    QList<Order> m_carouselOrders;
    LoadState* m_load = nullptr;
    int m_currentInvoiceIndex = -1;
    bool m_indexTaken = false;
    int m_reading = 0;  // reads of the checks in flight
    bool m_heldChangedWhileReading = false;
    bool m_moved = false;  // by a swipe, a tab or the controller
};
