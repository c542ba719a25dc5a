#include "ui/kit/overlay.h"

#include <QLayout>

Overlay::Overlay(const PageContext& context, QWidget* parent) : Page(context, parent) {}

void Overlay::finishWith(RouteResult result)
{
    if (m_finished) return;
    m_finished = true;
    emit finished(result);
}

QSize Overlay::sizeForWidth(int width) const
{
    if (!layout()) return {width, 0};
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : layout()->sizeHint().height();
    return {width, height};
}
