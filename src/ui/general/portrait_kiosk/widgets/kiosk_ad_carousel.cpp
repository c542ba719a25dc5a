/*
 * Shows one picture at a time and slides to the next on a clock tick. Showing the widget starts
 * the timer and hiding it drops the timer; each tick runs the animation, which moves m_slide from
 * 0 to 1 and repaints. The index advances only when the slide finishes, so painting derives both
 * pictures from m_index and m_slide.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_carousel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "providers/event_clock.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/network_picture.h"

KioskAdCarousel::KioskAdCarousel(QStringList urls, bool stopOnTouch, QWidget* parent)
    : QWidget(parent), m_urls(std::move(urls)), m_stopOnTouch(stopOnTouch), m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("KioskAdCarousel"));
    m_animation->setDuration(kSlideMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_slide = v.toDouble();
        update();
    });
    // At slide 1 the next picture already fills the widget, so resetting the slide and advancing
    // the index together causes no jump. With three pictures, index 2 wraps to 0; the max avoids a
    // modulo by zero on an empty list.
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_slide = 0;
        m_index = (m_index + 1) % std::max<qsizetype>(1, m_urls.size());
        update();
    });
}

KioskAdCarousel::~KioskAdCarousel()
{
    // The timer's callback captures this, so it must not outlive the widget.
    if (m_turn) m_turn->cancel();
}

bool KioskAdCarousel::isTurning() const
{
    return m_turn && m_turn->isActive();
}

void KioskAdCarousel::startTurning()
{
    // m_stopped outlasts hiding, so a touched carousel stays still when shown again.
    if (m_urls.size() < 2 || m_stopped || isTurning()) return;
    m_turn = uiClock()->start(kTurnTimer, kTurnMs, true, [this] { turn(); });
}

void KioskAdCarousel::turn()
{
    // A tick during a slide is dropped, leaving that slide to finish.
    if (m_animation->state() == QAbstractAnimation::Running) return;
    m_animation->start();
}

void KioskAdCarousel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    startTurning();
}

void KioskAdCarousel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_turn) m_turn->cancel();
    m_turn.reset();
}

void KioskAdCarousel::mousePressEvent(QMouseEvent* event)
{
    if (m_stopOnTouch) {
        m_stopped = true;
        // Only further ticks are cancelled; a slide already running still completes.
        if (m_turn) m_turn->cancel();
    }
    // The page behind decides what a tap does.
    event->ignore();
}

void KioskAdCarousel::paintPicture(QPainter& p, int index, const QRect& box)
{
    const QPixmap picture = networkpicture::pictureFor(m_urls.value(index), this);
    if (picture.isNull()) {
        p.fillRect(box, currentTheme().primaryLight);
        return;
    }
    // Covers the box: scaled up to fill, the overflow cut.
    const QSize scaled = picture.size().scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    // An 800x600 picture in a 1080x600 box scales to 1080x810, so 105 pixels are cut from both top
    // and bottom.
    const QRect source((scaled.width() - box.width()) / 2, (scaled.height() - box.height()) / 2, box.width(),
                       box.height());
    p.save();
    p.setClipRect(box);
    p.drawPixmap(QRect(box.topLeft() - source.topLeft(), scaled), picture);
    p.restore();
}

void KioskAdCarousel::paintEvent(QPaintEvent*)
{
    if (m_urls.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // At width 1080 and slide 0.25, the current picture sits at -270 and the next at 810.
    const int offset = qRound(m_slide * width());
    paintPicture(p, m_index, rect().translated(-offset, 0));
    if (m_slide > 0) paintPicture(p, (m_index + 1) % m_urls.size(), rect().translated(width() - offset, 0));
    if (m_urls.size() < 2) return;
    // Page dots along the bottom.
    p.setRenderHint(QPainter::Antialiasing);
    const double d = kit::rf(14);
    const double gap = kit::rf(12);
    const double total = m_urls.size() * d + (m_urls.size() - 1) * gap;
    double x = (width() - total) / 2;
    const double y = height() - d - kit::rf(20);
    // The highlighted dot changes halfway through the slide, before m_index does.
    const int shown = m_slide >= 0.5 ? (m_index + 1) % m_urls.size() : m_index;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_urls.size(); ++i, x += d + gap) {
        p.setBrush(i == shown ? kit::white : kit::white40);
        p.drawEllipse(QRectF(x, y, d, d));
    }
}
