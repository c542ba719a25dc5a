#pragma once

#include "services/theme/theme_utils.h"

// The theme of this process's role window, for controls that paint with it but have no page of
// their own. The role window keeps it equal to its `appThemeProvider` value.
const AppTheme& currentTheme();
void setCurrentTheme(const AppTheme& theme);

class QScrollBar;

// A slim vertical bar drawn from a few rules, for long lists: the platform style's bar takes
// milliseconds to paint at a counter screen's height.
void useSlimScrollBar(QScrollBar* bar);
