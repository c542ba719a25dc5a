#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "services/orvo/stateless_service.h"

// The kiosk's and the table side's cash step on the order held by `OrderService`, and a cash
// tip. Their card sales go through the card flow (`services/flows/self_order_card.h`).
class PaymentService : public StatelessService {
public:
    QCoro::Task<bool> kioskMakeCashPayment(bool directSend, QString orderId);
    QCoro::Task<> adjustTip(double cashTip);
};

extern const AsyncNotifierProvider<PaymentService> paymentServiceProvider;
