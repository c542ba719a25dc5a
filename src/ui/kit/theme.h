#pragma once

#include "services/theme/theme_utils.h"
#include "ui/kit/style.h"  // setTextColour, with the other looks

// The theme of this process's role window, for controls that paint with it but have no page of
// their own. The role window keeps it equal to its `appThemeProvider` value.
const AppTheme& currentTheme();
void setCurrentTheme(const AppTheme& theme);

class QColor;
class QScrollBar;
class QWidget;

// Fills the widget's background with `colour` from its own palette: a style sheet would restyle
// every widget inside it.
void fillBackground(QWidget* widget, const QColor& colour);

// A slim vertical bar (the sheet's kind "slimScrollBar"), for long lists: the platform style's bar
// takes milliseconds to paint at a counter screen's height.
void useSlimScrollBar(QScrollBar* bar);
