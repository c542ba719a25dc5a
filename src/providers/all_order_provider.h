#pragma once

// The order list of the all-orders overview: the rows of a period, the user's filters and the
// filtered, sorted rows the page shows.

#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "models/dto/order/orders_overview_dto.h"
#include "models/general/staff/staff.h"
#include "platform/provider/provider.h"

class AllOrderProvider : public Notifier<OrdersOverviewDTO> {
public:
    OrdersOverviewDTO build() override;

    QCoro::Task<> loadOrders();
    QCoro::Task<> loadOrdersByDateRange(std::optional<QString> dateRange);
    QCoro::Task<> loadOrdersByDate(std::optional<DateTime> start, std::optional<DateTime> end);
    QString getCustomDateRange() const;
    void resetDateRange();

    struct Filters {
        std::optional<bool> isDescending;
        std::optional<std::optional<QString>> nameFilter;
        std::optional<QList<SimpleOrder>> newOrders;
        std::optional<QString> orderStatus;
        std::optional<QString> orderType;
        std::optional<QStringList> paymentTypes;
        std::optional<QString> search;
    };
    void applyFilters(Filters filters = {});
    QStringList getPaymentFilter() const { return state().paymentTypes; }
    QStringList getNameFirstLetters() const;
    void toggleSortOrder();
    QCoro::Task<> reset();

    // The rows that pass every filter of `state`, sorted: the rules of the overview.
    struct Viewer {
        std::optional<Staff> staff;
        bool ownOrdersOnly = false;
        bool showCombinedSplits = false;
    };
    static QList<SimpleOrder> filterAndSort(const OrdersOverviewDTO& state, const QList<SimpleOrder>& rows, const Viewer& viewer);
    // Lower case, letters and digits only.
    static QString normaliseSearch(const QString& text);
    // The period of a date-range choice relative to `now` (none, none for "now").
    static std::pair<std::optional<DateTime>, std::optional<DateTime>> periodOf(const QString& choice, const DateTime& now);

private:
    Viewer viewer() const;
};

extern const NotifierProvider<AllOrderProvider> allOrderProviderProvider;
