#pragma once

// An order's status, read once from the text the order server gives it, and the one rule of
// what counts as paid. The records keep the text as it came (the order server reads it back
// letter for letter); code asks these.

#include <optional>

#include <QString>
#include <QStringView>

enum class OrderStatus { Other, Open, Paid, Closed, Void, Combined, Deposit };

// Whether a closed order counts as paid: where money is taken (a card sale's balance, the self-order
// roles), a closed order owes nothing; where an order's state is shown, only "paid" is paid.
enum class ClosedCounts { No, Yes };

OrderStatus orderStatusOf(QStringView text);
inline OrderStatus orderStatusOf(const QString& text) { return orderStatusOf(QStringView(text)); }
inline OrderStatus orderStatusOf(const std::optional<QString>& text)
{
    return text ? orderStatusOf(QStringView(*text)) : OrderStatus::Other;
}
// Any record with an `orderStatus` text (an order, a list row, a card order, a table's order).
template <class Record>
    requires requires(const Record& r) { r.orderStatus; }
OrderStatus orderStatusOf(const Record& record)
{
    return orderStatusOf(record.orderStatus);
}

constexpr bool orderPaid(OrderStatus status, ClosedCounts closed = ClosedCounts::No)
{
    return status == OrderStatus::Paid || (closed == ClosedCounts::Yes && status == OrderStatus::Closed);
}
template <class Record>
    requires requires(const Record& r) { r.orderStatus; }
bool orderPaid(const Record& record, ClosedCounts closed = ClosedCounts::No)
{
    return orderPaid(orderStatusOf(record.orderStatus), closed);
}
