#pragma once

// Small pieces every handheld screen is made of: labels and dividers in the handheld's looks,
// the sheet spacing of the device, and the bottom sheet every handheld sheet is drawn on.

#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <QList>
#include <QString>

#include <utility>

#include "ui/kit/overlay.h"

class QBoxLayout;
class Spinner;
class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace handpos {

// A plain-text label at `size` design pixels in the look `kind` ("hhText", "hhMuted", ...).
QLabel* label(QWidget* parent, const QString& objectName, double size, int weight = 400, const char* kind = "hhText");
// A widget on a transparent ground whose layout (column or row) ends with a stretch, for the
// rows or items of a scrolling list.
QWidget* listBody(QBoxLayout** items, Qt::Orientation direction = Qt::Vertical, QMargins margins = {}, int spacing = 0);
// `content` in a frameless, transparent area scrolling in `direction` only.
QScrollArea* scrollArea(QWidget* parent, const QString& objectName, QWidget* content,
                        Qt::Orientation direction = Qt::Vertical);
// The handheld's progress ring: the primary colour, 24 device pixels.
Spinner* spinner(QWidget* parent);
// A column without margins whose first item is the progress ring, centred; `ring` receives it.
QVBoxLayout* columnWithSpinner(QWidget* owner, Spinner** ring);
// A line 1 pixel high in grey at 50 % opacity.
QFrame* divider(QWidget* parent, Qt::Orientation orientation = Qt::Horizontal);
// The side spacing of handheld sheets and modals: 12 on PAX devices, else 16 (scaled).
int sheetPadding();
// The colour with that opacity (0 to 1).
QColor withOpacity(QColor colour, double opacity);
// A translated text with its named arguments filled in ("{{value}}" for the argument "value").
QString translate(const QString& key, const QList<std::pair<QString, QString>>& args = {});

// A colour from its hex text (six digits, with or without a hash sign); none for other texts.
std::optional<QColor> hexColour(const QString& text);

// Sizes the handheld screens give without a unit are device pixels of a handheld 360 wide, twice
// the design units of the 720-wide design: `px` scales such a length (by the smaller factor),
// `dpText` gives such a text size in design pixels (for setTextSize and label).
int px(double devicePixels);
constexpr double dpText(double devicePixels) { return 2 * devicePixels; }

// Scaled design lengths for widgets without a page of their own.
int w(double v);
int h(double v);
int r(double v);
int sp(double v);

}  // namespace handpos

// A chip of the handheld's filter and party rows: a checkable button without focus whose label
// has its own size and weight; each row paints its own look.
class HandposChip : public QAbstractButton {
public:
    HandposChip(QString label, double textSize, int weight, QWidget* parent);

protected:
    // `text` with `padding` at either side, `height` high.
    QSize chipSize(const QString& text, int padding, int height) const;
};

// The handheld bottom sheet: as wide as the screen, white with rounded top corners, rising from
// the bottom edge. Its height is a share of the screen's (`maxShare`), or, with `fitContent`, what
// its layout needs up to that share.
class HandposSheet : public Overlay {
    Q_OBJECT
public:
    explicit HandposSheet(const PageContext& context, double maxShare = 0.65, bool fitContent = false,
                          QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Less than the share by this many device pixels (the switch-table sheet).
    void setHeightReduction(double designPx) { m_reduction = designPx; }

private:
    double m_maxShare;
    bool m_fitContent;
    double m_reduction = 0;
};
