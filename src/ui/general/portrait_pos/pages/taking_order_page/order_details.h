#pragma once

// The lines of the held order on the handheld taking-order page, by seat: a seat header (with two
// or more seats), the unsent lines, then the sent ones (label bars when a seat has both kinds),
// the order note and the totals. A tap on a seat header makes it the current seat; a tap on a line
// selects it and opens its line sheet.

#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QList>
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
    // The to-go, note, discount and promotion sub-lines: text and emphasised suffix.
    static QList<std::pair<QString, QString>> subLines(const OrderDetail& line);
    // `originalPrice` for a line at a membership price, else `subtotalAmount`.
    static double shownPrice(const OrderDetail& line);
};

class PortraitPosTakingOrderOrderDetailCard : public QAbstractButton {
    Q_OBJECT
public:
    PortraitPosTakingOrderOrderDetailCard(const OrderDetail& line, int seatIndex, bool editable,
                                          const StoreSnapshot* store, int language, QWidget* parent = nullptr);

    const OrderDetail& line() const { return m_line; }
    int seatIndex() const { return m_seatIndex; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OrderDetail m_line;
    int m_seatIndex;
};

class PortraitPosTakingOrderOrderDetails : public QWidget {
    Q_OBJECT
public:
    explicit PortraitPosTakingOrderOrderDetails(PageContext context, QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return m_area; }

private:
    void refresh();
    QWidget* seatHeader(int seatIndex, int seatNumber, bool current, bool editable);
    void onSeat(int seatIndex);
    void onLine(PortraitPosTakingOrderOrderDetailCard* card);

    PageContext m_context;
    std::shared_ptr<const Order> m_order;
    QScrollArea* m_area;
    QWidget* m_content = nullptr;
};
