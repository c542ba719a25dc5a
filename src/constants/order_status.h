#pragma once

// An order's status, read once from the text the order server gives it, and the one rule of
// what counts as paid. The records keep the text as it came (the order server reads it back
// letter for letter) in an `OrderStatusText`, which answers its `status()` and is never compared
// as text; code asks these.

#include <optional>
#include <utility>

#include <QString>
#include <QStringView>

enum class OrderStatus { Other, Open, Paid, Closed, Void, Combined, Deposit };

// A table's status as a party's orders give it ("seated", "sent", "check", "paid"; a table whose
// orders are shared reads "share").
enum class TableStatus { Other, Seated, Sent, Check, Paid, Share, Combined };
TableStatus tableStatusOf(QStringView text);
inline TableStatus tableStatusOf(const QString& text)
{
    return tableStatusOf(QStringView(text));
}
inline TableStatus tableStatusOf(const std::optional<QString>& text)
{
    return text ? tableStatusOf(QStringView(*text)) : TableStatus::Other;
}

// Whether a closed order counts as paid: where money is taken (a card sale's balance, the self-order
// roles), a closed order owes nothing; where an order's state is shown, only "paid" is paid.
enum class ClosedCounts { No, Yes };

OrderStatus orderStatusOf(QStringView text);
inline OrderStatus orderStatusOf(const QString& text)
{
    return orderStatusOf(QStringView(text));
}
inline OrderStatus orderStatusOf(const std::optional<QString>& text)
{
    return text ? orderStatusOf(QStringView(*text)) : OrderStatus::Other;
}

// A record's status as the order server wrote it. Set from its text (a reply, a test) or from an
// `OrderStatus`; read as `status()`. Its text is kept for the writer, the log and the receipts
// (`OrderStatusWire`), out of the screens' reach: a page cannot compare it with a word.
class OrderStatusText {
public:
    OrderStatusText() = default;
    OrderStatusText(QString text) : m_text(std::move(text)) {}
    OrderStatusText(const char* text) : m_text(QString::fromLatin1(text)) {}
    OrderStatusText(OrderStatus status);

    OrderStatus status() const { return orderStatusOf(QStringView(m_text)); }
    bool isEmpty() const { return m_text.isEmpty(); }

    bool operator==(const OrderStatusText&) const = default;
    bool operator==(OrderStatus status) const { return this->status() == status; }
    // A status is compared as a status, never as a word.
    bool operator==(const QString&) const = delete;
    bool operator==(QLatin1String) const = delete;
    bool operator==(QStringView) const = delete;
    bool operator==(const char*) const = delete;

private:
    friend struct OrderStatusWire;
    QString m_text;
};

// The status's text as it goes to and comes from the order server: for the records' codec, logs,
// receipts and the one place a status is shown in words. Not for the screens.
struct OrderStatusWire {
    static const QString& text(const OrderStatusText& status) { return status.m_text; }
    static QString text(const std::optional<OrderStatusText>& status) { return status ? status->m_text : QString(); }
};

inline OrderStatus orderStatusOf(const OrderStatusText& text)
{
    return text.status();
}
inline OrderStatus orderStatusOf(const std::optional<OrderStatusText>& text)
{
    return text ? text->status() : OrderStatus::Other;
}
// Any record with an `orderStatus` text (an order, a list row, a card order, a table's order).
template <class Record>
requires requires(const Record& r)
{
    r.orderStatus;
}
OrderStatus orderStatusOf(const Record& record)
{
    return orderStatusOf(record.orderStatus);
}

constexpr bool orderPaid(OrderStatus status, ClosedCounts closed = ClosedCounts::No)
{
    return status == OrderStatus::Paid || (closed == ClosedCounts::Yes && status == OrderStatus::Closed);
}
template <class Record>
requires requires(const Record& r)
{
    r.orderStatus;
}
bool orderPaid(const Record& record, ClosedCounts closed = ClosedCounts::No)
{
    return orderPaid(orderStatusOf(record.orderStatus), closed);
}
