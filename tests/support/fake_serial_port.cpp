/*
 * Stands in for a serial port by working on a State shared with the test, which reads what was
 * written and feeds data through onData. An open with holdOpen set waits on the gate until
 * release.
 */
#include "support/fake_serial_port.h"

#include <qcorosignal.h>

#include <QObject>

namespace {
class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};
}  // namespace

std::shared_ptr<QObject> makeGate()
{
    return std::make_shared<Gate>();
}

QCoro::Task<std::optional<QString>> FakeSerialPort::open(QString portName, DataCallback onData)
{
    // The coroutine's own reference keeps the state alive while it waits, even if the port object
    // goes first.
    auto state = m_state;
    state->openedName = portName;
    if (state->holdOpen) {
        state->opening = true;
        auto* gate = static_cast<Gate*>(state->gate.get());
        auto released = qCoro(gate, &Gate::opened);
        co_await released;
        state->opening = false;
    }
    if (state->openError) co_return state->openError;
    state->open = true;
    state->onData = std::move(onData);
    co_return std::nullopt;
}

void FakeSerialPort::release(State& state)
{
    // The signal is not remembered: it frees an open already waiting, so wait for `opening` before
    // the call.
    emit static_cast<Gate*>(state.gate.get())->opened();
}

QCoro::Task<bool> FakeSerialPort::write(QByteArray bytes)
{
    if (!m_state->open) co_return false;
    m_state->writes.append(bytes);
    co_return true;
}

QCoro::Task<> FakeSerialPort::close()
{
    m_state->open = false;
    m_state->onData = nullptr;
    ++m_state->closes;
    co_return;
}

#include "fake_serial_port.moc"
