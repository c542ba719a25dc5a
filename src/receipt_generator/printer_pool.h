#pragma once

#include <functional>
#include <memory>

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include "receipt_generator/model/print_job.h"
#include "receipt_generator/print_spool.h"
#include "tillprint/network_printer/tcp_transport.h"

namespace platform {
class SystemPrinter;
}

// The terminal's print queue: jobs are queued per printer key (a network printer's IP address,
// or "USB" for system printers told apart by name) and a periodic tick delivers them. Each
// printer is served in order by its own pass on a worker thread, so one dead printer holds back
// neither the others nor the UI; failed jobs stay queued for the next tick. Queued jobs are also
// kept in a spool folder and reloaded at start.
class PrinterPool : public QObject {
    Q_OBJECT
public:
    static inline const QString usbKey = QStringLiteral("USB");

    struct Options {
        QString spoolFolder;  // empty: nothing kept on disk
        int tickMs = 1000;
        std::function<int()> printDelay;  // the "printDelay" preference in ms (0 when unset)
        std::shared_ptr<platform::SystemPrinter> systemPrinter;
        // Network printers listen on 9100; tests point the pool at their own fakes.
        std::function<quint16(const QString& ip)> portFor;
        tillprint::TcpTimeouts timeouts;
    };

    explicit PrinterPool(Options options, QObject* parent = nullptr);
    ~PrinterPool() override;

    // Reloads the spool and starts the tick; a second call is an error.
    void start();

    // The job's id, or the empty text when the job is refused (no IP address, empty id).
    [[nodiscard]] QString addPrintJob(const QString& ip, const tillprint::ReceiptBuffer& buffer, int beepCount);
    // The job's id, or the empty text when the printer name is empty.
    [[nodiscard]] QString addUSBPrintJob(const QString& printerName, const QByteArray& data);

    // One tick: starts a pass for every printer that has jobs and no pass running.
    void doPrintJobs();

    QList<QString> queuedJobIds(const QString& key) const;
    bool hasRunningPasses() const;

    static int clampPrintDelay(int ms) { return qBound(500, ms, 5000); }

    struct StopSignal;  // wakes and ends the worker passes when the pool goes away

    // The process-wide pool, started once by the app shell.
    static void initPrinterPool(Options options);
    static void initPrinterPool();
    static PrinterPool* instance();
    static Options defaultOptions();

signals:
    // A printer's pass ended; its results have been logged and applied.
    void passFinished(const QString& key, const QList<PrintJobResult>& results);

private:
    struct Queue {
        QList<QString> order;  // insertion order
        QHash<QString, PrintJob> jobs;
    };
    QString enqueue(const QString& key, PrintJob job);
    quint16 portFor(const QString& ip) const;
    void startPass(const QString& key, const QString& lane, QList<PrintJob> jobs);
    void applyResults(const QString& key, const QString& lane, const QList<PrintJobResult>& results);

    Options _options;
    mutable QMutex _lock;  // guards the queues, never held while printing
    QList<QString> _keys;  // insertion order
    QHash<QString, Queue> _pool;
    QSet<QString> _busyLanes;
    qint64 _sequence = 0;
    std::shared_ptr<PrintSpool> _spool;  // shared with the passes, which drop printed jobs at once
    QTimer* _timer = nullptr;
    QThreadPool _workers;
    std::shared_ptr<StopSignal> _stop;
};
