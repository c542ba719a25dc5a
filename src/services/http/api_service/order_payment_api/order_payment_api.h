#pragma once

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/credit_card_transaction.h"
#include "models/general/order/order.h"
#include "services/http/api_service/api_family.h"

// Payments of every tender on the held order. Every request is bounded by 15 s.
class OrderPaymentApi : public ApiFamily {
public:
    OrderPaymentApi();

    QCoro::Task<Order> cash(double paidAmount);
    QCoro::Task<Order> cashTip(double tips);
    QCoro::Task<Order> citcon(double paidAmount);
    // With disableInterceptor a failure raises no alert and no log line; the shared client
    // keeps its interceptor.
    QCoro::Task<Order> creditCard(CreditCardTransaction transaction, bool disableInterceptor = false);
    QCoro::Task<std::optional<Order>> payCreditCard(Json body);
    // No staff member is sent as null.
    QCoro::Task<Order> savedCC(QString transactionNumber, std::optional<QString> staff, double finalAmount,
                               double feesAmount);
    QCoro::Task<std::optional<Order>> houseAccount(QString customerId, int staffId, double paidAmount);
    // The tenders' requests with their answers whatever the status (a refusal is a 4xx).
    QCoro::Task<HttpResponse> houseAccountAnswer(QString customerId, int staffId, double paidAmount);
    QCoro::Task<HttpResponse> membershipAnswer(QString customerId, int staffId, double paidAmount);
    QCoro::Task<HttpResponse> giftCardAnswer(QString giftCardNumber, double paidAmount);
    QCoro::Task<Order> membership(QString customerId, int staffId, double paidAmount);
    QCoro::Task<Order> account(QString accountName, double paidAmount);
    QCoro::Task<Order> houseComp(QString reason, double paidAmount);
    QCoro::Task<std::optional<Order>> giftCard(QString giftCardNumber, double paidAmount);
    QCoro::Task<Order> voucher(QString voucher);
    QCoro::Task<Order> removeVoucher(QString voucher);
    QCoro::Task<Order> certificate(Json certificates, QString staff);
    QCoro::Task<Order> coupon(QString couponType, double value);
    QCoro::Task<std::optional<Order>> reservation(QList<QString> reservationIds, QString staff);

    static constexpr int kTimeoutMs = 15000;
};
