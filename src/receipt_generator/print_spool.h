#pragma once

#include <functional>

#include <QList>
#include <QString>

#include "receipt_generator/model/print_job.h"

// Queued print jobs on disk, one file per job, so tickets survive a restart or a crash. Files are
// written atomically; a file that cannot be read back, or holds a job its key cannot print, is
// set aside, never deleted. Jobs given up on move to the failed/ folder inside the spool.
class PrintSpool {
public:
    struct Entry {
        QString key;
        qint64 sequence = 0;
        qint64 createdMs = 0;  // when the job was first queued, ms since the epoch (UTC)
        int failedRuns = 0;    // runs of the queue in which the job failed at least once
        PrintJob job;
    };

    explicit PrintSpool(QString folder);

    const QString& folder() const { return m_folder; }
    QString failedFolder() const;
    bool store(const Entry& entry);
    void remove(const QString& jobId);
    // Keeps the job's file in failed/ instead of the spool.
    void moveToFailed(const QString& jobId);
    // Every stored job, oldest first; jobs the check refuses are set aside.
    QList<Entry> load(const std::function<bool(const Entry&)>& acceptable = {});

private:
    QString pathFor(const QString& jobId) const;
    void setAside(const QString& path, const QString& why);

    QString m_folder;
};
