#pragma once

// The counter POS payment page ("/payment"): the held order's column, the order actions and the
// tenders. It completes an order once the server reports it paid: a pre-authorisation no payment
// used is voided, the drawer opens, unsent lines are sent, the receipt prints, a delivery quote
// is accepted, the completion dialog asks what next, and the page moves on.

#include <qcorotask.h>

#include "ui/kit/page.h"

class PaymentPageState;

class PaymentPage : public Page {
    Q_OBJECT
public:
    explicit PaymentPage(const PageContext& context);
    ~PaymentPage() override;

    PaymentPageState* state() const { return m_state; }

    QCoro::Task<> _fetchSplitOrders(QString groupId = {});
    QCoro::Task<> _orderCompleted(bool doPrint = true);

private:
    PaymentPageState* m_state;
};
