#include "services/cloud/cloud_service.h"

#include <nlohmann/json.hpp>

#include "local_storage/local_storage.h"
#include "platform/ui_feedback.h"
#include "services/cloud/cloud_client.h"
#include "services/orvo/log_service.h"

namespace {

Json& loginSlot()
{
    static Json result;
    return result;
}

QString& deviceNameSlot()
{
    static QString name;
    return name;
}

const QByteArray kJsonUtf8 = "application/json; charset=UTF-8";

// A plain POST to the back office; the answer whatever its status, none when it never came.
QCoro::Task<std::optional<HttpResponse>> post(QString path, HttpHeaders headers, std::optional<Json> body)
{
    auto client = cloud::makeClient(cloud::ClientProfile{cloud::Host::BackOffice, {}, 100, 599, false});
    HttpRequest request = HttpRequest::post(path);
    request.headers = std::move(headers);
    if (body) request.json(*body);
    try {
        auto sending = client->send(std::move(request));
        auto r = co_await sending;
        co_return r;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("back office %1 failed: %2").arg(path, QString::fromUtf8(e.what())));
        co_return std::nullopt;
    }
}

std::optional<Json> decodedObject(const HttpResponse& r)
{
    try {
        Json j = Json::parse(r.body.constData(), r.body.constData() + r.body.size());
        if (j.is_object()) return j;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

QString messageOf(const Json& answer)
{
    auto it = answer.find("message");
    return it != answer.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

}  // namespace

CloudService::CloudService(std::shared_ptr<UiFeedback> ui) : m_ui(std::move(ui)) {}

const Json& CloudService::loginResult() { return loginSlot(); }
void CloudService::setLoginResult(Json result) { loginSlot() = std::move(result); }
QString CloudService::deviceName() { return deviceNameSlot(); }
void CloudService::setDeviceName(QString name) { deviceNameSlot() = std::move(name); }

QCoro::Task<std::optional<Json>> CloudService::mobileLogin(QString userName, QString password)
{
    const Json body = {{"UserName", userName.toStdString()}, {"Passcode", password.toStdString()}};
    auto posting = post(QStringLiteral("/api/v1/mobile/login"), {{"Content-Type", kJsonUtf8}}, body);
    auto r = co_await posting;
    if (!r || r->status != 200) co_return std::nullopt;
    co_return decodedObject(*r);
}

QCoro::Task<bool> CloudService::kioskPreLogin(QString userName, QString password)
{
    const Json body = {{"UserName", userName.toStdString()}, {"Passcode", password.toStdString()}};
    HttpHeaders headers{{"device_type", "SelfOrder"},
                        {"device_id", LocalStorage::deviceId().toUtf8()},
                        {"device_name", "Windows"},
                        {"Content-Type", kJsonUtf8}};
    auto posting = post(QStringLiteral("/api/v1/login/self-order/pre"), std::move(headers), body);
    auto r = co_await posting;
    if (!r || r->status != 200) co_return false;
    const auto answer = decodedObject(*r);
    if (answer) {
        const auto code = answer->find("code");
        const auto data = answer->find("data");
        if (code != answer->end() && code->is_number() && code->get<double>() == 0 && data != answer->end() &&
            !data->is_null()) {
            setLoginResult(*data);
            co_return true;
        }
    }
    if (m_ui) m_ui->showMessage(answer ? messageOf(*answer) : QString(), ToastPosition::Top, 3000);
    co_return false;
}

QCoro::Task<std::optional<Json>> CloudService::kioskPostLogin(QString companyId, QString branchId)
{
    QByteArray token;
    const Json& login = loginResult();
    if (login.is_object()) {
        auto it = login.find("token");
        if (it != login.end() && it->is_string()) token = QByteArray::fromStdString(it->get<std::string>());
    }
    HttpHeaders headers{{"company_id", companyId.toUtf8()},
                        {"branch_id", branchId.toUtf8()},
                        {"device_id", LocalStorage::deviceId().toUtf8()},
                        {"device_name", deviceName().toUtf8()},
                        {"Authorization", "Bearer " + token}};
    auto posting = post(QStringLiteral("/api/v1/login/self-order/post"), std::move(headers), std::nullopt);
    auto r = co_await posting;
    if (!r || r->status != 200) co_return std::nullopt;
    co_return decodedObject(*r);
}
