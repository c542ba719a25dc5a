#pragma once

// The prompt shown while a card terminal works, on every screen that takes a card, and the two
// small pieces the card dialogs are drawn with.

#include <optional>

#include <QColor>

#include "ui/shell/overlay_of.h"

class QLabel;

namespace card_alerts {
// A white box with rounded corners over the whole widget.
void paintBox(QWidget* widget, double radius);
// A centred, wrapped plain-text label.
QLabel* centred(const QString& name, QWidget* parent);
}  // namespace card_alerts

// A white box with a card icon in the given colour (the theme's primary without one) and "Please
// insert, swipe or tap your card"; not closed by a tap outside. Whoever opens it closes it.
class CreditCardPageSwipeAlert : public OverlayOf<void> {
    Q_OBJECT
public:
    explicit CreditCardPageSwipeAlert(const PageContext& context, std::optional<QColor> colour = std::nullopt);
    void close() { finish(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
