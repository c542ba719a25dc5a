#pragma once

// The lines of the held order on the handheld taking-order page, by seat: a seat header (with two
// or more seats), the unsent lines, then the sent ones (label bars when a seat has both kinds),
// the order note and the totals. A tap on a seat header makes it the current seat; a tap on a line
// selects it and opens its line sheet.

#include <memory>
#include <optional>

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include "models/general/order/order.h"
#include "ui/general/portrait_pos/widgets/order_line_texts.h"
#include "ui/kit/page_context.h"

class QScrollArea;
class QVBoxLayout;

// One drawn row of the list. Rects are in the canvas's coordinates.
struct PortraitPosTakingOrderOrderDetailRow {
    enum class Kind { SeatHeader, AddItem, UnsentBar, SentBar, Line, BreakLine, Note, Totals };
    Kind kind = Kind::Line;
    // "PortraitPosTakingOrderOrderDetailCard-<id>", "PortraitPosTakingOrderSeatHeader-<seat index>",
    // "PortraitPosTakingOrderUnsentBar", "PortraitPosTakingOrderSentBar", "PortraitPosTakingOrderOrderNote",
    // "PortraitPosTakingOrderAddItem" or "PaymentInfoDetails".
    QString name;
    QRect rect;
    int seatIndex = 0;
    int detail = -1;  // lines: the position in the seat's `detailsList`
    QString text;     // header, bar, note and placeholder texts; a line's name
};

class PortraitPosTakingOrderOrderDetailsCanvas;
class PaymentInfoDetails;

// Lines are laid out as rows once per change and painted on one canvas, so an order of a few
// hundred lines redraws within a frame; a tap finds its row.
class PortraitPosTakingOrderOrderDetails : public QWidget {
    Q_OBJECT
public:
    using Row = PortraitPosTakingOrderOrderDetailRow;
    explicit PortraitPosTakingOrderOrderDetails(PageContext context, QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return m_area; }
    QWidget* canvas() const;
    const QList<Row>& rows() const { return m_rows; }
    // The rows of that name, top to bottom.
    QList<Row> rowsNamed(const QString& name) const;
    // The line of a line row (none for other rows).
    const OrderDetail* lineOf(const Row& row) const;
    // The totals blocks, one per seat with lines, top to bottom.
    QList<PaymentInfoDetails*> totals() const;
    // A tap at that canvas point.
    void tapAt(const QPoint& canvasPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PortraitPosTakingOrderOrderDetailsCanvas;
    void refresh();
    void layoutRows();
    void onSeat(int seatIndex);
    void onLine(const Row& row);

    PageContext m_context;
    std::shared_ptr<const Order> m_order;
    QScrollArea* m_area;
    PortraitPosTakingOrderOrderDetailsCanvas* m_canvas;
    QList<Row> m_rows;
    QList<PaymentInfoDetails*> m_totals;
    int m_width = 0;
};
