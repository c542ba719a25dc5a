/*
 * Turns changes to order lines into single HTTP requests and reads the updated order back from
 * each answer. The request methods all take the same path: build an HttpRequest, move it into the
 * inherited send(), await it, and let apiresult convert the response to an Order. They keep no
 * state between calls; what they share is the client that detailClient() supplies. Routes are
 * spread over several API generations, so a method's path prefix has to be checked before it is
 * changed. The sends to the kitchen also report whether this terminal prints for itself.
 */
#include "services/http/api_service/order_detail_api/order_detail_api.h"

#include "constants/role.h"
#include "services/http/client/http_environment.h"

namespace {

const QString kApi = QStringLiteral("/api/details");
const QString kV2 = QStringLiteral("/v2/details");

// The lambda only describes how to build the client; classWideClient receives it together with the
// class name as key. A second family using the same key would collide with this one, so the name
// must stay distinct.
std::shared_ptr<HttpClient> detailClient()
{
    return orderserver::classWideClient(QStringLiteral("OrderDetailApi"), [] {
        auto client = orderserver::makeStandardClient(orderserver::kOrderPort);
        // `auto` makes a copy of the options, so the new status limit counts only once setOptions
        // stores it back. With 299 as the limit a 204 is an answer, while a 404 is a failure.
        auto o = client->options();
        o.maxStatus = 299;  // no status window of its own: the client's default
        client->setOptions(o);
        return client;
    });
}

}  // namespace

OrderDetailApi::OrderDetailApi() : ApiFamily(detailClient()) {}

// Reads the "posMode" preference on each call and caches nothing here, so a changed mode shows in
// the next send. A mode that roleFromMode maps to another role than Pos gives false.
bool OrderDetailApi::hasLocal()
{
    return roleFromMode(HttpEnvironment::current().preference(QStringLiteral("posMode"))) == Role::Pos;
}

QCoro::Task<Order> OrderDetailApi::addItem(AddItemRequest request)
{
    // A missing price or weight goes out as 0.0 and not as null: a request without openFoodPrice
    // yields "priceOverride": 0.0, the same body as an explicit price of zero.
    const Json body{{"staff", apijson::value(request.staffName)},
                    {"menuId", apijson::value(request.menuId)},
                    {"itemId", apijson::value(request.menuItemId)},
                    {"priceOverride", request.openFoodPrice.value_or(0.0)},
                    {"weight", request.weight.value_or(0.0)},
                    {"seat", apijson::value(request.seatNumber)},
                    {"ignoreGroupProductSetting", apijson::value(request.ignoreGrouping)},
                    {"name", apijson::value(request.name)},
                    {"quantity", apijson::value(request.quantity)},
                    {"note", apijson::value(request.note)},
                    {"index", apijson::value(request.index)}};
    HttpRequest r = jsonRequest("POST", QStringLiteral("/v3/details"), body);
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::createOrderDetails(QList<FullDetailRequest> details)
{
    HttpRequest r = jsonRequest("PUT", kV2, apijson::array(details));
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::replaceOrderDetail(QString detailId, OrderDetailReqBody body)
{
    // The id becomes part of the URL path, so it passes through http::pathSegment first; joined
    // raw, an id holding a "/" would address another route.
    HttpRequest r = jsonRequest("PUT", kV2 + "/" + http::pathSegment(detailId), body.toJson());
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::setQuantity(int quantity, QString detailId)
{
    HttpRequest r = HttpRequest::post(kApi + "/quantity", {{"detail_id", detailId}, {"quantity", quantity}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::setVariant(int variantId, QString detailId)
{
    HttpRequest r = HttpRequest::post(kApi + "/variant", {{"detail_id", detailId}, {"variant_id", variantId}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::setOrderType(QList<QString> detailIds)
{
    // The type is a fixed text, so this call cannot turn lines back to another type. The key is
    // spelled "detailIDs", unlike the "detail_id" of the quantity and variant requests.
    HttpRequest r = jsonRequest("POST", kV2 + "/order-type",
                                Json{{"orderType", "to go"}, {"detailIDs", apijson::texts(detailIds)}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::setSpecialRequests(QList<UpdateDetailRequest> entries)
{
    HttpRequest r = jsonRequest("POST", QStringLiteral("/v2/specialrequest"), apijson::array(entries));
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::setNote(QString note, QString detailId)
{
    // The route takes a list, so the single note is wrapped in a one-element array. The inner
    // Json{...} becomes an object because each of its entries is a pair starting with a string.
    // The price is fixed at 0.0.
    const Json body = Json::array({Json{
        {"itemID", detailId.toStdString()}, {"itemType", "detail"}, {"note", note.toStdString()}, {"price", 0.0}}});
    HttpRequest r = jsonRequest("PATCH", QStringLiteral("/v2/order/update/notes"), body);
    // The order server knows the terminal by this header, and this is the one request here that
    // sets it explicitly.
    r.header("pos_id", HttpEnvironment::deviceId().toUtf8());
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::breakLine(QList<BreakLineRequest> lines)
{
    HttpRequest r = jsonRequest("POST", kV2 + "/break-line", apijson::array(lines));
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::deleteItem(DeleteItemRequest request)
{
    HttpRequest r = jsonRequest("DELETE", kApi, request.toJson());
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::deleteBreakLineV2(QString detailId)
{
    // Uses the same route as deleteItemsV2, with one entry of type "detail"; a break line is thus
    // removed like an ordinary line.
    HttpRequest r = jsonRequest("DELETE", QStringLiteral("/v2/order/delete/items"),
                                Json::array({Json{{"itemID", detailId.toStdString()}, {"itemType", "detail"}}}));
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::deleteItemsV2(Json items)
{
    // Anything but an array, such as null or a single object, is replaced by [] and the request
    // still goes out. A caller with one item must therefore wrap it in an array itself, or its
    // item is dropped from the body.
    HttpRequest r =
        jsonRequest("DELETE", QStringLiteral("/v2/order/delete/items"), items.is_array() ? items : Json::array());
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::delaySend(QList<DelaySendReq> requests)
{
    HttpRequest r = jsonRequest("POST", kV2 + "/delay-send", apijson::array(requests));
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<std::optional<Order>> OrderDetailApi::sendNew()
{
    HttpRequest r = HttpRequest::post(kV2 + "/send/new", {{"has_local", hasLocal()}});
    co_return apiresult::recordIff200<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderDetailApi::sendUnsent()
{
    HttpRequest r = HttpRequest::post(kV2 + "/send/unsent", {{"has_local", hasLocal()}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<std::optional<Order>> OrderDetailApi::sendSelected(QList<QString> detailIds)
{
    // The two flags go in as request parameters, while the ids of the chosen lines form the JSON
    // body set on the next line.
    HttpRequest r = HttpRequest::post(kApi + "/send", {{"synchronous", true}, {"has_local", hasLocal()}});
    r.json(apijson::texts(detailIds));
    co_return apiresult::recordIff200<Order>(co_await send(std::move(r)));
}
