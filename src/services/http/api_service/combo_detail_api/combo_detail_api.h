#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/orvo/order_detail/update_detail_request.h"
#include "services/http/api_service/api_family.h"

// The items of a combo line of the held order.
class ComboDetailApi : public ApiFamily {
public:
    explicit ComboDetailApi(std::shared_ptr<HttpClient> client) : ApiFamily(std::move(client)) {}

    // "item_value" is sent only when a price is given.
    QCoro::Task<Order> addComboItem(QString detailId, int menuItemId, QString comboSectionId,
                                    std::optional<double> price = std::nullopt);
    // "item_value" is always sent, as a bare key when the request has no price.
    QCoro::Task<Order> addItem(AddComboItemRequest request);
    QCoro::Task<Order> setVariant(int variantId, QString detailId, QString comboDetailId);
    QCoro::Task<Order> deleteItem(QString detailId, QString comboDetailId);
};
