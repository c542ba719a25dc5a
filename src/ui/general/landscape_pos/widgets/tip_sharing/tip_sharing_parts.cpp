/*
 * Builds small widgets with names, sizes and style kinds already set, so that callers only have to
 * place and fill them. clearRows() empties a column whose last item is a stretch.
 */
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/kit/style.h"

namespace tipsharing {

QLabel* plainLabel(QWidget* parent, const QString& name, double size, int weight)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    setTextSize(l, size, weight);
    return l;
}

QWidget* dividerLine(QWidget* parent, Qt::Orientation orientation)
{
    auto* line = new QWidget(parent);
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    setKind(line, "divider");
    return line;
}

QScrollArea* whiteScrollArea(QWidget* parent, QWidget* content, const QString& name)
{
    auto* area = new QScrollArea(parent);
    if (!name.isEmpty()) area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the content, which may therefore be created without a
    // parent.
    area->setWidget(content);
    // These are three separate widgets lying on top of each other, so each one needs the white
    // style.
    for (QWidget* white : {static_cast<QWidget*>(area), content, area->viewport()}) setKind(white, "panel");
    area->verticalScrollBar()->setProperty("kind", "slimScrollBar");
    return area;
}

void clearRows(QVBoxLayout* rows)
{
    // Whatever item is last stays, so the column must end with its stretch. With one item or none,
    // nothing happens.
    while (rows->count() > 1) {
        QLayoutItem* item = rows->takeAt(0);
        if (QWidget* w = item->widget()) {
            // deleteLater() keeps the row alive until control returns to the event loop; hiding it
            // stops it from showing among the new rows until then.
            w->hide();
            w->deleteLater();
        }
        // takeAt() hands over the layout item, which does not own its widget, so the two are freed
        // separately.
        delete item;
    }
}

LabelValue addLabelValueRow(QVBoxLayout* column, QWidget* parent, const QString& name, double size)
{
    auto* line = new QHBoxLayout;
    LabelValue row{plainLabel(parent, name + QStringLiteral("Label"), size, QFont::Bold),
                   plainLabel(parent, name, size)};
    row.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(row.label);
    line->addStretch(1);
    line->addWidget(row.value);
    column->addLayout(line);
    return row;
}

}  // namespace tipsharing
