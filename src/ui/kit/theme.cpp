#include "ui/kit/theme.h"

namespace {
AppTheme& slot()
{
    static AppTheme theme = ThemeUtils::getPosTheme();
    return theme;
}
}  // namespace

const AppTheme& currentTheme() { return slot(); }
void setCurrentTheme(const AppTheme& theme) { slot() = theme; }
