#include "platform/window_manager.h"

#include <array>
#include <coroutine>
#include <cstring>
#include <limits>
#include <string_view>

#include <QByteArrayView>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <QtEndian>

#include "utils/log_service.h"

// ---- frames ----

namespace window_frames {

QByteArray encode(const QJsonObject& frame)
{
    const QByteArray body = QJsonDocument(frame).toJson(QJsonDocument::Compact);
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), out.data());
    return out + body;
}

namespace {

// A frame of plain members (texts, integers, flags, nulls), as every frame is, read in one pass. Qt's
// reader copies an escaped text a piece at a time, and an order is one long escaped text: about
// thirty times the work of this. Anything else (a nested value, a real, a \u escape, text that is
// not UTF-8) is left to Qt's reader, which also decides what is broken.
class PlainFrameReader {
    // The bytes that end a run of plain text inside a JSON text.
    static constexpr auto kSpecial = [] {
        std::array<bool, 256> special{};
        for (int c = 0; c < 0x20; ++c) special[c] = true;
        special['"'] = special['\\'] = true;
        return special;
    }();

public:
    PlainFrameReader(const char* data, qsizetype size) : m_p(data), m_end(data + size), m_text(size, Qt::Uninitialized)
    {
    }

    std::optional<QJsonObject> read()
    {
        QJsonObject frame;
        space();
        if (!take('{')) return std::nullopt;
        space();
        if (take('}')) return end() ? std::optional(frame) : std::nullopt;
        for (;;) {
            QString key;
            QJsonValue value;
            space();
            if (!take('"') || !text(key)) return std::nullopt;
            space();
            if (!take(':')) return std::nullopt;
            space();
            if (!member(value)) return std::nullopt;
            frame.insert(key, value);
            space();
            if (take(',')) continue;
            if (take('}')) return end() ? std::optional(frame) : std::nullopt;
            return std::nullopt;
        }
    }

private:
    void space()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r')) ++m_p;
    }
    bool take(char c)
    {
        if (m_p == m_end || *m_p != c) return false;
        ++m_p;
        return true;
    }
    bool word(std::string_view w)
    {
        if (std::size_t(m_end - m_p) < w.size() || std::string_view(m_p, w.size()) != w) return false;
        m_p += w.size();
        return true;
    }
    bool end()
    {
        space();
        return m_p == m_end;
    }

    bool member(QJsonValue& out)
    {
        if (m_p == m_end) return false;
        switch (*m_p) {
            case '"': {
                ++m_p;
                QString value;
                if (!text(value)) return false;
                out = value;
                return true;
            }
            case 't':
                out = true;
                return word("true");
            case 'f':
                out = false;
                return word("false");
            case 'n':
                out = QJsonValue();
                return word("null");
            default:
                return integer(out);
        }
    }

    bool integer(QJsonValue& out)
    {
        const bool negative = take('-');
        const char* digits = m_p;
        quint64 n = 0;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9') {
            if (n > (std::numeric_limits<quint64>::max() - 9) / 10) return false;
            n = n * 10 + quint64(*m_p++ - '0');
        }
        const qsizetype count = m_p - digits;
        if (count == 0 || (count > 1 && *digits == '0')) return false;
        if (m_p < m_end && (*m_p == '.' || *m_p == 'e' || *m_p == 'E')) return false;
        const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
        if (n > limit) return false;
        out = negative ? qint64(0 - n) : qint64(n);
        return true;
    }

    // After the opening quote, to the closing one. The text is never longer than the frame, so
    // it is written into one buffer of that size.
    bool text(QString& out)
    {
        char* const start = m_text.data();
        char* w = start;
        const char* run = m_p;
        auto keep = [&](const char* to) {
            std::memcpy(w, run, std::size_t(to - run));
            w += to - run;
        };
        while (m_p < m_end) {
            // Most of an order is plain text: one look-up a byte until a quote, an escape or a
            // control character.
            while (m_p < m_end && !kSpecial[static_cast<unsigned char>(*m_p)]) ++m_p;
            if (m_p == m_end) break;
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                keep(m_p);
                ++m_p;
                const QByteArrayView bytes(start, w - start);
                if (!bytes.isValidUtf8()) return false;
                out = QString::fromUtf8(bytes);
                return true;
            }
            if (c < 0x20) return false;
            keep(m_p);
            if (++m_p == m_end) return false;
            switch (*m_p) {
                case '"':
                    *w++ = '"';
                    break;
                case '\\':
                    *w++ = '\\';
                    break;
                case '/':
                    *w++ = '/';
                    break;
                case 'b':
                    *w++ = '\b';
                    break;
                case 'f':
                    *w++ = '\f';
                    break;
                case 'n':
                    *w++ = '\n';
                    break;
                case 'r':
                    *w++ = '\r';
                    break;
                case 't':
                    *w++ = '\t';
                    break;
                default:
                    return false;
            }
            run = ++m_p;
        }
        return false;
    }

    const char* m_p;
    const char* m_end;
    QByteArray m_text;
};

}  // namespace

bool Decoder::feed(const QByteArray& bytes)
{
    if (m_broken) return false;
    m_buffer.append(bytes);
    while (m_buffer.size() >= 4) {
        const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
        if (length > quint32(kMaxFrameBytes)) {
            m_broken = true;
            return false;
        }
        if (m_buffer.size() < qsizetype(4 + length)) break;
        if (std::optional<QJsonObject> plain = PlainFrameReader(m_buffer.constData() + 4, qsizetype(length)).read()) {
            m_frames.append(std::move(*plain));
        } else {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(m_buffer.mid(4, length), &error);
            if (!doc.isObject()) {
                m_broken = true;
                return false;
            }
            m_frames.append(doc.object());
        }
        m_buffer.remove(0, 4 + length);
    }
    return true;
}

}  // namespace window_frames

namespace {

const QString kSeq = QStringLiteral("seq");
const QString kMethod = QStringLiteral("method");
const QString kArgument = QStringLiteral("argument");
const QString kReply = QStringLiteral("reply");
const QString kWindow = QStringLiteral("window");
const QString kToken = QStringLiteral("token");

constexpr int kCheckInTimeoutMs = 5000;

QString randomHex(int bytes)
{
    QByteArray raw(bytes, '\0');
    for (char& c : raw) c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

// Compares every character, so the time taken tells nothing about where a guess went wrong.
bool sameSecret(const QString& a, const QString& b)
{
    if (a.size() != b.size() || a.isEmpty()) return false;
    ushort diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= a[i].unicode() ^ b[i].unicode();
    return diff == 0;
}

}  // namespace

// ---- one end of a link ----

struct WindowChannel::Waiting {
    bool done = false;
    std::optional<QString> reply;
    std::coroutine_handle<> waiter;

    // The waiting frame resumes from the event loop, never inside the call that finished it.
    static void complete(const std::shared_ptr<Waiting>& self, std::optional<QString> value)
    {
        if (self->done) return;
        self->done = true;
        self->reply = std::move(value);
        if (!self->waiter) return;
        QTimer::singleShot(0, [weak = std::weak_ptr<Waiting>(self)] {
            if (auto alive = weak.lock())
                if (auto handle = std::exchange(alive->waiter, nullptr)) handle.resume();
        });
    }

    struct Awaiter {
        std::shared_ptr<Waiting> slot;
        bool await_ready() const noexcept { return slot->done; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { slot->waiter = handle; }
        std::optional<QString> await_resume() const { return slot->reply; }
    };
};

WindowChannel::WindowChannel(QObject* parent) : QObject(parent) {}

WindowChannel::~WindowChannel()
{
    m_closed = true;
    for (auto& [seq, waiting] : m_waiting) Waiting::complete(waiting, std::nullopt);
    if (m_socket) m_socket->disconnect(this);
}

void WindowChannel::attach(QLocalSocket* socket, window_frames::Decoder pending)
{
    if (m_closed || m_socket) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    m_socket = socket;
    socket->setParent(this);
    m_decoder = std::move(pending);
    connect(socket, &QLocalSocket::readyRead, this, &WindowChannel::readAvailable);
    connect(socket, &QLocalSocket::connected, this, &WindowChannel::flush);
    // A lost peer is reported as an error and then as a disconnection: the link ends once.
    connect(socket, &QLocalSocket::disconnected, this, &WindowChannel::finish);
    connect(socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError) { finish(); });
    flush();
    QPointer<WindowChannel> self(this);
    for (const QJsonObject& frame : m_decoder.take()) {
        if (!self || m_closed) return;
        handle(frame);
    }
    if (self && socket->bytesAvailable() > 0) readAvailable();
}

void WindowChannel::checkIn(int windowId, const QString& token)
{
    write(QJsonObject{{kWindow, windowId}, {kToken, token}});
}

QCoro::Task<std::optional<QString>> WindowChannel::invoke(QString method, std::optional<QString> argument)
{
    if (m_closed) co_return std::nullopt;
    const qint64 seq = m_nextSeq++;
    auto waiting = std::make_shared<Waiting>();
    m_waiting[seq] = waiting;
    write(QJsonObject{{kSeq, seq}, {kMethod, method}, {kArgument, argument ? QJsonValue(*argument) : QJsonValue()}});
    // Only the shared slot is touched after the wait: the channel may be gone by then.
    const std::optional<QString> reply = co_await Waiting::Awaiter{waiting};
    co_return reply;
}

void WindowChannel::close()
{
    finish();
}

void WindowChannel::readAvailable()
{
    if (!m_socket || m_closed) return;
    if (!m_decoder.feed(m_socket->readAll())) {
        LogService::error(QStringLiteral("window link: a broken frame, the link is closed"));
        finish();
        return;
    }
    QPointer<WindowChannel> self(this);
    for (const QJsonObject& frame : m_decoder.take()) {
        if (!self || m_closed) return;
        handle(frame);
    }
}

void WindowChannel::handle(const QJsonObject& frame)
{
    const qint64 seq = qint64(frame.value(kSeq).toDouble(-1));
    if (frame.contains(kReply)) {
        auto it = m_waiting.find(seq);
        if (it == m_waiting.end()) return;
        auto waiting = it->second;
        m_waiting.erase(it);
        Waiting::complete(waiting, frame.value(kReply).toString());
        return;
    }
    if (!frame.value(kMethod).isString()) return;
    const QJsonValue argument = frame.value(kArgument);
    const std::optional<QString> text =
        argument.isString() ? std::optional<QString>(argument.toString()) : std::nullopt;
    QPointer<WindowChannel> self(this);
    QString reply;
    if (m_handler) {
        try {
            reply = m_handler(frame.value(kMethod).toString(), text);
        } catch (const std::exception& e) {
            LogService::error(QStringLiteral("window link: handling %1 failed: %2")
                                  .arg(frame.value(kMethod).toString(), QString::fromUtf8(e.what())));
        }
    }
    if (self && !m_closed) write(QJsonObject{{kSeq, seq}, {kReply, reply}});
}

void WindowChannel::write(const QJsonObject& frame)
{
    if (m_closed) return;
    m_unsent.append(window_frames::encode(frame));
    flush();
}

void WindowChannel::flush()
{
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState) return;
    for (const QByteArray& bytes : std::exchange(m_unsent, {})) m_socket->write(bytes);
    m_socket->flush();
}

void WindowChannel::finish()
{
    if (m_closed) return;
    m_closed = true;
    m_unsent.clear();
    for (auto& [seq, waiting] : std::exchange(m_waiting, {})) Waiting::complete(waiting, std::nullopt);
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    emit closed();
}

// ---- window 0 ----

struct WindowManager::Window {
    QPointer<QLocalServer> server;
    QPointer<QProcess> process;
    QPointer<WindowChannel> channel;
    QString token;  // cleared once used
    bool connected = false;
    bool closed = false;
};

WindowManager::WindowManager(QObject* parent) : QObject(parent) {}

WindowManager::~WindowManager()
{
    for (auto& [id, window] : m_windows) {
        if (window->process) {
            window->process->disconnect(this);
            window->process->kill();
        }
        if (window->channel) window->channel->disconnect(this);
    }
}

WindowManager* WindowManager::instance()
{
    static QPointer<WindowManager> manager;
    if (!manager) manager = new WindowManager(QCoreApplication::instance());
    return manager;
}

std::optional<int> WindowManager::createWindow(const QStringList& arguments, const Options& options)
{
    const int id = m_nextId++;
    auto window = std::make_unique<Window>();
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QStringLiteral("korvessa-window-") + randomHex(16);
    if (!server->listen(name)) {
        LogService::error(QStringLiteral("window %1: no local socket: %2").arg(id).arg(server->errorString()));
        server->deleteLater();
        return std::nullopt;
    }
    window->server = server;
    window->token = randomHex(32);
    connect(server, &QLocalServer::newConnection, this, [this, id] { accept(id); });

    auto* channel = new WindowChannel(this);
    channel->setHandler([this, id](const QString& method, const std::optional<QString>& argument) {
        return m_handler ? m_handler(id, method, argument) : QString();
    });
    connect(channel, &WindowChannel::closed, this, [this, id] { ended(id); });
    window->channel = channel;

    QProcessEnvironment environment = options.environment;
    environment.insert(QString::fromLatin1(window_environment::kServer), server->fullServerName());
    environment.insert(QString::fromLatin1(window_environment::kToken), window->token);
    if (options.geometry.isValid()) {
        const QRect g = options.geometry;
        environment.insert(QString::fromLatin1(window_environment::kGeometry),
                           QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
    } else {
        environment.remove(QString::fromLatin1(window_environment::kGeometry));
    }
    if (!options.screen.isEmpty())
        environment.insert(QString::fromLatin1(window_environment::kScreen), options.screen);
    else
        environment.remove(QString::fromLatin1(window_environment::kScreen));
    auto* process = new QProcess(this);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(process, &QProcess::finished, this, [this, id](int, QProcess::ExitStatus) { ended(id); });
    connect(process, &QProcess::errorOccurred, this, [this, id](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) ended(id);
    });
    window->process = process;
    m_windows[id] = std::move(window);

    QStringList all{QString::number(id)};
    all += arguments;
    process->start(options.program.isEmpty() ? QCoreApplication::applicationFilePath() : options.program, all);
    if (!isOpen(id)) return std::nullopt;
    QTimer::singleShot(options.connectTimeoutMs, this, [this, id] {
        if (isOpen(id) && !isConnected(id)) {
            LogService::error(QStringLiteral("window %1 did not check in").arg(id));
            closeWindow(id);
        }
    });
    return id;
}

void WindowManager::accept(int windowId)
{
    auto it = m_windows.find(windowId);
    if (it == m_windows.end() || !it->second->server) return;
    while (QLocalSocket* socket = it->second->server->nextPendingConnection()) checkIn(windowId, socket);
}

void WindowManager::checkIn(int windowId, QLocalSocket* socket)
{
    auto decoder = std::make_shared<window_frames::Decoder>();
    auto refuse = [windowId](QLocalSocket* s, const QString& why) {
        LogService::error(QStringLiteral("window %1: a connection was refused (%2)").arg(windowId).arg(why));
        s->disconnect();
        s->abort();
        s->deleteLater();
    };
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, [socket, refuse] { refuse(socket, QStringLiteral("no check-in")); });
    timer->start(kCheckInTimeoutMs);
    auto read = [this, windowId, socket, decoder, refuse, timer] {
        if (!decoder->feed(socket->readAll())) return refuse(socket, QStringLiteral("a broken frame"));
        QList<QJsonObject> frames = decoder->take();
        if (frames.isEmpty()) return;
        auto it = m_windows.find(windowId);
        Window* window = it == m_windows.end() ? nullptr : it->second.get();
        const QJsonObject hello = frames.takeFirst();
        if (!window || window->closed || window->connected || !window->channel)
            return refuse(socket, QStringLiteral("the window has its link"));
        if (hello.value(kWindow).toInt(-1) != windowId || !sameSecret(hello.value(kToken).toString(), window->token))
            return refuse(socket, QStringLiteral("a wrong token"));
        // The token is spent, and nobody else needs the socket name any more.
        window->token.clear();
        window->connected = true;
        window->server->close();
        timer->stop();
        socket->disconnect(this);
        socket->disconnect(socket);
        // What came after the check-in in the same read goes on to the link.
        window_frames::Decoder rest;
        QByteArray after;
        for (const QJsonObject& frame : frames) after += window_frames::encode(frame);
        rest.feed(after + decoder->remainder());
        window->channel->attach(socket, std::move(rest));
        emit windowConnected(windowId);
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->bytesAvailable() > 0) read();
}

void WindowManager::ended(int windowId)
{
    auto it = m_windows.find(windowId);
    if (it == m_windows.end() || it->second->closed) return;
    Window& window = *it->second;
    window.closed = true;
    window.token.clear();
    if (window.server) window.server->deleteLater();
    if (window.channel) window.channel->close();
    if (window.process) {
        window.process->disconnect(this);
        if (window.process->state() != QProcess::NotRunning) window.process->kill();
        // Reaped once it ended; its object goes with it.
        connect(window.process, &QProcess::finished, window.process, &QObject::deleteLater);
        if (window.process->state() == QProcess::NotRunning) window.process->deleteLater();
    }
    emit windowClosed(windowId);
}

QCoro::Task<std::optional<QString>> WindowManager::invokeMethod(int windowId, QString method,
                                                                std::optional<QString> argument)
{
    auto it = m_windows.find(windowId);
    if (it == m_windows.end() || it->second->closed || !it->second->channel) co_return std::nullopt;
    auto sending = it->second->channel->invoke(std::move(method), std::move(argument));
    const std::optional<QString> reply = co_await sending;
    co_return reply;
}

bool WindowManager::isOpen(int windowId) const
{
    auto it = m_windows.find(windowId);
    return it != m_windows.end() && !it->second->closed;
}

bool WindowManager::isConnected(int windowId) const
{
    auto it = m_windows.find(windowId);
    return it != m_windows.end() && !it->second->closed && it->second->connected;
}

void WindowManager::closeWindow(int windowId)
{
    ended(windowId);
}

QString WindowManager::serverNameForTesting(int windowId) const
{
    auto it = m_windows.find(windowId);
    return it != m_windows.end() && it->second->server ? it->second->server->fullServerName() : QString();
}

QString WindowManager::tokenForTesting(int windowId) const
{
    auto it = m_windows.find(windowId);
    return it != m_windows.end() ? it->second->token : QString();
}

qint64 WindowManager::processIdForTesting(int windowId) const
{
    auto it = m_windows.find(windowId);
    return it != m_windows.end() && it->second->process ? it->second->process->processId() : 0;
}

// ---- the child ----

std::unique_ptr<WindowChannel> WindowClient::connectToParent(int windowId)
{
    const QString server = qEnvironmentVariable(window_environment::kServer);
    const QString token = qEnvironmentVariable(window_environment::kToken);
    qunsetenv(window_environment::kToken);
    if (server.isEmpty() || token.isEmpty()) return nullptr;
    auto channel = std::make_unique<WindowChannel>();
    auto* socket = new QLocalSocket;
    channel->checkIn(windowId, token);
    channel->attach(socket);
    socket->connectToServer(server);
    return channel;
}

QRect WindowClient::placement()
{
    const QStringList parts = qEnvironmentVariable(window_environment::kGeometry).split(QLatin1Char(','));
    if (parts.size() != 4) return {};
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return {};
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

QString WindowClient::placementScreen()
{
    return qEnvironmentVariable(window_environment::kScreen);
}

namespace {
int g_currentWindowId = 0;
}

int WindowClient::currentWindowId()
{
    return g_currentWindowId;
}
void WindowClient::setCurrentWindowId(int windowId)
{
    g_currentWindowId = windowId;
}
