#pragma once

// A cupsd of the test's own, on a socket in a temporary folder, with one cups-pdf queue. The
// scheduler and the queue end with the object. Where no queue can be made (no cupsd, no cups-pdf
// backend, not root), `skipReason()` says why and the test skips.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testutil {

class CupsPdfQueue {
public:
    explicit CupsPdfQueue(QString queueName = QStringLiteral("ReceiptPdf"));
    ~CupsPdfQueue();
    CupsPdfQueue(const CupsPdfQueue&) = delete;
    CupsPdfQueue& operator=(const CupsPdfQueue&) = delete;

    // Empty once the queue takes jobs.
    const QString& skipReason() const { return m_skip; }
    const QString& queueName() const { return m_queue; }
    const QString& socket() const { return m_socket; }

    // The PDF files cups-pdf has written for this user so far.
    static QStringList writtenPdfs();

private:
    QString m_queue;
    QString m_skip;
    QString m_socket;
    QTemporaryDir m_dir;
    QProcess m_daemon;
};

}  // namespace testutil
