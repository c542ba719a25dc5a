#include "ui/kit/overlay.h"

Overlay::Overlay(const PageContext& context, QWidget* parent) : Page(context, parent) {}

void Overlay::finish(RouteResult result)
{
    if (m_finished) return;
    m_finished = true;
    emit finished(result);
}
