/*
 * Routes method calls and event subscriptions by channel name to handlers kept in two tables for
 * the whole process. invokeMethod looks up the handler and awaits it; the typed calls go through
 * invokeExpecting, which checks the type of the answer. An event channel hands out its stream at
 * once and starts listening later from the event loop, with an EventSink passing the handler's
 * events to the stream. installPlatformHandlers puts the device channels in their starting state.
 */
#include "platform/method_channel.h"

#include <QHash>
#include <QMetaObject>

namespace {

// A static inside a function is created on first use, so a handler can be registered whatever the
// order in which other statics are set up.
QHash<QString, std::shared_ptr<MethodCallHandler>>& handlers()
{
    static QHash<QString, std::shared_ptr<MethodCallHandler>> map;
    return map;
}

QHash<QString, std::shared_ptr<EventStreamHandler>>& streamHandlers()
{
    static QHash<QString, std::shared_ptr<EventStreamHandler>> map;
    return map;
}

// Stands in on a device channel and fails each method with an error that names both channel and
// method.
class NotImplementedHandler : public MethodCallHandler {
public:
    explicit NotImplementedHandler(QString channel) : m_channel(std::move(channel)) {}
    QCoro::Task<QVariant> handle(MethodCall call) override
    {
        throw MethodChannelError::notImplemented(m_channel, call.method);
        // Never reached, but a co_return makes this function a coroutine: the error is kept in the
        // task and thrown where the caller awaits it, not at the call.
        co_return QVariant();
    }

private:
    QString m_channel;
};

}  // namespace

// The base class is initialised first, so what() gets its text before message is moved into
// m_message.
MethodChannelError::MethodChannelError(Kind kind, QString code, QString message, QVariant details)
    : std::runtime_error(message.toStdString()),
      m_kind(kind),
      m_code(std::move(code)),
      m_message(std::move(message)),
      m_details(std::move(details))
{
}

MethodChannelError MethodChannelError::notImplemented(const QString& channel, const QString& method)
{
    return MethodChannelError(
        Kind::NotImplemented, QStringLiteral("unimplemented"),
        QStringLiteral("No implementation found for method %1 on channel %2").arg(method, channel));
}

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariant arguments) const
{
    const auto h = handler(m_name);
    // A channel without a handler fails with the same kind of error as an unimplemented method, so
    // callers can treat both alike. method must not be moved before this point.
    if (!h) throw MethodChannelError::notImplemented(m_name, method);
    // The handler is held for the whole call: a test may replace it meanwhile.
    auto task = h->handle(MethodCall{std::move(method), std::move(arguments)});
    co_return co_await task;
}

// The answer of a method that must answer one kind of value; any other answer is a Failed error.
QCoro::Task<QVariant> MethodChannel::invokeExpecting(QString method, QVariant arguments, int type,
                                                     const char* kind) const
{
    // Copied because method is moved into the call below and the error text still needs the name.
    const QString name = method;
    auto task = invokeMethod(std::move(method), std::move(arguments));
    QVariant answer = co_await task;
    // Compared exactly, with no conversion: the number 1 is not accepted as a flag, and an answer
    // holding no value fails for map, text and flag alike.
    if (answer.typeId() != type)
        throw MethodChannelError(
            MethodChannelError::Kind::Failed, QStringLiteral("bad_answer"),
            QStringLiteral("Method %1 on channel %2 did not answer %3").arg(name, m_name, QLatin1String(kind)));
    co_return answer;
}

QCoro::Task<QVariantMap> MethodChannel::invokeMapMethod(QString method, QVariant arguments) const
{
    auto task = invokeExpecting(std::move(method), std::move(arguments), QMetaType::QVariantMap, "a map");
    co_return (co_await task).toMap();
}

QCoro::Task<QMap<QString, QString>> MethodChannel::invokeTextMapMethod(QString method, QVariant arguments) const
{
    auto task = invokeMapMethod(std::move(method), std::move(arguments));
    const QVariantMap answer = co_await task;
    QMap<QString, QString> texts;
    // Only the map itself was checked. Its values are converted: the number 5 becomes "5", and a
    // value with no text form, such as a nested map, becomes empty text.
    for (auto it = answer.begin(); it != answer.end(); ++it) texts.insert(it.key(), it.value().toString());
    co_return texts;
}

QCoro::Task<QString> MethodChannel::invokeTextMethod(QString method, QVariant arguments) const
{
    auto task = invokeExpecting(std::move(method), std::move(arguments), QMetaType::QString, "a text");
    co_return (co_await task).toString();
}

QCoro::Task<bool> MethodChannel::invokeFlagMethod(QString method, QVariant arguments) const
{
    auto task = invokeExpecting(std::move(method), std::move(arguments), QMetaType::Bool, "a flag");
    co_return (co_await task).toBool();
}

std::shared_ptr<MethodCallHandler> MethodChannel::setHandler(const QString& name,
                                                             std::shared_ptr<MethodCallHandler> handler)
{
    // take removes the entry and gives null when there was none. A null handler therefore just
    // clears the channel, and the result can be passed back in to restore the earlier state.
    auto previous = handlers().take(name);
    if (handler) handlers().insert(name, std::move(handler));
    return previous;
}

std::shared_ptr<MethodCallHandler> MethodChannel::handler(const QString& name)
{
    return handlers().value(name);
}

void EventSink::success(const QVariant& value)
{
    // Events sent after the end, or with no stream left, are dropped silently, so a handler need
    // not check first.
    if (!m_ended && m_stream) emit m_stream->event(value);
}

void EventSink::error(const QString& code, const QString& message)
{
    if (!m_ended && m_stream) emit m_stream->error(code, message);
}

void EventSink::endOfStream()
{
    if (m_ended) return;
    // Set before done is emitted, so a slot that calls back into this sink sends nothing more and
    // done goes out at most once.
    m_ended = true;
    if (m_stream) emit m_stream->done();
}

// The parent, if given, owns the stream; deleting the stream is what ends the subscription.
EventStream* EventChannel::receiveBroadcastStream(QObject* parent, const QVariant& arguments) const
{
    auto* stream = new EventStream(parent);
    // Looked up now rather than in the queued call: a handler registered in between does not serve
    // this stream.
    const auto h = streamHandlers().value(m_name);
    const QString name = m_name;
    // Queued so that the caller can connect to the stream's signals first; an event or error
    // emitted right here would reach nobody. The stream is also the context, so if it is deleted
    // before the call runs, the call is dropped and neither onListen nor onCancel happens.
    QMetaObject::invokeMethod(
        stream,
        [stream, h, name, arguments] {
            if (!h) {
                emit stream->error(QStringLiteral("unimplemented"),
                                   QStringLiteral("No implementation found for event channel %1").arg(name));
                return;
            }
            h->onListen(arguments, std::make_shared<EventSink>(stream));
            // The captured pointer keeps the handler alive until the stream is destroyed, even if
            // the table holds another one by then, so onCancel reaches the handler that got
            // onListen.
            QObject::connect(stream, &QObject::destroyed, [h] { h->onCancel(); });
        },
        Qt::QueuedConnection);
    return stream;
}

std::shared_ptr<EventStreamHandler> EventChannel::setStreamHandler(const QString& name,
                                                                   std::shared_ptr<EventStreamHandler> handler)
{
    auto previous = streamHandlers().take(name);
    if (handler) streamHandlers().insert(name, std::move(handler));
    return previous;
}

void PlatformChannels::installPlatformHandlers()
{
    // Replaces whatever these channels had, so handlers of one's own for them must be set after
    // this call.
    for (const auto& name : kDeviceChannels)
        MethodChannel::setHandler(name, std::make_shared<NotImplementedHandler>(name));
    // Null clears the entry; a later listener gets the "unimplemented" error from
    // receiveBroadcastStream.
    for (const auto& name : kDeviceEventChannels) EventChannel::setStreamHandler(name, nullptr);
}
