#include "services/http/interceptor/http_interceptor.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

#include "platform/provider/provider.h"
#include "platform/ui_feedback.h"

#include "services/http/api_service/api_service.h"
#include "services/http/api_service/log_api/log_api.h"
#include "services/http/http_environment.h"
#include "local_storage/device_role.h"
#include "utils/flavor_utils.h"

namespace {

QPointer<ProviderContainer>& uiWindow()
{
    static QPointer<ProviderContainer> window;
    return window;
}

std::shared_ptr<UiFeedback> port()
{
    auto window = uiWindow();
    return window ? window->read(uiFeedbackProvider) : nullptr;
}

bool isKiosk() { return flavorRole() == Role::Kiosk; }

QString kioskText(const QString& message)
{
    if (message == QLatin1String(HttpInterceptor::kNoPermission) || message == QLatin1String(HttpInterceptor::kOops))
        return QString::fromLatin1(HttpInterceptor::kSessionTimedOut);
    return message;
}

void uploadError(const QString& message)
{
    detachTask(ApiService().log().error(message), "failure log upload");
}

void showAlert(const QString& message)
{
    if (auto p = port()) {
        auto shown = p->showAlert(QString(), message);  // not awaited: the failing caller goes on
    } else {
        qWarning().noquote() << "request failed (no alert shown yet):" << message;
    }
}

void showToast(const QString& message)
{
    if (auto p = port()) p->showMessage(message, ToastPosition::Center);
}

QString tracePath(const QString& path)
{
    if (path.startsWith(QLatin1String("http"), Qt::CaseInsensitive)) return QUrl(path).path(QUrl::FullyEncoded);
    return path;
}

}  // namespace

void HttpInterceptor::setUiContainer(ProviderContainer* container) { uiWindow() = container; }

ProviderContainer* HttpInterceptor::uiContainer() { return uiWindow(); }

void HttpInterceptor::onRequest(HttpRequest& request)
{
    // Verb and path only: queries carry card numbers and voucher codes, bodies carry more.
    qDebug().noquote() << "api request: " + QString::fromLatin1(request.method.toUpper()) + u' ' +
                              tracePath(request.path);
}

void HttpInterceptor::onResponse(const HttpRequest& request, const HttpResponse& response)
{
    if (response.status == 200 || response.status == 204) return;
    if (request.method.toUpper() == "GET") return;
    QString message = response.text();
    uploadError(message);
    if (isKiosk()) {
        showToast(kioskText(message));
        return;
    }
    if (message.isEmpty()) message = QString::number(response.status);
    showAlert(message);
}

void HttpInterceptor::onError(const HttpRequest& request, const HttpError& error)
{
    Q_UNUSED(request)
    if (error.kind() == HttpError::Kind::Cancelled) return;  // its owner went: nobody to tell, nothing failed
    if (error.kind() == HttpError::Kind::Refused) {
        // Nothing went out, so there is nothing for the server's log either.
        if (isKiosk())
            showToast(error.message());
        else
            showAlert(error.message());
        return;
    }
    qDebug().noquote() << "api error:" << error.message();
    QString message;
    if (error.response()) message = error.response()->text();
    if (message.isEmpty()) message = error.message();
    if (isKiosk()) {
        message = kioskText(message);
        showToast(message);
        uploadError(message);
        return;
    }
    showAlert(message.isEmpty() ? QString::fromLatin1(kInternalError) : message);
    uploadError(message);
}
