#pragma once

// Looks come from one style sheet, generated from the theme and set once on the role window.
// A widget takes a look by its kind, a property the sheet's rules select on, and a state within
// that look by its look state:
//
//     setKind(m_pay, "primaryButton");
//     setLookState(m_tab, selected ? "selected" : "");
//
// The sheet has no rule by widget type alone, so a widget without a kind keeps its own palette
// and font. Most kinds are written under the one widget type that carries them (a QLabel, a
// QPushButton, ...), so Qt tries them only on widgets of that type. Text sizes go through the widget's font
// (setTextSize), not the sheet. Widgets drawn many times a frame paint themselves with the theme and the kit colours
// (ui/kit/palette.h).
//
// A rule is written once in style.cpp with tokens: $primary (a theme colour), $grey300 (a kit
// colour), $grey500@50 (a colour at 50 % opacity), %r8 (8 design pixels scaled by the smaller ratio; also %w, %h, %sp).

#include <QByteArray>
#include <QString>

class QColor;
class QWidget;
struct AppTheme;

// The window's sheet for `theme`, at the current design-size scaling.
QString styleSheetFor(const AppTheme& theme);
// Expands the tokens of one rule text (exposed for the sheet's own tests).
QString expandStyleTokens(const QString& rules, const AppTheme& theme);

// The widget type the sheet writes the kind's rules under ("QLabel", ...); empty where they are
// `*` rules. A kind with a type is given only to widgets of that type.
QByteArray typeOfKind(const char* kind);
// Whether the widget can take the kind's look: it is of the kind's type, or the kind has none.
bool kindFits(const QWidget* widget, const char* kind);
// Gives the widget a look of the sheet; "" takes it away.
void setKind(QWidget* widget, const char* kind);
// A kind given to a widget of another type than its rules name is logged, and the widget goes
// without the look; the test programs make it stop the program instead.
void setKindMismatchFatal(bool fatal);
// A state within the widget's look ("selected", "error", ...); "" is the plain look.
void setLookState(QWidget* widget, const char* state);
// The widget's text at `designPx` design pixels (scaled as text), with `weight` when given.
void setTextSize(QWidget* widget, double designPx, int weight = -1);
// The widget's text at `pixels`, not scaled: for a look whose other lengths are fixed pixels too.
void setTextPixels(QWidget* widget, double pixels, int weight = -1);
// The widget's text in `colour` through its palette, as a sheet's `color` gives it: window,
// button and field text alike (a label inside a button draws in the button's text role).
void setTextColour(QWidget* widget, const QColor& colour);
