#pragma once

// Small pieces every handheld screen is made of: dividers and load states in the handheld's looks,
// the sheet spacing of the device, and the bottom sheet every handheld sheet is drawn on (labels,
// lists and sizes are the shared basics' and the kit's, named here as the handheld's).

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QString>

#include <utility>

#include "ui/kit/load_state.h"
#include "ui/kit/overlay.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/widget_basics.h"

class QBoxLayout;
class QFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace handpos {

using basics::label;
using basics::listBody;
using basics::translate;
using basics::withOpacity;
// The handheld's lengths and text sizes in device pixels, and the design-unit scaling.
using kit::dpText;
using kit::h;
using kit::px;
using kit::r;
using kit::sp;
using kit::w;

// A load state over `content` (none: a page with nothing but its load) in the handheld's look:
// the 24-pixel ring in the primary colour.
LoadState* loadState(QWidget* content, QWidget* parent, const QString& objectName,
                     LoadState::Views views = LoadState::Views::Made);
// A column without margins that fills `owner` with a load state over `content`.
LoadState* loadStateColumn(QWidget* content, QWidget* owner, const QString& objectName);
// The shared scroll area without its bars: the handheld is scrolled by finger, and a desktop bar
// would take the room of the lists' edges and cross a row of chips.
QScrollArea* scrollArea(QWidget* parent, const QString& objectName, QWidget* content,
                        Qt::Orientation direction = Qt::Vertical);
// The font, a pixel smaller at a time down to the text size `smallest` (device pixels), until
// the text fits `room`: a name that does not fit takes a smaller size before it is cut.
QFont fittedFont(QFont font, const QString& text, int room, double smallest);
// A line 1 pixel high in grey at 50 % opacity.
QFrame* divider(QWidget* parent, Qt::Orientation orientation = Qt::Horizontal);
// The side spacing of handheld sheets and modals: 12 on PAX devices, else 16 (scaled).
int sheetPadding();

// A colour from its hex text (six digits, with or without a hash sign); none for other texts.
std::optional<QColor> hexColour(const QString& text);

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
