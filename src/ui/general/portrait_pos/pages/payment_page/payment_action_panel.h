#pragma once

// The row of order actions under the invoices of the handheld payment page: print the check,
// split, discount, surcharge, tax exemption and promotion code. Every button is always enabled;
// a press first asks for its staff permission through the PIN page, then tests the held order's
// state, and ends without a word when either says no.

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <qcorotask.h>

#include "constants/staff_permission.h"
#include "models/general/order/order.h"
#include "ui/kit/page_context.h"

enum class ActionType { viewAll, print, split, undoSplit, discount, surcharge, taxExempt, promoCode };

class PaymentActionPanelButton : public QAbstractButton {
    Q_OBJECT
public:
    PaymentActionPanelButton(ActionType action, QWidget* parent = nullptr);

    ActionType action() const { return m_action; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ActionType m_action;
};

class PaymentActionPanel : public QWidget {
    Q_OBJECT
public:
    explicit PaymentActionPanel(PageContext context, QWidget* parent = nullptr);

    // The actions offered, in their order.
    static QList<ActionType> offered();
    // The member's name: its object-name suffix and translation key.
    static QString nameOf(ActionType action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> _actionButtonOnClicked(ActionType action);
    QCoro::Task<> print();
    QCoro::Task<> split();
    QCoro::Task<> _discountDialog();
    QCoro::Task<> _surchargeDialog();
    // The whole order's discount or surcharge from its popup.
    QCoro::Task<> orderAdjustment(bool discount);
    QCoro::Task<> _taxExemptDialog();
    QCoro::Task<> _promoCodeDialog();
    // False, with the toast, when the order holds a payment.
    bool _partialPayCheck(const Order& order);
    QCoro::Task<bool> allowed(StaffPermission permission, bool skipPopup = false);
    void retranslate();

    PageContext m_context;
    QList<PaymentActionPanelButton*> m_buttons;
};
