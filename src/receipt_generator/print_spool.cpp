/*
 * Keeps print jobs on disk, one file per job named after its id, so that they can be read back
 * later. Storing writes a header and then the fields of the job's kind, and loading reads them in
 * the same order and sorts the entries by sequence. Files that cannot be used are renamed and
 * logged instead of deleted, and failed jobs move to a subfolder that loading does not search.
 */
#include "receipt_generator/print_spool.h"

#include <algorithm>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include "utils/log_service.h"

namespace {
constexpr quint32 spoolMagic = 0x4B56504A;  // "KVPJ"
// Loading accepts this version only. A change to the stored layout needs a new number, and files
// of the old one are then set aside.
constexpr quint16 spoolVersion = 2;
// These kind numbers are written into the files, so renumbering them would change how stored jobs
// are read.
constexpr quint8 kindNetwork = 0;
constexpr quint8 kindSystem = 1;
const QString suffix = QStringLiteral(".job");
}  // namespace

PrintSpool::PrintSpool(QString folder) : m_folder(std::move(folder)) {}

// Does not check the id itself. The callers test that it is a UUID before they ask for a path.
QString PrintSpool::pathFor(const QString& jobId) const
{
    return QDir(m_folder).filePath(jobId + suffix);
}

QString PrintSpool::failedFolder() const
{
    return QDir(m_folder).filePath(QStringLiteral("failed"));
}

bool PrintSpool::store(const Entry& entry)
{
    const QString& id = printJobId(entry.job);
    // Ids are UUIDs made by the pool; anything else must never become a path.
    if (QUuid::fromString(id).isNull() || !QDir().mkpath(m_folder)) return false;
    // The data goes to a temporary file that replaces the real one on commit, so a failed write
    // leaves an earlier file for the same job intact.
    QSaveFile file(pathFor(id));
    if (!file.open(QIODevice::WriteOnly)) return false;
    QDataStream out(&file);
    // The same stream version is set when loading. The two must change together.
    out.setVersion(QDataStream::Qt_6_4);
    // Order and integer widths must match the reads in load.
    out << spoolMagic << spoolVersion << entry.sequence << entry.key << id << entry.createdMs
        << qint32(entry.failedRuns);
    if (const auto* ip = std::get_if<IPPrintJob>(&entry.job)) {
        out << kindNetwork << qint32(ip->beepCount)
            << quint8(ip->buffer.generator.paperSize() == tillprint::PaperSize::mm80 ? 80 : 58) << ip->buffer.bytes;
    } else {
        const auto& usb = std::get<USBPrintJob>(entry.job);
        out << kindSystem << usb.printerName << usb.data;
    }
    // A stream error stops before the commit, so an incomplete job is not put in place.
    return out.status() == QDataStream::Ok && file.commit();
}

void PrintSpool::remove(const QString& jobId)
{
    if (QUuid::fromString(jobId).isNull()) return;
    QFile::remove(pathFor(jobId));
}

void PrintSpool::moveToFailed(const QString& jobId)
{
    if (QUuid::fromString(jobId).isNull() || !QDir().mkpath(failedFolder())) return;
    const QString target = QDir(failedFolder()).filePath(jobId + suffix);
    // Renaming does not overwrite an existing file, so an older one is removed first.
    QFile::remove(target);
    QFile::rename(pathFor(jobId), target);
}

void PrintSpool::setAside(const QString& path, const QString& why)
{
    // The longer ending no longer matches the "*.job" filter, so the next load passes the file
    // over.
    const QString aside = path + QStringLiteral(".unreadable");
    QFile::remove(aside);
    QFile::rename(path, aside);
    LogService::error(QStringLiteral("PrintSpool: set aside job file ") + QFileInfo(path).fileName() +
                      QStringLiteral(": ") + why);
}

QList<PrintSpool::Entry> PrintSpool::load(const std::function<bool(const Entry&)>& acceptable)
{
    QList<Entry> entries;
    const QDir dir(m_folder);
    for (const QString& name : dir.entryList({QStringLiteral("*") + suffix}, QDir::Files)) {
        QFile file(dir.filePath(name));
        bool ok = file.open(QIODevice::ReadOnly);
        Entry entry;
        if (ok) {
            QDataStream in(&file);
            in.setVersion(QDataStream::Qt_6_4);
            quint32 magic = 0;
            quint16 version = 0;
            QString id;
            qint32 failedRuns = 0;
            quint8 kind = 0;
            in >> magic >> version >> entry.sequence >> entry.key >> id >> entry.createdMs >> failedRuns >> kind;
            entry.failedRuns = failedRuns;
            // The id inside must match the file's name, so a job file copied under another name is
            // refused.
            ok = magic == spoolMagic && version == spoolVersion && !QUuid::fromString(id).isNull() &&
                 name == id + suffix;
            if (ok && kind == kindNetwork) {
                qint32 beeps = 0;
                quint8 paper = 80;
                IPPrintJob job;
                job.id = id;
                in >> beeps >> paper >> job.buffer.bytes;
                job.beepCount = beeps;
                job.buffer.generator =
                    tillprint::EscPosGenerator(paper == 58 ? tillprint::PaperSize::mm58 : tillprint::PaperSize::mm80);
                entry.job = job;
            } else if (ok && kind == kindSystem) {
                USBPrintJob job;
                job.id = id;
                in >> job.printerName >> job.data;
                entry.job = job;
            } else {
                ok = false;
            }
            // Checked after the last field, so a file cut short anywhere fails here.
            ok = ok && in.status() == QDataStream::Ok;
        }
        // Closed before it may be renamed, which some systems refuse for an open file.
        file.close();
        if (!ok) {
            setAside(file.fileName(), QStringLiteral("unreadable"));
            continue;
        }
        // An empty function accepts each entry. Otherwise it sees the fully read job and can turn
        // it down.
        if (acceptable && !acceptable(entry)) {
            setAside(file.fileName(), QStringLiteral("its key does not fit the job"));
            continue;
        }
        entries.append(entry);
    }
    // File names are UUIDs and say nothing about age, so the stored sequence restores the queue's
    // order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; });
    return entries;
}
