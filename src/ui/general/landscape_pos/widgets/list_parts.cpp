/*
 * Makes labels that show text literally, and takes replaced widgets out of sight and out of name
 * lookups before their deferred deletion.
 */
#include "ui/general/landscape_pos/widgets/list_parts.h"

#include <QLabel>

#include "ui/kit/style.h"

namespace listparts {

QLabel* plainLabel(const QString& text, QWidget* parent, double size, int weight)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    setTextSize(l, size, weight);
    return l;
}

void retire(QWidget* widget)
{
    widget->hide();
    widget->setObjectName(QString());
    // Children lose their names too, so a lookup by name finds the replacement's parts, not these.
    for (QObject* child : widget->findChildren<QObject*>()) child->setObjectName(QString());
    widget->deleteLater();
}

}  // namespace listparts
