// The pictures of the pages (kiosk, handheld, e-menu), drawn from simple shapes. Included by make_images.cpp.
#pragma once

#include <cmath>
#include <functional>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace art {

// Paints pictures in memory with QPainter and writes them below one output folder. A drawing
// function takes a blank image from canvas, prepares its painter with start, paints from back to
// front and returns the image; drawMore calls these functions and passes the results to save. The
// animation goes another way: qrcPaymentFrames makes the frames and gif packs them into bytes that
// drawMore writes itself. An advertisement is a KioskAd whose dish function is used at two sizes.
// The functions are not inline, so including this header from a second source file of the same
// program breaks the link.
const QColor kTeal(0x43, 0xB0, 0xB1);
const QColor kInk(0x37, 0x47, 0x4F);
const QColor kMist(0xEC, 0xEF, 0xF1);
const QColor kWarm(0xFF, 0x8A, 0x3D);

QImage canvas(int w, int h, bool opaque = false)
{
    // A new QImage has uninitialised pixels, so the fill must come before any painting. JPEG has
    // no alpha channel, so pictures saved as .jpg ask for the opaque kind and get white wherever
    // nothing is painted; the .png ones keep transparent surroundings.
    QImage image(w, h, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    return image;
}

void start(QPainter& p)
{
    // Render hints belong to the painter and not to the image, so a second painter on the same
    // image needs this call again, as in kioskAd after adFace.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

void save(const QImage& image, const QDir& out, const QString& name)
{
    const QString path = out.filePath(name);
    // The name may contain folders, as in demo/kiosk_ad_1.jpg, and QImage::save does not create
    // them. mkpath makes the whole chain and succeeds when it is already there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The extension alone decides the format: .jpg is written at quality 85, anything else as PNG,
    // where -1 means Qt's default setting.
    const bool jpg = name.endsWith(QLatin1String(".jpg"));
    image.save(path, jpg ? "JPG" : "PNG", jpg ? 85 : -1);
}

QFont font(int pixels, int weight = QFont::Bold)
{
    QFont f(QStringLiteral("Roboto"));
    // Sizes are in pixels and not points, so text fits its fixed rectangles whatever resolution
    // the platform reports. Where Roboto is not installed Qt substitutes another family, and the
    // lettering in the pictures changes with it.
    f.setPixelSize(pixels);
    f.setWeight(QFont::Weight(weight));
    return f;
}

// A small square code-like pattern, not a readable code: the pictures only hint at scanning.
void codePattern(QPainter& p, const QRectF& r, const QColor& ink)
{
    const int n = 11;
    // Cells are sized from the width alone, so the rectangle has to be square. The 120 wide one
    // from scanningPhone gives cells of about 10.9.
    const double cell = r.width() / n;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Draws a corner mark as three nested squares of 3, 2 and 1 cells, each centred in the one
    // before. The brush is left at ink on return, which the cell loop below relies on.
    auto finder = [&](int cx, int cy) {
        p.drawRect(QRectF(r.left() + cx * cell, r.top() + cy * cell, 3 * cell, 3 * cell));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + (cx + 0.5) * cell, r.top() + (cy + 0.5) * cell, 2 * cell, 2 * cell));
        p.setBrush(ink);
        p.drawRect(QRectF(r.left() + (cx + 1) * cell, r.top() + (cy + 1) * cell, cell, cell));
    };
    finder(0, 0);
    finder(n - 3, 0);
    finder(0, n - 3);
    // A fixed start value gives the same pattern on every call, so in the animation the code
    // stands still while the scan line moves.
    quint32 bits = 0x5A3C96E1u;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Keeps the corner marks clear, with one empty cell on their inner sides. At the
            // right, x > 6 skips column 7 as the gap and columns 8 to 10 as the mark itself.
            if ((x < 4 && y < 4) || (x > n - 5 && y < 4) || (x < 4 && y > n - 5)) continue;
            bits = bits * 1103515245u + 12345u;
            // The multiplication wraps at 32 bits, and the lowest bits of such a generator repeat
            // after a few steps, so the decision is taken from bit 16.
            if ((bits >> 16) & 1) p.drawRect(QRectF(r.left() + x * cell, r.top() + y * cell, cell, cell));
        }
}

void phone(QPainter& p, const QRectF& r, const QColor& body)
{
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(r, r.width() * 0.14, r.width() * 0.14);
    p.setBrush(Qt::white);
    // The margins and the button scale with the width. A phone 120 wide has m = 9.6, so the screen
    // is inset 9.6 at the sides, about 17 at the top and 23 at the bottom, which leaves room for
    // the button.
    const double m = r.width() * 0.08;
    p.drawRoundedRect(r.adjusted(m, m * 1.8, -m, -m * 2.4), m * 0.6, m * 0.6);
    p.setBrush(body.lighter(160));
    p.drawEllipse(QPointF(r.center().x(), r.bottom() - m * 1.2), m * 0.5, m * 0.5);
}

QImage sms()
{
    QImage image = canvas(256, 256);
    QPainter p(&image);
    start(p);
    phone(p, QRectF(40, 24, 120, 208), kInk);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(110, 56, 122, 84), 22, 22);
    QPainterPath tail;
    tail.moveTo(132, 132);
    tail.lineTo(118, 164);
    tail.lineTo(160, 136);
    tail.closeSubpath();
    p.setBrush(kTeal);
    // Uniting the bubble and its tail gives one outline, so no antialiased seam shows where they
    // meet.
    p.drawPath(bubble.united(tail));
    p.setBrush(Qt::white);
    // The dots sit at x = 142, 171 and 200; the middle one is on the centre of the bubble, which
    // runs from 110 to 232.
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(142 + i * 29, 98), 9, 9);
    return image;
}

QImage email()
{
    QImage image = canvas(256, 256);
    QPainter p(&image);
    start(p);
    const QRectF body(24, 60, 208, 140);
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    p.drawRoundedRect(body, 16, 16);
    p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The flap is an open path, and drawPath would close and fill it with the teal brush still
    // set, so the brush is switched off first.
    p.setBrush(Qt::NoBrush);
    QPainterPath flap;
    flap.moveTo(body.left() + 18, body.top() + 20);
    flap.lineTo(body.center().x(), body.top() + 84);
    flap.lineTo(body.right() - 18, body.top() + 20);
    p.drawPath(flap);
    // The lower folds end at about the height of the flap's edge: at x = 102 the flap is near y =
    // 125 and this line stops at 126, so the 10 wide strokes run into each other.
    p.drawLine(QPointF(body.left() + 18, body.bottom() - 20), QPointF(body.left() + 78, body.top() + 66));
    p.drawLine(QPointF(body.right() - 18, body.bottom() - 20), QPointF(body.right() - 78, body.top() + 66));
    p.setPen(Qt::NoPen);
    p.setBrush(kWarm);
    p.drawEllipse(QPointF(body.right() - 6, body.top() + 4), 22, 22);
    return image;
}

QImage print()
{
    QImage image = canvas(256, 256);
    QPainter p(&image);
    start(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kMist.darker(110));
    // The blank sheet at the back is painted before the printer, whose body covers it from y = 88
    // down. The printed sheet comes later and so hangs in front.
    p.drawRect(QRectF(72, 28, 112, 70));
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(24, 88, 208, 100), 18, 18);
    p.setBrush(kTeal);
    p.drawEllipse(QPointF(200, 116), 8, 8);
    p.setBrush(Qt::white);
    QPainterPath paper;
    paper.moveTo(72, 150);
    paper.lineTo(184, 150);
    paper.lineTo(184, 236);
    // Eight steps of 14 cover the 112 from right to left. Even steps cut a notch up to 228 and odd
    // ones stay flat at 236: i = 0 goes to (177, 228) and (170, 236), i = 1 runs level to (156,
    // 236). The last step ends at x = 72, so changing the width means changing the count or the
    // step.
    for (int i = 0; i < 8; ++i) paper.lineTo(184 - 7 - i * 14, i % 2 ? 236 : 228), paper.lineTo(184 - 14 - i * 14, 236);
    paper.lineTo(72, 236);
    paper.closeSubpath();
    p.setPen(QPen(kInk.lighter(150), 3));
    p.drawPath(paper);
    p.setPen(QPen(kInk.lighter(170), 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(90, 172 + i * 18), QPointF(i == 2 ? 130 : 166, 172 + i * 18));
    return image;
}

QImage cardMachine()
{
    QImage image = canvas(520, 520);
    QPainter p(&image);
    start(p);
    // the card going in, behind the top of the machine
    p.setPen(Qt::NoPen);
    // Gradient points are in image coordinates and not relative to the shape, so they have to move
    // along with the card.
    QLinearGradient card(150, 20, 370, 170);
    card.setColorAt(0, kTeal.lighter(120));
    card.setColorAt(1, kTeal.darker(130));
    p.setBrush(card);
    // The card reaches down to y = 170 but the machine is painted over it from 110, so it looks
    // pushed in. This has to stay ahead of the machine.
    p.drawRoundedRect(QRectF(160, 20, 200, 150), 16, 16);
    p.setBrush(QColor(0xF5, 0xC9, 0x5C));
    p.drawRoundedRect(QRectF(186, 54, 44, 34), 6, 6);
    // the machine
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(130, 110, 260, 390), 36, 36);
    p.setBrush(kInk.darker(140));
    p.drawRoundedRect(QRectF(170, 118, 180, 14), 7, 7);
    p.setBrush(QColor(0xD8, 0xF1, 0xEE));
    p.drawRoundedRect(QRectF(160, 150, 200, 110), 12, 12);
    p.setPen(kInk);
    p.setFont(font(40));
    p.drawText(QRectF(160, 150, 200, 110), Qt::AlignCenter, QStringLiteral("$ 0.00"));
    // Text takes its colour from the pen, so the pen was set for the amount and is removed again
    // here; otherwise the keys would get outlines.
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            QColor key = kMist;
            // The bottom row has a red key at the left and a green one at the right. Keys are 52
            // by 40 with a pitch of 62 by 52, so the last row ends at y = 480, inside the body's
            // 500.
            if (row == 3 && col == 0) key = QColor(0xE5, 0x73, 0x73);
            if (row == 3 && col == 2) key = QColor(0x81, 0xC7, 0x84);
            p.setBrush(key);
            p.drawRoundedRect(QRectF(170 + col * 62, 284 + row * 52, 52, 40), 8, 8);
        }
    return image;
}

// A table stand with a number on it: the guest takes one and puts it on the table.
QImage grabNumber()
{
    QImage image = canvas(500, 500);
    QPainter p(&image);
    start(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawEllipse(QPointF(250, 440), 170, 26);
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(226, 300, 48, 140), 10, 10);
    p.drawRoundedRect(QRectF(150, 420, 200, 30), 15, 15);
    p.setBrush(Qt::white);
    p.setPen(QPen(kTeal, 14));
    // The stroke is centred on the edge, so the 14 wide pen reaches 7 beyond this rectangle on
    // each side.
    p.drawRoundedRect(QRectF(100, 60, 300, 250), 36, 36);
    p.setPen(kTeal);
    p.setFont(font(150));
    p.drawText(QRectF(100, 60, 300, 250), Qt::AlignCenter, QStringLiteral("12"));
    // a hand reaching for it from the right
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xC1, 0x9E));
    QPainterPath hand;
    hand.addRoundedRect(QRectF(360, 150, 130, 64), 30, 30);
    hand.addRoundedRect(QRectF(372, 120, 70, 34), 17, 17);
    p.drawPath(hand.simplified());
    p.setBrush(kWarm);
    p.drawRoundedRect(QRectF(456, 140, 44, 84), 10, 10);
    return image;
}

// The order slip the guest keeps; the page lays the order number over its middle.
QImage slipNumber()
{
    QImage image = canvas(624, 524);
    QPainter p(&image);
    start(p);
    QPainterPath slip;
    slip.moveTo(92, 20);
    slip.lineTo(532, 20);
    slip.lineTo(532, 490);
    const int teeth = 11;
    // The bottom edge is 440 wide, from 532 to 92, so eleven teeth are 40 each. The first goes
    // through (512, 470) to (492, 490), and the last ends at x = 92, right below the starting
    // corner, so closing the path draws a straight left side.
    const double step = 440.0 / teeth;
    for (int i = 0; i < teeth; ++i) {
        slip.lineTo(532 - step * (i + 0.5), 470);
        slip.lineTo(532 - step * (i + 1), 490);
    }
    slip.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    // The shadow is the same outline moved by 8 and 10, painted first so that the slip covers all
    // but its right and lower rim.
    p.drawPath(slip.translated(8, 10));
    p.setBrush(Qt::white);
    p.setPen(QPen(kMist.darker(120), 3));
    p.drawPath(slip);
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    p.drawRect(QRectF(92, 20, 440, 60));
    p.setBrush(kMist.darker(108));
    // These bars end at y = 182 and the lower group begins at 380. The space between stays blank
    // for the order number, so new bars should keep out of it.
    for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(140, 110 + i * 30, i == 2 ? 200 : 344, 12), 6, 6);
    for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(140, 380 + i * 26, i == 1 ? 250 : 344, 10), 5, 5);
    return image;
}

QImage leftArrow()
{
    QImage image = canvas(200, 200);
    QPainter p(&image);
    start(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(QRectF(40, 40, 120, 120));
    p.setPen(QPen(Qt::white, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QList<QPointF>{{112, 68}, {80, 100}, {112, 132}});
    return image;
}

void scanningPhone(QPainter& p, double scanLine)
{
    // The scene is drawn at fixed coordinates, about 345 wide and 330 high from the origin. That
    // fits the 360 square of the animation; a caller that wants another size sets a transform
    // first, as qrcHelp does.
    phone(p, QRectF(40, 40, 170, 290), kInk);
    const QRectF code(215, 96, 120, 120);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The canvas may be transparent here, so the code gets its own white ground with a margin of
    // 10.
    p.drawRoundedRect(code.adjusted(-10, -10, 10, 10), 8, 8);
    codePattern(p, code, Qt::black);
    // the camera frame on the phone's screen
    const QRectF frame(70, 110, 110, 110);
    p.setPen(QPen(kTeal, 6, Qt::SolidLine, Qt::RoundCap));
    const double c = 22;
    p.drawPolyline(QList<QPointF>{{frame.left(), frame.top() + c}, frame.topLeft(), {frame.left() + c, frame.top()}});
    p.drawPolyline(
        QList<QPointF>{{frame.right() - c, frame.top()}, frame.topRight(), {frame.right(), frame.top() + c}});
    p.drawPolyline(
        QList<QPointF>{{frame.left(), frame.bottom() - c}, frame.bottomLeft(), {frame.left() + c, frame.bottom()}});
    p.drawPolyline(
        QList<QPointF>{{frame.right() - c, frame.bottom()}, frame.bottomRight(), {frame.right(), frame.bottom() - c}});
    // scanLine runs from 0 at the top of the frame to 1 at the bottom, kept 8 inside both edges.
    // With the frame at 110 and 110 high, 0 gives y = 118, 0.5 gives 165 and 1 gives 212.
    const double y = frame.top() + 8 + scanLine * (frame.height() - 16);
    p.setPen(QPen(kWarm, 4));
    p.drawLine(QPointF(frame.left() + 8, y), QPointF(frame.right() - 8, y));
}

QImage qrcHelp()
{
    QImage image = canvas(600, 900);
    QPainter p(&image);
    start(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(10, 10, 580, 880), 40, 40);
    p.save();
    p.translate(50, 80);
    // Scaled by 1.4 and moved by 50 and 80, the scene ends near y = 542, above the first step
    // circle, which starts at 588. The restore below brings back plain coordinates for the steps.
    p.scale(1.4, 1.4);
    scanningPhone(p, 0.5);
    p.restore();
    p.setPen(kInk);
    p.setFont(font(40));
    const QStringList steps{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    for (int i = 0; i < 3; ++i) {
        const QPointF c(110, 620 + i * 90);
        p.setPen(Qt::NoPen);
        p.setBrush(kTeal);
        p.drawEllipse(c, 32, 32);
        // White is set for the digit and taken off again before the bar, which would otherwise be
        // outlined.
        p.setPen(Qt::white);
        p.drawText(QRectF(c.x() - 32, c.y() - 32, 64, 64), Qt::AlignCenter, steps[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(kMist.darker(108));
        p.drawRoundedRect(QRectF(170, c.y() - 12, i == 1 ? 260 : 340, 24), 12, 12);
    }
    return image;
}

// GIF89a writer: a fixed 256-colour table and LZW in 9-bit codes, restarted before the table grows.
QByteArray gif(const QList<QImage>& frames, int delayCs)
{
    // The table is a colour cube of 6 reds, 7 greens and 6 blues, 252 entries in the order red *
    // 42 + green * 6 + blue. White fills 252 to 254 so that the transparent entry lands on 255.
    // The pixel loop computes indexes from this order, so both must change together.
    QList<QRgb> table;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b) table << qRgb(r * 51, g * 255 / 6, b * 51);
    while (table.size() < 255) table << qRgb(255, 255, 255);
    table << qRgb(0, 0, 0);  // 255: transparent
    // The first frame sets the size for the whole animation, so the list must not be empty and the
    // frames must be equally large.
    const int w = frames.first().width();
    const int h = frames.first().height();
    QByteArray out("GIF89a");
    // GIF stores 16-bit numbers with the low byte first: 360 is 0x0168 and goes out as 68 01.
    auto word = [&out](int v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    word(w);
    word(h);
    out.append(char(0xF7));  // global table of 256 entries
    out.append(char(0));
    out.append(char(0));
    for (QRgb c : table) out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    out.append(QByteArray::fromHex("21FF0B4E45545343415045322E300301000000"));  // loop for ever
    for (const QImage& frame : frames) {
        out.append(QByteArray::fromHex("21F904"));
        // Clearing the picture after each frame keeps the previous one from showing through the
        // next one's transparent pixels.
        out.append(char(0x09));  // restore to background, transparent index given
        // The delay counts hundredths of a second, so the 12 passed by drawMore shows a frame for
        // 0.12 s, and twelve frames take 1.44 s.
        word(delayCs);
        out.append(char(255));
        out.append(char(0));
        out.append(char(0x2C));
        word(0);
        word(0);
        word(w);
        word(h);
        out.append(char(0));
        out.append(char(8));  // minimum code size
        const QImage rgba = frame.convertToFormat(QImage::Format_ARGB32);
        QByteArray packed;
        quint32 acc = 0;
        int bits = 0;
        // Codes are packed from the lowest bit up, and whole bytes leave at once, so at most 7
        // bits wait between calls. For example 256 gives the byte 00 and leaves one set bit; a
        // following 255 gives FF and leaves two bits.
        auto put = [&](int code) {
            acc |= quint32(code) << bits;
            bits += 9;
            while (bits >= 8) {
                packed.append(char(acc & 0xFF));
                acc >>= 8;
                bits -= 8;
            }
        };
        int run = 0;
        // 256 is the clear code, which a stream starts with; 257 ends it. Pixels are sent as plain
        // indexes and never as table strings, so nothing is compressed: a 360 by 360 frame takes
        // about 147 kB.
        put(256);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = rgba.pixel(x, y);
                int index = 255;
                // GIF pixels are either opaque or clear, so alpha is cut at 128. The divisions
                // round down to a step of the cube: kTeal (67, 176, 177) becomes 1, 4 and 3, index
                // 42 + 24 + 3 = 69, shown as (51, 170, 153). White gives 210 + 36 + 5 = 251.
                if (qAlpha(c) >= 128) index = (qRed(c) * 5 / 255) * 42 + (qGreen(c) * 6 / 255) * 6 + qBlue(c) * 5 / 255;
                put(index);
                // A decoder adds a table entry for each code after the first, so 254 pixels fill
                // entries 258 to 510. One more would fill 511, and the decoder would then read
                // 10-bit codes while put still writes 9. The clear code empties the table in time.
                if (++run == 254) {
                    put(256);
                    run = 0;
                }
            }
        put(257);
        // The last code rarely ends on a byte boundary; the leftover bits go out padded with
        // zeros.
        if (bits > 0) packed.append(char(acc & 0xFF));
        // Image data travels in blocks headed by a one-byte length, so 255 is the largest
        // possible. The zero-length block after the loop marks the end of the frame's data.
        for (int i = 0; i < packed.size(); i += 255) {
            const QByteArray block = packed.mid(i, 255);
            out.append(char(block.size()));
            out.append(block);
        }
        out.append(char(0));
    }
    out.append(char(0x3B));
    return out;
}

QList<QImage> qrcPaymentFrames()
{
    QList<QImage> frames;
    const int count = 12;
    for (int i = 0; i < count; ++i) {
        QImage image = canvas(360, 360);
        QPainter p(&image);
        start(p);
        // t goes from 0 to 1 over the frames, and the line moves down in the first six and back up
        // in the last six. Frames 5 and 6 both have 10/11, and frames 11 and 0 both have 0, so the
        // line rests briefly at each turn and the loop closes without a jump.
        const double t = double(i) / (count - 1);
        scanningPhone(p, i < count / 2 ? 2 * t : 2 - 2 * t);
        frames << image;
    }
    return frames;
}

QImage qrCentre()
{
    QImage image = canvas(100, 100);
    QPainter p(&image);
    start(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The white square extends 8 beyond the teal one on each side and sets the mark off from
    // whatever lies behind it.
    p.drawRoundedRect(QRectF(0, 0, 100, 100), 18, 18);
    p.setBrush(kTeal);
    p.drawRoundedRect(QRectF(8, 8, 84, 84), 14, 14);
    p.setPen(Qt::white);
    p.setFont(font(60, QFont::Black));
    p.drawText(QRectF(8, 8, 84, 84), Qt::AlignCenter, QStringLiteral("K"));
    return image;
}

QImage loadingRing()
{
    QImage image = canvas(292, 292);
    QPainter p(&image);
    start(p);
    const QRectF ring(22, 22, 248, 248);
    p.setPen(QPen(kMist, 18));
    p.drawEllipse(ring);
    // A bright head fading into a long tail, so the turn is seen.
    for (int i = 0; i < 24; ++i) {
        QColor c = kTeal;
        // Alpha falls from 255 to 25 over the 24 pieces, so it would go below zero with more than
        // 26 pieces at this step.
        c.setAlpha(255 - i * 10);
        // The round cap is for the head alone; on the translucent pieces caps would overlap their
        // neighbours and show as darker spots.
        p.setPen(QPen(c, 18, Qt::SolidLine, i == 0 ? Qt::RoundCap : Qt::FlatCap));
        // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock. The head
        // starts at twelve o'clock and the tail runs 240 degrees anticlockwise, so the head leads
        // in a clockwise turn. Pieces are 11 degrees long at a pitch of 10, which hides the seams.
        p.drawArc(ring, (90 + i * 10) * 16, 11 * 16);
    }
    return image;
}

QImage loadingCentre()
{
    QImage image = canvas(140, 140);
    QPainter p(&image);
    start(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    p.drawEllipse(QPointF(70, 46), 28, 28);
    QPainterPath body;
    body.addEllipse(QRectF(24, 82, 92, 90));
    // The shoulders are an ellipse reaching down to y = 172; the clip cuts it at 124 and gives the
    // figure a flat base.
    p.setClipRect(QRectF(0, 0, 140, 124));
    p.drawPath(body);
    return image;
}

QImage levelCard(const QColor& from, const QColor& to, const QString& name)
{
    QImage image = canvas(424, 268);
    QPainter p(&image);
    start(p);
    // The gradient runs from corner to corner. Its two colours and the name are what tells one
    // level's card from another; the rest is drawn the same.
    QLinearGradient face(0, 0, 424, 268);
    face.setColorAt(0, from);
    face.setColorAt(1, to);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0, 0, 424, 268), 24, 24);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QPointF(380, 20), 140, 140);
    p.setBrush(QColor(0xF5, 0xC9, 0x5C));
    p.drawRoundedRect(QRectF(36, 96, 60, 46), 8, 8);
    p.setPen(QColor(255, 255, 255, 230));
    p.setFont(font(36));
    p.drawText(QRectF(36, 190, 352, 50), Qt::AlignLeft | Qt::AlignVCenter, name.toUpper());
    return image;
}

// Shapes shown tinted: only their alpha counts.
QImage giftBox()
{
    QImage image = canvas(300, 300);
    QPainter p(&image);
    start(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(40, 130, 220, 150), 14, 14);
    p.drawRoundedRect(QRectF(24, 92, 252, 52), 12, 12);
    // Clear mode erases to transparent whatever the brush colour. The ribbon has to be a gap,
    // since a tint would make a second colour painted here look like the box.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawRect(QRectF(138, 92, 24, 190));
    p.drawRect(QRectF(24, 140, 252, 8));
    // Normal painting must be back before the bow, or its loops would erase too.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(Qt::white, 16, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(86, 36, 62, 52));
    p.drawEllipse(QRectF(152, 36, 62, 52));
    return image;
}

QImage medal()
{
    QImage image = canvas(88, 88);
    QPainter p(&image);
    start(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPainterPath ribbon;
    ribbon.moveTo(26, 4);
    ribbon.lineTo(40, 4);
    ribbon.lineTo(50, 36);
    ribbon.lineTo(38, 40);
    ribbon.closeSubpath();
    ribbon.moveTo(62, 4);
    ribbon.lineTo(48, 4);
    ribbon.lineTo(38, 36);
    ribbon.lineTo(50, 40);
    ribbon.closeSubpath();
    p.drawPath(ribbon);
    QPainterPath coin;
    coin.addEllipse(QPointF(44, 58), 27, 27);
    QPainterPath hole;
    hole.addEllipse(QPointF(44, 58), 15, 15);
    // Subtracting the inner circle leaves a ring 12 wide with a truly transparent middle, which a
    // tint leaves open.
    p.drawPath(coin.subtracted(hole));
    return image;
}

QPainterPath starPath(const QPointF& c, double outer, double inner)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, starting straight up because y grows downwards. Even points
        // lie on the outer radius and odd ones on the inner, which makes five tips.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? inner : outer;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        // The first point opens the path and the others extend it; i is 0 just once.
        i ? star.lineTo(pt) : star.moveTo(pt);
    }
    star.closeSubpath();
    return star;
}

QImage star()
{
    QImage image = canvas(50, 50);
    QPainter p(&image);
    start(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The centre is one pixel below the middle because a five-pointed star reaches less far down
    // than up: the top tip is at y = 2 and the lower tips near 45.
    p.drawPath(starPath(QPointF(25, 26), 24, 10));
    return image;
}

QImage activity()
{
    // Opaque because drawMore saves this one as .jpg.
    QImage image = canvas(440, 440, true);
    QPainter p(&image);
    start(p);
    QLinearGradient sky(0, 0, 0, 440);
    sky.setColorAt(0, QColor(0xFF, 0xF3, 0xE0));
    sky.setColorAt(1, QColor(0xFF, 0xE0, 0xB2));
    p.fillRect(image.rect(), sky);
    QRandomGenerator random(440);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor::fromHsv(random.bounded(360), 150, 240));
        // The two radii are drawn separately, 5 to 10 each, so most of the confetti comes out
        // oval. It is painted before the box, which covers the pieces behind it.
        p.drawEllipse(QPointF(random.bounded(440), random.bounded(440)), 5 + random.bounded(6), 5 + random.bounded(6));
    }
    p.setBrush(QColor(0xE5, 0x39, 0x35));
    p.drawRoundedRect(QRectF(110, 200, 220, 170), 16, 16);
    p.setBrush(QColor(0xC6, 0x28, 0x28));
    p.drawRoundedRect(QRectF(92, 160, 256, 56), 12, 12);
    p.setBrush(QColor(0xFF, 0xD5, 0x4F));
    p.drawRect(QRectF(206, 160, 28, 210));
    p.setPen(QPen(QColor(0xFF, 0xD5, 0x4F), 16, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(150, 104, 66, 56));
    p.drawEllipse(QRectF(224, 104, 66, 56));
    return image;
}

QImage coin(int side, bool opaque, const QColor& face)
{
    QImage image = canvas(side, side, opaque);
    QPainter p(&image);
    start(p);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    // Measures are fractions of the side, so one function serves the three sizes. With side 90 the
    // disc is 79.2 wide with a margin of 5.4, and the star has radii 27 and 11.7.
    p.drawEllipse(QRectF(side * 0.06, side * 0.06, side * 0.88, side * 0.88));
    p.setBrush(face.lighter(135));
    p.drawPath(starPath(QPointF(side / 2.0, side / 2.0 + side * 0.02), side * 0.3, side * 0.13));
    return image;
}

// The e-menu header's mark: the edition's initial on a white rounded square, 50 high where shown
// (in a tap area 100 wide).
QImage headerLogo(const QString& word)
{
    QImage image = canvas(100, 100);
    QPainter p(&image);
    start(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 20, 20);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.setFont(font(64, QFont::Black));
    // left(1) takes the first letter, so PelMora shows P; an empty word leaves the square blank.
    p.drawText(QRectF(4, 4, 92, 92), Qt::AlignCenter, word.left(1));
    return image;
}

QImage cart(bool rounded)
{
    QImage image = canvas(88, 88);
    QPainter p(&image);
    start(p);
    p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath basket;
    basket.moveTo(6, 14);
    basket.lineTo(18, 14);
    basket.lineTo(28, 58);
    basket.lineTo(72, 58);
    basket.lineTo(80, 26);
    // The path stays open and ends beside the stroke that comes down from the handle, close enough
    // for the 8 wide line to join it.
    basket.lineTo(22, 26);
    p.drawPath(basket);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The two variants differ in the wheels alone: circles or squares, both 14 across and centred
    // on (32, 74) and (68, 74).
    if (rounded) {
        p.drawEllipse(QPointF(32, 74), 7, 7);
        p.drawEllipse(QPointF(68, 74), 7, 7);
    } else {
        p.drawRect(QRectF(25, 67, 14, 14));
        p.drawRect(QRectF(61, 67, 14, 14));
    }
    return image;
}

// The demo store's kiosk advertisements, as tall as the attract screen leaves above its footer:
// a headline and a line over a dish drawn from plain shapes.
struct KioskAd {
    // drawMore fills these fields by position, so their order here is the order of its lists.
    QColor top, bottom, accent;
    QString headline, line;
    // Draws the dish around the given centre, in the measures of the 1080 wide kiosk picture. It
    // must be set, since calling an empty std::function throws. It may leave the pen and brush
    // changed; both callers set the pen again before their text.
    std::function<void(QPainter&, const QPointF&)> dish;
};

// The advertisement's ground: its two colours from top to bottom.
QImage adFace(const KioskAd& ad, int width, int height)
{
    // Opaque, as the advertisements are saved as .jpg. The painter here ends with the function, so
    // the caller can open its own on the returned image; two cannot paint on one image at once.
    QImage image = canvas(width, height, true);
    QPainter p(&image);
    start(p);
    QLinearGradient face(0, 0, 0, height);
    face.setColorAt(0, ad.top);
    face.setColorAt(1, ad.bottom);
    p.fillRect(image.rect(), face);
    return image;
}

QImage kioskAd(const KioskAd& ad)
{
    constexpr int kW = 1080, kH = 1520;
    QImage image = adFace(ad, kW, kH);
    QPainter p(&image);
    start(p);
    // Soft rings behind the dish.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        QColor ring = ad.accent;
        // The rings have radii 470, 400, 330 and 260 and lie on top of each other, so the tint
        // adds up and is strongest around the dish.
        ring.setAlpha(26 + i * 12);
        p.setBrush(ring);
        p.drawEllipse(QPointF(kW / 2.0, 930), 470 - i * 70, 470 - i * 70);
    }
    // With the centre at 930, the straw in milkTea, the highest point of the three dishes, ends at
    // about 480, just under the box of the second text at 390 to 470. A taller dish would run into
    // the words.
    ad.dish(p, QPointF(kW / 2.0, 930));
    p.setPen(Qt::white);
    p.setFont(font(96, QFont::Black));
    p.drawText(QRectF(60, 120, kW - 120, 260), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, ad.headline);
    p.setPen(ad.accent.lighter(150));
    p.setFont(font(46, QFont::Medium));
    p.drawText(QRectF(60, 390, kW - 120, 80), Qt::AlignHCenter | Qt::AlignTop, ad.line);
    return image;
}

// The same advertisement for the customer display beside the counter on its one screen: a tall
// narrow column (narrower still on a small screen, where the sides are cut), so the words keep to
// the middle and the dish is drawn smaller.
QImage displayAd(const KioskAd& ad)
{
    constexpr int kW = 640, kH = 1440;
    // The dishes are drawn for a width of 1080, so the scale is 640 / 1080, about 0.59. The
    // largest ring shrinks from radius 470 to about 279 and fits the column.
    constexpr double kDish = kW / 1080.0;
    const QPointF centre(kW / 2.0, 900);
    QImage image = adFace(ad, kW, kH);
    QPainter p(&image);
    start(p);
    p.save();
    // Moving before scaling puts the dish's origin exactly on the centre; the other way round the
    // centre itself would be scaled towards the top left corner.
    p.translate(centre);
    p.scale(kDish, kDish);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        QColor ring = ad.accent;
        ring.setAlpha(26 + i * 12);
        p.setBrush(ring);
        p.drawEllipse(QPointF(0, 0), 470 - i * 70, 470 - i * 70);
    }
    ad.dish(p, QPointF(0, 0));
    // Undoes the move and the scale before the text, whose rectangles and font sizes are in plain
    // image pixels.
    p.restore();
    p.setPen(Qt::white);
    p.setFont(font(64, QFont::Black));
    // Margins of 120 leave the words 400 in the middle of the column. The second text wraps here
    // too, unlike on the kiosk, where it has 960 for one line.
    p.drawText(QRectF(120, 110, kW - 240, 340), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, ad.headline);
    p.setPen(ad.accent.lighter(150));
    p.setFont(font(34, QFont::Medium));
    p.drawText(QRectF(120, 470, kW - 240, 110), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, ad.line);
    return image;
}

void plate(QPainter& p, const QPointF& c, double r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // A slightly flattened shadow, 22 lower, shows below the plate's rim once the plate is painted
    // over it.
    p.drawEllipse(c + QPointF(0, 22), r, r * 0.92);
    p.setBrush(QColor(0xFA, 0xFA, 0xFA));
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(0xEC, 0xEF, 0xF1));
    p.drawEllipse(c, r * 0.78, r * 0.78);
}

void dumplings(QPainter& p, const QPointF& c)
{
    // A bamboo steamer seen from above, six dumplings in it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(c + QPointF(0, 26), 330, 310);
    p.setBrush(QColor(0xC8, 0x9B, 0x5E));
    p.drawEllipse(c, 330, 330);
    p.setBrush(QColor(0xE3, 0xC0, 0x8A));
    p.drawEllipse(c, 290, 290);
    QPainterPath floor;
    floor.addEllipse(c, 290, 290);
    p.save();
    // The slats are drawn across the full 580 and cut to the round floor by the clip. The restore
    // lifts it again before the dumplings.
    p.setClipPath(floor);
    p.setPen(QPen(QColor(0xC8, 0x9B, 0x5E, 120), 6));
    for (int i = 1; i < 7; ++i)
        p.drawLine(QPointF(c.x() - 290, c.y() - 300 + i * 86), QPointF(c.x() + 290, c.y() - 300 + i * 86));
    p.restore();
    for (int i = 0; i < 6; ++i) {
        // Six centres 60 degrees apart on a circle of radius 165, so neighbours are also 165
        // apart. At 184 by 164 each, they overlap a little, and later ones lie over earlier ones.
        const double a = i * M_PI / 3;
        const QPointF at(c.x() + 165 * std::cos(a), c.y() + 165 * std::sin(a));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 35));
        p.drawEllipse(at + QPointF(0, 10), 92, 82);
        // The light spot is moved up and to the left of the centre, which makes the flat ellipse
        // look round.
        QRadialGradient skin(at - QPointF(25, 25), 120);
        skin.setColorAt(0, QColor(0xFF, 0xFD, 0xF5));
        skin.setColorAt(1, QColor(0xF1, 0xE4, 0xC8));
        p.setBrush(skin);
        p.drawEllipse(at, 92, 82);
        p.setPen(QPen(QColor(0xD7, 0xC2, 0x9A), 5, Qt::SolidLine, Qt::RoundCap));
        // Five pleats drawing together towards the top: the outer ones go from 32 beside the
        // middle to 18.
        for (int f = -2; f <= 2; ++f) p.drawLine(at + QPointF(f * 16, -10), at + QPointF(f * 9, -62));
    }
}

void noodles(QPainter& p, const QPointF& c)
{
    plate(p, c, 360);
    // Seeded anew on each call, so the kiosk and the display version of the advertisement show the
    // same bowl.
    QRandomGenerator random(1520);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 46; ++i) {
        QPainterPath strand;
        const double y = c.y() - 190 + random.bounded(380);
        strand.moveTo(c.x() - 230 + random.bounded(60), y);
        // The strand's four points stay within about 312 of the centre, and a Bezier curve never
        // leaves the hull of its points, so the noodles stay on the plate of radius 360 without a
        // clip. Wider ranges would need one.
        strand.cubicTo(c.x() - 80, y - 90 + random.bounded(180), c.x() + 80, y - 90 + random.bounded(180),
                       c.x() + 230 - random.bounded(60), y + random.bounded(40) - 20);
        p.setPen(QPen(QColor::fromHsv(36 + random.bounded(10), 150 + random.bounded(60), 215 + random.bounded(40)), 13,
                      Qt::SolidLine, Qt::RoundCap));
        p.drawPath(strand);
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        const QPointF at(c.x() - 200 + random.bounded(400), c.y() - 160 + random.bounded(320));
        p.setBrush(i % 2 ? QColor(0x6D, 0x3B, 0x22) : QColor(0x43, 0xA0, 0x47));
        // Odd pieces are brown and 70 by 34, even ones green and 46 by 22. The point is the
        // piece's top left corner.
        p.drawRoundedRect(QRectF(at, QSizeF(i % 2 ? 70 : 46, i % 2 ? 34 : 22)), 10, 10);
    }
}

void milkTea(QPainter& p, const QPointF& c)
{
    // A tall cup with a straw, tea above and pearls at the bottom.
    const QRectF cup(c.x() - 170, c.y() - 300, 340, 600);
    QPainterPath body;
    body.moveTo(cup.left(), cup.top());
    body.lineTo(cup.right(), cup.top());
    // The cup narrows by 40 on each side, from 340 at the rim to 260 at the bottom.
    body.lineTo(cup.right() - 40, cup.bottom());
    body.lineTo(cup.left() + 40, cup.bottom());
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(QPointF(c.x(), cup.bottom() + 10), 190, 34);
    p.save();
    // The tea and the pearls are painted as plain rectangles and circles, and the clip trims them
    // to the slanted walls.
    p.setClipPath(body);
    QLinearGradient tea(0, cup.top(), 0, cup.bottom());
    tea.setColorAt(0, QColor(0xE8, 0xC8, 0x9E));
    tea.setColorAt(1, QColor(0xC6, 0x93, 0x5F));
    // The tea starts 60 below the rim; the band above it gets a translucent white.
    p.fillRect(cup.adjusted(0, 60, 0, 0), tea);
    p.fillRect(QRectF(cup.left(), cup.top(), cup.width(), 60), QColor(255, 255, 255, 150));
    QRandomGenerator random(600);
    p.setBrush(QColor(0x3E, 0x27, 0x23));
    for (int i = 0; i < 40; ++i)
        p.drawEllipse(QPointF(cup.left() + 40 + random.bounded(260), cup.bottom() - 20 - random.bounded(150)), 24, 24);
    // The clip has to end before the outline, the straw and the lid, which all reach outside the
    // cup.
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 200), 8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.setPen(QPen(QColor(0xE5, 0x39, 0x35), 34, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() + 40, cup.bottom() - 60), QPointF(c.x() + 110, cup.top() - 150));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFA, 0xFA, 0xFA));
    // Painted last, so the lid hides the straw where the two cross and the upper edge of the cup.
    p.drawRoundedRect(QRectF(cup.left() - 20, cup.top() - 24, cup.width() + 40, 36), 18, 18);
}

}  // namespace art

void drawMore(const QDir& out)
{
    using namespace art;
    save(sms(), out, QStringLiteral("sms.png"));
    save(email(), out, QStringLiteral("email.png"));
    save(print(), out, QStringLiteral("print.png"));
    save(cardMachine(), out, QStringLiteral("ccMachine.png"));
    save(grabNumber(), out, QStringLiteral("grabNumber.png"));
    save(slipNumber(), out, QStringLiteral("slipNumber.png"));
    save(leftArrow(), out, QStringLiteral("left.png"));
    save(qrcHelp(), out, QStringLiteral("qrcHelp.png"));
    // gif returns finished bytes, so they are written directly and not through save. The folder
    // already exists by then, because the earlier save calls created it.
    QFile animated(out.filePath(QStringLiteral("qrcPayment.gif")));
    if (animated.open(QIODevice::WriteOnly)) animated.write(gif(qrcPaymentFrames(), 12));
    save(qrCentre(), out, QStringLiteral("pm_tablet_order/qr_code_image.png"));
    save(loadingRing(), out, QStringLiteral("pm_tablet_order/qr_code_login_loading_progress.png"));
    save(loadingCentre(), out, QStringLiteral("pm_tablet_order/qr_code_login_loading_center.png"));
    const QString emenu = QStringLiteral("em_v1_tablet_order/");
    save(levelCard(QColor(0xCF, 0xD8, 0xDC), QColor(0x78, 0x90, 0x9C), QStringLiteral("Silver")), out,
         emenu + QStringLiteral("card_silver.png"));
    save(levelCard(QColor(0xFF, 0xE0, 0x82), QColor(0xC7, 0x8A, 0x1E), QStringLiteral("Gold")), out,
         emenu + QStringLiteral("card_gold.png"));
    save(levelCard(QColor(0x9F, 0xA8, 0xDA), QColor(0x28, 0x35, 0x93), QStringLiteral("Platinum")), out,
         emenu + QStringLiteral("card_platinum.png"));
    save(giftBox(), out, emenu + QStringLiteral("profile_reward_image.png"));
    save(medal(), out, emenu + QStringLiteral("profile_reward_level.png"));
    save(star(), out, emenu + QStringLiteral("profile_star.png"));
    save(activity(), out, emenu + QStringLiteral("profile_reward_activity_image.jpg"));
    // The opaque flag has to agree with the extension: true for .jpg, false for .png, where the
    // corners stay transparent.
    save(coin(90, true, QColor(0xFF, 0xB3, 0x00)), out,
         emenu + QStringLiteral("profile_reward_activity_image_deco_1.jpg"));
    save(coin(46, false, QColor(0xEF, 0x6C, 0x00)), out,
         emenu + QStringLiteral("profile_reward_activity_image_deco_2.png"));
    save(coin(88, true, QColor(0xE5, 0x39, 0x35)), out,
         emenu + QStringLiteral("profile_reward_activity_image_deco_3.jpg"));
    save(headerLogo(QStringLiteral("Menu")), out, emenu + QStringLiteral("menu_header_logo.png"));
    save(headerLogo(QStringLiteral("PelMora")), out, emenu + QStringLiteral("pel_mora/menu_header_logo.png"));
    save(headerLogo(QStringLiteral("Tanvolo")), out, emenu + QStringLiteral("tanvolo_house/menu_header_logo.png"));
    save(cart(false), out, emenu + QStringLiteral("shopping_cart_1.png"));
    save(cart(true), out, emenu + QStringLiteral("shopping_cart_2.png"));
    // The position in this list gives the file number, so the dumplings become kiosk_ad_1 and
    // display_ad_1. Inserting an entry anywhere but at the end renumbers the ones after it.
    const QList<KioskAd> ads{
        {QColor(0xB7, 0x1C, 0x1C), QColor(0x5D, 0x0A, 0x0A), QColor(0xFF, 0xC1, 0x07),
         QStringLiteral("Dumplings Made Fresh Every Day"), QStringLiteral("Pork, shrimp and vegetable"), dumplings},
        {QColor(0x26, 0x32, 0x38), QColor(0x10, 0x16, 0x19), QColor(0xFF, 0x8A, 0x3D),
         QStringLiteral("Noodles From the Wok"), QStringLiteral("Chow fun, lo mein and dan dan"), noodles},
        {QColor(0x00, 0x79, 0x6B), QColor(0x00, 0x3D, 0x33), QColor(0xA7, 0xFF, 0xEB),
         QStringLiteral("Bubble Milk Tea"), QStringLiteral("Sweetness your way"), milkTea},
    };
    for (int i = 0; i < ads.size(); ++i) {
        save(kioskAd(ads[i]), out, QStringLiteral("demo/kiosk_ad_%1.jpg").arg(i + 1));
        save(displayAd(ads[i]), out, QStringLiteral("demo/display_ad_%1.jpg").arg(i + 1));
    }
}
