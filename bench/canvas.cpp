// The sales receipt drawn for a built-in printer, 60 order lines, against painting the same rows
// with bare QPainter calls into a picture of the same size, encoded the same way.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "bench_support.h"
#include "local_storage/local_storage.h"
#include "local_storage/sp_util.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "receipt_bench_store.h"
#include "receipt_generator/canvas/print_utils.h"
#include "services/print_service/current_receipt_context.h"
#include "tillprint/builder/image_receipt_builder.h"
#include "utils/math_utils.h"

namespace {

// Both the stored set-up and the order take their line count from here, so the two benchmarks draw
// the same number of rows.
constexpr int kLines = 60;

// main() calls this once, after the preferences are open and before a benchmark runs, because the
// settings go through LocalStorage.
void prepareStore()
{
    SalesReceipt format;
    format.id = "s1";
    format.showFooter = true;
    format.footerText = "Thank you";
    benchreceipt::applyStore(kLines, benchreceipt::printer({1}), format);
    PosTerminalSetting terminal;
    terminal.localPrinterSetting.salesPrinters[0].id = "p1";
    terminal.localPrinterSetting.salesPrinters[0].ip = "local";
    LocalStorage::setPosTerminalSetting(terminal);
    LocalStorage::setReceiptPaperSize("80mm");
}

Order order()
{
    Order o = benchreceipt::linesOrder(kLines, 1);
    o.id = "42";
    o.orderNumber = "57";
    o.orderType = "to go";
    o.orderStatus = "open";
    o.serverName = "Ann";
    o.lastModified = DateTime::parse("2024-03-14T14:05:00");
    // Equal amounts before and after discount, so the order carries no difference between the two.
    o.preDiscountSubtotalAmount = o.subtotalAmount;
    return o;
}

void BM_CanvasSalesReceipt(benchmark::State& state)
{
    // Built outside the timed loop, so only drawing and encoding are measured.
    const Order o = order();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QString picture = PrintUtils::generateSunmiReceipt(currentReceiptContext(), o, std::nullopt);
        // Overwritten on each pass, so the counter gives the last picture's length in base64
        // characters, 4 for every 3 bytes of the encoded image.
        bytes = picture.size();
        benchmark::DoNotOptimize(picture.constData());
    }
    state.counters["base64_bytes"] = double(bytes);
}
BENCHMARK(BM_CanvasSalesReceipt)->Unit(benchmark::kMillisecond);

// The same 60 rows (quantity, name, price) straight onto a picture as tall as the receipt.
void BM_BareQPainterRows(benchmark::State& state)
{
    const Order o = order();
    // One untimed receipt is decoded back into an image just to learn its height.
    const int height =
        QImage::fromData(QByteArray::fromBase64(
                             PrintUtils::generateSunmiReceipt(currentReceiptContext(), o, std::nullopt).toLatin1()))
            .height();
    QFont font(tillprint::receiptFontFamily());
    font.setPointSizeF(25);
    for (auto _ : state) {
        QImage image(576, height, QImage::Format_RGB32);
        // 2835 dots per metre is 72 dots per inch (2835 * 0.0254), so the 25 point font comes out
        // about 25 pixels high. It is set before the painter opens, as the font is scaled by the
        // image's resolution.
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(font);
            double y = 30;
            for (const OrderDetail& line : o.seatList[0].detailsList) {
                painter.drawText(QPointF(5, y), QString::number(line.quantity));
                painter.drawText(QPointF(40, y), QStringLiteral("Menu item number %1").arg(line.menuItemID));
                // The two calls above place text by its baseline, this one by a box: for y = 30 it
                // spans 5 to 35, and its right edge at 571 leaves the same 5 pixels as the left
                // margin.
                painter.drawText(QRectF(0, y - 25, 571, 30), Qt::AlignRight,
                                 MathUtils::currencyFormat(line.subtotalAmount));
                y += 45;
            }
        }
        // Encoding stays inside the timed loop, since the receipt's time includes it too.
        QByteArray png;
        QBuffer device(&png);
        device.open(QIODevice::WriteOnly);
        image.save(&device, "PNG");
        const QString text = QString::fromLatin1(png.toBase64());
        benchmark::DoNotOptimize(text.constData());
    }
}
BENCHMARK(BM_BareQPainterRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application is constructed, so this must come first; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    benchsupport::openPreferences(dir.filePath(QStringLiteral("preferences.json")));
    prepareStore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
