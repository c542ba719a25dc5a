// Receipt building and encoding: a 60-line sales receipt through both builders, against copying
// the same number of bytes, and one raster part against Qt's own 1-bit conversion.
#include <benchmark/benchmark.h>

#include <cstring>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "tillprint/buffer/raster_encoder.h"
#include "tillprint/builder/esc_receipt_builder.h"
#include "tillprint/builder/image_receipt_builder.h"

using namespace tillprint;

namespace {

// About the rows of a sales receipt: header, 40 item rows, totals, a code and the footer.
template <class Builder, class Row>
void drawReceipt(Builder& b, Row&& row)
{
    // The callable hides which builder is in use, so both builders get the same 59 rows: 3 of
    // header, 40 items, 8 totals and 8 of footer. A change here alters the text, image and PNG
    // timings together, and the sizes that main() measures for the copy baseline.
    row(b, QList<ReceiptLine>{ReceiptLine("Korvessa Grill").setFontSize(18).setAlignment(Alignment::center)});
    row(b, QList<ReceiptLine>{ReceiptLine("1200 Harbour Road, Suite 4").setAlignment(Alignment::center)});
    row(b, QList<ReceiptLine>{ReceiptLine("Order #A-1042").setFontSize(14).setFontWeight(),
                              ReceiptLine("Table 12").setOffset(0.5).setAlignment(Alignment::right)});
    b.moveY(10);
    // The columns meet without overlapping: 0 to 0.1, 0.1 to 0.8, and 0.8 to 1.0. The modulos vary
    // the text but keep it the same on every run: i = 10 gives quantity 2 (1 + 10 % 3) and price
    // $11.50 (8 + 10 % 7).
    for (int i = 0; i < 40; ++i) {
        row(b, QList<ReceiptLine>{
                   ReceiptLine(QString::number(1 + i % 3)).setWidth(0.1),
                   ReceiptLine(QStringLiteral("Grilled item number %1 with sauce").arg(i)).setOffset(0.1).setWidth(0.7),
                   ReceiptLine(QStringLiteral("$%1.50").arg(8 + i % 7))
                       .setOffset(0.8)
                       .setWidth(0.2)
                       .setAlignment(Alignment::right)});
    }
    for (const char* label : {"Subtotal", "Tax", "Service", "Tips", "Discount", "Total", "Cash", "Change"}) {
        row(b, QList<ReceiptLine>{ReceiptLine(label).setWidth(0.6),
                                  ReceiptLine("$123.45").setOffset(0.6).setAlignment(Alignment::right)});
    }
    for (int i = 0; i < 8; ++i)
        row(b, QList<ReceiptLine>{ReceiptLine(QStringLiteral("Thank you for dining with us, line %1").arg(i))
                                      .setAlignment(Alignment::center)});
}

// The builders' row methods differ in name and arguments; this adapter and imageRow() give
// drawReceipt() one call shape for both.
void escRow(EscReceiptBuilder& b, const QList<ReceiptLine>& items)
{
    b.writeRow(items);
}
void imageRow(ImageReceiptBuilder& b, const QList<ReceiptLine>& items)
{
    b.drawRow(items, true);
}

QByteArray textReceipt()
{
    EscReceiptBuilder b;
    drawReceipt(b, escRow);
    return b.bytes();
}

void BM_TextReceipt(benchmark::State& state)
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        // A new builder each pass, so its construction is timed and no rows carry over from the
        // pass before.
        EscReceiptBuilder b;
        drawReceipt(b, escRow);
        QByteArray out = b.bytes();
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_TextReceipt)->Unit(benchmark::kMicrosecond);

void BM_ImageReceipt(benchmark::State& state)
{
    qsizetype bytes = 0;
    for (auto _ : state) {
        ImageReceiptBuilder b;
        drawReceipt(b, imageRow);
        const ReceiptBuffer out = b.buildBuffer();
        bytes = out.bytes.size();
        benchmark::DoNotOptimize(out.bytes.data());
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ImageReceipt)->Unit(benchmark::kMillisecond);

// The system-printer path: the same receipt as PNG parts.
void BM_ImageReceiptPngParts(benchmark::State& state)
{
    // The drawing is the same as in BM_ImageReceipt, so the gap between the two timings comes from
    // rawParts() against buildBuffer().
    for (auto _ : state) {
        ImageReceiptBuilder b;
        drawReceipt(b, imageRow);
        const QList<QByteArray> parts = b.rawParts();
        benchmark::DoNotOptimize(parts.size());
    }
}
BENCHMARK(BM_ImageReceiptPngParts)->Unit(benchmark::kMillisecond);

// The baseline: copying as many bytes as each builder produces.
void BM_CopyBytes(benchmark::State& state)
{
    // The argument is the byte count registered in main(). Both buffers are allocated before the
    // loop, which leaves only the copy in the timing.
    const QByteArray source(state.range(0), 'x');
    QByteArray target(source.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), source.constData(), size_t(source.size()));
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler treat the written bytes as read, so it can't drop the repeated
        // memcpy.
        benchmark::ClobberMemory();
    }
}

QImage receiptPart()
{
    QImage part(576, 1662, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the white must go in before any text.
    part.fill(Qt::white);
    QPainter painter(&part);
    painter.setPen(Qt::black);
    QFont font(receiptFontFamily());
    // Pixels rather than points keep the text height independent of the screen's DPI.
    font.setPixelSize(34);
    painter.setFont(font);
    // Baselines run from 40 to 1640, which makes 41 lines; the next, 1680, would fall below the
    // image.
    for (int y = 40; y < 1662; y += 40)
        painter.drawText(10, y, QStringLiteral("2  Grilled item with sauce      $12.50"));
    return part;
}

void BM_RasterPart(benchmark::State& state)
{
    // Image and generator are made once, outside the timing. BM_QtMonoConversion draws the same
    // part, so the two results compare directly.
    const QImage part = receiptPart();
    const EscPosGenerator generator;
    for (auto _ : state) {
        QByteArray out = encodeRasterImage(generator, part);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RasterPart)->Unit(benchmark::kMicrosecond);

void BM_QtMonoConversion(benchmark::State& state)
{
    const QImage part = receiptPart();
    for (auto _ : state) {
        QImage mono = part.convertToFormat(QImage::Format_Mono);
        benchmark::DoNotOptimize(mono.constBits());
    }
}
BENCHMARK(BM_QtMonoConversion)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin while being
    // constructed. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    {
        // Measured after the application exists, because drawing text needs its fonts, and in a
        // block so that this builder is gone before any benchmark runs.
        ImageReceiptBuilder b;
        drawReceipt(b, imageRow);
        const qsizetype imageBytes = b.buildBuffer().bytes.size();
        const qsizetype textBytes = textReceipt().size();
        // Registered here rather than by macro because the sizes are known only at run time; it
        // has to happen before the benchmarks are run.
        benchmark::RegisterBenchmark("BM_CopyBytes/text_receipt_size", BM_CopyBytes)->Arg(textBytes);
        benchmark::RegisterBenchmark("BM_CopyBytes/image_receipt_size", BM_CopyBytes)->Arg(imageBytes);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
