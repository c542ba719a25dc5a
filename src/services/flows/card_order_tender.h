#pragma once

// The card order's tenders other than the card (cash, gift card, membership, house comp, a
// 3rd-party account, Citcon, a coupon), whichever page takes them. While the card order's card
// money is out (OrderTender::cardMoneyOut) each is refused before anything is sent: the user is
// told which card to settle and OrderTender::Refused is thrown.

#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/card_order.h"
#include "services/orvo/card_order_service.h"

class UiFeedback;

namespace CardOrderTender {

// The card order the tender is for, and where a refusal is told.
struct For {
    QString cardOrderId;
    std::shared_ptr<UiFeedback> ui;
};

using MaybeOrder = std::optional<CardOrder>;

QCoro::Task<MaybeOrder> cash(For order, double amount);
QCoro::Task<MaybeOrder> giftCard(For order, QString giftCardNumber, double amount);
QCoro::Task<MaybeOrder> houseComp(For order, QString reason, double amount);
QCoro::Task<MaybeOrder> membership(For order, int staffId, QString customerId, double amount);
QCoro::Task<MaybeOrder> thirdParty(For order, QString accountName, double amount);
QCoro::Task<MaybeOrder> citcon(For order, double amount);
QCoro::Task<MaybeOrder> coupon(For order, CouponPaymentResponse coupon);

}  // namespace CardOrderTender
