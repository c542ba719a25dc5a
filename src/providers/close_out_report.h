#pragma once

// The close-out report of a period: fetched from the order server, rendered into preview images
// by the close-out report builder, kept as JSON for printing, and the close-out itself.

#include <functional>
#include <memory>
#include <optional>

#include <QImage>
#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/closeout/closeout.h"
#include "models/record.h"
#include "platform/provider/provider.h"
#include "tillprint/builder/receipt_drawing.h"
#include "utils/date_time.h"

// The preview's parts as drawn; each is painted when it is first shown.
class CloseoutPictures : public QList<tillprint::ReceiptDrawing> {
public:
    CloseoutPictures() = default;
    CloseoutPictures(QList<tillprint::ReceiptDrawing> parts) : QList(std::move(parts)) {}
    // Parts already painted.
    static CloseoutPictures of(const QList<QImage>& images);
    // Every part painted, for readers that want the pixels.
    operator QList<QImage>() const;
};

// Renders a close-out report into the preview's images; the close-out receipt draws them unless
// another renderer is installed.
class CloseoutImageRenderer {
public:
    virtual ~CloseoutImageRenderer() = default;
    virtual QCoro::Task<QList<QImage>> getCloseoutImage(Closeout report) = 0;
    // The same parts kept as drawings where the renderer can; painted ones otherwise.
    virtual QCoro::Task<CloseoutPictures> getCloseoutDrawings(Closeout report);
};

class CloseOutReport : public Notifier<CloseoutPictures> {
public:
    CloseoutPictures build() override { return {}; }

    QCoro::Task<> getCloseout(DateTime start, DateTime end, QString author, std::optional<QString> staff = std::nullopt,
                              std::optional<QString> terminal = std::nullopt);
    QCoro::Task<bool> doCloseOut();

    // The number of the load whose report is shown (0 before the first), and of the newest started.
    quint64 shownLoad() const { return m_shownLoad; }
    quint64 newestLoad() const { return m_loadsStarted; }

    // The period a request covers: a one-day request (start not before end) is that calendar
    // day, or the day before when asked before 06:00.
    static std::pair<DateTime, DateTime> periodOf(DateTime start, DateTime end, const DateTime& now);

    // The last report fetched, as the server sent it (null before the first).
    static const Json& lastReport();

    // Where the preview images come from; none puts the close-out receipt back.
    static void setImageRenderer(std::shared_ptr<CloseoutImageRenderer> renderer);

private:
    quint64 m_loadsStarted = 0;
    quint64 m_shownLoad = 0;
};

extern const NotifierProvider<CloseOutReport> closeOutReportProvider;
