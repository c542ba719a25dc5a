#pragma once

// The reason picker shown before an order is voided or a line deleted: the store's reasons of
// that kind, the first default one chosen at first; "OK" answers the chosen name ("" for none).

#include <QList>
#include <QString>

#include "models/general/menu/catalogue_small_records.h"
#include "ui/shell/overlay_of.h"

struct Data;
class QVBoxLayout;

class DeleteReasonView : public OverlayOf<QString> {
    Q_OBJECT
public:
    // "order" for an order's void reasons; any other kind for line deletion reasons.
    DeleteReasonView(const PageContext& context, QString kind);

    static QList<VoidReason> reasonsFor(const Data* data, const QString& kind);
    // The name of the first reason flagged default, "" when none is.
    static QString preselected(const QList<VoidReason>& reasons);
    QString selected() const { return m_selected; }

private:
    void refresh();

    QList<VoidReason> m_reasons;
    QString m_selected;
    QVBoxLayout* m_list;
};
