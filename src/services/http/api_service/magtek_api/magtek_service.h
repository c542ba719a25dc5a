#pragma once

#include <functional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/dto/order/payment_result.h"
#include "models/general/device/magtek_device.h"
#include "models/general/device/magtek_transaction.h"

// The MagTek reader's device code ("magtek" and its event channel "magtek_events") and the sale
// at the gateway with the data the reader read. Calls that no device code answers, and answers
// of the wrong kind, throw.
class MagtekService {
public:
    static QCoro::Task<bool> connect(MagtekDevice device);
    static QCoro::Task<bool> disconnect();
    static QCoro::Task<bool> isConnected();
    static QCoro::Task<QList<MagtekDevice>> getDeviceList();
    static QCoro::Task<> cancelTransaction();

    // One process-wide subscription: listening again replaces the earlier listener. A stream
    // error is logged and ends the subscription; a malformed event is dropped.
    static void listenToEvents(std::function<void(const MagtekEvent&)> onEvent);
    static void stopListeningToEvents();
    static bool isListening();

    // The gateway sale of amount plus tip for the reader's encrypted card data.
    static QCoro::Task<PaymentResult> sendToGateway(QString message, QString reference, double amount, double tip);
};
