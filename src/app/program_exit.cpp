#include "app/program_exit.h"

#include <cstdio>

#include <QApplication>
#include <QWidget>

#include <qcorotask.h>

#include "app/body.h"
#include "platform/termination_signals.h"
#include "receipt_generator/printer_pool.h"
#include "services/http/api_service/log_api/log_api.h"
#include "services/http/client/http_client.h"
#include "utils/log_service.h"

ProgramExit::ProgramExit(QObject* parent) : QObject(parent), m_signals(new TerminationSignals(this))
{
    connect(m_signals, &TerminationSignals::received, this,
            [this](int number) { request(0, QStringLiteral("signal %1").arg(number)); });
    // The last window's close waits for the log like every other end.
    QApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::lastWindowClosed, this,
            [this] { request(0, QStringLiteral("last window closed")); });
}

ProgramExit::~ProgramExit() = default;

void ProgramExit::request(int code, const QString& why)
{
    if (m_requested) return;
    m_requested = true;
    LogService::info(QStringLiteral("program exit: ") + why);
    auto end = [code]() -> QCoro::Task<> {
        auto flushed = LogApi::flush(kLogFlushMs);
        co_await flushed;
        QCoreApplication::exit(code);
    };
    detachTask(end(), "program exit");
}

int ProgramExit::finish(int code, std::unique_ptr<Body>& body, std::unique_ptr<QWidget>& display)
{
    if (m_finished) return code;
    m_finished = true;
    // No event loop runs from here on: no line could reach the order server.
    LogService::setSink({});
    // The windows go first: what their pages record or print as they close still gets written.
    display.reset();
    body.reset();
    emit closing();
    PrinterPool::closePrinterPool();
    LogService::info(QStringLiteral("program ended (%1)").arg(code));
    std::fflush(stdout);
    std::fflush(stderr);
    return code;
}
