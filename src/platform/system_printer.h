#pragma once

#include <memory>

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QRect>
#include <QString>
#include <QStringList>

namespace platform {

// Outcome of handing a job to the system's print spooler.
struct PrintSubmission {
    bool ok = false;
    QString error;

    static PrintSubmission success() { return {true, {}}; }
    static PrintSubmission failure(QString why) { return {false, std::move(why)}; }
};

// The printers the operating system knows (CUPS queues on Linux, the Windows spooler on Windows).
// Every call blocks until the spooler answers, so callers run it on a worker thread.
class SystemPrinter {
public:
    virtual ~SystemPrinter() = default;

    virtual QStringList printerNames() = 0;
    // Bytes passed to the printer untouched (printer commands).
    virtual PrintSubmission sendRaw(const QString& printerName, const QByteArray& data, const QString& title) = 0;
    // One page holding the receipt picture, 204 points wide at 203 dpi.
    virtual PrintSubmission printPicture(const QString& printerName, const QImage& picture, const QString& title) = 0;
};

// The platform's spooler: libcups on Linux, the Windows spooler API on Windows.
std::shared_ptr<SystemPrinter> defaultSystemPrinter();

// The one-page PDF of a receipt picture: page 204 points wide and as tall as the picture needs,
// no margins, the picture fitted and centred at 203 dpi (576 dots fill the width).
QByteArray receiptPicturePdf(const QImage& picture);

constexpr double receiptPageWidthPoints = 204.0;
constexpr int receiptPrinterDpi = 203;

// The receipt page for a picture: 204 points wide, as tall as the picture at 203 dpi, no margins.
QPageLayout receiptPageLayout(const QImage& picture);
// Where the picture goes on the page: fitted with its aspect ratio kept, centred.
QRect receiptPictureRect(const QSize& picture, const QRect& page);

}  // namespace platform
