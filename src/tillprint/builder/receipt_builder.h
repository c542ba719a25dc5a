#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "tillprint/buffer/receipt_buffer.h"
#include "tillprint/builder/receipt_line.h"

class QImage;

namespace tillprint {

// What every receipt layout draws through. Calls of one receipt are awaited one after another;
// lines are taken by value so a caller's temporaries cannot dangle.
class IReceiptBuilder {
public:
    virtual ~IReceiptBuilder() = default;

    virtual QCoro::Task<int> write1(ReceiptLine line) = 0;
    virtual QCoro::Task<int> write2(ReceiptLine l1, ReceiptLine l2) = 0;
    virtual QCoro::Task<int> write3(ReceiptLine l1, ReceiptLine l2, ReceiptLine l3) = 0;
    virtual QCoro::Task<int> write4(ReceiptLine l1, ReceiptLine l2, ReceiptLine l3, ReceiptLine l4) = 0;
    virtual QCoro::Task<int> write5(ReceiptLine l1, ReceiptLine l2, ReceiptLine l3, ReceiptLine l4, ReceiptLine l5) = 0;
    virtual QCoro::Task<int> write7(ReceiptLine l1, ReceiptLine l2, ReceiptLine l3, ReceiptLine l4, ReceiptLine l5,
                                    ReceiptLine l6, ReceiptLine l7) = 0;
    virtual QCoro::Task<int> write1OnBlack(ReceiptLine line) = 0;
    virtual QCoro::Task<> drawQR(QString text, Alignment alignment, double size) = 0;
    virtual QCoro::Task<> drawImage(QString base64, Alignment alignment,
                                    std::optional<double> maxWidth = std::nullopt) = 0;
    virtual QCoro::Task<> drawDashedLine() = 0;
    virtual QCoro::Task<> drawSolidLine(int verticalMargin = 4, int width = 4) = 0;
    virtual void moveY(int distance) = 0;
    virtual QCoro::Task<ReceiptBuffer> build() = 0;
};

// Base64 picture text to bytes; throws std::invalid_argument on text that is not Base64.
QByteArray decodeBase64Picture(const QString& base64);

// The picture painted over white, so transparent areas print white.
QImage compositeOnWhite(const QImage& image);

}  // namespace tillprint
