#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <qcorotask.h>

// Named channels to device code that is not part of the program (handheld printers and card
// readers). A call names a method and carries typed values (QVariant: texts, numbers, flags,
// lists and maps keyed by text); it completes with the answer or throws MethodChannelError.
// Handlers are installed per platform by name and replaced by tests; a channel without one
// answers "not implemented".

struct MethodCall {
    QString method;
    QVariant arguments;
};

class MethodChannelError : public std::runtime_error {
public:
    enum class Kind {
        NotImplemented,  // no device code answers the channel or the method on this host
        Failed,          // the device code answered with an error
    };

    MethodChannelError(Kind kind, QString code, QString message, QVariant details = {});
    static MethodChannelError notImplemented(const QString& channel, const QString& method);

    Kind kind() const { return m_kind; }
    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }
    const QVariant& details() const { return m_details; }

private:
    Kind m_kind;
    QString m_code;
    QString m_message;
    QVariant m_details;
};

class MethodCallHandler {
public:
    virtual ~MethodCallHandler() = default;
    // The answer to one call; throws MethodChannelError to answer with an error.
    virtual QCoro::Task<QVariant> handle(MethodCall call) = 0;
};

class MethodChannel {
public:
    explicit MethodChannel(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    QCoro::Task<QVariant> invokeMethod(QString method, QVariant arguments = {}) const;
    // The same, for methods that answer a map: any other answer is a Failed error.
    QCoro::Task<QVariantMap> invokeMapMethod(QString method, QVariant arguments = {}) const;
    // A map answer with each value taken as text.
    QCoro::Task<QMap<QString, QString>> invokeTextMapMethod(QString method, QVariant arguments = {}) const;
    // The same, for methods that answer a text or a flag.
    QCoro::Task<QString> invokeTextMethod(QString method, QVariant arguments = {}) const;
    QCoro::Task<bool> invokeFlagMethod(QString method, QVariant arguments = {}) const;

    // Installs the handler of a channel name (none removes it) and returns the one it replaces.
    static std::shared_ptr<MethodCallHandler> setHandler(const QString& name,
                                                         std::shared_ptr<MethodCallHandler> handler);
    static std::shared_ptr<MethodCallHandler> handler(const QString& name);

private:
    QCoro::Task<QVariant> invokeExpecting(QString method, QVariant arguments, int type, const char* kind) const;

    QString m_name;
};

// One listener's stream of events from device code.
class EventStream : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void event(const QVariant& value);
    void error(const QString& code, const QString& message);
    void done();
};

// What a stream handler pushes events through; nothing arrives after endOfStream().
class EventSink {
public:
    explicit EventSink(QPointer<EventStream> stream) : m_stream(std::move(stream)) {}
    void success(const QVariant& value);
    void error(const QString& code, const QString& message);
    void endOfStream();

private:
    QPointer<EventStream> m_stream;
    bool m_ended = false;
};

class EventStreamHandler {
public:
    virtual ~EventStreamHandler() = default;
    virtual void onListen(const QVariant& arguments, std::shared_ptr<EventSink> sink) = 0;
    virtual void onCancel() {}
};

class EventChannel {
public:
    explicit EventChannel(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    // A stream owned by `parent`; without a handler its first and only signal is error
    // "unimplemented" (delivered from the event loop, so the caller can connect first).
    EventStream* receiveBroadcastStream(QObject* parent, const QVariant& arguments = {}) const;

    static std::shared_ptr<EventStreamHandler> setStreamHandler(const QString& name,
                                                                std::shared_ptr<EventStreamHandler> handler);

private:
    QString m_name;
};

namespace PlatformChannels {

// The channels to device code the program uses.
inline const QStringList kDeviceChannels = {QStringLiteral("payvanta"),     QStringLiteral("sunmi"),
                                            QStringLiteral("sunmi_sierra"), QStringLiteral("sunmi_card_reader"),
                                            QStringLiteral("codepay"),      QStringLiteral("magtek")};
inline const QStringList kDeviceEventChannels = {QStringLiteral("magtek_events")};

// Installs this host's handlers. A desktop build has no device code behind any channel: each
// answers "not implemented", so a device operation fails cleanly instead of waiting.
void installPlatformHandlers();

}  // namespace PlatformChannels
