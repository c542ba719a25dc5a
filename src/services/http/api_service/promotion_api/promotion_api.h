#pragma once

#include <QString>

#include <qcorotask.h>

#include "models/custom_response/custom_response.h"
#include "models/general/order/order.h"
#include "services/http/api_service/api_family.h"

// Promotion codes on the held order.
class PromotionApi : public ApiFamily {
public:
    PromotionApi();

    // Never fails for reasons of HTTP: code 200 with the order as data, else code and message.
    // With handleExceptionManually the call runs without the failure alert.
    QCoro::Task<CustomResponse> setPromotionCode(QString code, bool handleExceptionManually = false);

    QCoro::Task<Order> removePromoCode();

    static constexpr auto kCannotApply = "Promotion cannot be applied";
};
