#pragma once

// The order server's answer to a card record, as the real server gives it: the order with the
// recorded payment in its payment list, under the reference the record carried.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cardrecord {

inline QByteArray withCardPayment(const QByteArray& orderJson, const QByteArray& recordBody)
{
    const QJsonObject record = QJsonDocument::fromJson(recordBody).object();
    QJsonObject order = QJsonDocument::fromJson(orderJson).object();
    QJsonArray payments = order.value("paymentList").toArray();
    payments.append(
        QJsonObject{{"paymentType", "credit"}, {"posReferenceNumber", record.value("POSReferenceNumber").toString()}});
    order["paymentList"] = payments;
    return QJsonDocument(order).toJson(QJsonDocument::Compact);
}

}  // namespace cardrecord
