#pragma once

#include <optional>
#include <stdexcept>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/card_order.h"
#include "models/orvo/payment/payment_response.h"
#include "services/http/api_service/api_family.h"
#include "utils/date_time.h"

// A card payment the terminal did not approve; it is never recorded on the server.
class PaymentNotApprovedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Sales of gift cards, certificates, house accounts and memberships (card orders). Requests that
// name no card order act on the one this terminal holds.
class CardOrderApi : public ApiFamily {
public:
    explicit CardOrderApi(std::shared_ptr<HttpClient> client) : ApiFamily(std::move(client)) {}

    QCoro::Task<std::optional<CardOrder>> getOrder();
    QCoro::Task<std::optional<CardOrder>> lockOrder(QString cardOrderId);
    QCoro::Task<bool> unlockOrder();
    QCoro::Task<std::optional<CardOrder>> createOrder(int staffId, QString cardOrderType,
                                                      std::optional<QString> customerID = std::nullopt,
                                                      std::optional<QString> customerName = std::nullopt,
                                                      std::optional<QString> customerPhone = std::nullopt);
    QCoro::Task<bool> voidCardOrder(QString voidBy, QString voidReason);

    QCoro::Task<std::optional<CardOrder>> createGiftCardDetail(QString cardNumber, double reloadAmount);
    QCoro::Task<std::optional<CardOrder>> createCertificateDetail(int certificateId);
    QCoro::Task<std::optional<CardOrder>> createHouseAccountDetail(double balance, double reloadAmount,
                                                                   double creditLimit);
    QCoro::Task<std::optional<CardOrder>> createMembershipDetail(double balance, double reloadAmount);
    QCoro::Task<std::optional<CardOrder>> setCardDetailQuantity(QString detailId, int quantity);
    QCoro::Task<std::optional<CardOrder>> setCardDetailPriceOverride(QString detailId, double amount);
    QCoro::Task<std::optional<CardOrder>> removeExtraneousGiftCardDetails();

    QCoro::Task<std::optional<CardOrder>> payCardOrderCash(double paidAmount);
    QCoro::Task<std::optional<CardOrder>> payCardOrderCitcon(double paidAmount);
    QCoro::Task<std::optional<CardOrder>> payCardOrderCoupon(QString couponType, double value);
    QCoro::Task<std::optional<CardOrder>> payCardOrderHouseComp(QString compReason, double paidAmount);
    QCoro::Task<std::optional<CardOrder>> payCardOrder3rdParty(QString accountName, double paidAmount);
    QCoro::Task<std::optional<CardOrder>> payCardOrderGiftCard(QString giftCardNumber, double paidAmount);
    QCoro::Task<std::optional<CardOrder>> payCardOrderMembership(int staffId, QString customerId, double paidAmount);
    // Records an approved terminal payment with the terminal's own status; anything else throws
    // PaymentNotApprovedError without a request.
    QCoro::Task<std::optional<CardOrder>> payCardOrderCreditCard(PaymentResponse response);

    QCoro::Task<bool> setCardOrderTips(double tips);
    QCoro::Task<bool> setCardOrderCashTips(double tips);

    // The gift-card sales of the local calendar day that starts at `day`.
    QCoro::Task<QList<CardOrder>> getGiftCardOrders(DateTime day);

    static bool isApproved(const PaymentResponse& response);

private:
    QCoro::Task<std::optional<CardOrder>> post(QString path, QueryParams query);
};
