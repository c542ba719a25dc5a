#pragma once

// The order list of the all-orders overview: the rows of a period, the user's filters and the
// filtered, sorted rows the page shows.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QHash>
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
    static QList<SimpleOrder> filterAndSort(const OrdersOverviewDTO& state, const QList<SimpleOrder>& rows,
                                            const Viewer& viewer);

    // What the filters read of each loaded row, made once per load: the rows' searchable texts and
    // their place in the text order of their numbers, so a keystroke or a tap only walks the rows.
    class Index {
    public:
        Index() = default;
        explicit Index(const QList<SimpleOrder>& rows);
        // Whether it was made for this very list (the same shared rows).
        bool isFor(const QList<SimpleOrder>& rows) const
        {
            return rows.constData() == m_rows.constData() && rows.size() == m_rows.size();
        }
        QList<SimpleOrder> filterAndSort(const OrdersOverviewDTO& state, const Viewer& viewer) const;

        // What one filter change let through, kept so that a search extending its text walks only
        // these rows: what does not hold the shorter text cannot hold the longer one.
        struct Walk {
            std::string search;  // normalised
            QString orderStatus;
            QString orderType;
            std::optional<QString> nameFilter;
            QStringList paymentTypes;
            bool isDescending = true;
            bool ownOnly = false;
            QString ownNick;
            bool hasStaff = false;
            bool showCombinedSplits = false;
            std::shared_ptr<const std::vector<qsizetype>> passed;  // rows, in the order shown
            std::vector<qsizetype> places;                         // their places in the sorted order
        };
        // `last`, when given, is the walk before this one over the same index.
        Walk walk(const OrdersOverviewDTO& state, const Viewer& viewer, const Walk* last = nullptr) const;
        PickedOrders picked(const Walk& walk) const { return PickedOrders(m_rows, walk.passed); }
        // The loaded names' first letters, lower case, sorted; made when first asked.
        const QStringList& nameFirstLetters() const;

    private:
        QList<SimpleOrder> m_rows;  // kept shared: its rows cannot change under the index
        // By place in the sorted order: each row's phone, name and number normalised, apart by a
        // mark no search holds, all in one text so a search walks one block of memory.
        std::string m_searched;
        std::vector<quint32> m_searchedAt;                   // place k's text starts at [k], ends at [k + 1]
        mutable std::optional<QList<QString>> m_lowerNames;  // by row, for a letter's filter
        // By place too: each row's status and type as a number into the names met, so a tap
        // compares numbers.
        QHash<QString, quint16> m_statusCodes, m_typeCodes;
        std::vector<quint16> m_status, m_type;
        std::vector<quint8> m_marks;  // kOnline, kCombinedOrSplit
        QList<qsizetype> m_sorted;    // rows by number, equal numbers as loaded
        mutable std::optional<QStringList> m_letters;
    };
    // Lower case, letters and digits only.
    static QString normaliseSearch(const QString& text);
    // The period of a date-range choice relative to `now` (none, none for "now").
    static std::pair<std::optional<DateTime>, std::optional<DateTime>> periodOf(const QString& choice,
                                                                                const DateTime& now);

private:
    Viewer viewer() const;
    Index m_index;
    Index::Walk m_last;  // the shown rows' walk over m_index
};

extern const NotifierProvider<AllOrderProvider> allOrderProviderProvider;
