#pragma once

#include <QString>

#include <qcorotask.h>

// Whether the store takes promotion codes on its self-order devices, asked of the online-ordering
// service with a plain client (no order-server headers, no failure alert).
class PromotionCodeAvailable {
public:
    // False when the service says so or cannot be asked.
    static QCoro::Task<bool> check(QString companyId, QString branchId);

    // The service's address ("https://host"); the same for every build flavor.
    static void setHost(QString host);
    static QString host();
};
