#include "ui/general/portrait_pos/widgets/handpos_look.h"

#include <algorithm>

#include <QFontMetrics>
#include <QFrame>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>

#include "services/theme/responsive_utils.h"
#include "ui/kit/load_state.h"
#include "ui/kit/load_state_look.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/floor_objects.h"

namespace handpos {

LoadState* loadState(QWidget* content, QWidget* parent, const QString& objectName, LoadState::Views views)
{
    return loadStateLooking(content, parent, objectName, px(24), currentTheme().primary, views);
}

LoadState* loadStateColumn(QWidget* content, QWidget* owner, const QString& objectName)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* state = loadState(content, owner, objectName);
    layout->addWidget(state);
    return state;
}

QFrame* divider(QWidget* parent, Qt::Orientation orientation)
{
    auto* line = new QFrame(parent);
    setKind(line, "hhDivider");
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

QScrollArea* scrollArea(QWidget* parent, const QString& objectName, QWidget* content, Qt::Orientation direction)
{
    QScrollArea* area = basics::scrollArea(parent, objectName, content, direction);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

QFont fittedFont(QFont font, const QString& text, int room, double smallest)
{
    const int least = std::max(1, sp(dpText(smallest)));
    while (font.pixelSize() > least && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

int sheetPadding()
{
    return px(ResponsiveUtils::getHandposTakingOrderPageModalPadding());
}

std::optional<QColor> hexColour(const QString& text)
{
    return floorobjects::hexColour(text);
}

}  // namespace handpos

HandposChip::HandposChip(QString label, double textSize, int weight, QWidget* parent) : QAbstractButton(parent)
{
    setText(std::move(label));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setTextSize(this, textSize, weight);
}

QSize HandposChip::chipSize(const QString& text, int padding, int height) const
{
    return {QFontMetrics(font()).horizontalAdvance(text) + 2 * padding, height};
}

HandposSheet::HandposSheet(const PageContext& context, double maxShare, bool fitContent, QWidget* parent)
    : Overlay(context, parent), m_maxShare(maxShare), m_fitContent(fitContent)
{
    setPlacement(Placement::Bottom);
    setDismissible(true);
    // A PIN page opened from a sheet shows above it; the sheet comes back with its page.
    setStaysWithPage(true);
}

QSize HandposSheet::sizeHint() const
{
    const QSizeF screen = kit::screenSize();
    const int most = qRound(screen.height() * m_maxShare) - handpos::px(m_reduction);
    int height = most;
    if (m_fitContent && layout()) height = std::min(most, layout()->totalHeightForWidth(qRound(screen.width())));
    if (m_fitContent && layout() && height <= 0) height = std::min(most, layout()->sizeHint().height());
    return {qRound(screen.width()), height};
}

void HandposSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = handpos::px(25);
    QPainterPath shape;
    const QRectF box = rect();
    shape.moveTo(box.left(), box.bottom() + 1);
    shape.lineTo(box.left(), box.top() + radius);
    shape.quadTo(box.topLeft(), QPointF(box.left() + radius, box.top()));
    shape.lineTo(box.right() + 1 - radius, box.top());
    shape.quadTo(QPointF(box.right() + 1, box.top()), QPointF(box.right() + 1, box.top() + radius));
    shape.lineTo(box.right() + 1, box.bottom() + 1);
    shape.closeSubpath();
    p.fillPath(shape, kit::white);
}
