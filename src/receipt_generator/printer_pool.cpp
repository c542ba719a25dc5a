#include "receipt_generator/printer_pool.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include <QCoreApplication>
#include <QDebug>
#include <QImage>
#include <QStandardPaths>
#include <QUuid>

#include "platform/system_printer.h"
#include "tillprint/network_printer/printer_address.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

struct PrinterPool::StopSignal {
    tillprint::TcpAbort transport;  // ends deliveries in progress at once
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;

    // Waits up to ms; true when the pool is shutting down.
    bool waitFor(int ms)
    {
        std::unique_lock lock(mutex);
        return wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopped; });
    }
    bool isStopped()
    {
        std::lock_guard lock(mutex);
        return stopped;
    }
    void stop()
    {
        {
            std::lock_guard lock(mutex);
            stopped = true;
        }
        wake.notify_all();
        transport.abort();
    }
};

namespace {

PrinterPool* processPool = nullptr;

QString outcome(const QString& key, const QString& id, bool success)
{
    return QStringLiteral("[") + key +
           (success ? QStringLiteral("] Print job complete: ") : QStringLiteral("] Print job failed: ")) + id;
}

// One network printer's jobs, in order, on a worker thread; touches nothing but its arguments.
QList<PrintJobResult> runPrintJobs(const QString& ip, const QList<PrintJob>& jobs, int delayMs,
                                   const tillprint::TcpTimeouts& timeouts,
                                   const std::shared_ptr<PrinterPool::StopSignal>& stop,
                                   const std::shared_ptr<PrintSpool>& spool)
{
    QList<PrintJobResult> results;
    for (const PrintJob& job : jobs) {
        if (stop->isStopped()) break;
        const auto* ipJob = std::get_if<IPPrintJob>(&job);
        if (!ipJob) continue;
        try {
            const bool sent = tillprint::sendBytesOverTcp(ip, ipJob->buffer.finishedBytes(ipJob->beepCount),
                                                          ipJob->port, timeouts, &stop->transport);
            results.append({ipJob->id, sent, outcome(ip, ipJob->id, sent)});
            // Off the disk as soon as it is on paper: a crash before the results are applied
            // must not print the ticket again at the next start.
            if (sent && spool) spool->remove(ipJob->id);
            if (sent && stop->waitFor(delayMs)) break;
        } catch (const std::exception& e) {
            results.append(
                {ipJob->id, false, outcome(ip, ipJob->id, false) + QStringLiteral(" - ") + exceptionText(e)});
        }
    }
    return results;
}

bool printToWindowPrinter(platform::SystemPrinter* printer, const QString& printerName, const QByteArray& data)
{
    try {
        if (!printer) {
            qWarning().noquote() << "PrinterPool: no system printer layer for" << printerName;
            return false;
        }
        const QString title = QStringLiteral("Korvessa POS receipt");
        if (data.size() == 5) {
            const auto sent = printer->sendRaw(printerName, data, title);
            if (!sent.ok) qWarning().noquote() << "PrinterPool: raw job for" << printerName << "failed:" << sent.error;
            return sent.ok;
        }
        if (!printer->printerNames().contains(printerName)) {
            qWarning().noquote() << "PrinterPool: printer not installed:" << printerName;
            return false;
        }
        const QImage picture = QImage::fromData(data);
        if (picture.isNull()) {
            qWarning().noquote() << "PrinterPool: job for" << printerName << "is no picture";
            return false;
        }
        const auto printed = printer->printPicture(printerName, picture, title);
        if (!printed.ok) qWarning().noquote() << "PrinterPool: job for" << printerName << "failed:" << printed.error;
        return printed.ok;
    } catch (const std::exception& e) {
        qWarning().noquote() << "PrinterPool: job for" << printerName << "failed:" << exceptionText(e);
        return false;
    }
}

QList<PrintJobResult> runSystemPrinterJobs(const std::shared_ptr<platform::SystemPrinter>& printer,
                                           const QList<PrintJob>& jobs,
                                           const std::shared_ptr<PrinterPool::StopSignal>& stop,
                                           const std::shared_ptr<PrintSpool>& spool)
{
    QList<PrintJobResult> results;
    for (const PrintJob& job : jobs) {
        if (stop->isStopped()) break;
        const auto* usb = std::get_if<USBPrintJob>(&job);
        if (!usb) continue;
        const bool printed = printToWindowPrinter(printer.get(), usb->printerName, usb->data);
        results.append({usb->id, printed, outcome(PrinterPool::usbKey, usb->id, printed)});
        if (printed && spool) spool->remove(usb->id);
    }
    return results;
}

}  // namespace

PrinterPool::PrinterPool(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)), _stop(std::make_shared<StopSignal>())
{
    if (!m_options.spoolFolder.isEmpty()) _spool = std::make_shared<PrintSpool>(m_options.spoolFolder);
    m_workers.setMaxThreadCount(32);
    m_workers.setExpiryTimeout(30000);
}

PrinterPool::~PrinterPool()
{
    if (m_timer) m_timer->stop();
    _stop->stop();
    m_workers.waitForDone();
    if (processPool == this) processPool = nullptr;
}

void PrinterPool::start()
{
    if (m_timer) throw std::logic_error("PrinterPool already started");
    if (_spool) {
        const auto fitsItsKey = [](const PrintSpool::Entry& entry) {
            return entry.key == usbKey
                       ? std::holds_alternative<USBPrintJob>(entry.job)
                       : tillprint::isIpAddress(entry.key) && std::holds_alternative<IPPrintJob>(entry.job);
        };
        const qint64 now = nowMs();
        QList<GivenUp> givenUp;
        for (PrintSpool::Entry entry : _spool->load(fitsItsKey)) {
            QMutexLocker locker(&m_lock);
            _sequence = qMax(_sequence, entry.sequence);
            const QString id = printJobId(entry.job);
            if (const QString why = whyGiveUp(entry, now); !why.isEmpty()) {
                givenUp.append({printerIdFor(entry.key, entry.job), id, why});
                continue;
            }
            if (!m_pool.contains(entry.key)) m_keys.append(entry.key);
            Queue& queue = m_pool[entry.key];
            if (auto* ip = std::get_if<IPPrintJob>(&entry.job)) ip->port = portFor(entry.key);
            if (queue.jobs.contains(id)) continue;
            queue.order.append(id);
            queue.jobs.insert(id, entry);
        }
        giveUp(givenUp);
    }
    m_timer = new QTimer(this);
    m_timer->setInterval(m_options.tickMs);
    connect(m_timer, &QTimer::timeout, this, &PrinterPool::doPrintJobs);
    m_timer->start();
}

quint16 PrinterPool::portFor(const QString& ip) const
{
    return m_options.portFor ? m_options.portFor(ip) : tillprint::printerPort;
}

qint64 PrinterPool::nowMs() const
{
    return (m_options.now ? m_options.now() : QDateTime::currentDateTimeUtc()).toMSecsSinceEpoch();
}

QString PrinterPool::whyGiveUp(const PrintSpool::Entry& entry, qint64 nowMs) const
{
    if (nowMs - entry.createdMs > maxJobAgeMs) return QStringLiteral("older than a day");
    if (entry.failedRuns >= maxFailedRuns)
        return QStringLiteral("failed in %1 runs of the print queue").arg(entry.failedRuns);
    return {};
}

void PrinterPool::giveUp(const QList<GivenUp>& jobs)
{
    for (const GivenUp& job : jobs) {
        if (_spool) _spool->moveToFailed(job.jobId);
        LogService::error(QStringLiteral("[") + job.printerId + QStringLiteral("] Print job given up: ") + job.jobId +
                          QStringLiteral(" - ") + job.why);
    }
}

QString PrinterPool::printerIdFor(const QString& key, const PrintJob& job)
{
    if (const auto* usb = std::get_if<USBPrintJob>(&job)) return key + QLatin1Char('/') + usb->printerName;
    return key;
}

QString PrinterPool::enqueue(const QString& key, PrintJob job)
{
    const QString id = printJobId(job);
    if (id.isEmpty()) return {};
    PrintSpool::Entry entry{key, 0, nowMs(), 0, std::move(job)};
    {
        QMutexLocker locker(&m_lock);
        entry.sequence = ++_sequence;
    }
    // On disk before it is in memory, so a pass can never finish a job whose file comes later.
    if (_spool && !_spool->store(entry))
        LogService::error(QStringLiteral("[") + key + QStringLiteral("] Print job not kept on disk: ") + id);
    QMutexLocker locker(&m_lock);
    if (!m_pool.contains(key)) m_keys.append(key);
    Queue& queue = m_pool[key];
    queue.order.append(id);
    queue.jobs.insert(id, std::move(entry));
    return id;
}

QString PrinterPool::addPrintJob(const QString& ip, const tillprint::ReceiptBuffer& buffer, int beepCount)
{
    if (ip.isEmpty() || !tillprint::isIpAddress(ip)) return {};
    return enqueue(ip, IPPrintJob{QUuid::createUuid().toString(QUuid::WithoutBraces), buffer, beepCount, portFor(ip)});
}

QString PrinterPool::addUSBPrintJob(const QString& printerName, const QByteArray& data)
{
    if (printerName.isEmpty()) return {};
    return enqueue(usbKey, USBPrintJob{QUuid::createUuid().toString(QUuid::WithoutBraces), printerName, data});
}

void PrinterPool::doPrintJobs()
{
    struct Pass {
        QString key, lane;
        QList<PrintJob> jobs;
    };
    QList<Pass> passes;
    QList<GivenUp> givenUp;
    const qint64 now = nowMs();
    try {
        QMutexLocker locker(&m_lock);
        for (const QString& key : m_keys) {
            Queue& queue = m_pool[key];
            if (queue.order.isEmpty()) continue;
            if (key != usbKey && !tillprint::isIpAddress(key)) continue;
            QList<Pass> keyPasses;
            for (const QString& id : QList<QString>(queue.order)) {
                const PrintSpool::Entry& entry = queue.jobs[id];
                const PrintJob& job = entry.job;
                const QString lane = printerIdFor(key, job);
                if (m_busyLanes.contains(lane)) continue;
                if (const QString why = whyGiveUp(entry, now); !why.isEmpty()) {
                    givenUp.append({lane, id, why});
                    queue.jobs.remove(id);
                    queue.order.removeOne(id);
                    queue.failedThisRun.remove(id);
                    continue;
                }
                auto it =
                    std::find_if(keyPasses.begin(), keyPasses.end(), [&](const Pass& p) { return p.lane == lane; });
                if (it == keyPasses.end()) it = keyPasses.insert(keyPasses.end(), Pass{key, lane, {}});
                it->jobs.append(job);
            }
            for (const Pass& pass : keyPasses) m_busyLanes.insert(pass.lane);
            passes += keyPasses;
        }
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("PrinterPool._doPrintJobs failed: ") + exceptionText(e) + QLatin1Char('\n'));
        return;
    }
    giveUp(givenUp);
    for (Pass& pass : passes) startPass(pass.key, pass.lane, std::move(pass.jobs));
}

void PrinterPool::startPass(const QString& key, const QString& lane, QList<PrintJob> jobs)
{
    auto stop = _stop;
    auto spool = _spool;
    auto deliver = [this, key, lane](QList<PrintJobResult> results) {
        QMetaObject::invokeMethod(
            this, [this, key, lane, results = std::move(results)] { applyResults(key, lane, results); },
            Qt::QueuedConnection);
    };
    if (key == usbKey) {
        auto printer = m_options.systemPrinter;
        m_workers.start([printer, jobs = std::move(jobs), stop, spool, deliver] {
            deliver(runSystemPrinterJobs(printer, jobs, stop, spool));
        });
        return;
    }
    const int delay = clampPrintDelay(m_options.printDelay ? m_options.printDelay() : 0);
    const tillprint::TcpTimeouts timeouts = m_options.timeouts;
    m_workers.start([key, jobs = std::move(jobs), delay, timeouts, stop, spool, deliver] {
        deliver(runPrintJobs(key, jobs, delay, timeouts, stop, spool));
    });
}

void PrinterPool::applyResults(const QString& key, const QString& lane, const QList<PrintJobResult>& results)
{
    const qint64 now = nowMs();
    QList<PrintSpool::Entry> counted;  // failed for the first time in this run
    QList<GivenUp> givenUp;
    PrinterHealth before, after;
    {
        QMutexLocker locker(&m_lock);
        m_busyLanes.remove(lane);
        Queue& queue = m_pool[key];
        PrinterHealth& health = m_health[lane];
        before = health;
        for (const PrintJobResult& result : results) {
            if (result.success) {
                health = {QDateTime::fromMSecsSinceEpoch(now, Qt::UTC), 0};
                queue.jobs.remove(result.id);
                queue.order.removeOne(result.id);
                queue.failedThisRun.remove(result.id);
                continue;
            }
            ++health.consecutiveFailures;
            auto it = queue.jobs.find(result.id);
            if (it == queue.jobs.end() || queue.failedThisRun.contains(result.id)) continue;
            queue.failedThisRun.insert(result.id);
            ++it->failedRuns;
            counted.append(*it);
            if (const QString why = whyGiveUp(*it, now); !why.isEmpty()) {
                givenUp.append({lane, result.id, why});
                queue.jobs.erase(it);
                queue.order.removeOne(result.id);
                queue.failedThisRun.remove(result.id);
            }
        }
        after = health;
    }
    // The count goes to disk before a job given up leaves the spool with it.
    if (_spool)
        for (const PrintSpool::Entry& entry : counted) _spool->store(entry);
    for (const PrintJobResult& result : results) LogService::info(result.message);
    giveUp(givenUp);
    emit passFinished(key, results);
    if (after != before) emit healthChanged(lane, after);
}

PrinterPool::PrinterHealth PrinterPool::health(const QString& printerId) const
{
    QMutexLocker locker(&m_lock);
    return m_health.value(printerId);
}

QList<QString> PrinterPool::queuedJobIds(const QString& key) const
{
    QMutexLocker locker(&m_lock);
    const auto it = m_pool.constFind(key);
    return it == m_pool.constEnd() ? QList<QString>{} : it->order;
}

bool PrinterPool::hasRunningPasses() const
{
    QMutexLocker locker(&m_lock);
    return !m_busyLanes.isEmpty();
}

PrinterPool::Options PrinterPool::defaultOptions()
{
    Options options;
    options.spoolFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/print_spool");
    options.systemPrinter = platform::defaultSystemPrinter();
    return options;
}

void PrinterPool::initPrinterPool()
{
    initPrinterPool(defaultOptions());
}

void PrinterPool::initPrinterPool(Options options)
{
    if (processPool) throw std::logic_error("PrinterPool already started");
    processPool = new PrinterPool(std::move(options), QCoreApplication::instance());
    processPool->start();
}

void PrinterPool::closePrinterPool()
{
    delete processPool;
}

PrinterPool* PrinterPool::instance()
{
    return processPool;
}
