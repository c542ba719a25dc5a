#pragma once

#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "models/general/device/magtek_transaction.h"

// The MagTek reader maker's bridge program on this machine: it lists the readers and reads a
// card for an amount. It is reached on the loopback address only. A request goes out once: a
// second "/pay" would ask for the card again.
class MagtekBridge {
public:
    static inline const QString kBaseAddress = QStringLiteral("http://localhost:5100/device");
    // The bridge's one word for a read the guest or staff cancelled (the bridge has no codes).
    static inline const QString kCanceledText = QStringLiteral("Payment Canceled");

    MagtekBridge() { _configureClient(); }

    // Reads a card for the amount at the stored reader. Throws when the bridge cannot be reached,
    // fails with a status of 500 or more, answers something other than a JSON object or does not
    // answer within 120 s.
    QCoro::Task<MagtekTransactionResponse> requestPayment(double amount);
    // The readers the bridge sees; empty when it answers with another status than 200.
    QCoro::Task<QStringList> getDevices();

    static void _configureClient();

    // Tests only: the bridge's port (0 restores 5100) and milliseconds per second of the time
    // limits (1000 restores).
    static void setPortForTesting(int port);
    static void setTimeScaleForTesting(int msPerSecond);
};
