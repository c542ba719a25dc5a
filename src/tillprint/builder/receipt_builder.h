#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "tillprint/buffer/receipt_buffer.h"
#include "tillprint/builder/receipt_line.h"

class QImage;

namespace tillprint {

// What every receipt layout draws through. Writing a row is a plain call that returns the row's
// height; only pictures (decoded from their text) and the finished receipt are awaited.
class IReceiptBuilder {
public:
    virtual ~IReceiptBuilder() = default;

    virtual int write1(const ReceiptLine& line) = 0;
    virtual int write2(const ReceiptLine& l1, const ReceiptLine& l2) = 0;
    virtual int write3(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3) = 0;
    virtual int write4(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4) = 0;
    virtual int write5(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4,
                       const ReceiptLine& l5) = 0;
    virtual int write7(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4,
                       const ReceiptLine& l5, const ReceiptLine& l6, const ReceiptLine& l7) = 0;
    virtual int write1OnBlack(const ReceiptLine& line) = 0;
    virtual void drawQR(const QString& text, Alignment alignment, double size) = 0;
    virtual QCoro::Task<> drawImage(QString base64, Alignment alignment,
                                    std::optional<double> maxWidth = std::nullopt) = 0;
    virtual void drawDashedLine() = 0;
    virtual void drawSolidLine(int verticalMargin = 4, int width = 4) = 0;
    virtual void moveY(int distance) = 0;
    virtual QCoro::Task<ReceiptBuffer> build() = 0;
};

// Base64 picture text to bytes; throws std::invalid_argument on text that is not Base64.
QByteArray decodeBase64Picture(const QString& base64);

// The picture painted over white, so transparent areas print white.
QImage compositeOnWhite(const QImage& image);

}  // namespace tillprint
