#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "models/general/order/simple_order.h"
#include "utils/date_time.h"

// Rows picked out of a shared list by position, in the order picked: what a filter lets through,
// without a copy of each row it passes (thousands on a status tap).
class PickedOrders {
public:
    PickedOrders() = default;
    PickedOrders(std::initializer_list<SimpleOrder> rows) : m_rows(rows) {}
    explicit PickedOrders(QList<SimpleOrder> rows) : m_rows(std::move(rows)) {}
    PickedOrders(QList<SimpleOrder> rows, std::shared_ptr<const std::vector<qsizetype>> picked)
        : m_rows(std::move(rows)), m_picked(std::move(picked))
    {
    }

    qsizetype size() const { return m_picked ? qsizetype(m_picked->size()) : m_rows.size(); }
    bool isEmpty() const { return size() == 0; }
    const SimpleOrder& operator[](qsizetype i) const
    {
        return m_picked ? m_rows[(*m_picked)[std::size_t(i)]] : m_rows[i];
    }
    const SimpleOrder& at(qsizetype i) const { return (*this)[i]; }
    // Copies of up to `length` rows from `position` (all that follow when negative).
    QList<SimpleOrder> mid(qsizetype position, qsizetype length = -1) const;
    QList<SimpleOrder> toList() const { return mid(0); }
    operator QList<SimpleOrder>() const { return toList(); }
    bool operator==(const PickedOrders& other) const;

private:
    QList<SimpleOrder> m_rows;
    std::shared_ptr<const std::vector<qsizetype>> m_picked;  // none: every row, in order
};

// The state of the orders overview: what was loaded, how it is filtered and sorted.
struct OrdersOverviewDTO {
    QString orderType = QStringLiteral("all");    // "all", "online" or an order type
    QString orderStatus = QStringLiteral("all");  // "all" or an order status
    QString search;
    QString dateRange = QStringLiteral("now");  // "now", "today", "yesterday", "last7", "custom"
    std::optional<QString> nameFilter;
    bool isDescending = true;
    QList<SimpleOrder> orders;
    PickedOrders filteredOrders;
    QStringList paymentTypes;
    std::optional<DateTime> startDate;
    std::optional<DateTime> endDate;

    // Both look at the loaded orders, not the filtered ones.
    bool hasOnlineOrder() const;
    bool hasOrderOfType(const QString& orderType) const;
};
