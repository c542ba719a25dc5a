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
#include "models/orvo/store_snapshot.h"
#include "ui/kit/page_context.h"

class QScrollArea;
class QVBoxLayout;

// How the list groups a seat's lines.
struct OrderLineGroups {
    // A line is sent when its status is "sent"; a break line goes with the nearest line before
    // it in its seat (by `index`), unsent when there is none.
    static bool isSentGroupDetail(const OrderDetail& line, const QList<OrderDetail>& seatLines);
    // The seat's lines of that sent state, by `index`.
    static QList<OrderDetail> getDetailsForGroup(const QList<OrderDetail>& seatLines, bool sent);
};

// The texts of a line as its card and the line sheet show them.
struct OrderLineTexts {
    // The item's name, with " (variant)" when the line has a variant.
    static QString getOrderDetailName(const StoreSnapshot* store, int language, const OrderDetail& line);
    // The options run: modifiers, combo parts and special requests, " • " between them; money in
    // the primary colour. Rich text with every outside text escaped; empty when there is none.
    static QString optionsText(const StoreSnapshot* store, int language, const OrderDetail& line, bool rich = true);
    // The same run in pieces: plain texts and money (drawn in the primary colour, bold).
    struct Run {
        QString text;
        bool money = false;
    };
    static QList<Run> optionsRuns(const StoreSnapshot* store, int language, const OrderDetail& line);
    // The to-go, note, discount and promotion sub-lines: text and emphasised suffix.
    static QList<std::pair<QString, QString>> subLines(const OrderDetail& line);
    // `originalPrice` for a line at a membership price, else `subtotalAmount`.
    static double shownPrice(const OrderDetail& line);
};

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
