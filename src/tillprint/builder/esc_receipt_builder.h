/*
 * Declares the builder that answers the common receipt calls with text commands instead of a
 * painted canvas. The row writes differ only in how many items they pass to writeRow, which lays
 * them out and appends the text to a single buffer that build() hands over.
 */
#pragma once

#include <QByteArray>

#include "tillprint/builder/line_helper.h"
#include "tillprint/builder/receipt_builder.h"

namespace tillprint {

// Prints with the printer's own fonts: rows laid out in 48 (or, for large text, 24) character
// columns as ESC/POS text commands.
class EscReceiptBuilder : public IReceiptBuilder {
public:
    int write1(const ReceiptLine& line) override;
    int write2(const ReceiptLine& l1, const ReceiptLine& l2) override { return writeRow({l1, l2}); }
    int write3(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3) override
    {
        return writeRow({l1, l2, l3});
    }
    int write4(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4) override
    {
        return writeRow({l1, l2, l3, l4});
    }
    int write5(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4,
               const ReceiptLine& l5) override
    {
        return writeRow({l1, l2, l3, l4, l5});
    }
    int write7(const ReceiptLine& l1, const ReceiptLine& l2, const ReceiptLine& l3, const ReceiptLine& l4,
               const ReceiptLine& l5, const ReceiptLine& l6, const ReceiptLine& l7) override
    {
        return writeRow({l1, l2, l3, l4, l5, l6, l7});
    }
    // Text mode paints no black band here: the line prints exactly as write1 prints it.
    int write1OnBlack(const ReceiptLine& line) override { return write1(line); }
    // Alignment and size are not used; the code is centred with module size 4.
    void drawQR(const QString& text, Alignment alignment, double size) override;
    QCoro::Task<> drawImage(QString base64, Alignment alignment,
                            std::optional<double> maxWidth = std::nullopt) override;
    void drawDashedLine() override;
    // The width is not used, as the line is a row of '=' characters.
    void drawSolidLine(int verticalMargin = 4, int width = 4) override;
    void moveY(int distance) override;
    QCoro::Task<ReceiptBuffer> build() override;

    // The row step behind the writes, and a picture already decoded from its text.
    int writeRow(const QList<ReceiptLine>& items);
    void appendImage(const QByteArray& encodedPicture);
    const QByteArray& bytes() const { return m_buffer; }

private:
    // Expects writeRow to have put the row's items into m_lines first; the argument supplies only
    // the style.
    void drawText(const ReceiptLine& first);

    EscPosGenerator m_generator;
    LineHelper m_lines;
    // Only ever appended to, without the closing cut and reset, which ReceiptBuffer adds.
    QByteArray m_buffer;
};

}  // namespace tillprint
