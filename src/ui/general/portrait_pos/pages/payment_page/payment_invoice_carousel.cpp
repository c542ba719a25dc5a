#include "ui/general/portrait_pos/pages/payment_page/payment_invoice_carousel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QResizeEvent>

PaymentInvoiceCarousel::PaymentInvoiceCarousel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaymentInvoiceCarousel"));
    m_animation = new QPropertyAnimation(this, "offset", this);
    m_animation->setDuration(500);
    m_animation->setEasingCurve(QEasingCurve::InCubic);
    connect(m_animation, &QPropertyAnimation::finished, this, [this] { arrive(m_current); });
}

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

bool PaymentInvoiceCarousel::sliding() const { return m_animation->state() == QAbstractAnimation::Running; }

void PaymentInvoiceCarousel::animateTo(int index)
{
    if (index < 0 || index >= count()) return;
    m_animation->stop();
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

void PaymentInvoiceCarousel::arrive(int index) { emit pageChanged(index); }

void PaymentInvoiceCarousel::place()
{
    const int w = std::max(1, width());
    // In view: the pages under the viewport (all of them while it slides) and the shown one's
    // neighbours.
    const int first = std::max(0, std::min(m_offset / w, m_current - 1));
    const int last = std::min(count() - 1, std::max((m_offset + w - 1) / w, m_current + 1));
    for (int i = first; i <= last && m_make; ++i) {
        if (m_pages[i]) continue;
        QWidget* page = m_make(i, this);
        page->setGeometry(i * width() - m_offset, 0, width(), height());
        page->show();
        m_pages[i] = page;
    }
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]) m_pages[i]->setGeometry(i * width() - m_offset, 0, width(), height());
}

void PaymentInvoiceCarousel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_animation->state() != QAbstractAnimation::Running) m_offset = m_current * width();
    place();
}

void PaymentInvoiceCarousel::mousePressEvent(QMouseEvent* event) { m_pressX = event->position().toPoint().x(); }

void PaymentInvoiceCarousel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressX < 0) return;
    const int moved = event->position().toPoint().x() - m_pressX;
    m_pressX = -1;
    // A swipe of a fifth of the width turns one page; none past either end.
    if (std::abs(moved) < width() / 5) return;
    const int next = m_current + (moved < 0 ? 1 : -1);
    if (next >= 0 && next < count()) animateTo(next);
}
