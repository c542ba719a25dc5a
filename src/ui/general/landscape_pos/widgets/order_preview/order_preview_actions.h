#pragma once

// What the order previews answer their openers: the list panel's and the customer block's
// action, or the dine-in panel's button. Labels are the translations of the value names.

#include <variant>

#include <QList>
#include <QMetaType>
#include <QString>

enum class OrderPreviewAction { load, pay, void_order, reopen, tip, combine, print, customer };

// In declaration order, which is the order the dine-in panel shows them in.
enum class OrderPreviewDineinActionButton {
    load,
    send,
    discount,
    split,
    check,
    pay,
    print,
    shareTable,
    clearTable,
    void_order,
    tip,
    combine,
    switchTable,
    changeServer,
    orderType,
};

// The preview's answer: one of the two, by the panel that was tapped.
using OrderPreviewResult = std::variant<OrderPreviewAction, OrderPreviewDineinActionButton>;
Q_DECLARE_METATYPE(OrderPreviewResult)

namespace orderpreview {

// The value's name: its translation key and the end of its button's object name.
QString nameOf(OrderPreviewAction action);
QString nameOf(OrderPreviewDineinActionButton button);
// Its `KorIcons` glyph; a value of the same name has the same glyph in both panels.
int glyphOf(OrderPreviewAction action);
int glyphOf(OrderPreviewDineinActionButton button);
// Every dine-in button in declaration order.
QList<OrderPreviewDineinActionButton> allDineinButtons();

}  // namespace orderpreview
