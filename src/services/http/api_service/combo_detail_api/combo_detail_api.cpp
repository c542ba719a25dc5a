#include "services/http/api_service/combo_detail_api/combo_detail_api.h"

namespace {
const QString kBase = QStringLiteral("/api/combodetail");
}

QCoro::Task<Order> ComboDetailApi::addComboItem(QString detailId, int menuItemId, QString comboSectionId,
                                                std::optional<double> price)
{
    QueryParams q{{"detail_id", detailId}, {"combo_section_id", comboSectionId}, {"item_id", menuItemId}};
    if (price) q.add("item_value", *price);
    HttpRequest r = HttpRequest::post(kBase, q);
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> ComboDetailApi::addItem(AddComboItemRequest request)
{
    HttpRequest r = HttpRequest::post(kBase, {{"detail_id", request.detailId},
                                              {"combo_section_id", request.comboSectionId},
                                              {"item_id", request.menuItemId},
                                              {"item_value", request.price}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> ComboDetailApi::setVariant(int variantId, QString detailId, QString comboDetailId)
{
    HttpRequest r = HttpRequest::post(
        kBase + "/variant", {{"detail_id", detailId}, {"combo_detail_id", comboDetailId}, {"variant_id", variantId}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> ComboDetailApi::deleteItem(QString detailId, QString comboDetailId)
{
    HttpRequest r =
        HttpRequest::withMethod("DELETE", kBase, {{"detail_id", detailId}, {"combo_detail_id", comboDetailId}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}
