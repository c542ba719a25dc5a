#pragma once

// Windows of this program that run as processes of their own (the customer display): window 0
// starts another window as a second process with its argument list, and the two exchange
// methods with one optional text argument over a local socket, each answered with a text.
//
// Frames are a 4-byte big-endian length and a UTF-8 JSON object:
//   {"seq": n, "method": "order", "argument": "<text>" | null}   a method call
//   {"seq": n, "reply": "<text>"}                                  its answer
//   {"window": id, "token": "<hex>"}                               the child's first frame
// The socket's name is random for each window and only this user may connect to it; the child
// gets it with a one-time token in its environment. A connection that does not open with that
// token is dropped, as is any connection after the first for a window.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

class QLocalServer;
class QLocalSocket;
class QProcess;
class QTimer;

namespace window_frames {

// Larger frames are a broken peer (an order of a few hundred lines is far below this).
inline constexpr int kMaxFrameBytes = 16 * 1024 * 1024;

QByteArray encode(const QJsonObject& frame);

// Collects bytes as they arrive and hands out whole frames; a frame may arrive in pieces, and
// one read may hold several frames.
class Decoder {
public:
    // False once the stream is broken (a frame too large or not a JSON object); it stays broken.
    bool feed(const QByteArray& bytes);
    QList<QJsonObject> take() { return std::exchange(m_frames, {}); }
    bool broken() const { return m_broken; }
    // The bytes of a frame not yet whole.
    const QByteArray& remainder() const { return m_buffer; }

private:
    QByteArray m_buffer;
    QList<QJsonObject> m_frames;
    bool m_broken = false;
};

}  // namespace window_frames

// The environment keys through which window 0 hands its child the way back.
namespace window_environment {
inline constexpr char kServer[] = "KORVESSA_WINDOW_SERVER";
inline constexpr char kToken[] = "KORVESSA_WINDOW_TOKEN";
inline constexpr char kGeometry[] = "KORVESSA_WINDOW_GEOMETRY";  // "x,y,width,height"
inline constexpr char kScreen[] = "KORVESSA_WINDOW_SCREEN";      // the screen's name
}  // namespace window_environment

// One end of the link between two windows. Calls made before the peer is attached are kept and
// sent once it is; when the link goes, every call still waiting gets none.
class WindowChannel : public QObject {
    Q_OBJECT
public:
    // What a window does with a method of the other window; its text is the reply.
    using Handler = std::function<QString(const QString& method, const std::optional<QString>& argument)>;

    explicit WindowChannel(QObject* parent = nullptr);
    ~WindowChannel() override;

    // Takes the socket (connected, or connecting) as this channel's peer; `pending` holds what
    // was read from it before.
    void attach(QLocalSocket* socket, window_frames::Decoder pending = {});
    // The child's first frame: which window it is and the token it was given.
    void checkIn(int windowId, const QString& token);
    void setHandler(Handler handler) { m_handler = std::move(handler); }

    // The peer's reply, or none when the link went first.
    QCoro::Task<std::optional<QString>> invoke(QString method, std::optional<QString> argument);

    bool isClosed() const { return m_closed; }
    void close();

signals:
    void closed();

private:
    struct Waiting;
    void readAvailable();
    void handle(const QJsonObject& frame);
    void write(const QJsonObject& frame);
    void flush();
    void finish();

    QPointer<QLocalSocket> m_socket;
    window_frames::Decoder m_decoder;
    QList<QByteArray> m_unsent;
    Handler m_handler;
    qint64 m_nextSeq = 1;
    std::map<qint64, std::shared_ptr<Waiting>> m_waiting;
    bool m_closed = false;
};

// Window 0's side: starts windows as processes and routes methods to them.
class WindowManager : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString program;  // empty: this program
        QRect geometry;   // where the window goes (empty: where the child puts it)
        QString screen;   // the name of the screen it goes on (empty: the child's first)
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        int connectTimeoutMs = 15000;  // a child that does not check in by then is closed
    };
    using Handler = std::function<QString(int windowId, const QString& method, const std::optional<QString>& argument)>;

    explicit WindowManager(QObject* parent = nullptr);
    ~WindowManager() override;

    // The process-wide manager of window 0.
    static WindowManager* instance();

    // Starts a window with exactly these arguments after its identifier (the child's argument
    // list is the identifier, then `arguments`); its identifier, or none when it cannot start.
    std::optional<int> createWindow(const QStringList& arguments, const Options& options);
    std::optional<int> createWindow(const QStringList& arguments) { return createWindow(arguments, Options{}); }

    // Sends a method to a window; its reply, or none when the window is gone or goes first.
    QCoro::Task<std::optional<QString>> invokeMethod(int windowId, QString method, std::optional<QString> argument);
    // What window 0 does with the methods its windows send.
    void setMethodHandler(Handler handler) { m_handler = std::move(handler); }

    bool isOpen(int windowId) const;
    bool isConnected(int windowId) const;
    // Ends a window: its process is stopped.
    void closeWindow(int windowId);

    // What the child was given, and its process (tests play the child, or an impostor).
    QString serverNameForTesting(int windowId) const;
    QString tokenForTesting(int windowId) const;
    qint64 processIdForTesting(int windowId) const;

signals:
    void windowConnected(int windowId);
    void windowClosed(int windowId);

private:
    struct Window;
    void accept(int windowId);
    void checkIn(int windowId, QLocalSocket* socket);
    void ended(int windowId);

    std::map<int, std::unique_ptr<Window>> m_windows;
    int m_nextId = 1;
    Handler m_handler;
};

// The child's side: the link back to window 0, made from what window 0 put in the environment.
class WindowClient {
public:
    // The channel to window 0 for this window, or none when this process was not started as a
    // window. The token leaves the environment, so no further child inherits it.
    static std::unique_ptr<WindowChannel> connectToParent(int windowId);
    // Where window 0 wants this window; empty when it said nothing.
    static QRect placement();
    // The name of the screen window 0 wants this window on; empty when it said nothing.
    static QString placementScreen();
    // This process's window: 0 for window 0.
    static int currentWindowId();
    static void setCurrentWindowId(int windowId);
};
