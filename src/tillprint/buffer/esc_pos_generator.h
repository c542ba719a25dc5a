#pragma once

#include <QByteArray>
#include <QString>

#include "tillprint/builder/receipt_line.h"

class QImage;

namespace tillprint {

enum class PaperSize { mm58, mm80 };

// Character styles of one text command.
struct PosStyles {
    bool bold = false;
    Alignment align = Alignment::left;
    int width = 1;  // 1 normal, 2 double
    int height = 1;

    bool operator==(const PosStyles&) const = default;
};

// ESC/POS command bytes for an 80 mm printer with Latin-1 text; every call returns the bytes of
// one command (or command group) and keeps no state.
class EscPosGenerator {
public:
    explicit EscPosGenerator(PaperSize paper = PaperSize::mm80) : paper_(paper) {}

    PaperSize paperSize() const { return paper_; }
    int maxCharsPerLine() const { return paper_ == PaperSize::mm80 ? 48 : 32; }

    QByteArray reset() const;
    QByteArray feed(int lines) const;             // ESC d n
    QByteArray emptyLines(int count) const;       // LF × count
    QByteArray cut() const;                       // five feeds then a full cut
    QByteArray beep(int count) const;             // ESC B k 9, at most nine beeps
    QByteArray drawer() const;                    // ESC p on pin 2
    QByteArray alignment(Alignment align) const;  // ESC a n
    // Styles, the characters and one line feed. With containsChinese, runs of characters above
    // U+00FF go out in double-byte mode as GBK.
    QByteArray text(const QString& text, const PosStyles& styles = {}, bool containsChinese = false) const;
    QByteArray rule(QChar ch = QLatin1Char('-')) const;
    QByteArray qrCode(const QString& text, int moduleSize = 4) const;
    // One GS v 0 raster block; the image is read as 1 bit per pixel (dark below luminance 128).
    QByteArray rasterBlock(const QImage& image, Alignment align = Alignment::center) const;

    bool operator==(const EscPosGenerator&) const = default;

private:
    PaperSize paper_;
};

// Encodes text for the printer: Latin-1 for U+0000..U+00FF, GBK in double-byte mode for the rest.
// A character with no GBK form prints as the full-width question mark, which keeps its two cells.
QByteArray encodeMixedText(const QString& text);

}  // namespace tillprint
