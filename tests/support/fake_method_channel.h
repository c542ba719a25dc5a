#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QVariant>

#include "platform/method_channel.h"

// A scriptable handler installed on one channel name for the life of the object (the one it
// replaced comes back afterwards). Each call is recorded and answered by the next scripted
// answer: a value, or an error thrown as the device code would.
class FakeMethodChannel {
public:
    struct Answer {
        QVariant value;
        std::optional<MethodChannelError> error;
    };

    explicit FakeMethodChannel(QString name);
    ~FakeMethodChannel();

    void answer(QVariant value) { m_state->script.append({std::move(value), std::nullopt}); }
    void fail(MethodChannelError error) { m_state->script.append({QVariant(), std::move(error)}); }
    const QList<MethodCall>& calls() const { return m_state->calls; }

    struct State {
        QList<Answer> script;
        QList<MethodCall> calls;
    };

private:
    QString m_name;
    std::shared_ptr<State> m_state;
    std::shared_ptr<MethodCallHandler> m_previous;
};

// A scriptable stream handler on one event channel name for the life of the object: it keeps the
// sink of every listen, so a test pushes events to any listener, and counts cancellations.
class FakeEventStreamChannel {
public:
    explicit FakeEventStreamChannel(QString name);
    ~FakeEventStreamChannel();

    struct State {
        QList<std::shared_ptr<EventSink>> sinks;
        int cancels = 0;
    };
    const QList<std::shared_ptr<EventSink>>& sinks() const { return m_state->sinks; }
    int cancels() const { return m_state->cancels; }

private:
    QString m_name;
    std::shared_ptr<State> m_state;
    std::shared_ptr<EventStreamHandler> m_previous;
};
