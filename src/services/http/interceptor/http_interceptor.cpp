#include "services/http/interceptor/http_interceptor.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

#include "local_storage/device_role.h"
#include "platform/provider/provider.h"
#include "platform/ui_feedback.h"
#include "services/http/client/http_environment.h"
#include "utils/log_redaction.h"
#include "utils/translator.h"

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

// The kiosk's texts go with the window the failures are shown in.
bool isKiosk()
{
    ProviderContainer* window = uiWindow();
    return window && window->read(windowRoleProvider) == Role::Kiosk;
}

QString kioskText(const QString& message)
{
    if (message == QLatin1String(HttpInterceptor::kNoPermission) || message == QLatin1String(HttpInterceptor::kOops))
        return QString::fromLatin1(HttpInterceptor::kSessionTimedOut);
    return message;
}

// Who speaks for a failure, by its kind. The user reads a translated text, never a status code
// or a server's body: those go to the logs.
//  - a cancelled request (its owner went): nobody;
//  - a request the demo guard kept in: this interceptor, with the guard's translated text;
//  - no answer (no connection, time-out, a cut or unreadable reply): this interceptor,
//    "the order server could not be reached";
//  - an answer refusing the request: this interceptor, "could not carry this out"; on the kiosk
//    the server's two expired-order texts become the session text;
//  - a failed read (GET) that the server answered: nobody here; the caller decides.
// Either report gives way to the caller's own message when the caller speaks for the failure
// (its alert, its load state, its search field): the window leaves the report unsaid then, so
// a failure gives one message (see the UI's failure notice).
void report(const QString& message)
{
    if (auto p = port()) {
        p->reportFailure(message, isKiosk());
    } else {
        qWarning().noquote() << "request failed (no alert shown yet):" << message;
    }
}

QString unreachableText()
{
    return Translator::tr(QStringLiteral("failure.serverUnreachable"));
}

// The text for an answer that refused the request; `raw` only picks the kiosk's session text.
QString refusedText(const QString& raw)
{
    if (isKiosk() && kioskText(raw) != raw) return kioskText(raw);
    return Translator::tr(QStringLiteral("failure.serverRefused"));
}

// Never a card or account number: a path that carries one is logged with it masked.
QString tracePath(const QString& path)
{
    if (path.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return redactLogPath(QUrl(path).path(QUrl::FullyEncoded));
    return redactLogPath(path);
}

}  // namespace

QString failureTextFor(const HttpError& error)
{
    return error.kind() == HttpError::Kind::Status ? Translator::tr(QStringLiteral("failure.serverRefused"))
                                                   : unreachableText();
}

void HttpInterceptor::setUiContainer(ProviderContainer* container)
{
    uiWindow() = container;
}

ProviderContainer* HttpInterceptor::uiContainer()
{
    return uiWindow();
}

namespace {

std::function<void()>& leaveUnsaid()
{
    static std::function<void()> leave;
    return leave;
}

}  // namespace

void HttpInterceptor::setLeaveUnsaid(std::function<void()> leave)
{
    leaveUnsaid() = std::move(leave);
}

void HttpInterceptor::settlingLostAnswer()
{
    if (leaveUnsaid()) leaveUnsaid()();
}

void HttpInterceptor::reportLostAnswer(const QString& text)
{
    report(text.isEmpty() ? unreachableText() : text);
}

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
    qWarning().noquote() << "api failure:" << QString::fromLatin1(request.method.toUpper()) << tracePath(request.path)
                         << response.status << message.left(500);
    report(refusedText(message));
}

void HttpInterceptor::onError(const HttpRequest& request, const HttpError& error)
{
    if (error.kind() == HttpError::Kind::Cancelled) return;  // its owner went: nobody to tell, nothing failed
    qDebug().noquote() << "api error:" << error.message();
    if (error.kind() == HttpError::Kind::Refused) {
        // Nothing went out, so there is nothing for the server's log either; the guard's own text
        // is already the user's.
        report(error.message());
        return;
    }
    QString message;
    if (error.response()) message = error.response()->text();
    if (message.isEmpty()) message = error.message();
    const QString shown = error.kind() == HttpError::Kind::Status ? refusedText(message) : unreachableText();
    if (isKiosk()) message = kioskText(message);
    qWarning().noquote() << "api failure:" << QString::fromLatin1(request.method.toUpper()) << tracePath(request.path)
                         << error.status() << message.left(500);
    report(shown);
    uploadError(message);
}
