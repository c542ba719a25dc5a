/*
 * Sends modifier changes for an order line as HTTP requests whose data travels in the query, and
 * reads each answer as an Order. The methods share modifierQuery, which keeps the parameter names
 * in one place.
 */
#include "services/http/api_service/modifier_api/modifier_api.h"

namespace {
const QString kBase = QStringLiteral("/api/modifier");

QueryParams modifierQuery(const std::optional<QString>& detailId, std::optional<int> modifierId,
                          std::optional<bool> isCombo)
{
    return {{"detail_id", detailId}, {"modifier_id", modifierId}, {"is_combo", isCombo}};
}
}  // namespace

QCoro::Task<Order> ModifierApi::toggleModifier(QString detailId, int modifierId, bool isCombo)
{
    HttpRequest r = HttpRequest::post(kBase + "/toggle", modifierQuery(detailId, modifierId, isCombo));
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

// Same route and parameters as toggleModifier, with the values taken from a request object.
QCoro::Task<Order> ModifierApi::toggle(ModifierRequest request)
{
    HttpRequest r =
        HttpRequest::post(kBase + "/toggle", modifierQuery(request.detailId, request.modifierId, request.isCombo));
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> ModifierApi::setQuantity(ModifierQuantityRequest request)
{
    QueryParams q = modifierQuery(request.detailId, request.modifierId, request.isCombo);
    // Added to the three shared parameters here, as the other routes take no quantity.
    q.add("quantity", request.quantity);
    HttpRequest r = HttpRequest::post(kBase + "/quantity", q);
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> ModifierApi::remove(ModifierRequest request)
{
    // Goes to the base path itself: the DELETE method, not a path suffix, marks the removal.
    HttpRequest r =
        HttpRequest::withMethod("DELETE", kBase, modifierQuery(request.detailId, request.modifierId, request.isCombo));
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}
