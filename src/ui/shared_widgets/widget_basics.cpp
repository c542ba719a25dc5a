/*
 * Wraps the set-up of common Qt widgets and of text lookup into single calls. A body from listBody
 * has no parent until it is put somewhere; scrollArea hands its content to the area, which then
 * owns it.
 */
#include "ui/shared_widgets/widget_basics.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>

#include "extensions/color_extension.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "utils/translator.h"

namespace basics {

QLabel* label(QWidget* parent, const QString& objectName, double size, int weight, const char* kind)
{
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setTextFormat(Qt::PlainText);
    setKind(l, kind);
    setTextSize(l, size, weight);
    return l;
}

QWidget* listBody(QBoxLayout** items, Qt::Orientation direction, QMargins margins, int spacing)
{
    auto* body = new QWidget;
    setKind(body, "transparent");
    auto* layout = new QBoxLayout(direction == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, body);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    // The stretch takes the spare room, so rows keep together at the start. Further rows have to
    // be inserted before it: with three rows and the stretch, the next one goes to index 3.
    layout->addStretch(1);
    *items = layout;
    return body;
}

QScrollArea* scrollArea(QWidget* parent, const QString& objectName, QWidget* content, Qt::Orientation direction)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    if (direction == Qt::Vertical)
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    else
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setKind(area, "transparent");
    setKind(area->viewport(), "transparent");
    area->setWidget(content);
    return area;
}

QColor withOpacity(QColor colour, double opacity)
{
    return ColorExtension::withAlphaOpacity(colour, opacity);
}

QString translate(const QString& key, const QList<std::pair<QString, QString>>& args)
{
    QString text = Translator::tr(key);
    // The arguments are filled in one after another, so a marker inside an earlier value is
    // replaced by a later argument of that name.
    for (const auto& [name, value] : args) text.replace(QStringLiteral("{{") + name + QStringLiteral("}}"), value);
    return text;
}

}  // namespace basics
