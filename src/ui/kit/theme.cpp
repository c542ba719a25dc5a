#include "ui/kit/theme.h"

#include <QScrollBar>

#include "utils/screen_scaling.h"

namespace {
AppTheme& slot()
{
    static AppTheme theme = ThemeUtils::getPosTheme();
    return theme;
}
}  // namespace

const AppTheme& currentTheme() { return slot(); }
void setCurrentTheme(const AppTheme& theme) { slot() = theme; }

void fillBackground(QWidget* widget, const QColor& colour)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void useSlimScrollBar(QScrollBar* bar)
{
    const int width = qRound(ScreenScaling::w(10));
    bar->setStyleSheet(QStringLiteral("QScrollBar:vertical{width:%1px;background:#F5F5F5;margin:0;border:none;}"
                                      "QScrollBar::handle:vertical{background:#BDBDBD;min-height:%2px;border-radius:%3px;margin:2px;}"
                                      "QScrollBar::add-line,QScrollBar::sub-line{height:0;border:none;background:none;}"
                                      "QScrollBar::add-page,QScrollBar::sub-page{background:none;}")
                           .arg(width)
                           .arg(qRound(ScreenScaling::h(40)))
                           .arg(std::max(1, width / 2 - 2)));
}
