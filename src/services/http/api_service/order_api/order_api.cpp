/*
 * Maps order operations to HTTP calls under three path prefixes and turns the answers into models.
 * A typical method builds a request, awaits the inherited send and hands the response to an
 * apiresult helper; which helper it picks decides whether the caller gets a plain model, an
 * optional, a list or a bool. Many calls, such as setTips and splitSeat, name no order, so the
 * server settles which one they act on. A few methods swallow failures and give an empty result,
 * and the line updates share patchLines.
 */
#include "services/http/api_service/order_api/order_api.h"

#include "services/http/client/http_environment.h"
#include "utils/bounded_text.h"

namespace {

// The prefixes are not interchangeable: a full order is read by id under the first, a simple order
// under the second, and dispatch lives under the third.
const QString kApi = QStringLiteral("/api/order");
const QString kV2 = QStringLiteral("/v2/order");
const QString kV3 = QStringLiteral("/v3/order");

// Ids that become part of a path go through here; ids sent as query or JSON values do not.
QString seg(const QString& id)
{
    return http::pathSegment(id);
}

// A JSON map sent as query parameters, each value in its text form.
QueryParams queryFromMap(const Json& map)
{
    QueryParams q;
    for (const auto& [key, value] : map.items()) {
        const QString k = QString::fromStdString(key);
        if (value.is_null()) {
            // A null member still adds its key and leaves the treatment of null to QueryParams.
            q.add(k, nullptr);
        } else if (value.is_boolean()) {
            q.add(k, value.get<bool>());
        } else if (value.is_number_integer()) {
            // Integers have to be tested before is_number, which accepts them too; otherwise an id
            // such as 42 would be sent as a double.
            q.add(k, qint64(value.get<qint64>()));
        } else if (value.is_number()) {
            q.add(k, value.get<double>());
        } else if (value.is_string()) {
            q.add(k, QString::fromStdString(value.get<std::string>()));
        } else {
            // Arrays and objects end here and travel as compact JSON text, for example [1,2].
            q.add(k, QString::fromStdString(value.dump()));
        }
    }
    return q;
}

// Shared by voidOrder and deleteOrder, so both send the same five parameters.
QueryParams voidQuery(const std::optional<QString>& orderId, const std::optional<QString>& voidBy,
                      const std::optional<QString>& authorizedBy, const std::optional<QString>& reason, bool print)
{
    return {{"order_id", orderId},
            {"void_by", voidBy},
            {"authorized_by", authorizedBy},
            {"void_reason", reason},
            {"print", print}};
}

// Local wall time without a zone mark.
QString localIso(const DateTime& t)
{
    return t.toLocal().toIso8601String();
}

}  // namespace

// Takes its client from orderserver instead of from the caller, unlike ModifierApi and
// NotificationApi.
OrderApi::OrderApi() : ApiFamily(orderserver::standardClassWideClient(QStringLiteral("OrderApi"))) {}

QCoro::Task<Order> OrderApi::createOrder(CreateOrderRequest request)
{
    // The request model is flattened into query parameters; this POST is given no JSON body.
    HttpRequest r = HttpRequest::post(kApi, queryFromMap(request.toJson()));
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<std::optional<Order>> OrderApi::getOrder()
{
    co_return apiresult::recordIff200<Order>(co_await send(HttpRequest::get(kApi)));
}

QCoro::Task<Order> OrderApi::lockOrderById(QString orderId)
{
    co_return apiresult::record<Order>(co_await send(HttpRequest::get(kApi + "/lock/" + seg(orderId))));
}

// No order id is sent, unlike in lockOrderById, so the server has to know which order is meant.
QCoro::Task<bool> OrderApi::unlockOrder()
{
    co_return apiresult::trueIff200(co_await send(HttpRequest::get(kApi + "/unlock")));
}

// Has three results: a default OrderInvalidResponse for 204, the parsed one for 200, and nullopt
// for another status. An empty optional therefore means that no verdict was obtained, not that the
// order is valid.
QCoro::Task<std::optional<OrderInvalidResponse>> OrderApi::isValid()
{
    const HttpResponse r = co_await send(HttpRequest::get(kApi + "/is-valid"));
    // Tested before any parsing, because a 204 answer has no body to read.
    if (r.status == 204) co_return OrderInvalidResponse{};
    if (r.status != 200) co_return std::nullopt;
    co_return apiresult::record<OrderInvalidResponse>(r);
}

QCoro::Task<bool> OrderApi::holdOrder()
{
    co_return apiresult::trueIff200(co_await send(HttpRequest::get(kApi + "/hold")));
}

QCoro::Task<Order> OrderApi::reopenOrder()
{
    co_return apiresult::record<Order>(co_await send(HttpRequest::post(kApi + "/reopen")));
}

QCoro::Task<bool> OrderApi::voidOrder(QString orderId, QString voidBy, QString authorizedBy, QString voidReason,
                                      bool print)
{
    HttpRequest r = HttpRequest::post(kApi + "/void", voidQuery(orderId, voidBy, authorizedBy, voidReason, print));
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

// Posts to the same void route as voidOrder, with print off. The normal path reports whether the
// status was 200. The quiet path ignores the answer and gives true whatever its status, so true
// then says no more than that send did not throw.
QCoro::Task<bool> OrderApi::deleteOrder(DeleteOrderRequest request, bool quietly)
{
    const QueryParams query =
        voidQuery(request.orderId, request.voidBy, request.authorizedBy, request.voidReason, false);
    if (!quietly) {
        HttpRequest r = HttpRequest::post(kApi + "/void", query);
        co_return apiresult::trueIff200(co_await send(std::move(r)));
    }
    // This request bypasses the class's own client, so the full address, the content type and the
    // pos_id header are set here by hand.
    HttpRequest r = HttpRequest::post(orderserver::baseUrl(orderserver::kOrderPort) + kApi + "/void", query);
    r.header("content-type", "application/json").header("pos_id", HttpEnvironment::deviceId().toUtf8());
    r.receiveTimeoutMs = orderserver::kDefaultTimeoutMs;  // a bare client has no bound of its own
    co_await HttpClient().send(std::move(r));
    co_return true;
}

QCoro::Task<Order> OrderApi::getSeqNumber()
{
    co_return apiresult::record<Order>(co_await send(HttpRequest::get(kV2 + "/sequence-number")));
}

QCoro::Task<bool> OrderApi::incrementPrintCount(QString orderId)
{
    HttpRequest r = jsonRequest("POST", kV2 + "/print", Json{{"orderID", orderId.toStdString()}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<bool> OrderApi::tracking(QString trackingNumber)
{
    HttpRequest r = jsonRequest("POST", kV2 + "/tracking", Json{{"trackingNumber", trackingNumber.toStdString()}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<bool> OrderApi::markPickupReady(QString orderId)
{
    co_return apiresult::trueIff200(
        co_await send(HttpRequest::withMethod("PATCH", kV2 + "/pickup/ready/" + seg(orderId))));
}

// Sends the local time without cutting it to the minute and reports success as a bool; setDueTime
// posts to the same route but cuts the time and returns the order.
QCoro::Task<bool> OrderApi::updateDueTime(DateTime dueTime, int prepMinutes)
{
    HttpRequest r = jsonRequest("POST", kV2 + "/due-time",
                                Json{{"dueTime", localIso(dueTime).toStdString()}, {"prepMinutes", prepMinutes}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<std::optional<Order>> OrderApi::setDueTime(DateTime dueTime, int prepMinutes)
{
    const DateTime local = dueTime.toLocal();
    // Rebuilding the time from its parts drops the seconds: 18:30:45 becomes 18:30:00. If the
    // parts give no time, the uncut local time is sent instead.
    const auto minute = DateTime::fromParts(local.year(), local.month(), local.day(), local.hour(), local.minute());
    HttpRequest r =
        jsonRequest("POST", kV2 + "/due-time",
                    Json{{"dueTime", localIso(minute.value_or(local)).toStdString()}, {"prepMinutes", prepMinutes}});
    try {
        co_return apiresult::recordIff200<Order>(co_await send(std::move(r)));
    } catch (...) {
        // A transport error and an unreadable body both become nullopt, so the caller cannot tell
        // them from an answer that held no order.
        co_return std::nullopt;
    }
}

// expiresAt goes out as given, without the conversion to local time that due times get.
QCoro::Task<std::optional<Order>> OrderApi::setDispatch(QString validationId, DateTime expiresAt)
{
    HttpRequest r = jsonRequest(
        "POST", kV3 + "/dispatch",
        Json{{"validationId", validationId.toStdString()}, {"expiresAt", expiresAt.toIso8601String().toStdString()}});
    co_return apiresult::recordIff200<Order>(co_await send(std::move(r)));
}

// Failures of sending or parsing end as nullopt instead of an exception, as in setDueTime.
QCoro::Task<std::optional<Order>> OrderApi::reorderByOrderId(QString orderId, QString remark, QString staff)
{
    HttpRequest r = HttpRequest::get(kApi + "/reorder/" + seg(orderId), {{"staff", staff}, {"remark", remark}});
    try {
        co_return apiresult::recordIff200<Order>(co_await send(std::move(r)));
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<Order>> OrderApi::getOrderById(QString orderId)
{
    co_return apiresult::recordIff200<Order>(co_await send(HttpRequest::get(kApi + "/" + seg(orderId))));
}

QCoro::Task<SimpleOrder> OrderApi::getSimpleOrder(QString orderId)
{
    co_return apiresult::record<SimpleOrder>(co_await send(HttpRequest::get(kV2 + "/simple/" + seg(orderId))));
}

QCoro::Task<QList<Order>> OrderApi::getOrdersInParty(QString partyId)
{
    co_return apiresult::list<Order>(co_await send(HttpRequest::get(kV2 + "/orders-in-party/" + seg(partyId))));
}

QCoro::Task<std::optional<Party>> OrderApi::getPartyByOrderId(QString orderId)
{
    co_return apiresult::recordIff200<Party>(co_await send(HttpRequest::get(kV2 + "/party/" + seg(orderId))));
}

QCoro::Task<QList<SimpleOrder>> OrderApi::getSplitOrders(QString orderId)
{
    co_return apiresult::listIff200<SimpleOrder>(co_await send(HttpRequest::get(kV2 + "/split/" + seg(orderId))));
}

QCoro::Task<std::optional<DateTime>> OrderApi::getScheduleOrderTime(QString orderId)
{
    HttpRequest r = HttpRequest::get(kApi + "/schedule", {{"order_id", orderId}});
    const HttpResponse answer = co_await send(std::move(r));
    // The status is checked here because the answer is a wrapper record, of which the caller gets
    // just sendTime.
    if (answer.status != 200) co_return std::nullopt;
    co_return apiresult::record<ScheduledOrderResponse>(answer).sendTime;
}

// Gives nullopt for each kind of failure: another status, a missing or unsuitable value, or an
// exception, which the empty catch lets fall through to the last line.
QCoro::Task<std::optional<int>> OrderApi::getPrepTime()
{
    try {
        const HttpResponse r = co_await send(HttpRequest::get(kV2 + "/prep-time"));
        if (r.status != 200) co_return std::nullopt;
        const Json body = apiresult::object(r);
        const auto value = body.find("value");
        // The value must be a JSON integer: 15 gives 15, while 15.5 and the text "15" give
        // nullopt.
        if (value != body.end() && value->is_number_integer()) {
            const int minutes = value->get<int>();
            co_return minutes;
        }
    } catch (...) {
    }
    co_return std::nullopt;
}

// Uses the same route as getOrdersByDate, but takes the bounds as DateTime and leaves their text
// form to QueryParams.
QCoro::Task<QList<SimpleOrder>> OrderApi::getSimpleOrders(DateTime start, DateTime end)
{
    HttpRequest r = HttpRequest::get(kApi + "/date", {{"start", start}, {"end", end}, {"search", ""}});
    co_return apiresult::list<SimpleOrder>(co_await send(std::move(r)));
}

// The bounds are passed on unchanged, so the caller must supply them in a format the server reads.
// An absent search still sends its parameter.
QCoro::Task<QList<SimpleOrder>> OrderApi::getOrdersByDate(QString start, QString end, std::optional<QString> search)
{
    HttpRequest r =
        HttpRequest::get(kApi + "/date", {{"start", start}, {"end", end}, {"search", search.value_or(QString())}});
    co_return apiresult::list<SimpleOrder>(co_await send(std::move(r)));
}

QCoro::Task<QList<SimpleOrder>> OrderApi::getSimpleScheduledOrders(DateTime start, DateTime end)
{
    HttpRequest r = HttpRequest::get(kV3 + "/scheduled", {{"start", start}, {"end", end}, {"search", ""}});
    co_return apiresult::list<SimpleOrder>(co_await send(std::move(r)));
}

// The throwing variant, for callers that must tell a failed fetch from an empty list.
QCoro::Task<QList<SimpleOrder>> OrderApi::fetchDispatchedOrders()
{
    co_return apiresult::list<SimpleOrder>(co_await send(HttpRequest::get(kV3 + "/dispatch")));
}

// Logs a std::exception and returns an empty list, so an empty result can mean that nothing is
// dispatched or that the fetch failed. Exceptions of other types still pass through.
QCoro::Task<QList<SimpleOrder>> OrderApi::getDispatchedOrders()
{
    try {
        auto fetching = fetchDispatchedOrders();
        co_return co_await fetching;
    } catch (const std::exception& e) {
        qDebug() << "dispatched orders:" << exceptionText(e);
    }
    co_return {};
}

QCoro::Task<QList<OrderHistory>> OrderApi::fetchOrderHistory(QString customerId)
{
    HttpRequest r = HttpRequest::get(kApi + "/customer", {{"customer_id", customerId}});
    co_return apiresult::listIff200<OrderHistory>(co_await send(std::move(r)));
}

// Like getDispatchedOrders, but it swallows exceptions of every type and logs nothing;
// fetchOrderHistory lets them through.
QCoro::Task<QList<OrderHistory>> OrderApi::getOrderHistoryByCustomerId(QString customerId)
{
    try {
        auto fetching = fetchOrderHistory(std::move(customerId));
        co_return co_await fetching;
    } catch (...) {
    }
    co_return {};
}

QCoro::Task<Order> OrderApi::setOrderType(QString orderType, std::optional<QString> tableName)
{
    // A braced list of pairs that start with a string becomes a JSON object. tableName starts as
    // null so that its key is present even when no table is given.
    Json body{{"orderType", orderType.toStdString()}, {"tableName", nullptr}};
    if (tableName) body["tableName"] = tableName->toStdString();
    HttpRequest r = jsonRequest("POST", kV2 + "/order-type", body);
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<bool> OrderApi::setStaff(QString staff)
{
    HttpRequest r = HttpRequest::post(kApi + "/staff", {{"staff", staff}});
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderApi::setTips(double tips)
{
    HttpRequest r = HttpRequest::post(kApi + "/tips", {{"tips", tips}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderApi::setDiscount(QString staff, QString discountName, QString discountType, double value)
{
    HttpRequest r = HttpRequest::post(
        kApi + "/discount",
        {{"staff", staff}, {"discount_name", discountName}, {"discount_type", discountType}, {"value", value}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderApi::setComp(QString staff)
{
    HttpRequest r = HttpRequest::post(kApi + "/discount/comp", {{"staff", staff}, {"comp_name", "Comp Order"}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

// Unlike the discount, which travels as query parameters, the surcharge is sent as a JSON body.
QCoro::Task<Order> OrderApi::setSurcharge(QString staff, QString surchargeName, QString surchargeType, double value)
{
    OrderSurchargeRequest body;
    body.staff = staff;
    body.surchargeName = surchargeName;
    body.surchargeType = surchargeType;
    body.value = value;
    HttpRequest r = jsonRequest("POST", kV2 + "/surcharge", body.toJson());
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

// Posts to the path that fetchOrderHistory reads with GET; the HTTP method tells the two apart.
// The four fields are independent and each may be absent.
QCoro::Task<Order> OrderApi::setCustomerDetails(std::optional<QString> customerId, std::optional<QString> name,
                                                std::optional<QString> phone, std::optional<QString> address)
{
    HttpRequest r = HttpRequest::post(
        kApi + "/customer", {{"customer_id", customerId}, {"name", name}, {"phone", phone}, {"address", address}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderApi::setTaxExempt(QString taxId)
{
    HttpRequest r = HttpRequest::post(kApi + "/tax-exempt", {{"tax_id", taxId}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderApi::setGuestNumber(int guests)
{
    HttpRequest r = HttpRequest::post(kApi + "/guests", {{"guests", guests}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderApi::setNote(QString note)
{
    HttpRequest r = HttpRequest::post(kApi + "/note", {{"note", note}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

// Gives an optional order, unlike setTips or setNote, so callers have to handle a missing one.
QCoro::Task<std::optional<Order>> OrderApi::setDeliveryFee(double deliveryFee)
{
    HttpRequest r = HttpRequest::post(kApi + "/delivery-fee", {{"delivery_fee", deliveryFee}});
    co_return apiresult::recordIff200<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderApi::setGratuity(double rate, QString staff)
{
    HttpRequest r = jsonRequest("PUT", kV2 + "/gratuity", Json{{"rate", rate}, {"staff", staff.toStdString()}});
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderApi::setSeats()
{
    co_return apiresult::record<Order>(co_await send(HttpRequest::post(kV2 + "/order-by-seat")));
}

QCoro::Task<std::optional<Order>> OrderApi::setAuth(CcTransactionResponse authorization)
{
    HttpRequest r = jsonRequest("POST", kV2 + "/auth", authorization.toJson());
    co_return apiresult::recordIff200<Order>(co_await send(std::move(r)));
}

// Posts to a different route than setAuth, so the two paths cannot be merged into one constant.
QCoro::Task<std::optional<Order>> OrderApi::clearAuth()
{
    HttpRequest r = HttpRequest::post(kV2 + "/bar-tab-auth");
    // The path says everything the server needs, yet an empty JSON object goes along as the body.
    r.rawBody("{}");
    co_return apiresult::recordIff200<Order>(co_await send(std::move(r)));
}

// Common end of the eight update methods below: one PATCH carries all the entries, and the answer
// is read as the whole order. The parameters are taken by value because the coroutine's frame must
// own them; a reference to a caller's temporary could dangle once the request is suspended.
QCoro::Task<Order> OrderApi::patchLines(QString path, Json entries)
{
    HttpRequest r = jsonRequest("PATCH", std::move(path), entries);
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

// This method and the seven after it are plain functions that return patchLines' task. The list
// becomes JSON before the call, so nothing of e is needed while the request runs.
QCoro::Task<Order> OrderApi::updateQuantities(QList<UpdateDetailRequest> e)
{
    return patchLines(kV2 + "/update/quantities", apijson::array(e));
}
QCoro::Task<Order> OrderApi::updateWeights(QList<UpdateDetailRequest> e)
{
    // The route ends in "ptn", which the method's name does not suggest.
    return patchLines(kV2 + "/update/ptn", apijson::array(e));
}
QCoro::Task<Order> OrderApi::updatePrices(QList<UpdateDetailRequest> e)
{
    return patchLines(kV2 + "/update/prices", apijson::array(e));
}
QCoro::Task<Order> OrderApi::updatePosNotes(QList<UpdateDetailRequest> e)
{
    return patchLines(kV2 + "/update/notes", apijson::array(e));
}
QCoro::Task<Order> OrderApi::updatePosComps(QList<UpdateDetailRequest> e)
{
    return patchLines(kV2 + "/update/comps", apijson::array(e));
}
QCoro::Task<Order> OrderApi::updatePosDiscounts(QList<UpdateDetailRequest> e)
{
    return patchLines(kV2 + "/update/discounts", apijson::array(e));
}
QCoro::Task<Order> OrderApi::updatePosSurcharges(QList<UpdateDetailRequest> e)
{
    return patchLines(kV2 + "/update/surcharges", apijson::array(e));
}
QCoro::Task<Order> OrderApi::assignItemToSeat(QList<UpdateDetailRequest> e)
{
    return patchLines(kV2 + "/update/seats", apijson::array(e));
}

// The entries travel in the body of a DELETE request, so several lines go in one call.
QCoro::Task<Order> OrderApi::deleteItems(QList<UpdateDetailRequest> entries)
{
    HttpRequest r = jsonRequest("DELETE", kV2 + "/delete/items", apijson::array(entries));
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<Order> OrderApi::deleteComboModifierItem(DeleteComboModifierItemRequest entry)
{
    // Shares its route with deleteItems, which sends a list, so the single entry is wrapped in
    // one. Json::array says so outright, where plain braces could be taken for a copy of the
    // entry.
    HttpRequest r = jsonRequest("DELETE", kV2 + "/delete/items", Json::array({entry.toJson()}));
    co_return apiresult::record<Order>(co_await send(std::move(r)));
}

QCoro::Task<QList<Order>> OrderApi::splitCustom(Json customSplit)
{
    // A null or an object is replaced by an empty array, so the body is a JSON array in each case.
    HttpRequest r = jsonRequest("POST", kV2 + "/split/custom", customSplit.is_array() ? customSplit : Json::array());
    co_return apiresult::listIff200<Order>(co_await send(std::move(r)));
}

QCoro::Task<QList<Order>> OrderApi::splitItems(QList<QList<SplitItemRequest>> checks)
{
    Json splits = Json::array();
    // One inner array per check, in the given order: two checks with items a, b and c become
    // [[a,b],[c]]. An empty check stays as an empty array and keeps its place.
    for (const auto& check : checks) splits.push_back(apijson::array(check));
    HttpRequest r = jsonRequest("POST", kV2 + "/split/item", Json{{"splits", splits}});
    co_return apiresult::listIff200<Order>(co_await send(std::move(r)));
}

QCoro::Task<QList<Order>> OrderApi::splitSeat()
{
    co_return apiresult::listIff200<Order>(co_await send(HttpRequest::post(kV2 + "/split/seat")));
}

// Sends just the count; how the amounts are divided is left to the server.
QCoro::Task<QList<Order>> OrderApi::splitEvenly(int splitCount)
{
    HttpRequest r = jsonRequest("POST", kV2 + "/split/evenly", Json{{"splitCount", splitCount}});
    co_return apiresult::listIff200<Order>(co_await send(std::move(r)));
}

// The one staff value fills both combinedBy and authorizedBy, so a separate authorizer cannot be
// given through this method.
QCoro::Task<std::optional<Order>> OrderApi::combineOrder(QList<QString> orderIds, QString staff)
{
    HttpRequest r = jsonRequest("POST", kV2 + "/combine",
                                Json{{"orderIds", apijson::texts(orderIds)},
                                     {"combinedBy", staff.toStdString()},
                                     {"authorizedBy", staff.toStdString()}});
    co_return apiresult::recordIff200<Order>(co_await send(std::move(r)));
}

QCoro::Task<bool> OrderApi::transferItems(OrderTransferDetailRequest request)
{
    HttpRequest r = jsonRequest("POST", kV2 + "/transfer-items", request.toJson());
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}

// Takes the same request model as transferItems; the route alone tells the server that a bar tab
// is involved.
QCoro::Task<bool> OrderApi::transferBarItems(OrderTransferDetailRequest request)
{
    HttpRequest r = jsonRequest("POST", kV2 + "/bar-tab-transfer-items", request.toJson());
    co_return apiresult::trueIff200(co_await send(std::move(r)));
}
