#pragma once

#include <QList>

#include <qcorotask.h>

#include "models/general/order/simple_order.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QStackedLayout;
class QVBoxLayout;
class DialogHeader;

// The open temporary-table orders of the business day (from the last close-out to an hour from
// now), oldest first; a tap on one closes with it, the close button or a tap outside with
// nothing. While loading (and when loading failed) it shows its progress indicator.
class TemporaryTableDialog : public OverlayOf<SimpleOrder> {
    Q_OBJECT
public:
    explicit TemporaryTableDialog(const PageContext& context);

    // The open standing orders, oldest first.
    static QList<SimpleOrder> temporaryTables(const QList<SimpleOrder>& orders);

    bool isLoading() const { return m_loading; }
    const QList<SimpleOrder>& orders() const { return m_orders; }
    static QString rowName(const QString& orderId) { return QStringLiteral("TemporaryTableRow_") + orderId; }

    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    QCoro::Task<> _loadTemporaryTables();
    void redraw();

    QList<SimpleOrder> m_orders;
    bool m_loading = true;
    DialogHeader* m_header;
    QStackedLayout* m_body;
    QVBoxLayout* m_rows;
};
