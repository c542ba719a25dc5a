/*
 * Paints each text twice into images of the same size, once through the kit's line functions and
 * once through plain QPainter and QFontMetrics calls, and requires the two to be equal. The
 * reference is made in the same run, so there are no stored pictures to renew when a font changes.
 * One helper paints a described case either way; the elision test has its own lambda, since its
 * reference text is shortened before it is painted.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "ui/kit/laid_out_line.h"

namespace {

struct Case {
    const char* what;
    QString text;
    QRectF box;
    int flags;
    int pixelSize;
    int weight;
};

QImage drawn(const Case& c, bool kept)
{
    QImage image(240, 80, QImage::Format_ARGB32_Premultiplied);
    // An opaque ground under white antialiased text: partly covered edge pixels get blended
    // colours, so even a shift of part of a pixel can show in the comparison.
    image.fill(QColor(74, 123, 183));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font;
    font.setPixelSize(c.pixelSize);
    font.setWeight(QFont::Weight(c.weight));
    p.setFont(font);
    p.setPen(Qt::white);
    if (kept)
        kit::drawLine(p, c.box, c.flags, c.text);
    else
        p.drawText(c.box, c.flags, c.text);
    return image;
}

// The kept layout must give drawText's very pixels: the floor's and the overview's tiles are
// compared picture by picture with what they drew before.
TEST(LaidOutLine, DrawsWhatDrawTextDraws)
{
    // Without TextDontClip, drawText cuts a text that is too wide at the edge of its box; the
    // cases below cover both ways.
    const int centred = Qt::AlignCenter | Qt::TextDontClip;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    // The fractional boxes check how positions are rounded: a box from y 10.25 with height 27.2
    // has its middle at 23.85, between two pixel rows.
    const Case cases[] = {
        {"a tile's name, centred", QStringLiteral("T12 (3)"), QRectF(3, 5, 87, 10), centred, 10, QFont::DemiBold},
        {"in a box its own height", QStringLiteral("T199 (5)"), QRectF(3, 5, 87, 16), centred, 16, QFont::DemiBold},
        {"larger, in a box its own height", QStringLiteral("Wi Lee"), QRectF(9, 7, 93, 20), centred, 20,
         QFont::DemiBold},
        {"wider than its box, not clipped", QStringLiteral("Guest with a long name"), QRectF(20, 5, 60, 10), centred,
         10, QFont::DemiBold},
        {"wider than its box, clipped", QStringLiteral("Guest with a long name"), QRectF(20, 5, 60, 16),
         Qt::AlignCenter, 16, QFont::Bold},
        {"a row, left", QStringLiteral("(555) 1234"), QRectF(30.5, 10.25, 140, 27.2), left, 16, QFont::Normal},
        {"a row, right", QStringLiteral("$24.50"), QRectF(10, 3.5, 150.75, 34), right, 16, QFont::Bold},
        {"trailing spaces, right", QStringLiteral("T4  "), QRectF(10, 3, 150, 34), right, 20, QFont::Bold},
        {"bottom", QStringLiteral("12:05 PM"), QRectF(4, 4, 120, 60), Qt::AlignBottom | Qt::AlignHCenter, 13,
         QFont::Normal},
        {"ligatures and kerning", QStringLiteral("AVA office ffi"), QRectF(7, 9, 200, 20), centred, 20, QFont::Normal},
        {"Chinese", QStringLiteral("堂食 桌 3"), QRectF(5, 5, 160, 24), centred, 16, QFont::Normal},
        // What it hands to drawText.
        {"two lines", QStringLiteral("T1\nAnn"), QRectF(5, 5, 100, 40), centred, 10, QFont::DemiBold},
        {"right to left", QStringLiteral("שולחן 3"), QRectF(5, 5, 160, 24), right, 16, QFont::Normal},
        {"leading spaces, right", QStringLiteral("  T4"), QRectF(10, 3, 150, 34), right, 16, QFont::Normal},
        {"word wrap", QStringLiteral("a table by the window"), QRectF(5, 5, 60, 70), Qt::AlignCenter | Qt::TextWordWrap,
         13, QFont::Normal},
    };
    for (const Case& c : cases) {
        const QImage expected = drawn(c, false);
        // Both equal calls are needed: the first may have to build the layout for this text and
        // font, the second can meet the one the first left.
        EXPECT_EQ(drawn(c, true), expected) << c.what << ", laid out";
        EXPECT_EQ(drawn(c, true), expected) << c.what << ", kept";
    }
}

// A row's text elided to its place: what fits stays whole, what does not ends in an ellipsis.
TEST(LaidOutLine, ElidesAsTheFontMetricsDo)
{
    QFont font;
    font.setPixelSize(16);
    const QFontMetrics metrics(font);
    const QString name = QStringLiteral("Guest 1234");
    // Measured at run time, so the cases below sit on the exact limit with any font: were it 80,
    // the first three widths would be 100, 80 and 79, and only the last would need an ellipsis.
    const int natural = metrics.horizontalAdvance(name);
    struct Elided {
        const char* what;
        QString text;
        int width;
    };
    const Elided cases[] = {
        {"fits", name, natural + 20},
        {"fits exactly", name, natural},
        {"a pixel short", name, natural - 1},
        {"far too long", QStringLiteral("123 Main Street, Springfield"), 60},
        {"a trailing space", QStringLiteral("Guest "), metrics.horizontalAdvance(QStringLiteral("Guest"))},
        {"nothing", QString(), 40},
    };
    for (const Elided& c : cases) {
        const QRectF box(12.5, 6.25, c.width, 27.2);
        const int flags = Qt::AlignLeft | Qt::AlignVCenter;
        const auto draw = [&](bool kept) {
            QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setFont(font);
            p.setPen(Qt::black);
            // The kit gets the full text with the metrics and the width; the reference gets a text
            // that elidedText has already cut.
            if (kept)
                kit::drawElidedLine(p, box, flags, c.text, metrics, c.width);
            else
                p.drawText(box, flags, metrics.elidedText(c.text, Qt::ElideRight, c.width));
            return image;
        };
        EXPECT_EQ(draw(true), draw(false)) << c.what;
    }
}

TEST(LaidOutLine, KeepsOneLayoutPerFontAndDrawsNothingForNoText)
{
    // The same text in two fonts, drawn in turn, stays each font's.
    const Case small{"small", QStringLiteral("T7"), QRectF(5, 5, 80, 20), Qt::AlignCenter, 10, QFont::Normal};
    // Differs from the small one only in size and weight, so a layout looked up by text, box and
    // flags alone would give the wrong pixels.
    const Case large{"large", QStringLiteral("T7"), QRectF(5, 5, 80, 20), Qt::AlignCenter, 18, QFont::Bold};
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(drawn(small, true), drawn(small, false)) << round;
        EXPECT_EQ(drawn(large, true), drawn(large, false)) << round;
    }
    // drawText paints nothing for a null string, so the picture to match is the bare ground.
    const Case none{"none", QString(), QRectF(5, 5, 80, 20), Qt::AlignCenter, 10, QFont::Normal};
    EXPECT_EQ(drawn(none, true), drawn(none, false));
}

}  // namespace
