#pragma once

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QColor>

#include "ui/kit/palette.h"
#include "ui/shared_widgets/wrapped_text.h"

// The flat tile of the order-entry panels: menu and category tabs, variant and modifier buttons.
// A rounded box of one colour with a bold centred text (cut with an ellipsis after `maxLines`)
// and an optional `KorIcons` glyph above it. Sizes are design units.
class MenuTile : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        double width = 116.5;
        // The order-entry widths are the screen's own pixels: this one, where it is set.
        std::optional<int> pixelWidth;
        double height = 71;
        double radius = 4;
        double fontSize = 14;
        int maxLines = 2;
        QColor fill = kit::white;
        QColor textColor = kit::darkGrey;
        std::optional<int> glyph;  // drawn 20 high above the text
    };

    MenuTile(const QString& label, Look look, std::function<void()> action, QWidget* parent = nullptr);

    const Look& look() const { return m_look; }
    void setLook(const Look& look);
    QSize sizeHint() const override;
    // The text's font, smaller where its longest word would not fit the tile's width: lines
    // break between words, never inside one.
    QFont textFont() const;
    // The lines the tile shows.
    QStringList shownLines() const;

    static inline const QColor kDarkGrey = kit::darkGrey;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF textBox() const;

    Look m_look;
};

// Text of `lines` lines at most in `box`, the last cut with an ellipsis when the text goes on.
void drawWrappedText(class QPainter& painter, const QRectF& box, const QString& text, int maxLines);
// Takes a widget out of its panel at once (no longer found by name) and deletes it later: it may
// be the button whose tap is being handled.
void discardWidget(QWidget* widget);
// A record's colour code ("#RRGGBB"); none when absent or not a colour.
std::optional<QColor> colorFromCode(const std::optional<QString>& code);
// A vertically scrolling box without frame or background of its own.
class QScrollArea* verticalScrollBox(QWidget* parent);
// A font of that design size (scaled) and weight.
QFont panelFont(double size, QFont::Weight weight = QFont::Bold);
// The font of a menu tile's words: as `panelFont`, but on a screen narrower than the design no
// smaller than twelve pixels (or the design size, when that is smaller).
QFont tileFont(double size, QFont::Weight weight = QFont::Bold);
