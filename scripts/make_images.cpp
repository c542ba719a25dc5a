// Draws every picture the program ships under assets/images. Run by hand when they change:
//   g++ -std=c++20 -fPIC scripts/make_images.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_images
//   QT_QPA_PLATFORM=offscreen /tmp/make_images assets/images
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include "make_images_more.h"

// Paints a background of soft lights and a letter logo directly onto two images, saves them, then
// hands the output folder to drawMore for the remaining pictures. The folder is the first
// argument, or assets/images below the working directory when there is none. The QGuiApplication
// must exist before any painting starts, because drawMore draws text and Qt's fonts depend on it.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets/images"));

    QImage background(2048, 1536, QImage::Format_RGB32);
    QPainter p(&background);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient base(0, 0, 2048, 1536);
    base.setColorAt(0, QColor(0x3a, 0x24, 0x16));
    base.setColorAt(0.55, QColor(0x6b, 0x3f, 0x22));
    base.setColorAt(1, QColor(0x24, 0x17, 0x10));
    p.fillRect(background.rect(), base);
    QRandomGenerator random(20261215);  // fixed seed: the same picture every run
    for (int i = 0; i < 70; ++i) {
        // Each draw advances the one seeded sequence, so adding, dropping or reordering a call in
        // this loop changes the patches after it. Radii come out between 40 and 259.
        const QPointF c(random.bounded(2048), random.bounded(1536));
        const double r = 40 + random.bounded(220);
        QRadialGradient light(c, r);
        const QColor warm = QColor::fromHsv(25 + random.bounded(20), 120 + random.bounded(90), 200 + random.bounded(55),
                                            40 + random.bounded(70));
        light.setColorAt(0, warm);
        // The rim is the same colour at alpha 0 and the gradient's radius equals the ellipse's, so
        // a patch fades out without a visible edge.
        light.setColorAt(1, QColor(warm.red(), warm.green(), warm.blue(), 0));
        p.setBrush(light);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, r, r);
    }
    p.end();
    background.save(out.filePath(QStringLiteral("starter-image.jpg")), "JPG", 82);

    QImage logo(128, 128, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter l(&logo);
    l.setRenderHint(QPainter::Antialiasing);
    l.setBrush(QColor(0x43, 0xB0, 0xB1));
    l.setPen(Qt::NoPen);
    l.drawRoundedRect(QRectF(4, 4, 120, 120), 28, 28);
    QPainterPath k;
    k.moveTo(38, 28);
    k.lineTo(54, 28);
    k.lineTo(54, 58);
    k.lineTo(82, 28);
    k.lineTo(101, 28);
    k.lineTo(69, 62);
    k.lineTo(103, 100);
    k.lineTo(83, 100);
    k.lineTo(54, 67);
    k.lineTo(54, 100);
    k.lineTo(38, 100);
    k.closeSubpath();
    l.setBrush(Qt::white);
    l.drawPath(k);
    l.end();
    logo.save(out.filePath(QStringLiteral("logo-topleft.png")), "PNG");
    drawMore(out);
    return 0;
}
