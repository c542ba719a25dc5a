#pragma once

#include <QString>

#include <qcorotask.h>

#include "models/custom_response/custom_response.h"
#include "services/http/api_service/api_family.h"

// Cash payouts from the drawer.
class PayoutApi : public ApiFamily {
public:
    PayoutApi();

    QCoro::Task<CustomResponse> voidPayout(QString payoutId, QString staff);

    // Code 200 for status 200 and 500 for every other accepted status, no message or data.
    static CustomResponse fromStatus(const HttpResponse& r);
};
