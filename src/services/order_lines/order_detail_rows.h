#pragma once

// The rows the counter's order-line list shows for the held order: a header per seat (two seats
// or more), then each line with its special requests, modifiers, combo parts, promotions,
// discounts and surcharges. Only what is shown and what a tap needs; the list sizes, colours and
// paints them.

#include <optional>

#include <QList>
#include <QString>

#include "models/general/order/order.h"
#include "models/orvo/store_snapshot.h"
#include "models/selected_detail_item/selected_order_item.h"

struct OrderDetailRow {
    enum class Kind {
        SeatHeader,
        Line,
        BreakLine,
        SpecialRequest,  // of a line, a modifier or a combo part
        Modifier,
        ModifierNote,  // under a modifier with a note or a note price
        ComboPart,
        Promotion,
        Discount,
        Surcharge,
    };
    Kind kind = Kind::Line;
    std::optional<SelectedOrderItem> entry;  // none: a tap selects nothing
    int seatPosition = 0;                    // the seat's place in the seat list, by seat number
    int level = 0;                           // text rows: the indent under their line
    // Drawn in the selection colours: its entry is selected (a modifier note: its modifier's;
    // a seat header: it is the current seat).
    bool selected = false;
    bool sent = false;        // the row's line was sent; a break line never shows it
    bool invalid = false;     // lines: the line that failed validation
    QString quantity;         // lines
    QString text;             // the name or text, with its prefix ("- " for a request)
    QString right;            // lines and amount rows: the money, as shown
    QString note;             // lines and combo parts: the note with its label
    QString sendTime;         // lines, when send times are shown
    bool keepInView = false;  // the first row of the tile that holds the one selected entry
    bool tileEnd = false;     // the last row of a line's tile (a break line has none)
};

// What the list reads besides the order.
struct OrderDetailRowsState {
    QList<SelectedOrderItem> selected;
    int currentSeat = 0;
    QString invalidDetailId;
    bool showSendTime = false;
    QString noteLabel;  // put before a line's or combo part's note: "Note: " in English
};

// Without a store configuration there are no names, so no rows.
QList<OrderDetailRow> orderDetailRows(const Order& order, const StoreLookups& store, const OrderDetailRowsState& state);
