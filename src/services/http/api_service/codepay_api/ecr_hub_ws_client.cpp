/*
 * Talks to the card terminal's ECR hub over a WebSocket, one request at a time. sale(), refund()
 * and auth() build a request and give it to _run(), which refuses it while another waits, connects
 * if needed, sends it and normalizes the answer. _sendRequest() leaves a Pending slot that the
 * socket's handlers fill: _onMessage() with a matching answer, _onEnd() with a failure. Each
 * connection attempt gets a generation number, so events of a replaced socket are ignored. Once a
 * request is sent, a failure of the client is marked as outcome unknown.
 */
#include "services/http/api_service/codepay_api/ecr_hub_ws_client.h"
#include "utils/bounded_text.h"
#include "utils/test_hosts.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <QUrl>
#include <QWebSocket>

#include <qcorosignal.h>

#include "services/http/api_service/codepay_api/codepay_config.h"
#include "services/http/api_service/codepay_api/codepay_utils.h"
#include "services/http/client/http_client.h"
#include "services/http/client/network_guard.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

namespace {

int g_port = 0;
int g_msPerSecond = 1000;
// When set, this task is started with each sent request, and its end cuts the wait short as a
// timeout.
std::function<QCoro::Task<>()> g_giveUp;
constexpr int kConnectSeconds = 10;
constexpr int kAnswerSeconds = 120;
constexpr int kImageSeconds = 15;
constexpr qint64 kMaxImageBytes = 4 * 1024 * 1024;

// The name error is both a getter and a signal in QWebSocket, so the signal's overload has to be
// picked.
const auto kSocketError = QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error);

std::chrono::milliseconds limit(int seconds)
{
    // At the normal scale 10 s are 10000 ms; with a scale of 5 they shrink to 50 ms.
    return std::chrono::milliseconds(qint64(seconds) * g_msPerSecond);
}

// Takes the shape of a hub answer, so it goes through _normalizeResponse() like a real one. The
// sent flag decides whether the payment may have happened: if so, the outcome is marked unknown.
Json clientFailure(const QString& text, bool sent)
{
    Json answer{{"response_code", "500"}, {"response_msg", text.toStdString()}};
    if (sent) answer["outcome"] = "unknown";
    return answer;
}

QString textOf(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? QString() : CodepayUtils::valueText(*it);
}

// Keeps an absent value as null, so the service sees it as missing and not as an empty text.
Json jsonText(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return CodepayUtils::valueText(*it).toStdString();
}

// An amount as text or number; missing or unreadable counts as 0.
double amountOf(const Json& object, const char* key)
{
    bool ok = false;
    const double v = textOf(object, key).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

qint64 nowMs()
{
    return Clock::current().now().millisecondsSinceEpoch();
}

bool isHostAddress(const QString& address)
{
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9.-]+$"));
    return host.match(address).hasMatch();
}

}  // namespace

// One completion: it ends once, with the hub's answer or a failure of the client.
class HubSignal : public QObject {
    Q_OBJECT
signals:
    void done();
};

// Shared by the client and the coroutines that wait on it, so it outlives whichever lets go first.
struct ECRHubWsClient::Pending {
    QString requestId;
    QString orderNo;
    std::optional<Json> answer;
    HubSignal signal;

    void complete(Json value)
    {
        // The first completion wins: a timeout cannot replace an answer, nor a late answer a
        // timeout.
        if (answer) return;
        // Stored before the signal, because the waiting coroutine reads it as soon as it resumes.
        answer = std::move(value);
        emit signal.done();
    }
};

ECRHubWsClient::ECRHubWsClient() = default;

ECRHubWsClient::~ECRHubWsClient()
{
    // Cuts the handlers off first; abort() may emit disconnected, which must not reach an object
    // being destroyed.
    _subscription.reset();
    if (m_socket) {
        m_socket->abort();
        m_socket->deleteLater();
    }
}

void ECRHubWsClient::setPortForTesting(int port)
{
    g_port = port;
}

void ECRHubWsClient::setTimeScaleForTesting(int msPerSecond)
{
    g_msPerSecond = msPerSecond > 0 ? msPerSecond : 1000;
}

void ECRHubWsClient::setGiveUpForTesting(std::function<QCoro::Task<>()> giveUp)
{
    g_giveUp = std::move(giveUp);
}

int ECRHubWsClient::port()
{
    return g_port ? g_port : kPort;
}

// Gives true once a live socket to the address is in place. An open connection to the same address
// is reused; otherwise the old one is closed first.
QCoro::Task<bool> ECRHubWsClient::_connect(QString address)
{
    if (m_isConnected && m_connectedIp == address && m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        co_return true;
    auto closing = _disconnect();
    co_await closing;
    // Taken after the old socket is gone. If another attempt starts during the wait below, this
    // number is out of date and this attempt gives up its socket.
    const quint64 generation = ++_generation;
    const QString endpoint = address + QLatin1Char(':') + QString::number(port());
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(address, QUrl::StrictMode);
    url.setPort(port());
    QString error;
    QWebSocket* socket = nullptr;
    if (!isHostAddress(address) || !url.isValid() || url.host().isEmpty()) {
        error = QStringLiteral("not a terminal address");
    } else if (!networkguard::admit(QStringLiteral("card terminal"))) {
        error = networkguard::refusalText();
    } else {
        socket = new QWebSocket();
        HubSignal opened;
        std::optional<bool> ok;
        // The handlers write to this coroutine's locals. The first event settles ok, and the first
        // error text is kept, since an error is often followed by a disconnect.
        const QList<QMetaObject::Connection> watch{
            QObject::connect(socket, &QWebSocket::connected, &opened,
                             [&] {
                                 if (!ok) ok = true;
                                 emit opened.done();
                             }),
            QObject::connect(socket, kSocketError, &opened,
                             [&, socket] {
                                 if (!ok) ok = false;
                                 if (error.isEmpty()) error = socket->errorString();
                                 emit opened.done();
                             }),
            QObject::connect(socket, &QWebSocket::disconnected, &opened,
                             [&] {
                                 if (!ok) ok = false;
                                 if (error.isEmpty()) error = QStringLiteral("connection closed");
                                 emit opened.done();
                             }),
        };
        socket->open(testhosts::dialled(url));
        // A failure can be signalled inside open() already; waiting then would miss it and last
        // the full time limit.
        if (!ok) {
            auto waiting = qCoro(&opened, &HubSignal::done, limit(kConnectSeconds));
            co_await waiting;
        }
        // Ends the watch before the lasting handlers take over, so one event is not handled by
        // both.
        for (const auto& c : watch) QObject::disconnect(c);
        // Still unset here means that no event came within the limit.
        if (!ok) error = QStringLiteral("no connection within %1 s").arg(kConnectSeconds);
        // Being connected is not enough: a newer attempt may have begun, or the socket may have
        // dropped since.
        if (ok.value_or(false) && generation == _generation && socket->state() == QAbstractSocket::ConnectedState) {
            m_socket = socket;
            m_isConnected = true;
            m_connectedIp = address;
            m_endReported = false;
            // The context object of the handlers below: resetting it disconnects all four at once.
            _subscription = std::make_unique<QObject>();
            QObject* context = _subscription.get();
            QObject::connect(socket, &QWebSocket::textMessageReceived, context,
                             [this, generation](const QString& text) { _onMessage(generation, text, true); });
            // A binary frame is passed on without its bytes, only to be reported as unreadable.
            QObject::connect(socket, &QWebSocket::binaryMessageReceived, context,
                             [this, generation](const QByteArray&) { _onMessage(generation, QString(), false); });
            QObject::connect(socket, kSocketError, context, [this, generation, socket](QAbstractSocket::SocketError e) {
                // The hub dropping the connection is its end, not a fault of the socket.
                if (e == QAbstractSocket::RemoteHostClosedError) return;
                _onEnd(generation, true, socket->errorString());
            });
            QObject::connect(socket, &QWebSocket::disconnected, context,
                             [this, generation] { _onEnd(generation, false, QString()); });
            LogService::info(QStringLiteral("[ECRHub] Connected to ") + endpoint);
            co_return true;
        }
        // No error was noted, so the socket did open but was overtaken by a newer attempt or was
        // no longer connected.
        if (error.isEmpty()) error = QStringLiteral("connection replaced");
    }
    LogService::error(QStringLiteral("[ECRHub] Connection failed: ") + error);
    if (socket) {
        socket->abort();
        socket->deleteLater();
    }
    // Only the latest attempt may clear the shared state; an older one would wipe out its
    // successor's socket.
    if (generation == _generation) {
        m_isConnected = false;
        m_socket = nullptr;
    }
    co_return false;
}

QCoro::Task<> ECRHubWsClient::_disconnect()
{
    m_isConnected = false;
    m_connectedIp.reset();
    _subscription.reset();  // the end of this socket is ours, not the hub's
    // The member is emptied before the wait, so nobody picks up the closing socket, and the
    // QPointer turns null should the socket be deleted meanwhile.
    QPointer<QWebSocket> socket = std::exchange(m_socket, nullptr);
    if (!socket) co_return;
    if (socket->state() != QAbstractSocket::UnconnectedState) {
        socket->close();
        // Checked again because close() may have finished at once; its signal would be past and
        // the wait would run its full time.
        if (socket && socket->state() != QAbstractSocket::UnconnectedState) {
            auto closed = qCoro(socket.data(), &QWebSocket::disconnected, limit(kConnectSeconds));
            co_await closed;
        }
        // Forces the end when the closing handshake did not finish in time.
        if (socket) socket->abort();
    }
    if (socket) socket->deleteLater();
}

Json ECRHubWsClient::_buildRequest(const QString& reference, const QString& amount, const QString& transType,
                                   bool onScreenSignature, bool onScreenTip, std::optional<QString> tipAmount) const
{
    Json biz = Json::object();
    biz["trans_type"] = transType.toStdString();
    biz["merchant_order_no"] = reference.toStdString();
    biz["order_amount"] = amount.toStdString();
    biz["pay_scenario"] = "SWIPE_CARD";
    biz["on_screen_signature"] = onScreenSignature;
    biz["receipt_print_mode"] = 0;
    // A tip is passed by sale() alone, so refunds and pre-authorisations carry no such key.
    if (tipAmount) biz["tip_amount"] = tipAmount->toStdString();
    if (transType == QLatin1String("1")) biz["on_screen_tip"] = onScreenTip;
    Json request = Json::object();
    request["topic"] = "ecrhub.pay.order";
    // Reads the settings file for each request. A CodepayConfigError leaves here before a
    // connection is made, so nothing has been sent.
    request["app_id"] = CodepayConfig::load().appId.toStdString();
    // The time in milliseconds serves as the id by which _onMessage() can recognise the answer.
    request["request_id"] = QString::number(nowMs()).toStdString();
    request["timestamp"] = QString::number(nowMs()).toStdString();
    request["version"] = "1.0";
    request["biz_data"] = std::move(biz);
    return request;
}

QCoro::Task<Json> ECRHubWsClient::_sendRequest(Json request)
{
    // Nothing has left the device, so the failure carries no unknown mark and the service reports
    // NotSent.
    if (!m_socket || !m_isConnected) co_return clientFailure(QStringLiteral("Not connected"), false);
    auto pending = std::make_shared<Pending>();
    pending->requestId = textOf(request, "request_id");
    pending->orderNo = textOf(request.value("biz_data", Json::object()), "merchant_order_no");
    // The slot is in place before the message goes out, so that an answer finds it.
    _pendingResponse = pending;
    Json shown = request;
    shown.erase("app_id");
    LogService::info(QStringLiteral("[ECRHub] Sending: ") + QString::fromStdString(shown.dump()));
    m_socket->sendTextMessage(QString::fromStdString(request.dump()));
    if (g_giveUp) {
        // The slot and the task are parameters, not captures: the closure is gone after this
        // statement, while parameters live on in the coroutine's frame.
        [](std::shared_ptr<Pending> p, QCoro::Task<> t) -> QCoro::Task<> {
            co_await t;
            if (!p->answer) LogService::error(QStringLiteral("[ECRHub] Given up waiting for order ") + p->orderNo);
            p->complete(clientFailure(kTimeoutText, true));
        }(pending, g_giveUp());
    }
    // The slot may be filled already, for instance by a give-up task that ended at once; its
    // signal would then never come.
    if (!pending->answer) {
        auto waiting = qCoro(&pending->signal, &HubSignal::done, limit(kAnswerSeconds));
        co_await waiting;
    }
    if (!pending->answer) {
        // The terminal may still take the payment after this, hence the unknown outcome. The slot
        // now counts as answered: a late answer is dropped and the next request may start.
        LogService::error(QStringLiteral("[ECRHub] No answer in time for order ") + pending->orderNo);
        pending->complete(clientFailure(kTimeoutText, true));
    }
    co_return *pending->answer;
}

void ECRHubWsClient::_onMessage(quint64 generation, const QString& text, bool isText)
{
    if (generation != _generation) return;
    Json answer;
    QString error;
    if (!isText) {
        error = QStringLiteral("not a text frame");
    } else {
        try {
            const QByteArray bytes = text.toUtf8();
            answer = Json::parse(bytes.constData(), bytes.constData() + bytes.size());
            if (!answer.is_object()) error = QStringLiteral("not a JSON object");
        } catch (const Json::exception& e) {
            error = exceptionText(e);
        }
    }
    if (!error.isEmpty()) {
        LogService::error(QStringLiteral("[ECRHub] Failed to parse response: ") + error);
        // An unreadable frame cannot be matched to a request, so it ends the waiting one with an
        // unknown outcome.
        _failPending(QStringLiteral("Failed to parse response: ") + error);
        return;
    }
    // This copy keeps the slot alive while it is being completed, even if the client moves on to
    // another.
    const auto pending = _pendingResponse;
    const QString orderNo = textOf(answer.value("biz_data", Json::object()), "merchant_order_no");
    const QString requestId = textOf(answer, "request_id");
    if (!pending || pending->answer) {
        LogService::info(QStringLiteral("[ECRHub] Dropped a message while no request waits, order ") + orderNo);
        return;
    }
    // One matching value is enough. Empty ones do not count, or an answer without an order number
    // would match a request sent without a reference.
    const bool echoes = (!orderNo.isEmpty() && orderNo == pending->orderNo) ||
                        (!requestId.isEmpty() && requestId == pending->requestId);
    if (!echoes) {
        LogService::info(QStringLiteral("[ECRHub] Dropped an answer for another request, order ") + orderNo);
        return;
    }
    pending->complete(std::move(answer));
}

void ECRHubWsClient::_onEnd(quint64 generation, bool isError, const QString& error)
{
    if (generation != _generation || m_endReported) return;  // a replaced socket, or reported already
    // A fault usually brings both an error and a disconnect; the first to arrive is reported and
    // the other ignored.
    m_endReported = true;
    // Makes the next request open a new connection.
    m_isConnected = false;
    if (isError) {
        LogService::error(QStringLiteral("[ECRHub] WebSocket error: ") + error);
        _failPending(QStringLiteral("WebSocket error: ") + error);
    } else {
        LogService::info(QStringLiteral("[ECRHub] WebSocket closed"));
        _failPending(QStringLiteral("WebSocket connection closed"));
    }
}

void ECRHubWsClient::_failPending(const QString& text)
{
    // A slot exists only for a request on its way out, so the failure is marked as sent. An
    // answered slot ignores the call.
    if (const auto pending = _pendingResponse) pending->complete(clientFailure(text, true));
}

QCoro::Task<std::optional<QString>> ECRHubWsClient::fetchImageAsBase64(QString url, QString address)
{
    const QUrl target(url, QUrl::StrictMode);
    // The address comes from the hub's answer, so only the terminal's own host over http or https
    // is fetched; any other link is refused.
    const bool ownHost = target.isValid() && target.host().compare(address, Qt::CaseInsensitive) == 0 &&
                         (target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https"));
    if (!ownHost) {
        LogService::error(QStringLiteral("[ECRHub] Signature fetch refused: not the terminal's own address"));
        co_return std::nullopt;
    }
    HttpClientOptions options;
    options.minStatus = 100;
    options.maxStatus = 599;
    HttpClient client(options);
    HttpRequest request = HttpRequest::get(target.toString(QUrl::FullyEncoded));
    // At the normal scale this is 15000 ms, for connecting and again for receiving.
    request.connectTimeoutMs = kImageSeconds * g_msPerSecond;
    request.receiveTimeoutMs = kImageSeconds * g_msPerSecond;
    request.maxBodyBytes = kMaxImageBytes;
    try {
        auto get = client.send(std::move(request));
        const HttpResponse response = co_await get;
        if (response.status != 200) {
            LogService::error(QStringLiteral("[ECRHub] Signature fetch failed: HTTP %1").arg(response.status));
            co_return std::nullopt;
        }
        co_return QString::fromLatin1(response.body.toBase64());
    } catch (const HttpError& e) {
        LogService::error(QStringLiteral("[ECRHub] Signature fetch error: ") + e.message());
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("[ECRHub] Signature fetch error: ") + exceptionText(e));
    }
    // Failures end without an image and without an exception, so a lost signature does not turn an
    // approved payment into a failed one.
    co_return std::nullopt;
}

QCoro::Task<Json> ECRHubWsClient::_normalizeResponse(Json answer, QString address)
{
    Json out = Json::object();
    const QString code = textOf(answer, "response_code");
    // The hub's "0" becomes "000", which the service tests for; other codes, such as the client's
    // own "500", pass unchanged.
    out["resultCode"] = code == QLatin1String("0") ? std::string("000") : code.toStdString();
    const auto msg = answer.find("response_msg");
    out["resultTxt"] = msg != answer.end() && msg->is_string() ? msg->get<std::string>() : std::string();
    if (answer.contains("outcome")) out["outcome"] = answer["outcome"];
    const auto biz = answer.find("biz_data");
    // Without success or data the amounts stay out, and the service treats "000" without amounts
    // as a failure.
    if (out["resultCode"] != "000" || biz == answer.end() || biz->is_null()) co_return out;
    try {
        if (!biz->is_object()) throw std::runtime_error("biz_data is not an object");
        const double order = amountOf(*biz, "order_amount");
        const double tip = amountOf(*biz, "tip_amount");
        out["transactionNumber"] = jsonText(*biz, "trans_no");
        out["authCode"] = jsonText(*biz, "auth_code");
        const QString card = textOf(*biz, "card_no");
        // No more than the last four characters of the card number go on: "411111******1234"
        // becomes "1234".
        out["cardNum"] = card.size() < 4 ? card.toStdString() : card.right(4).toStdString();
        out["cardType"] = jsonText(*biz, "pay_method_id");
        out["ecrRefNum"] = jsonText(*biz, "trans_no");
        // The order amount excludes the tip: 10.00 with a tip of 2.00 gives a total of 12.00, from
        // which the service takes the tip off again.
        out["totalAmount"] = order + tip;
        out["tipAmount"] = tip;
        out["merchantNo"] = jsonText(*biz, "merchant_no");
        const auto sig = biz->find("signature_url");
        if (sig != biz->end() && sig->is_string() && !sig->get<std::string>().empty()) {
            // Fetched last, when the amounts and numbers are already in place.
            auto fetch = fetchImageAsBase64(QString::fromStdString(sig->get<std::string>()), address);
            if (auto image = co_await fetch) out["signature"] = image->toStdString();
        }
    } catch (const std::exception& e) {
        // Whatever was filled in before the exception is still returned; if the amounts are
        // missing, the service rejects the result.
        LogService::error(QStringLiteral("[ECRHub] Failed to parse biz_data: ") + exceptionText(e));
    }
    co_return out;
}

QCoro::Task<Json> ECRHubWsClient::_run(QString address, Json request)
{
    // A second request would take the first one's answer slot and leave it to time out.
    if (_pendingResponse && !_pendingResponse->answer) {
        // Already in normalized form, as this path skips _normalizeResponse(). Without an outcome
        // mark the service reports that nothing was sent.
        Json busy{{"resultCode", "500"}, {"resultTxt", kBusyText.toStdString()}};
        co_return busy;
    }
    auto connecting = _connect(address);
    if (!co_await connecting) {
        Json failed{{"resultCode", "500"},
                    {"resultTxt",
                     (QStringLiteral("Failed to connect to ") + address + QLatin1Char(':') + QString::number(port()))
                         .toStdString()}};
        co_return failed;
    }
    auto send = _sendRequest(std::move(request));
    Json answer = co_await send;
    auto normalize = _normalizeResponse(std::move(answer), address);
    co_return co_await normalize;
}

QCoro::Task<Json> ECRHubWsClient::sale(QString reference, QString address, bool onScreenSignature, bool onScreenTip,
                                       QString amount, QString tip)
{
    // Type "1" is the one for which _buildRequest() adds the on-screen tip choice.
    Json request = _buildRequest(reference, amount, QStringLiteral("1"), onScreenSignature, onScreenTip, tip);
    auto t = _run(address, std::move(request));
    co_return co_await t;
}

QCoro::Task<Json> ECRHubWsClient::refund(QString reference, QString address, bool onScreenSignature, QString amount)
{
    Json request = _buildRequest(reference, amount, QStringLiteral("3"), onScreenSignature);
    auto t = _run(address, std::move(request));
    co_return co_await t;
}

QCoro::Task<Json> ECRHubWsClient::auth(QString amount, QString reference, QString address)
{
    Json request = _buildRequest(reference, amount, QStringLiteral("4"));
    auto t = _run(address, std::move(request));
    Json out = co_await t;
    // Set whatever the answer was; the service reads it only after an approval, so a declined
    // request does not show as authorized.
    out["status"] = "Authorized";
    co_return out;
}

#include "ecr_hub_ws_client.moc"
