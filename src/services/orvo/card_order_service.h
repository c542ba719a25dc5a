#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/card_order.h"
#include "models/orvo/payment/payment_response.h"
#include "utils/date_time.h"

// A coupon typed on the coupon input of a card order.
struct CouponPaymentResponse {
    bool isPercent = false;
    double value = 0;  // a percentage as a fraction (15 % is 0.15), else the money amount

    bool operator==(const CouponPaymentResponse&) const = default;
};

// The card-order pages' one way to the card order this terminal holds on the order server. Each
// changing call answers the whole updated card order (none unless the server answered 200).
class CardOrderService {
public:
    static QCoro::Task<std::optional<CardOrder>> getOrder();
    static QCoro::Task<std::optional<CardOrder>> lockOrder(QString cardOrderId);
    static QCoro::Task<bool> unlockOrder();

    // `staff` is the staff member's id, as the order server keys card orders.
    static QCoro::Task<std::optional<CardOrder>> createGiftCardOrder(int staff);
    static QCoro::Task<std::optional<CardOrder>> createCertificateOrder(int staff);
    static QCoro::Task<std::optional<CardOrder>> createHouseAccountOrder(int staff, QString customerId,
                                                                         QString customerName, QString customerPhone);
    static QCoro::Task<std::optional<CardOrder>> createMembershipOrder(int staff, QString customerId,
                                                                       QString customerName, QString customerPhone);

    static QCoro::Task<std::optional<CardOrder>> createGiftCardDetail(QString cardNumber, double reloadAmount);
    static QCoro::Task<std::optional<CardOrder>> createCertificateDetail(int certificateId);
    static QCoro::Task<std::optional<CardOrder>> createHouseAccountDetail(double balance, double reloadAmount,
                                                                          double creditLimit);
    static QCoro::Task<std::optional<CardOrder>> createMembershipDetail(double balance, double reloadAmount);
    static QCoro::Task<std::optional<CardOrder>> setCardDetailQuantity(QString detailId, int quantity);
    static QCoro::Task<std::optional<CardOrder>> setCardDetailPriceOverride(QString detailId, double amount);
    static QCoro::Task<std::optional<CardOrder>> removeExtraneousGiftCardDetails();

    static QCoro::Task<bool> setCardOrderTips(double tips);
    static QCoro::Task<bool> setCardOrderCashTips(double tips);
    static QCoro::Task<bool> voidCardOrder(QString voidBy, QString reason);
    static QCoro::Task<QList<CardOrder>> getGiftCardOrders(DateTime day);

    // The requests alone: a page tenders through CardOrderTender (services/flows), which refuses
    // a tender while the card order's card money is out.
    static QCoro::Task<std::optional<CardOrder>> payCardOrderCash(double amount);
    // Only an approved terminal response is recorded, with the terminal's own status; any other
    // fails with PaymentNotApprovedError and sends nothing.
    static QCoro::Task<std::optional<CardOrder>> payCardOrderCreditCard(PaymentResponse response);
    static QCoro::Task<std::optional<CardOrder>> payCardOrderGiftCard(QString giftCardNumber, double amount);
    static QCoro::Task<std::optional<CardOrder>> payCardOrderHouseComp(QString reason, double amount);
    static QCoro::Task<std::optional<CardOrder>> payCardOrderMembership(int staffId, QString customerId, double amount);
    static QCoro::Task<std::optional<CardOrder>> payCardOrder3rdParty(QString accountName, double amount);
    static QCoro::Task<std::optional<CardOrder>> payCardOrderCitcon(double amount);
    static QCoro::Task<std::optional<CardOrder>> PayCardOrderCoupon(CouponPaymentResponse coupon);
};
