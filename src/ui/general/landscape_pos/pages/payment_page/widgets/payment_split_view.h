#pragma once

// The checks of a split group on the payment page: a strip of one tile per check under the
// order column and a dialog with all of them. A tap on a check locks and loads it through
// `TakingOrder`, so the whole page redraws for it.

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>

#include "constants/order_status.h"
#include "models/general/order/simple_order.h"
#include "ui/shell/overlay_of.h"

// The tilted "PAID" mark laid over a paid check's tile; invisible at opacity 0.
class SplitPaidStamp : public QWidget {
    Q_OBJECT
public:
    static constexpr double kAngleDegrees = -10;

    explicit SplitPaidStamp(double opacity, QWidget* parent = nullptr);
    double opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_opacity;
};

// One check as a tile: its lines of text on a coloured ground, optionally with the PAID mark.
class SplitOrderTile : public QAbstractButton {
    Q_OBJECT
public:
    struct Line {
        QString text;
        double fontSize = 14;  // pixels
        bool bold = false;
        Qt::Alignment alignment = Qt::AlignLeft;
    };
    SplitOrderTile(QList<Line> lines, QColor ground, QColor textColor, QWidget* parent = nullptr);

    const QList<Line>& lines() const { return m_lines; }
    QColor ground() const { return m_ground; }
    QColor textColor() const { return m_text; }
    // The strip's tiles keep their two lines at the top and bottom, the dialog's spread evenly.
    void setSpreadEvenly(bool even) { m_even = even; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Line> m_lines;
    QColor m_ground;
    QColor m_text;
    bool m_even = false;
};

class PaymentSplitView : public Page {
    Q_OBJECT
public:
    static constexpr double kHeight = 250;
    static constexpr double kTileWidth = 190;
    static constexpr double kPaidOpacity = 0.7;

    PaymentSplitView(const PageContext& context, QString currentOrderId, QList<SimpleOrder> splitOrders,
                     QWidget* parent = nullptr);

    static QString tileName(const QString& orderId) { return QStringLiteral("PaymentSplitViewTile_") + orderId; }

    // Opens the dialog of all checks; a chosen one is locked and loaded.
    QCoro::Task<> viewAll();

protected:
    void retranslate() override;

private:
    void build();
    void open(const QString& orderId);

    QString m_currentOrderId;
    QList<SimpleOrder> m_orders;
    QWidget* m_row = nullptr;
    QAbstractButton* m_viewAll = nullptr;
};

// The view-all dialog: the first check's table over a grid of every check coloured by its
// status. Closes with the chosen check's id, or with nothing from the close glyph or outside.
class ShowSplitOrder : public OverlayOf<QString> {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kCloseGlyph = 0xF2BA;

    ShowSplitOrder(const PageContext& context, QList<SimpleOrder> splitOrders);

    static QString tileName(const QString& orderId) { return QStringLiteral("ShowSplitOrderTile_") + orderId; }
    // The tile ground of a status: its table-status colour, grey for a status without one.
    static QColor groundOf(const OrderStatusText& orderStatus);
    // "3:05 PM", local time.
    static QString createdText(const DateTime& created);

    QSize sizeHint() const override;

private:
    QList<SimpleOrder> m_orders;
    QWidget* m_header;
};
