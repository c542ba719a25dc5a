/*
 * Paints a fixed-height bar in the theme's primary colour and lays its children in one row:
 * optional leading info on the left, then a stretch, then whatever addTrailing appends.
 */
#include "ui/general/tablet_order/widgets/tablet_header_bar.h"

#include <QBoxLayout>
#include <QPainter>

#include "ui/general/tablet_order/widgets/tablet_header.h"
#include "ui/kit/theme.h"
#include "utils/screen_scaling.h"

TabletHeaderBar::TabletHeaderBar(const PageContext& context, bool leading, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabletHeaderBar"));
    setFixedHeight(qRound(ScreenScaling::h(kHeight)));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(qRound(ScreenScaling::w(20)), 0, qRound(ScreenScaling::w(20)), 0);
    m_row->setSpacing(0);
    if (leading) {
        auto* info = new HeaderLeadingInfo(context, this);
        info->setFixedWidth(qRound(ScreenScaling::w(kLeadingWidth)));
        m_row->addWidget(info);
    }
    // The stretch goes in before any trailing button, so buttons gather at the right edge in call
    // order, with or without the leading info.
    m_row->addStretch(1);
}

void TabletHeaderBar::addTrailing(QWidget* button) { m_row->addWidget(button); }

QSize TabletHeaderBar::sizeHint() const { return {QWidget::sizeHint().width(), qRound(ScreenScaling::h(kHeight))}; }

void TabletHeaderBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), currentTheme().primary);
}
