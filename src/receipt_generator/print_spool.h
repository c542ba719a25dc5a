#pragma once

#include <QList>
#include <QString>

#include "receipt_generator/model/print_job.h"

// Queued print jobs on disk, one file per job, so tickets survive a restart or a crash. Files are
// written atomically; a file that cannot be read back is set aside, never deleted.
class PrintSpool {
public:
    struct Entry {
        QString key;
        qint64 sequence = 0;
        PrintJob job;
    };

    explicit PrintSpool(QString folder);

    const QString& folder() const { return _folder; }
    bool store(const QString& key, qint64 sequence, const PrintJob& job);
    void remove(const QString& jobId);
    // Every stored job, oldest first.
    QList<Entry> load();

private:
    QString pathFor(const QString& jobId) const;

    QString _folder;
};
