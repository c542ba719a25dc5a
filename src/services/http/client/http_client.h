#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/record.h"
#include "services/http/client/query.h"

// A small HTTP client over QNetworkAccessManager: a base address, default headers, a window of
// statuses that count as answers, an interceptor chain and time-outs. Shared by the order
// server's request families, the cloud client and the card terminals.

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method = "GET";
    // Encoded path joined to the base address, or a full "http(s)://" address.
    QString path;
    QueryParams query;
    std::optional<QByteArray> body;  // none: no body at all
    HttpHeaders headers;             // per request; a name given here replaces the client's
    std::optional<int> connectTimeoutMs;
    std::optional<int> sendTimeoutMs;
    std::optional<int> receiveTimeoutMs;
    // An answer body larger than this ends the transfer at once and fails the call.
    std::optional<qint64> maxBodyBytes;
    // When this owner goes, the reply is aborted and the call fails as Cancelled (at once when it
    // is already gone). Unset: the owner of the work running now (AsyncOwner), if any.
    std::optional<QPointer<QObject>> owner;

    static HttpRequest get(QString path, QueryParams query = {});
    static HttpRequest post(QString path, QueryParams query = {});
    static HttpRequest withMethod(QByteArray method, QString path, QueryParams query = {});
    HttpRequest& json(const Json& value);    // body written as JSON text
    HttpRequest& rawBody(QByteArray bytes);  // body sent as given
    HttpRequest& header(QByteArray name, QByteArray value);
};

struct HttpResponse {
    int status = 0;
    QByteArray method;
    QString path;  // path only, never the query
    HttpHeaders headers;
    QByteArray body;

    QByteArray contentType() const;
    bool isJson() const;  // a JSON content type
    // The body as the client decodes it: JSON content is parsed (null when empty), anything
    // else is a JSON string of the text. Throws HttpError (Decode) on malformed JSON.
    Json decoded() const;
    // The body when it decodes to text; empty otherwise.
    QString text() const;
};

class HttpError : public std::runtime_error {
public:
    // Cancelled: the request's owner went; Timeout: no byte moved within the time-out;
    // Refused: it never went out, because nothing may leave the program now (demo mode).
    enum class Kind { Connection, Timeout, Status, Decode, Cancelled, Refused };

    HttpError(Kind kind, QString message, std::optional<HttpResponse> response = std::nullopt);

    // A failure of a request that changes state, after the request went out and before a whole
    // answer came back (the connection was lost, the time ran out, the answer was cut or too
    // large): the server may or may not have acted on it. Its kind stays the transport's.
    static HttpError outcomeUnknown(Kind kind, QString message);

    Kind kind() const { return m_kind; }
    // Whether the server may have carried the request out although the call failed: the caller
    // reloads what the request would have changed before it decides to send it again.
    bool isOutcomeUnknown() const { return m_outcomeUnknown; }
    // The text form of the failure; it never holds the request's address or query.
    const QString& message() const { return m_message; }
    const std::optional<HttpResponse>& response() const { return m_response; }
    // The response's status, 0 when there is none.
    int status() const { return m_response ? m_response->status : 0; }

private:
    Kind m_kind;
    bool m_outcomeUnknown = false;
    QString m_message;
    std::optional<HttpResponse> m_response;
};

// One link of a client's interceptor chain. Handlers run on the UI thread in the order the
// interceptors were added; returning passes the request, response or error on.
class HttpClientInterceptor {
public:
    virtual ~HttpClientInterceptor() = default;
    virtual void onRequest(HttpRequest& request) { (void)request; }
    virtual void onResponse(const HttpRequest& request, const HttpResponse& response)
    {
        (void)request;
        (void)response;
    }
    virtual void onError(const HttpRequest& request, const HttpError& error)
    {
        (void)request;
        (void)error;
    }
};

struct HttpClientOptions {
    QString baseUrl;  // "http://host:port"
    HttpHeaders headers;
    int minStatus = 200;  // statuses in [minStatus, maxStatus] are answers, anything else fails
    int maxStatus = 299;
    std::optional<int> connectTimeoutMs;
    std::optional<int> sendTimeoutMs;
    std::optional<int> receiveTimeoutMs;
    // The bound of a request for which neither it nor these settings give any time-out.
    std::optional<int> defaultTimeoutMs;
};

class HttpClient {
public:
    explicit HttpClient(HttpClientOptions options = {});

    const HttpClientOptions& options() const { return m_options; }
    // Replaces the settings; requests already under way keep the ones they started with.
    void setOptions(HttpClientOptions options) { m_options = std::move(options); }
    void setBaseUrl(const QString& baseUrl) { m_options.baseUrl = baseUrl; }
    void setHeader(const QByteArray& name, const QByteArray& value);

    void addInterceptor(std::shared_ptr<HttpClientInterceptor> interceptor);
    void clearInterceptors() { m_interceptors.clear(); }
    int interceptorCount() const { return int(m_interceptors.size()); }

    // Runs before every request and may bring the settings up to date (a changed server address).
    using Refresh = std::function<void(HttpClientOptions&)>;
    void setRefresh(Refresh refresh) { m_refresh = std::move(refresh); }

    // The same settings, refresh and interceptors, as an independent client.
    std::shared_ptr<HttpClient> copy() const { return std::make_shared<HttpClient>(*this); }

    // Completes with the response when its status is in the window, else throws HttpError.
    // A request that changes state (POST, PUT, PATCH, DELETE) goes out at most once, on a
    // connection of its own: Qt's manager sends a request again when a reused connection closes
    // before the answer, and the server may have acted on the first copy.
    QCoro::Task<HttpResponse> send(HttpRequest request);

    static bool changesState(const QByteArray& method);

    // Qt has one inactivity time-out per request; this is the value used for these settings.
    static int transferTimeoutFor(const HttpClientOptions& options, const HttpRequest& request);

private:
    HttpClientOptions m_options;
    QList<std::shared_ptr<HttpClientInterceptor>> m_interceptors;
    Refresh m_refresh;
};

// Starts a task without waiting for it; its failures are caught and printed, never thrown.
void detachTask(QCoro::Task<> task, const char* what);
