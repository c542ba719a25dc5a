/*
 * Turns receipt elements into ESC/POS byte sequences that the caller joins in print order. Short
 * commands go through bytes(), which narrows integers to single bytes; text, QR data and pixels
 * are appended behind such commands. Text takes one of two paths: plain Latin-1 bytes, or
 * encodeMixedText, which switches the printer into double-byte mode around each run of wider
 * characters and back out after it. The printer remembers alignment between commands, so text, QR
 * and raster output each set their own before their content.
 */
#include "tillprint/buffer/esc_pos_generator.h"

#include <QImage>
#include <QStringEncoder>

namespace tillprint {

namespace {
constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char FS = 0x1C;
constexpr char LF = 0x0A;

// Each value keeps only its low 8 bits, so a number above 255 has to be split by the caller, as
// the QR and raster sizes are.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    out.reserve(int(values.size()));
    for (int v : values) out.append(char(v));
    return out;
}

// Encodes one run of wide characters. The encoder's error flag is sticky, so a run that fails as
// a whole is redone one character at a time with a fresh encoder each.
QByteArray encodeGbkRun(QStringView run)
{
    static const QByteArray replacement = QByteArray("\xA3\xBF", 2);  // U+FF1F in GBK
    const auto encodeOne = [](QStringView text, QByteArray& out) {
        QStringEncoder encoder("GBK");
        if (!encoder.isValid()) return false;
        QByteArray encoded = encoder.encode(text);
        // Every UTF-16 unit must give exactly two bytes. A character that encodes to a single byte
        // is refused too, because it would shift all the byte pairs after it in double-byte mode.
        if (encoder.hasError() || encoded.size() != text.size() * 2) return false;
        out += encoded;
        return true;
    };
    QByteArray out;
    out.reserve(run.size() * 2);
    if (encodeOne(run, out)) return out;
    out.clear();
    qsizetype i = 0;
    while (i < run.size()) {
        // A surrogate pair is one character in two units, so it is stepped over whole and gets one
        // replacement instead of two.
        const qsizetype len = run[i].isHighSurrogate() && i + 1 < run.size() ? 2 : 1;
        if (len == 2 || !encodeOne(run.mid(i, 1), out)) out += replacement;
        i += len;
    }
    return out;
}
}  // namespace

QByteArray encodeMixedText(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].unicode() <= 0xFF) {
            out.append(char(text[i].unicode()));
            ++i;
            continue;
        }
        // The run is taken as long as possible, so the mode switch is sent once per run: one Latin
        // letter, two Chinese characters and another letter give 1 + 2 + 4 + 2 + 1 = 10 bytes.
        qsizetype end = i;
        while (end < text.size() && text[end].unicode() > 0xFF) ++end;
        out.append(FS).append('&');
        out += encodeGbkRun(QStringView(text).mid(i, end - i));
        out.append(FS).append('.');
        i = end;
    }
    return out;
}

QByteArray EscPosGenerator::reset() const
{
    return bytes({ESC, '@'});
}

QByteArray EscPosGenerator::feed(int lines) const
{
    return bytes({ESC, 'd', lines});
}

QByteArray EscPosGenerator::emptyLines(int count) const
{
    return QByteArray(qMax(0, count), LF);
}

QByteArray EscPosGenerator::cut() const
{
    return emptyLines(5) + bytes({GS, 'V', '0'});
}

QByteArray EscPosGenerator::beep(int count) const
{
    // No bytes at all below 1, so finishedBytes can append the result without a check.
    if (count < 1) return {};
    return bytes({ESC, 'B', qMin(count, 9), 9});
}

QByteArray EscPosGenerator::drawer() const
{
    return bytes({ESC, 'p', '0', '3', '0'});
}

QByteArray EscPosGenerator::alignment(Alignment align) const
{
    const int n = align == Alignment::center ? 1 : align == Alignment::right ? 2 : 0;
    return bytes({ESC, 'a', n});
}

QByteArray EscPosGenerator::text(const QString& text, const PosStyles& styles, bool containsChinese) const
{
    QByteArray out;
    out.reserve(text.size() + 16);
    out += bytes({ESC, 'E', styles.bold ? 1 : 0});
    out += alignment(styles.align);
    const int w = qBound(1, styles.width, 8) - 1;
    const int h = qBound(1, styles.height, 8) - 1;
    // Both multipliers, less one, share a byte with the width in the high four bits: double width
    // and height give (1 << 4) | 1 = 17.
    out += bytes({GS, '!', (w << 4) | h});
    if (containsChinese) {
        out += encodeMixedText(text);
    } else {
        // Latin-1 only: anything wider has no byte here.
        for (QChar c : text) out.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    }
    out.append(LF);
    return out;
}

QByteArray EscPosGenerator::rule(QChar ch) const
{
    return text(QString(maxCharsPerLine(), ch));
}

QByteArray EscPosGenerator::qrCode(const QString& text, int moduleSize) const
{
    // UTF-8, as the picture form encodes it, so scanners read the same text from both.
    const QByteArray data = text.toUtf8();
    // The length also counts the bytes 49, 80, 48 that stand before the data, and goes out low
    // byte first: 300 bytes of text give 303, sent as 47 and 1.
    const int storeLen = int(data.size()) + 3;
    QByteArray out = alignment(Alignment::center);
    out += bytes({GS, '(', 'k', 4, 0, 49, 65, 50, 0});       // model 2
    out += bytes({GS, '(', 'k', 3, 0, 49, 67, moduleSize});  // module size
    out += bytes({GS, '(', 'k', 3, 0, 49, 69, 48});          // error correction L
    out += bytes({GS, '(', 'k', storeLen & 0xFF, (storeLen >> 8) & 0xFF, 49, 80, 48});
    out += data;
    out += bytes({GS, '(', 'k', 3, 0, 49, 81, 48});  // print
    return out;
}

QByteArray EscPosGenerator::rasterBlock(const QImage& source, Alignment align) const
{
    // The loop reads scan lines as QRgb, which needs 32-bit pixels. Alpha is ignored, so a
    // transparent picture has to be put on a background beforehand.
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    const int widthBytes = (width + 7) / 8;

    QByteArray out = alignment(align);
    out += bytes({GS, 'v', '0', 0, widthBytes & 0xFF, (widthBytes >> 8) & 0xFF, height & 0xFF, (height >> 8) & 0xFF});
    const qsizetype header = out.size();
    out.resize(header + qsizetype(widthBytes) * height, '\0');
    // Taken only after the resize, which may move the buffer.
    uchar* dst = reinterpret_cast<uchar*>(out.data()) + header;
    for (int y = 0; y < height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* rowOut = dst + qsizetype(y) * widthBytes;
        for (int x = 0; x < width; ++x) {
            const QRgb p = row[x];
            // Rec. 601 luminance in integers; dark pixels print.
            const int lum = (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114) / 1000;
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Unused bits of a
            // row's last byte stay 0 and print nothing.
            if (lum < 128) rowOut[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    return out;
}

}  // namespace tillprint
