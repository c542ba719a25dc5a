#pragma once

#include <QString>

#include <qcorotask.h>

#include <optional>

#include <QList>

#include "models/general/tip_pool/tip_pool.h"
#include "models/orvo/shift/shift.h"
#include "services/http/api_service/api_family.h"

// Tip pools.
class TipPoolApi : public ApiFamily {
public:
    TipPoolApi();

    // Disabled pools included.
    QCoro::Task<QList<TipPool>> getTipPools();
    QCoro::Task<std::optional<TipPool>> createTipPool(QString name, QString description);
    QCoro::Task<bool> editTipPool(QString tipPoolId, QString name, QString description);
    QCoro::Task<bool> deleteTipPool(QString tipPoolId, QString deletedBy);
    QCoro::Task<std::optional<TipPoolDistribution>> distributeTipPool(QString tipPoolId,
                                                                      TipPoolDistributionRequest request);
    // The same request, its answer whatever its status (a refusal is a 4xx with its reason).
    QCoro::Task<HttpResponse> sendDistribution(QString tipPoolId, TipPoolDistributionRequest request);
};
