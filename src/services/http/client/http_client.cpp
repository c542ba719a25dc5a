#include "services/http/client/http_client.h"
#include "utils/bounded_text.h"
#include "utils/test_hosts.h"

#include <algorithm>
#include <coroutine>
#include <limits>

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include "platform/async_owner.h"
#include "services/http/client/network_guard.h"
#include "services/http/client/single_https_get.h"

namespace {

// Resumes the request when its reply finishes, with the request's owner current, so that what
// the caller starts next (until its next await) is tied to the same owner.
struct ReplyFinished {
    QNetworkReply* reply;
    AsyncOwner::Tie tie;

    bool await_ready() const noexcept { return reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        QObject::connect(
            reply, &QNetworkReply::finished, reply,
            [handle, tie = tie] {
                const AsyncOwner::Scope scope(tie);
                handle.resume();
            },
            Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}
};

// The single-send exchange's end, resumed like a reply's (with the request's owner current).
struct ExchangeState {
    std::optional<SingleExchange::Result> result;
    std::coroutine_handle<> handle;
    AsyncOwner::Tie tie;
};

struct ExchangeFinished {
    std::shared_ptr<ExchangeState> state;

    bool await_ready() const noexcept { return state->result.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) { state->handle = handle; }
    SingleExchange::Result await_resume() const { return *state->result; }
};

// A frame that goes while it waits must not be resumed.
struct ExchangeWaiter {
    std::shared_ptr<ExchangeState> state;
    explicit ExchangeWaiter(std::shared_ptr<ExchangeState> s) : state(std::move(s)) {}
    ExchangeWaiter(const ExchangeWaiter&) = delete;
    ExchangeWaiter& operator=(const ExchangeWaiter&) = delete;
    ~ExchangeWaiter() { state->handle = nullptr; }
};

std::shared_ptr<ExchangeState> startExchange(SingleExchange::Request request, int timeoutMs, AsyncOwner::Tie tie)
{
    auto state = std::make_shared<ExchangeState>();
    state->tie = tie;
    SingleExchange::start(std::move(request), nullptr, timeoutMs, [state](const SingleExchange::Result& result) {
        state->result = result;
        if (const auto handle = std::exchange(state->handle, nullptr)) {
            const AsyncOwner::Scope scope(state->tie);
            handle.resume();
        }
    });
    return state;
}

// Qt's transport failures (connection, proxy, a broken answer), as against the errors it
// derives from an answer's status.
bool isTransportFailure(QNetworkReply::NetworkError code)
{
    return (code > QNetworkReply::NoError && code < QNetworkReply::ContentAccessDenied) ||
           code == QNetworkReply::ProtocolFailure;
}

QNetworkAccessManager* manager()
{
    // One manager for the UI thread, owned by the application so that it goes before Qt does.
    static QPointer<QNetworkAccessManager> instance;
    if (!instance) {
        instance = new QNetworkAccessManager(QCoreApplication::instance());
        instance->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return instance;
}

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void putHeader(HttpHeaders& headers, const QByteArray& name, const QByteArray& value)
{
    for (auto& [n, v] : headers) {
        if (sameName(n, name)) {
            v = value;
            return;
        }
    }
    headers.append({name, value});
}

bool hasHeader(const HttpHeaders& headers, const QByteArray& name)
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return sameName(h.first, name); });
}

QByteArray joinUrl(const QString& baseUrl, const HttpRequest& request)
{
    QByteArray url;
    const bool absolute = request.path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                          request.path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    if (absolute) {
        url = request.path.toUtf8();
    } else {
        url = baseUrl.toUtf8();
        while (url.endsWith('/')) url.chop(1);
        QByteArray path = request.path.toUtf8();
        if (!path.startsWith('/')) path.prepend('/');
        url += path;
    }
    if (!request.query.isEmpty()) url += '?' + request.query.encoded();
    return url;
}

// Texts of transport failures, made here so that no failure text carries the address or the
// query (Qt's own texts quote the whole URL).
QString transportText(QNetworkReply::NetworkError code)
{
    switch (code) {
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("Connection refused");
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("Connection closed by the server");
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("Server not found");
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
            return QStringLiteral("Connection timed out");  // a transfer time-out
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
            return QStringLiteral("Network unavailable");
        case QNetworkReply::SslHandshakeFailedError:
            return QStringLiteral("Secure connection failed");
        default:
            return QStringLiteral("Network error %1").arg(int(code));
    }
}

}  // namespace

HttpRequest HttpRequest::get(QString path, QueryParams query)
{
    return withMethod("GET", std::move(path), std::move(query));
}

HttpRequest HttpRequest::post(QString path, QueryParams query)
{
    return withMethod("POST", std::move(path), std::move(query));
}

HttpRequest HttpRequest::withMethod(QByteArray method, QString path, QueryParams query)
{
    HttpRequest r;
    r.method = std::move(method);
    r.path = std::move(path);
    r.query = std::move(query);
    return r;
}

HttpRequest& HttpRequest::json(const Json& value)
{
    body = QByteArray::fromStdString(value.dump());
    return *this;
}

HttpRequest& HttpRequest::rawBody(QByteArray bytes)
{
    body = std::move(bytes);
    return *this;
}

HttpRequest& HttpRequest::header(QByteArray name, QByteArray value)
{
    putHeader(headers, name, value);
    return *this;
}

QByteArray HttpResponse::contentType() const
{
    for (const auto& [n, v] : headers)
        if (sameName(n, "content-type")) return v;
    return {};
}

bool HttpResponse::isJson() const
{
    QByteArray mime = contentType().toLower();
    if (const auto semicolon = mime.indexOf(';'); semicolon >= 0) mime.truncate(semicolon);
    mime = mime.trimmed();
    return mime == "application/json" || mime.endsWith("+json") || mime == "text/json";
}

Json HttpResponse::decoded() const
{
    if (!isJson()) return Json(QString::fromUtf8(body).toStdString());
    if (body.trimmed().isEmpty()) return Json();
    try {
        return Json::parse(body.constData(), body.constData() + body.size());
    } catch (const std::exception&) {
        throw HttpError(HttpError::Kind::Decode, QStringLiteral("The answer is not valid JSON"), *this);
    }
}

QString HttpResponse::text() const
{
    try {
        const Json j = decoded();
        if (j.is_string()) return QString::fromStdString(j.get<std::string>());
    } catch (const HttpError&) {
    }
    return {};
}

HttpError::HttpError(Kind kind, QString message, std::optional<HttpResponse> response)
    : std::runtime_error(message.toStdString()),
      m_kind(kind),
      m_message(std::move(message)),
      m_response(std::move(response))
{
}

HttpError HttpError::outcomeUnknown(Kind kind, QString message)
{
    HttpError e(kind, std::move(message));
    e.m_outcomeUnknown = true;
    return e;
}

bool HttpClient::changesState(const QByteArray& method)
{
    const QByteArray m = method.toUpper();
    return m == "POST" || m == "PUT" || m == "PATCH" || m == "DELETE";
}

HttpClient::HttpClient(HttpClientOptions options) : m_options(std::move(options)) {}

void HttpClient::setHeader(const QByteArray& name, const QByteArray& value)
{
    putHeader(m_options.headers, name, value);
}

void HttpClient::addInterceptor(std::shared_ptr<HttpClientInterceptor> interceptor)
{
    if (interceptor) m_interceptors.append(std::move(interceptor));
}

// Qt gives a request one inactivity time-out: it restarts whenever a byte goes out or comes in,
// so one value bounds connecting, sending and every pause while receiving. The separate
// connect/send/receive bounds of a client or request are mapped onto it as their largest value,
// so that no phase is cut shorter than asked; a request with no bound at all gets none.
int HttpClient::transferTimeoutFor(const HttpClientOptions& options, const HttpRequest& request)
{
    int result = 0;
    for (const auto& t : {request.connectTimeoutMs ? request.connectTimeoutMs : options.connectTimeoutMs,
                          request.sendTimeoutMs ? request.sendTimeoutMs : options.sendTimeoutMs,
                          request.receiveTimeoutMs ? request.receiveTimeoutMs : options.receiveTimeoutMs}) {
        if (t && *t > 0) result = std::max(result, *t);
    }
    if (result == 0 && options.defaultTimeoutMs && *options.defaultTimeoutMs > 0) result = *options.defaultTimeoutMs;
    return result;
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request)
{
    if (m_refresh) m_refresh(m_options);
    // Everything below runs on copies: the client may be gone before the answer arrives.
    const HttpClientOptions options = m_options;
    const auto interceptors = m_interceptors;
    const AsyncOwner::Tie tie = request.owner ? AsyncOwner::Tie{true, *request.owner} : AsyncOwner::current();
    if (tie.gone()) throw HttpError(HttpError::Kind::Cancelled, QStringLiteral("Request cancelled"));
    if (!networkguard::admit(QString::fromLatin1(request.method.toUpper()) + u' ' +
                             QUrl(request.path).path(QUrl::FullyEncoded))) {
        const HttpError refused(HttpError::Kind::Refused, networkguard::refusalText());
        for (const auto& i : interceptors) i->onError(request, refused);
        throw refused;
    }

    for (const auto& i : interceptors) i->onRequest(request);

    const QUrl url = QUrl::fromEncoded(joinUrl(options.baseUrl, request), QUrl::StrictMode);
    QNetworkRequest netRequest(testhosts::dialled(url));
    HttpHeaders headers = options.headers;
    for (const auto& [n, v] : request.headers) putHeader(headers, n, v);
    if (request.body && !hasHeader(headers, "content-type")) putHeader(headers, "content-type", "application/json");
    for (const auto& [n, v] : headers) netRequest.setRawHeader(n, v);
    const int timeout = transferTimeoutFor(options, request);

    std::optional<HttpError> failure;
    std::optional<HttpResponse> response;
    const auto answered = [&](int status, QList<std::pair<QByteArray, QByteArray>> answerHeaders, QByteArray body) {
        HttpResponse r;
        r.status = status;
        r.method = request.method;
        r.path = url.path(QUrl::FullyEncoded);
        r.headers = std::move(answerHeaders);
        r.body = std::move(body);
        if (r.status >= options.minStatus && r.status <= options.maxStatus) {
            response = std::move(r);
        } else {
            failure.emplace(HttpError::Kind::Status, QStringLiteral("Request failed with status %1").arg(r.status), r);
        }
    };
    const QString tooLargeText = QStringLiteral("Answer larger than %1 bytes")
                                     .arg(request.maxBodyBytes.value_or(std::numeric_limits<qint64>::max()));

    // Plain HTTP (the order server on the LAN) never goes through Qt's pooled connections: after
    // a server closed one, Qt could put the next request on it and fail that request with the old
    // close. Our own exchange keeps connections for reads only, and sends a read again when the
    // server closed its kept connection first. A request that changes state goes out once on any
    // scheme, on a connection of its own.
    const bool plain = url.isValid() && url.scheme() == QLatin1String("http");
    const bool web = plain || (url.isValid() && url.scheme() == QLatin1String("https"));
    const bool unknownWhenLost = changesState(request.method);
    if (web && (plain || unknownWhenLost)) {
        SingleExchange::Request x;
        x.tls = url.scheme() == QLatin1String("https");
        x.host = url.host();
        x.port = url.port(x.tls ? 443 : 80);
        x.method = request.method;
        x.target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        if (x.target.isEmpty() || x.target.startsWith('?')) x.target.prepend('/');
        x.headers = headers;
        x.body = request.body;
        x.maxAnswerBytes = std::numeric_limits<qint64>::max();
        x.maxBodyBytes = request.maxBodyBytes;
        x.limitIsIdleTime = true;  // as Qt's transfer time-out
        x.keepAlive = plain && request.method.toUpper() == "GET";
        if (tie.active) x.owner = tie.owner;
        const ExchangeWaiter waiter{startExchange(std::move(x), timeout, tie)};
        ExchangeFinished finished{waiter.state};
        const SingleExchange::Result r = co_await finished;
        if (r.cancelled) {
            failure.emplace(HttpError::Kind::Cancelled, QStringLiteral("Request cancelled"));
        } else if (r.outcome == SingleExchange::Outcome::Answered) {
            answered(r.status, r.headers, r.body);
        } else {
            const auto kind = r.timedOut ? HttpError::Kind::Timeout : HttpError::Kind::Connection;
            const QString text = r.tooLarge   ? tooLargeText
                                 : r.timedOut ? transportText(QNetworkReply::TimeoutError)
                                              : r.error;
            failure = r.outcome == SingleExchange::Outcome::Unknown && unknownWhenLost
                          ? HttpError::outcomeUnknown(kind, text)
                          : HttpError(kind, text);
        }
    } else {
        netRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (timeout > 0) netRequest.setTransferTimeout(timeout);

        // Custom verbs throughout: Qt moves the query of a body-less POST into the body otherwise.
        QNetworkReply* raw = request.body ? manager()->sendCustomRequest(netRequest, request.method, *request.body)
                                          : manager()->sendCustomRequest(netRequest, request.method);
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(raw, [](QNetworkReply* r) { r->deleteLater(); });
        auto tooLarge = std::make_shared<bool>(false);
        if (request.maxBodyBytes) {
            const qint64 limit = *request.maxBodyBytes;
            QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                             [raw, limit, tooLarge](qint64 received, qint64 total) {
                                 if (*tooLarge || (received <= limit && total <= limit)) return;
                                 *tooLarge = true;
                                 raw->abort();
                             });
        }

        // Qt reports an abort and a transfer time-out alike (OperationCanceledError): remember ours.
        auto cancelled = std::make_shared<bool>(false);
        if (tie.active) {
            QObject::connect(tie.owner, &QObject::destroyed, raw, [raw, cancelled] {
                *cancelled = true;
                // Later: the owner is still being destroyed, and the abort resumes the caller at once.
                QMetaObject::invokeMethod(raw, &QNetworkReply::abort, Qt::QueuedConnection);
            });
        }

        ReplyFinished finished{raw, tie};
        co_await finished;

        const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const auto code = reply->error();
        if (*cancelled && code == QNetworkReply::OperationCanceledError) {
            failure.emplace(HttpError::Kind::Cancelled, QStringLiteral("Request cancelled"));
        } else if (*tooLarge) {
            failure.emplace(HttpError::Kind::Connection, tooLargeText);
        } else if (isTransportFailure(code) || !statusAttr.isValid() || statusAttr.toInt() <= 0) {
            // Checked before the status: an answer cut short has a status but is no answer.
            const bool timedOut = code == QNetworkReply::TimeoutError || code == QNetworkReply::OperationCanceledError;
            failure.emplace(timedOut ? HttpError::Kind::Timeout : HttpError::Kind::Connection, transportText(code));
        } else {
            QList<std::pair<QByteArray, QByteArray>> answerHeaders;
            for (const auto& pair : reply->rawHeaderPairs()) answerHeaders.append({pair.first, pair.second});
            answered(statusAttr.toInt(), std::move(answerHeaders), reply->readAll());
        }
    }

    if (failure) {
        for (const auto& i : interceptors) i->onError(request, *failure);
        throw *failure;
    }
    for (const auto& i : interceptors) i->onResponse(request, *response);
    co_return std::move(*response);
}

void detachTask(QCoro::Task<> task, const char* what)
{
    [](QCoro::Task<> t, const char* w) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (const std::exception& e) {
            qWarning().noquote() << w << "failed:" << exceptionText(e);
        } catch (...) {
            qWarning().noquote() << w << "failed";
        }
    }(std::move(task), what);
}
