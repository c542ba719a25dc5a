/*
 * Lays the bar out as one row: an optional leading block of fixed width, a stretch, then the
 * buttons in the order of the addTrailing calls. The stretch takes the free space and so keeps the
 * buttons at the right edge, with or without the leading block.
 */
#include "ui/general/tablet_order/widgets/header/tablet_header_bar.h"

#include <QBoxLayout>
#include <QPainter>

#include "ui/general/tablet_order/widgets/header/tablet_header.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"

TabletHeaderBar::TabletHeaderBar(const PageContext& context, bool leading, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabletHeaderBar"));
    setFixedHeight(qRound(kit::hf(kHeight)));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(qRound(kit::wf(20)), 0, qRound(kit::wf(20)), 0);
    m_row->setSpacing(0);
    if (leading) {
        auto* info = new HeaderLeadingInfo(context, this);
        info->setFixedWidth(qRound(kit::wf(kLeadingWidth)));
        m_row->addWidget(info);
    }
    m_row->addStretch(1);
}

void TabletHeaderBar::addTrailing(QWidget* button)
{
    m_row->addWidget(button);
}

QSize TabletHeaderBar::sizeHint() const
{
    // The width follows the row's contents; the height matches the fixed one.
    return {QWidget::sizeHint().width(), qRound(kit::hf(kHeight))};
}

void TabletHeaderBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), currentTheme().primary);
}
