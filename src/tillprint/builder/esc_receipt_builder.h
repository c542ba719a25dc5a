#pragma once

#include <QByteArray>

#include "tillprint/builder/line_helper.h"
#include "tillprint/builder/receipt_builder.h"

namespace tillprint {

// Prints with the printer's own fonts: rows laid out in 48 (or, for large text, 24) character
// columns as ESC/POS text commands.
class EscReceiptBuilder : public IReceiptBuilder {
public:
    QCoro::Task<int> write1(ReceiptLine line) override;
    QCoro::Task<int> write2(ReceiptLine l1, ReceiptLine l2) override;
    QCoro::Task<int> write3(ReceiptLine l1, ReceiptLine l2, ReceiptLine l3) override;
    QCoro::Task<int> write4(ReceiptLine l1, ReceiptLine l2, ReceiptLine l3, ReceiptLine l4) override;
    QCoro::Task<int> write5(ReceiptLine l1, ReceiptLine l2, ReceiptLine l3, ReceiptLine l4, ReceiptLine l5) override;
    QCoro::Task<int> write7(ReceiptLine l1, ReceiptLine l2, ReceiptLine l3, ReceiptLine l4, ReceiptLine l5,
                            ReceiptLine l6, ReceiptLine l7) override;
    QCoro::Task<int> write1OnBlack(ReceiptLine line) override;
    QCoro::Task<> drawQR(QString text, Alignment alignment, double size) override;
    QCoro::Task<> drawImage(QString base64, Alignment alignment,
                            std::optional<double> maxWidth = std::nullopt) override;
    QCoro::Task<> drawDashedLine() override;
    QCoro::Task<> drawSolidLine(int verticalMargin = 4, int width = 4) override;
    void moveY(int distance) override;
    QCoro::Task<ReceiptBuffer> build() override;

    // The synchronous steps behind the awaitable operations.
    int writeRow(const QList<ReceiptLine>& items);
    void appendImage(const QByteArray& encodedPicture);
    const QByteArray& bytes() const { return _buffer; }

private:
    void drawText(const ReceiptLine& first);

    EscPosGenerator _generator;
    LineHelper _lines;
    QByteArray _buffer;
};

}  // namespace tillprint
