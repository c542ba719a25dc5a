#pragma once

// How the handheld groups a seat's order lines and the texts a line is drawn with, in the line
// list and in the header of the line sheet.

#include <utility>

#include <QList>
#include <QString>

#include "models/general/order/order.h"
#include "models/orvo/store_snapshot.h"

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
