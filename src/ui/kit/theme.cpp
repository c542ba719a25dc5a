/*
 * Keeps the process's one theme in a function static, filled on first use, and gives widgets plain
 * looks.
 */
#include "ui/kit/theme.h"

#include <QScrollBar>

#include "ui/kit/style.h"

namespace {
AppTheme& slot()
{
    static AppTheme theme = ThemeUtils::getPosTheme();
    return theme;
}
}  // namespace

const AppTheme& currentTheme()
{
    return slot();
}
void setCurrentTheme(const AppTheme& theme)
{
    // Assigned in place, so references already taken from currentTheme() stay valid and see the
    // new values.
    slot() = theme;
}

void fillBackground(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void useSlimScrollBar(QScrollBar* bar)
{
    setKind(bar, "slimScrollBar");
}
