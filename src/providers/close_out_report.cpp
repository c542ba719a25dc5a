/*
 * Fetches the close-out report of a period, has it drawn for the preview and keeps its JSON for
 * printing. In getCloseout, periodOf settles the period, the report API answers with JSON and the
 * installed renderer draws it; only then do the kept JSON, the shown load number and the state
 * change. The JSON and the renderer sit in function statics, so they are shared by the whole
 * process and outlive the auto-disposed notifier.
 */
#include "providers/close_out_report.h"

#include <nlohmann/json.hpp>

#include "receipt_generator/receipts/closeout_receipt_builder.h"
#include "services/http/api_service/report_api/report_api.h"
#include "services/http/client/query.h"
#include "services/orvo/printer_service.h"
#include "services/print_service/current_receipt_context.h"

CloseoutPictures CloseoutPictures::of(const QList<QImage>& images)
{
    CloseoutPictures out;
    out.reserve(images.size());
    for (const QImage& image : images) out.append(tillprint::ReceiptDrawing(image));
    return out;
}

CloseoutPictures::operator QList<QImage>() const
{
    QList<QImage> out;
    out.reserve(size());
    for (const tillprint::ReceiptDrawing& part : *this) out.append(part.picture());
    return out;
}

// Serves renderers that only paint: their finished images are wrapped as drawings, so getCloseout
// handles one type whichever renderer is installed.
QCoro::Task<CloseoutPictures> CloseoutImageRenderer::getCloseoutDrawings(Closeout report)
{
    auto drawing = getCloseoutImage(std::move(report));
    co_return CloseoutPictures::of(co_await drawing);
}

namespace {

// The report drawn by the close-out receipt in the first report format of the configuration.
class ReceiptCloseoutImages : public CloseoutImageRenderer {
public:
    QCoro::Task<QList<QImage>> getCloseoutImage(Closeout report) override
    {
        auto drawing = PrinterService::getCloseoutImage(std::move(report));
        co_return co_await drawing;
    }
    // Only the parts that come into sight are painted.
    QCoro::Task<CloseoutPictures> getCloseoutDrawings(Closeout report) override
    {
        auto drawing = CloseoutReceiptBuilder::getCloseoutDrawings(currentReceiptContext(), std::move(report));
        co_return CloseoutPictures(co_await drawing);
    }
};

std::shared_ptr<CloseoutImageRenderer> defaultRenderer()
{
    static const auto renderer = std::make_shared<ReceiptCloseoutImages>();
    return renderer;
}

Json& lastSlot()
{
    static Json report;
    return report;
}

// Starts with the default renderer and gets it back when setImageRenderer is given null, so
// getCloseout can call through it without a check.
std::shared_ptr<CloseoutImageRenderer>& rendererSlot()
{
    static std::shared_ptr<CloseoutImageRenderer> renderer = defaultRenderer();
    return renderer;
}

}  // namespace

const Json& CloseOutReport::lastReport()
{
    return lastSlot();
}
void CloseOutReport::setImageRenderer(std::shared_ptr<CloseoutImageRenderer> renderer)
{
    rendererSlot() = renderer ? std::move(renderer) : defaultRenderer();
}

// A range whose start lies before its end is returned unchanged. With both at midnight of the
// 10th, a request at 03:00 local time moves both back 24 hours and then adds 24 to the end, giving
// the 9th to the 10th; a request at 06:00 gives the 10th to the 11th.
std::pair<DateTime, DateTime> CloseOutReport::periodOf(DateTime start, DateTime end, const DateTime& now)
{
    if (start.millisecondsSinceEpoch() >= end.millisecondsSinceEpoch()) {
        if (now.toLocal().hour() < 6) {
            start = start.addSeconds(-24 * 3600);
            end = end.addSeconds(-24 * 3600);
        }
        end = end.addSeconds(24 * 3600);
    }
    return {start, end};
}

QCoro::Task<> CloseOutReport::getCloseout(DateTime start, DateTime end, QString author, std::optional<QString> staff,
                                          std::optional<QString> terminal)
{
    // The provider is auto-disposed, and members are still used after the awaits below.
    auto keep = keepAlive();
    // Loads are numbered: an answer to an older request than the newest one started is dropped,
    // so the images shown and the report printed are always those of the last choice made.
    const quint64 load = ++m_loadsStarted;
    const auto [from, to] = periodOf(start, end, Clock::current().now());
    ReportApi api;
    auto fetching = api.closeOut(http::formatQueryDateTime(from.toLocal()), http::formatQueryDateTime(to.toLocal()),
                                 author, staff, terminal);
    Json report = co_await fetching;
    if (load != m_loadsStarted) co_return;
    const Closeout closeout = Closeout::fromJson(report);
    // This copy of the pointer keeps the renderer alive until its drawing ends, even if another is
    // installed meanwhile.
    auto renderer = rendererSlot();
    auto rendering = renderer->getCloseoutDrawings(closeout);
    CloseoutPictures images = co_await rendering;
    // Checked again because a newer load may have started during the drawing. Nothing suspends
    // after this, so report, number and images change together.
    if (load != m_loadsStarted) co_return;
    lastSlot() = std::move(report);
    m_shownLoad = load;
    setState(std::move(images));
}

QCoro::Task<bool> CloseOutReport::doCloseOut()
{
    ReportApi api;
    auto recording = api.doCloseOut();
    co_return co_await recording;
}

const NotifierProvider<CloseOutReport> closeOutReportProvider(QStringLiteral("closeOutReportProvider"),
                                                              ProviderLifetime::AutoDispose);
