#include "services/delivery_dispatch/deliverect_service.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include "local_storage/local_storage.h"
#include "services/cloud/cloud_client.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

QString ordersPath()
{
    return QStringLiteral("/deliverect-service/%1/%2/orders").arg(LocalStorage::companyId(), LocalStorage::branchId());
}

std::shared_ptr<HttpClient> relay()
{
    return cloud::makeClient(
        cloud::ClientProfile{cloud::Host::Zapiro, {{"content-type", "application/json"}}, 200, 299, false});
}

// Whether the answer's `data` reads as the text "true".
bool dataIsTrue(const HttpResponse& r)
{
    const auto answer = cloud::answerObject(r);
    if (!answer || !answer->contains("data")) return false;
    const Json& d = (*answer)["data"];
    return (d.is_boolean() && d.get<bool>()) || (d.is_string() && d.get<std::string>() == "true");
}

}  // namespace

std::optional<DispatchAddress> DeliverectService::parseFullAddress(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(.*?)(?:\s+(#\S+|Apt\s+\S+|Suite\s+\S+|Unit\s+\S+|Fl\s+\S+))?,\s*([A-Za-z\s]+),\s*([A-Z]{2})\s+(\d{5}(?:-\d{4})?)$)"));
    const auto m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return DispatchAddress{m.captured(1).trimmed(), m.captured(2).trimmed(), m.captured(3).trimmed(),
                           m.captured(4).trimmed(), m.captured(5).trimmed()};
}

std::optional<DispatchAcceptQuote> DeliverectService::dispatchOrder(const QString& validationId, const Order& order)
{
    if (!order.created || !order.timeDue) return std::nullopt;
    DispatchAcceptQuote q;
    q.id = order.id;
    q.branchId = LocalStorage::branchId();
    q.companyId = LocalStorage::companyId();
    q.validationId = validationId;
    q.orderType = order.orderType;
    q.taxes = order.totalTaxAmount;
    q.subtotal = order.subtotalAmount;
    q.total = order.totalAmount;
    q.createDate = order.created;
    q.pickUpDate = order.timeDue;
    q.deliveryAddress = parseFullAddress(order.customerAddress.value_or(QString())).value_or(DispatchAddress{});
    q.payment.type = order.paymentList.isEmpty() ? QString() : order.paymentList.first().paymentType;
    q.payment.prepaidAmount = order.paidAmount;
    for (const auto& line : order.detailList())
        q.orderItems.append(DispatchItem{line.menuItemID, line.menuItemName.value_or(QString()), line.price, line.price,
                                         line.totalAmount.value_or(0), line.quantity});
    return q;
}

QCoro::Task<bool> DeliverectService::acceptQuote(QString validationId, Order order)
{
    const auto body = dispatchOrder(validationId, order);
    if (!body) co_return false;
    try {
        HttpRequest request = HttpRequest::post(ordersPath());
        request.json(body->toJson());
        auto sending = relay()->send(std::move(request));
        const HttpResponse r = co_await sending;
        co_return r.status == 200 && dataIsTrue(r);
    } catch (const std::exception&) {
        co_return false;
    }
}

QCoro::Task<bool> DeliverectService::cancelDispatch(Order order)
{
    if (!order.dispatchValidationId || order.dispatchValidationId->isEmpty()) {
        LogService::info(QStringLiteral("Dispatch validation id is null or empty"));
        co_return true;
    }
    const auto body = dispatchOrder(*order.dispatchValidationId, order);
    if (!body) co_return false;
    try {
        HttpRequest request = HttpRequest::withMethod("DELETE", ordersPath());
        request.json(body->toJson());
        auto sending = relay()->send(std::move(request));
        const HttpResponse r = co_await sending;
        if (r.status != 200) {
            LogService::info(QStringLiteral("Response Not Successful"));
            co_return false;
        }
        co_return dataIsTrue(r);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("dispatch cancel failed: ") + exceptionText(e));
        co_return false;
    }
}

QCoro::Task<QList<DispatchStatus2>> DeliverectService::getDispatchStatuses(QStringList orderIds)
{
    try {
        Json ids = Json::array();
        for (const auto& id : orderIds) ids.push_back(id.toStdString());
        HttpRequest request = HttpRequest::post(ordersPath() + QStringLiteral("/batch"));
        request.json(ids);
        auto sending = relay()->send(std::move(request));
        const HttpResponse r = co_await sending;
        if (r.status != 200) co_return {};
        const Json list = Json::parse(r.body.constData(), r.body.constData() + r.body.size());
        if (!list.is_array()) co_return {};
        QList<DispatchStatus2> out;
        for (const auto& item : list) out.append(DispatchStatus2::fromJson(item));
        co_return out;
    } catch (const std::exception&) {
        co_return {};
    }
}

const AsyncNotifierProvider<DeliverectService> deliverectServiceProvider(QStringLiteral("deliverectServiceProvider"));
