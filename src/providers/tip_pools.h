#pragma once

// The store's tip pools, the selected pool, and the changes made through the order server.

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/tip_pool/tip_pool.h"
#include "models/orvo/shift/shift.h"
#include "platform/provider/provider.h"
#include "services/flows/tip_pool_payout.h"
#include "services/http/api_service/tip_pool_api/tip_pool_api.h"

class TipPoolsNotifier : public AsyncNotifier<QList<TipPool>> {
public:
    QCoro::Task<QList<TipPool>> build() override;
    QCoro::Task<> refresh();

    QCoro::Task<std::optional<TipPool>> createTipPool(QString name, QString description);
    QCoro::Task<bool> editTipPool(QString id, QString name, QString description);
    QCoro::Task<bool> deleteTipPool(QString id, QString deletedBy);
    // Posted once (a lost answer is settled before anything is sent again); the pools load again once done.
    QCoro::Task<TipPoolPayout::Result> distributeTipPool(TipPool pool, TipPoolDistributionRequest request,
                                                         std::shared_ptr<UiFeedback> ui);

    // The pool with the selected id, else the first pool; none without pools.
    static std::optional<TipPool> selectedOf(const AsyncValue<QList<TipPool>>& pools, const std::optional<QString>& id);
};

extern const Provider<std::shared_ptr<TipPoolApi>> tipPoolApiProvider;
extern const AsyncNotifierProvider<TipPoolsNotifier> tipPoolsProvider;
extern const StateProvider<std::optional<QString>> selectedTipPoolIdProvider;
extern const Provider<std::optional<TipPool>> selectedTipPoolProvider;
