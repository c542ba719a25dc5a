/*
 * Draws two bars for the customer's screens: a coloured one with the logo and a clock in a white
 * pill, and a white one with a title. The clock label refreshes itself from a repeating UI timer
 * and needs no call from its owner. The coloured bar lays out the pill as an empty child widget
 * and paints its white shape from that child's geometry, so a resize which moves the child moves
 * the shape as well.
 */
#include "ui/general/landscape_pos/widgets/customer_display/display_headers.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_clock.h"

namespace {

// The design height of both bars, scaled where it is used.
constexpr double kHeaderHeight = 64;
constexpr int kLogoGlyph = 0xF355;

}  // namespace

SecondaryScreenHeaderTitle::SecondaryScreenHeaderTitle(const AppTheme& theme, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SecondaryScreenHeaderTitle"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("SecondaryScreenHeaderTitleText"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    setTextSize(m_label, 16);
    setTextColour(m_label, theme.textSelection);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label);
    // Called once directly, so the label has its text before the timer's first second has passed.
    tick();
    // The text shows minutes, but a tick each second keeps a new minute from showing more than
    // about a second late.
    m_timer = uiClock()->start("clock", 1000, true, [this] { tick(); });
}

SecondaryScreenHeaderTitle::~SecondaryScreenHeaderTitle()
{
    // The timer's callback holds a plain pointer to this widget, so the timer is cancelled before
    // the widget goes.
    if (m_timer) m_timer->cancel();
}

// A Tuesday, 5 March, at 14:07 gives "03/05 Tue 2:07 PM".
QString SecondaryScreenHeaderTitle::textAt(const QDateTime& time)
{
    // The display speaks US English whatever the counter's language.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QStringLiteral("MM/dd ddd h:mm AP"));
}

QString SecondaryScreenHeaderTitle::text() const
{
    return m_label->text();
}

void SecondaryScreenHeaderTitle::tick()
{
    m_label->setText(textAt(QDateTime::currentDateTime()));
}

SecondaryScreenHeader::SecondaryScreenHeader(const AppTheme& theme, QWidget* parent) : QWidget(parent), m_theme(theme)
{
    setObjectName(QStringLiteral("SecondaryScreenHeader"));
    setFixedHeight(kit::h(kHeaderHeight));
    m_pill = new QWidget(this);
    m_pill->setObjectName(QStringLiteral("SecondaryScreenHeaderPill"));
    m_clock = new SecondaryScreenHeaderTitle(theme, m_pill);
    auto* inner = new QHBoxLayout(m_pill);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(m_clock);
    // Leaves 10 above and below the pill. Its width is set again at each resize.
    m_pill->setFixedSize(kit::w(360), kit::h(kHeaderHeight) - 2 * kit::h(10));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addStretch(1);
    m_row->addWidget(m_pill, 0, Qt::AlignVCenter);
    m_row->addStretch(1);
}

void SecondaryScreenHeader::resizeEvent(QResizeEvent* event)
{
    // A window narrower than the logo's slot and the pill on both sides of the middle (the
    // display beside the counter on its one screen): the pill keeps right of the logo.
    const int slot = kit::w(200);
    const int pill = kit::w(360);
    // With scaling that leaves sizes as they are, the limit is 760. At 700 the row starts at 200
    // and the pill still has its full 360; at 500 the pill shrinks to 500 - 200 - 20 = 280. The
    // clamp stops at 0 for a window narrower than the slot and the gaps.
    const bool narrow = width() < 2 * slot + pill;
    const int gap = narrow ? kit::w(10) : 0;
    m_row->setContentsMargins(narrow ? slot : 0, 0, gap, 0);
    m_pill->setFixedWidth(narrow ? std::clamp(width() - slot - 2 * gap, 0, pill) : pill);
    QWidget::resizeEvent(event);
}

void SecondaryScreenHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), m_theme.primary);
    const int logo = qMin(kit::h(50), height());
    const QPixmap glyph = icons::korGlyph(kLogoGlyph, logo, kit::white);
    // Centres the logo in the left slot of 200, the same width that resizeEvent keeps free of the
    // pill in a narrow window.
    p.drawPixmap(QPoint((kit::w(200) - logo) / 2, (height() - logo) / 2), glyph);
    const QRectF pill = m_pill->geometry();
    QPainterPath path;
    // A radius of half the height makes the ends full half circles.
    path.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.fillPath(path, kit::white);
}

SecondaryScreenSecondaryHeader::SecondaryScreenSecondaryHeader(const AppTheme& theme, const QString& title,
                                                               QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SecondaryScreenSecondaryHeader"));
    setFixedHeight(kit::h(kHeaderHeight));
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("SecondaryScreenSecondaryHeaderTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    setTextSize(m_title, 24, QFont::Bold);
    // Has to come after the label is created, since it sets the label's colour directly.
    setTheme(theme);
    auto* row = new QHBoxLayout(this);
    // The bottom margin matches the grey line painted there, so the title is centred in the white
    // part above it.
    row->setContentsMargins(0, 0, 0, kit::h(2));
    row->addWidget(m_title);
}

void SecondaryScreenSecondaryHeader::setTitle(const QString& title)
{
    m_title->setText(title);
}
void SecondaryScreenSecondaryHeader::setTheme(const AppTheme& theme)
{
    setTextColour(m_title, theme.primary);
}
QString SecondaryScreenSecondaryHeader::title() const
{
    return m_title->text();
}

void SecondaryScreenSecondaryHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::white);
    // At least one pixel, so that the line does not vanish at small scales.
    const int line = qMax(1, kit::h(2));
    p.fillRect(QRect(0, height() - line, width(), line), kit::grey300);
}
