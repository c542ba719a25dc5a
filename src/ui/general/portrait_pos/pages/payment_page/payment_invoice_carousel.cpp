/*
 * Shows a row of equally wide pages, one at a time, and slides between them on a swipe. m_offset
 * is the row's scroll position in pixels and m_current the page shown or being slid to; place
 * turns the offset into page positions and makes the pages that come into view. Pages are made
 * lazily through the maker given to setPages, the neighbours only after a first paint. pageChanged
 * is emitted on arrival, after a jump or at the end of a slide.
 */
#include "ui/general/portrait_pos/pages/payment_page/payment_invoice_carousel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QTimer>

PaymentInvoiceCarousel::PaymentInvoiceCarousel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaymentInvoiceCarousel"));
    m_animation = new QPropertyAnimation(this, "offset", this);
    m_animation->setDuration(500);
    m_animation->setEasingCurve(QEasingCurve::InCubic);
    // A slide stopped midway doesn't emit finished, so only the page finally reached is reported.
    connect(m_animation, &QPropertyAnimation::finished, this, [this] { arrive(m_current); });
}

// Drops the old pages and starts with empty slots, keeping the current index where it still fits:
// index 3 with a count of 2 becomes 1, and a count of 0 gives 0. deleteLater lets a page whose own
// handler led here finish first.
void PaymentInvoiceCarousel::setPages(int count, PageMaker make)
{
    for (const auto& old : m_pages)
        if (old) old->deleteLater();
    m_make = std::move(make);
    m_pages = QList<QPointer<QWidget>>(std::max(0, count));
    m_current = std::clamp(m_current, 0, std::max(0, count - 1));
    m_offset = m_current * width();
    place();
}

void PaymentInvoiceCarousel::jumpTo(int index)
{
    if (index < 0 || index >= count()) return;
    m_animation->stop();
    m_current = index;
    setOffset(index * width());
    arrive(index);
}

bool PaymentInvoiceCarousel::sliding() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void PaymentInvoiceCarousel::animateTo(int index)
{
    if (index < 0 || index >= count()) return;
    m_animation->stop();
    // Set before the slide starts, so a swipe during it counts from the target page. The slide
    // begins at the present offset and doesn't jump back.
    m_current = index;
    m_animation->setStartValue(m_offset);
    m_animation->setEndValue(index * width());
    m_animation->start();
}

void PaymentInvoiceCarousel::setOffset(int offset)
{
    m_offset = offset;
    place();
}

void PaymentInvoiceCarousel::arrive(int index)
{
    emit pageChanged(index);
}

void PaymentInvoiceCarousel::place()
{
    // At least 1, because the width divides below. With a width of 400, offset 400 needs page 1
    // alone; offset 401 needs pages 1 and 2.
    const int w = std::max(1, width());
    // Now: the pages under the viewport (all of them while it slides). The shown one's
    // neighbours once the carousel is on screen.
    make(std::max(0, m_offset / w), std::min(count() - 1, (m_offset + w - 1) / w));
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]) m_pages[i]->setGeometry(i * width() - m_offset, 0, width(), height());
    if (m_painted) makeNeighboursLater();
}

void PaymentInvoiceCarousel::make(int first, int last)
{
    for (int i = std::max(0, first); i <= last && i < count() && m_make; ++i) {
        if (m_pages[i]) continue;
        QWidget* page = m_make(i, this);
        page->setGeometry(i * width() - m_offset, 0, width(), height());
        // A child added to a parent already on screen stays hidden until it is shown.
        page->show();
        m_pages[i] = page;
    }
}

void PaymentInvoiceCarousel::makeNeighboursLater()
{
    const auto missing = [this](int i) { return i >= 0 && i < count() && !m_pages[i]; };
    // One pending timer is enough: it reads m_current when it fires, so it serves the page current
    // by then.
    if (m_neighboursDue || !(missing(m_current - 1) || missing(m_current + 1))) return;
    m_neighboursDue = true;
    QTimer::singleShot(0, this, [this] {
        m_neighboursDue = false;
        make(m_current - 1, m_current + 1);
    });
}

void PaymentInvoiceCarousel::paintEvent(QPaintEvent*)
{
    // The frame with the shown page is out: the pages a swipe reaches next are made after it.
    m_painted = true;
    makeNeighboursLater();
    emit painted();
}

void PaymentInvoiceCarousel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At rest the offset follows the new width: page 2 goes from 800 to 1000 when the width grows
    // from 400 to 500. During a slide the animation owns the offset.
    if (m_animation->state() != QAbstractAnimation::Running) m_offset = m_current * width();
    place();
}

void PaymentInvoiceCarousel::mousePressEvent(QMouseEvent* event)
{
    m_pressX = event->position().toPoint().x();
}

void PaymentInvoiceCarousel::mouseReleaseEvent(QMouseEvent* event)
{
    // A negative value means no press is pending, so a release without one is ignored.
    if (m_pressX < 0) return;
    const int moved = event->position().toPoint().x() - m_pressX;
    m_pressX = -1;
    // A swipe of a fifth of the width turns one page; none past either end.
    if (std::abs(moved) < width() / 5) return;
    // A move to the left brings the next page, one to the right the previous. At a width of 400,
    // 79 pixels do nothing and 80 turn the page.
    const int next = m_current + (moved < 0 ? 1 : -1);
    if (next >= 0 && next < count()) animateTo(next);
}
