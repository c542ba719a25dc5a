#pragma once

#include <QObject>

class QSocketNotifier;

// Brings SIGTERM and SIGINT to the event loop: the handler only writes the signal's number into a
// pipe, and the thread that made this object reads it and tells `received`. One listener at a
// time in a process; the handlers that were there before come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False where the platform has no such signals, or the pipe could not be made.
    bool isListening() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readPipe();

    int m_readFd = -1;
    int m_writeFd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
