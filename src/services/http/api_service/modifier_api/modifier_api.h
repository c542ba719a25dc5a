#pragma once

#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/order_detail/update_detail_request.h"
#include "services/http/api_service/api_family.h"

// The modifiers of a line of the held order.
class ModifierApi : public ApiFamily {
public:
    explicit ModifierApi(std::shared_ptr<HttpClient> client) : ApiFamily(std::move(client)) {}

    // Adds the modifier to the line, or removes it when the line has it.
    QCoro::Task<Order> toggleModifier(QString detailId, int modifierId, bool isCombo);
    QCoro::Task<Order> toggle(ModifierRequest request);
    QCoro::Task<Order> setQuantity(ModifierQuantityRequest request);
    QCoro::Task<Order> remove(ModifierRequest request);  // DELETE
};
