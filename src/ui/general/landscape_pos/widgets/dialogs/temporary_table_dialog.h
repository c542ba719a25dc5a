#pragma once

#include <QList>

#include <qcorotask.h>

#include "models/general/order/simple_order.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class LoadState;
class QVBoxLayout;
class DialogHeader;

// The open temporary-table orders of the business day (from the last close-out to an hour from
// now), oldest first; a tap on one closes with it, the close button or a tap outside with
// nothing. Its list shows through the kit's load state (a failed load offers Retry).
class TemporaryTableDialog : public OverlayOf<SimpleOrder> {
    Q_OBJECT
public:
    explicit TemporaryTableDialog(const PageContext& context);

    // The open standing orders, oldest first.
    static QList<SimpleOrder> temporaryTables(const QList<SimpleOrder>& orders);

    bool isLoading() const;
    LoadState* loadState() const { return m_load; }
    const QList<SimpleOrder>& orders() const { return m_orders; }
    static QString rowName(const QString& orderId) { return QStringLiteral("TemporaryTableRow_") + orderId; }

    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    void load();
    QCoro::Task<> _loadTemporaryTables();
    void redraw();

    QList<SimpleOrder> m_orders;
    DialogHeader* m_header;
    LoadState* m_load;
    QVBoxLayout* m_rows;
};
