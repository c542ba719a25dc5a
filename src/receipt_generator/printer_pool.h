#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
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
// kept in a spool folder and reloaded at start; a job older than a day, or failing in run after
// run, is given up (moved to the spool's failed/ folder) instead of being retried for ever.
class PrinterPool : public QObject {
    Q_OBJECT
public:
    static inline const QString usbKey = QStringLiteral("USB");
    static constexpr qint64 maxJobAgeMs = 24 * 3600 * 1000;
    // Runs of the pool (start to exit) in which a job failed, before it is given up.
    static constexpr int maxFailedRuns = 5;

    // How deliveries to one printer went lately, for an "offline" warning.
    struct PrinterHealth {
        QDateTime lastSuccess;  // invalid until a job got through
        int consecutiveFailures = 0;

        bool operator==(const PrinterHealth&) const = default;
    };

    struct Options {
        QString spoolFolder;  // empty: nothing kept on disk
        int tickMs = 1000;
        std::function<int()> printDelay;  // the "printDelay" preference in ms (0 when unset)
        std::shared_ptr<platform::SystemPrinter> systemPrinter;
        // Network printers listen on 9100; tests point the pool at their own fakes.
        std::function<quint16(const QString& ip)> portFor;
        tillprint::TcpTimeouts timeouts;
        std::function<QDateTime()> now;  // the clock jobs age by; the system clock when unset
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

    // A printer is a network printer's IP address, or "USB/" and a system printer's name.
    static QString printerIdFor(const QString& key, const PrintJob& job);
    PrinterHealth health(const QString& printerId) const;

    static int clampPrintDelay(int ms) { return qBound(500, ms, 5000); }
    // The port a network printer is dialled on: 9100 unless the options say otherwise.
    quint16 portFor(const QString& ip) const;

    struct StopSignal;  // wakes and ends the worker passes when the pool goes away

    // The process-wide pool, started once by the app shell.
    static void initPrinterPool(Options options);
    static void initPrinterPool();
    static PrinterPool* instance();
    // At exit: stops the tick, lets the passes under way end and closes the spool; jobs still
    // queued stay in it for the next start. Nothing when no pool was started.
    static void closePrinterPool();
    static Options defaultOptions();

signals:
    // A printer's pass ended; its results have been logged and applied.
    void passFinished(const QString& key, const QList<PrintJobResult>& results);
    // A printer's health changed after a pass.
    void healthChanged(const QString& printerId, const PrinterHealth& health);

private:
    struct Queue {
        QList<QString> order;  // insertion order
        QHash<QString, PrintSpool::Entry> jobs;
        QSet<QString> failedThisRun;  // counted once per run in the job's failedRuns
    };
    struct GivenUp {
        QString printerId, jobId, why;
    };
    QString enqueue(const QString& key, PrintJob job);
    qint64 nowMs() const;
    QString whyGiveUp(const PrintSpool::Entry& entry, qint64 nowMs) const;
    void giveUp(const QList<GivenUp>& jobs);
    void startPass(const QString& key, const QString& lane, QList<PrintJob> jobs);
    void applyResults(const QString& key, const QString& lane, const QList<PrintJobResult>& results);

    Options m_options;
    mutable QMutex m_lock;  // guards the queues, never held while printing
    QList<QString> m_keys;  // insertion order
    QHash<QString, Queue> m_pool;
    QSet<QString> m_busyLanes;
    QHash<QString, PrinterHealth> m_health;  // by printer id
    qint64 _sequence = 0;
    std::shared_ptr<PrintSpool> _spool;  // shared with the passes, which drop printed jobs at once
    QTimer* m_timer = nullptr;
    QThreadPool m_workers;
    std::shared_ptr<StopSignal> _stop;
};
