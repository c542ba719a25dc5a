#pragma once

#include <QString>

#include <qcorotask.h>

// Whether the store takes promotion codes on its self-order devices, asked of the online-ordering
// service with a plain client (no order-server headers, no failure alert).
class PromotionCodeAvailable {
public:
    // False when the service says so or cannot be asked. With no service set there is no request:
    // the log says so in the store's language.
    static QCoro::Task<bool> check(QString companyId, QString branchId);
    static QString noServiceMessage();

    // The service's address ("https://host"): the KORVESSA_PROMOTION_URL build setting, empty
    // by default; the same for every build flavor.
    static void setHost(QString host);
    static QString host();
};
