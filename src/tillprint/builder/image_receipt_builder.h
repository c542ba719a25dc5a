#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>

#include "tillprint/builder/receipt_builder.h"
#include "tillprint/builder/receipt_drawing.h"

class QPainter;

namespace tillprint {

// The family the receipt pictures are drawn in: "Roboto" when the system has it or its files can
// be loaded from the system font folders, otherwise the default sans family.
QString receiptFontFamily();

// A QR code of the text as a white picture `side` pixels square; `modules` gets the code's width
// in modules. A null picture when the text cannot be encoded.
QImage qrPicture(const QString& text, int side, int* modules = nullptr);

// Paints the receipt on a 576-pixel-wide canvas and cuts it into parts of limited height.
class ImageReceiptBuilder : public IReceiptBuilder {
public:
    static constexpr int receiptWidth = 576;
    static constexpr int64_t defaultReceiptHeight = 2000;
    static constexpr int64_t unboundedHeight = std::numeric_limits<int64_t>::max();

    explicit ImageReceiptBuilder(int64_t receiptHeight = defaultReceiptHeight);

    int write1(const ReceiptLine& line) override { return drawItem(line, true); }
    int write2(const ReceiptLine& l1, const ReceiptLine& l2) override { return write2(l1, l2, true); }
    int write3(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3) override
    {
        return write3(l1, l2, l3, true);
    }
    int write4(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4) override
    {
        return write4(l1, l2, l3, l4, true);
    }
    int write5(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4,
               const ReceiptLine& l5) override
    {
        return write5(l1, l2, l3, l4, l5, true);
    }
    int write1(const ReceiptLine& line, bool advanceY) { return drawItem(line, advanceY); }
    int write2(const ReceiptLine& l1, const ReceiptLine& l2, bool advanceY) { return drawRow({l1, l2}, advanceY); }
    int write3(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, bool advanceY)
    {
        return drawRow({l1, l2, l3}, advanceY);
    }
    int write4(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4,
               bool advanceY)
    {
        return drawRow({l1, l2, l3, l4}, advanceY);
    }
    int write5(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4,
               const ReceiptLine& l5, bool advanceY)
    {
        return drawRow({l1, l2, l3, l4, l5}, advanceY);
    }
    // Six items side by side without moving down.
    int write6(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4,
               const ReceiptLine& l5, const ReceiptLine& l6)
    {
        return drawRow({l1, l2, l3, l4, l5, l6}, false);
    }
    int write7(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4,
               const ReceiptLine& l5, const ReceiptLine& l6, const ReceiptLine& l7) override
    {
        return drawRow({l1, l2, l3, l4, l5, l6, l7}, true);
    }
    int write1OnBlack(const ReceiptLine& line) override { return drawItemOnBlack(line); }
    void drawQR(const QString& text, Alignment, double) override { drawQrCode(text); }
    QCoro::Task<> drawImage(QString base64, Alignment alignment,
                            std::optional<double> maxWidth = std::nullopt) override;
    void drawDashedLine() override { dashedLine(); }
    void drawSolidLine(int verticalMargin = 4, int width = 4) override { solidLine(verticalMargin, width); }
    void moveY(int distance) override;
    QCoro::Task<ReceiptBuffer> build() override;

    QCoro::Task<QList<QByteArray>> getRawReceiptParts();
    QCoro::Task<QList<QImage>> getReceiptParts();

    // The drawing steps behind the writes.
    int drawRow(const QList<ReceiptLine>& items, bool advanceY);
    int drawItem(const ReceiptLine& line, bool advanceY);
    int drawItemOnBlack(const ReceiptLine& line);
    void drawPicture(const QByteArray& encodedPicture, std::optional<double> maxWidth);
    void drawQrCode(const QString& text);
    void dashedLine();
    void solidLine(int verticalMargin, int width);
    QList<QByteArray> rawParts();
    QList<QImage> parts();
    // The parts as their drawings, each painted when its pixels are first asked for.
    QList<ReceiptDrawing> drawings();
    ReceiptBuffer buildBuffer();

    int y() const { return m_y; }
    int partThreshold() const { return m_threshold; }
    int64_t receiptHeight() const { return _receiptHeight; }

private:
    using DrawOp = ReceiptDrawing::Step;

    struct TextLayouts;

    void advance(int pixels);  // moves down; ends the part when the threshold is passed
    void newCanvas();

    EscPosGenerator m_generator;
    int64_t _receiptHeight;
    int m_threshold;
    int m_y = 0;
    // Finished parts, painted when first asked for; the PNG form is made only when asked for.
    struct Part {
        ReceiptDrawing drawing;
        QByteArray png;
    };
    QList<Part> m_parts;
    std::vector<DrawOp> m_recorder;  // what the current part draws, replayed when it ends
    std::shared_ptr<TextLayouts> m_layouts;
};

}  // namespace tillprint
