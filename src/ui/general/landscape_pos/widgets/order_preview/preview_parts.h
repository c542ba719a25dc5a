#pragma once

// Small pieces the order previews share: a plain-text label in a look of the sheet, a thin rule,
// a scrolling column, and the icon-and-text buttons of their side panels.

#include <functional>
#include <optional>

#include <QColor>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;
class KORIconTextButton;

namespace previewparts {

// `text` shown as it is, in the sheet's `kind`, at `size` design pixels (and `weight`).
QLabel* label(const QString& text, const char* kind, double size, int weight, QWidget* parent);
// A rule 1 high in the sheet's `kind` ("primaryRule", "greyRule").
QWidget* rule(const char* kind, QWidget* parent);
// A frameless scroll area filling `parent`'s own column, and the column inside it.
QVBoxLayout* scrollingColumn(QWidget* parent, bool verticalBar = true);

struct SideButton {
    int glyph = 0;
    QString label;
    std::optional<QColor> textColor;
    std::optional<QColor> background;
    bool enabled = true;
};
// A side-panel button 80 high: the glyph over the label, no border of its own.
KORIconTextButton* sideButton(const SideButton& look, std::function<void()> action, QWidget* parent);

}  // namespace previewparts
