/*
 * Draws the home page's round corner buttons from a glyph and a caption. Size hint and painting
 * measure the disc, the gap and the caption font with the same scaled constants, so a change to
 * one must be made in the other or the caption is cut off.
 */
#include "ui/general/landscape_pos/pages/main_page/widgets/main_page_buttons.h"

#include <algorithm>

#include <QPainter>

#include "ui/kit/icons.h"
#include "ui/kit/page.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"

namespace {
constexpr double kDisc = 60;
constexpr double kGlyphSize = 30;
constexpr double kCaption = 18;
}  // namespace

MainPageRoundButton::MainPageRoundButton(int glyph, QWidget* parent) : QAbstractButton(parent), m_glyph(glyph)
{
    setCursor(Qt::PointingHandCursor);
}

void MainPageRoundButton::setColor(const QColor& primary)
{
    m_primary = primary;
    update();
}

QSize MainPageRoundButton::sizeHint() const
{
    QFont f = font();
    // QFont::setPixelSize needs a size above zero, so a very small scale is held at 1 pixel here
    // and in paintEvent().
    f.setPixelSize(std::max(1, qRound(kit::rf(kCaption))));
    const QFontMetrics metrics(f);
    const int disc = qRound(kit::rf(kDisc));
    return {std::max(disc, metrics.horizontalAdvance(text()) + qRound(kit::rf(8))),
            disc + qRound(kit::rf(6)) + metrics.height()};
}

void MainPageRoundButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int disc = qRound(kit::rf(kDisc));
    const QRect circle((width() - disc) / 2, 0, disc, disc);
    p.setPen(Qt::NoPen);
    p.setBrush(isDown() ? m_primary.darker(115) : m_primary);
    p.drawEllipse(circle);
    const int glyph = qRound(kit::rf(kGlyphSize));
    // QRect::center() rounds down for an even size, and the + 1 makes up for it: a 60 pixel disc
    // at x 0 has its centre at 29, and 29 - 15 + 1 = 15 leaves 15 pixels on both sides of a 30
    // pixel glyph.
    p.drawPixmap(circle.center().x() - glyph / 2 + 1, circle.center().y() - glyph / 2 + 1,
                 icons::korGlyph(m_glyph, glyph, kit::white));
    QFont f = font();
    f.setPixelSize(std::max(1, qRound(kit::rf(kCaption))));
    p.setFont(f);
    p.setPen(m_primary);
    p.drawText(QRect(0, disc + qRound(kit::rf(6)), width(), height() - disc - qRound(kit::rf(6))),
               Qt::AlignHCenter | Qt::AlignTop, text());
}

MainPageExitButton::MainPageExitButton(QWidget* parent) : MainPageRoundButton(kGlyph, parent)
{
    setObjectName(QStringLiteral("MainPageExitButton"));
}

MainPageSignOutButton::MainPageSignOutButton(QWidget* parent) : MainPageRoundButton(kGlyph, parent)
{
    setObjectName(QStringLiteral("MainPageSignOutButton"));
}
