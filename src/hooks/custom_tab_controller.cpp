/*
 * Keeps the selected tab of a screen in one named child object that repeated calls find again.
 */
#include "hooks/custom_tab_controller.h"

namespace {
const char* const kName = "customTabController";
}

TabController::TabController(int length, int initialIndex, int animationDurationMs, QObject* parent)
    : QObject(parent), m_length(length), m_index(initialIndex), m_animationMs(animationDurationMs)
{
}

void TabController::animateTo(int index)
{
    if (index < 0 || index >= m_length || index == m_index) return;
    // Stored before the signal, so slots that call index() see the new tab.
    m_index = index;
    emit indexChanged(index);
}

TabController* useCustomTabController(QObject* screen)
{
    if (auto* existing = screen->findChild<TabController*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
        return existing;
    auto* controller = new TabController(7, 0, 0, screen);
    // The next call searches by this name; without it each call would create another controller.
    controller->setObjectName(QLatin1String(kName));
    return controller;
}
