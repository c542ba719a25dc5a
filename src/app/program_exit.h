#pragma once

// The program's end, the same whichever way it comes: the last window closed, SIGTERM or SIGINT,
// or an exit button that ends the event loop itself.

#include <memory>

#include <QObject>

class Body;
class QWidget;
class TerminationSignals;

class ProgramExit : public QObject {
    Q_OBJECT
public:
    // How long the log lines still in flight may hold the end back.
    static constexpr int kLogFlushMs = 2000;

    explicit ProgramExit(QObject* parent = nullptr);
    ~ProgramExit() override;

    // Ends the event loop with `code` once the log lines in flight are through (bounded); later
    // calls change nothing.
    void request(int code, const QString& why);
    bool requested() const { return m_requested; }

    // After the event loop: closes the windows, tells `closing`, closes the print queue and hands
    // the log to the standard error; returns `code`. Runs once.
    int finish(int code, std::unique_ptr<Body>& body, std::unique_ptr<QWidget>& display);

signals:
    // The program ends now, its windows gone: what keeps files open closes them here. The event
    // loop has stopped.
    void closing();

private:
    TerminationSignals* m_signals;
    bool m_requested = false;
    bool m_finished = false;
};
