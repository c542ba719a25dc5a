#include "support/fake_method_channel.h"

namespace {
class ScriptedHandler : public MethodCallHandler {
public:
    ScriptedHandler(QString name, std::shared_ptr<FakeMethodChannel::State> state)
        : m_name(std::move(name)), m_state(std::move(state))
    {
    }
    QCoro::Task<QVariant> handle(MethodCall call) override
    {
        m_state->calls.append(call);
        if (m_state->script.isEmpty()) throw MethodChannelError::notImplemented(m_name, call.method);
        const auto next = m_state->script.takeFirst();
        if (next.error) throw *next.error;
        co_return next.value;
    }

private:
    QString m_name;
    std::shared_ptr<FakeMethodChannel::State> m_state;
};

class RecordingStreamHandler : public EventStreamHandler {
public:
    explicit RecordingStreamHandler(std::shared_ptr<FakeEventStreamChannel::State> state) : m_state(std::move(state)) {}
    void onListen(const QVariant&, std::shared_ptr<EventSink> sink) override { m_state->sinks.append(std::move(sink)); }
    void onCancel() override { ++m_state->cancels; }

private:
    std::shared_ptr<FakeEventStreamChannel::State> m_state;
};
}  // namespace

FakeMethodChannel::FakeMethodChannel(QString name) : m_name(std::move(name)), m_state(std::make_shared<State>())
{
    m_previous = MethodChannel::setHandler(m_name, std::make_shared<ScriptedHandler>(m_name, m_state));
}

FakeMethodChannel::~FakeMethodChannel()
{
    MethodChannel::setHandler(m_name, m_previous);
}

FakeEventStreamChannel::FakeEventStreamChannel(QString name)
    : m_name(std::move(name)), m_state(std::make_shared<State>())
{
    m_previous = EventChannel::setStreamHandler(m_name, std::make_shared<RecordingStreamHandler>(m_state));
}

FakeEventStreamChannel::~FakeEventStreamChannel()
{
    EventChannel::setStreamHandler(m_name, m_previous);
}
