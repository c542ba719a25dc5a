#pragma once

#include <QString>

#include <qcorotask.h>

#include <optional>

#include <QList>

#include "models/custom_response/custom_response.h"
#include "models/orvo/payout/payout.h"
#include "services/http/api_service/api_family.h"

// Cash payouts from the drawer.
class PayoutApi : public ApiFamily {
public:
    PayoutApi();

    // Newest first.
    QCoro::Task<QList<Payout>> payouts(QString date);
    QCoro::Task<std::optional<Payout>> getPayoutById(QString payoutId);
    QCoro::Task<CustomResponse> createPayout(Payout payout);
    // The same request, its answer whatever its status (a refusal is a 4xx with its reason).
    QCoro::Task<HttpResponse> sendNewPayout(Payout payout);
    QCoro::Task<CustomResponse> updatePayout(Payout payout, QString staff);
    QCoro::Task<CustomResponse> voidPayout(QString payoutId, QString staff);
    // The same requests, their answers whatever their status.
    QCoro::Task<HttpResponse> sendUpdatedPayout(Payout payout, QString staff);
    QCoro::Task<HttpResponse> sendPayoutVoid(QString payoutId, QString staff);

    // Code 200 for status 200 and 500 for every other accepted status, no message or data.
    static CustomResponse fromStatus(const HttpResponse& r);
};
