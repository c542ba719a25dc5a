#pragma once

#include <memory>

#include <QByteArrayList>
#include <QObject>

#include "services/device/periodic_timer.h"
#include "services/device/serial_scale_port.h"

std::shared_ptr<QObject> makeGate();

// A scale's serial port for the reader: the test feeds byte chunks, sees the writes and can hold
// an open until it lets it finish.
class FakeSerialPort : public SerialScalePort {
public:
    struct State {
        bool holdOpen = false;  // open waits for release()
        std::optional<QString> openError;
        bool open = false;
        bool opening = false;
        int closes = 0;
        QString openedName;
        QByteArrayList writes;
        DataCallback onData;
        std::shared_ptr<QObject> gate = makeGate();
    };

    explicit FakeSerialPort(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    QCoro::Task<std::optional<QString>> open(QString portName, DataCallback onData) override;
    QCoro::Task<bool> write(QByteArray bytes) override;
    bool isOpen() const override { return m_state->open; }
    QCoro::Task<> close() override;

    // Lets a held open finish.
    static void release(State& state);

private:
    std::shared_ptr<State> m_state;
};

// A periodic timer the test ticks by hand.
class ManualTimer : public PeriodicTimer {
public:
    struct State {
        int interval = 0;
        std::function<void()> tick;
        int starts = 0;
    };
    explicit ManualTimer(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    ~ManualTimer() override { m_state->tick = nullptr; }
    void start(int intervalMs, std::function<void()> tick) override
    {
        m_state->interval = intervalMs;
        m_state->tick = std::move(tick);
        ++m_state->starts;
    }
    void stop() override { m_state->tick = nullptr; }
    bool isActive() const override { return bool(m_state->tick); }

private:
    std::shared_ptr<State> m_state;
};
