#pragma once

// Small pieces the item and amount views of the split-check page share.

#include <functional>

#include <QFrame>
#include <QLayout>
#include <QScrollArea>
#include <QWidget>

#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/translator.h"

namespace splitview {

// The outline of a check card and the rules inside it.
inline const QColor& kCardBorder = kit::grey300;

// The red "delete" text button in a check card's header.
inline SimpleButton* deleteButton(const QString& name, std::function<void()> action, QWidget* parent)
{
    SimpleButton::Options look;
    look.fontSize = kit::spf(20);
    look.foregroundColor = kit::red700;
    look.height = qRound(kit::hf(44));
    look.padding = QMargins(qRound(kit::wf(12)), 0, qRound(kit::wf(12)), 0);
    auto* button = new SimpleButton(Translator::tr(QStringLiteral("delete")), std::move(action), look, parent);
    button->setObjectName(name);
    return button;
}

// A frameless area scrolling `content` in one direction, over its parent's background.
inline QScrollArea* scrollArea(const QString& name, QWidget* content, Qt::Orientation direction, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(direction == Qt::Horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(direction == Qt::Vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    content->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

// Takes every item from `from` on out of the layout. Their widgets may be inside their own tap
// handler, so they leave the tree (and the name lookups) now and are freed once the event is over.
inline void clearLayout(QLayout* layout, int from = 0)
{
    while (layout->count() > from) {
        QLayoutItem* item = layout->takeAt(from);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setObjectName(QString());
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

}  // namespace splitview
