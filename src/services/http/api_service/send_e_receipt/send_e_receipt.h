#pragma once

#include <QString>

#include <qcorotask.h>

// Sends the receipt of one order by text message or e-mail through the maker's receipt service.
class SendEReceipt {
public:
    // Completes when the service has answered; reports nothing, whatever the outcome.
    static QCoro::Task<> send(QString destination, QString sendType, QString orderId);
    // The same, for a screen that waits for it: true once the service answered with a 2xx
    // within `timeoutMs`; false on any failure, silence, or without a stored branch.
    static QCoro::Task<bool> sendChecked(QString destination, QString sendType, QString orderId, int timeoutMs = 10000);

    // The service's addresses for test builds and for all others.
    static void setHosts(QString uatHost, QString productionHost);
    static QString endpoint();  // chosen by the build flavor

    // "-", "(" and ")" removed from a phone number; an e-mail address unchanged.
    static QString cleanDestination(const QString& destination, const QString& sendType);
};
