#pragma once

// One order of the orders overview grid, painted in one pass: a strip in the status colour with
// the order type, table, car and platform marks, then the fact rows the store enabled for the
// order's type, and under it, for orders waiting on the pickup screen, "Mark Ready".

#include <functional>

#include <QAbstractButton>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "constants/order_status.h"
#include "models/general/order/simple_order.h"

struct Data;
class QPushButton;

// Order type -> the display-format ids the store enabled for it.
using DisplayFormatSets = QHash<QString, QSet<int>>;

class OrdersOverviewPageOrder : public QWidget {
    Q_OBJECT
public:
    struct Row {
        int formatId;
        int glyph;
        QString text;
    };
    struct Inputs {
        SimpleOrder order;
        std::function<void(const QString&)> onTap;
        double rowTextSize = 16;  // design units, already times the factor
        double factor = 1;
        const DisplayFormatSets* formats = nullptr;
        bool canMarkReady = false;
        std::function<void(const QString&)> onMarkReady;
    };

    explicit OrdersOverviewPageOrder(Inputs inputs, QWidget* parent = nullptr);
    // The tile shows another order: a new search or tap reuses the tiles it has.
    void setInputs(Inputs inputs);

    // Shows `rows` in order in `tiles`, made under `parent` where there are too few and the rest
    // taken away; the first `kept` tiles already show their rows. A tile is given its new order,
    // not made again.
    static void showRows(QList<OrdersOverviewPageOrder*>& tiles, const QList<SimpleOrder>& rows, qsizetype kept,
                         QWidget* parent, const std::function<Inputs(const SimpleOrder&)>& inputsFor);

    static DisplayFormatSets formatSets(const Data* data);
    static bool _isFormatEnabled(const DisplayFormatSets& formats, const QString& orderType, int formatId);
    static int _getOriginPlatformIcon(const std::optional<QString>& originPlatform);
    static QColor _getColorFromStatus(OrderStatus status);
    // The rows drawn for `order`, in drawing order.
    static QList<Row> rowsFor(const SimpleOrder& order, const DisplayFormatSets& formats);
    // The strip's centred label.
    static QString typeLabel(const SimpleOrder& order);

    const SimpleOrder& order() const { return m_in.order; }
    const QList<Row>& rows() const { return m_rows; }
    QAbstractButton* face() const { return m_face; }
    QPushButton* markReadyButton() const { return m_markReady; }
    QSize sizeHint() const override;

private:
    friend class OrderTileFace;
    void apply();
    Inputs m_in;
    QList<Row> m_rows;
    QAbstractButton* m_face;
    QPushButton* m_markReady = nullptr;
};
