#pragma once

// What opening a table means on the handheld: the order server is asked for the parties at the
// table; one party with one order opens that order, several parties or orders show the
// share-table sheet, none (or only parties without orders) asks for a guest count and creates a
// dine-in order. Returning from the order, or from the sheet without a choice, runs the reload
// of the screen that opened the table.

#include <functional>

#include <QObject>
#include <QPointer>

#include <qcorotask.h>

#include "models/general/order/party.h"
#include "ui/kit/page_context.h"

class HomePageFloorTableNavigator {
public:
    static inline const QString kOpenTableTag = QStringLiteral("openTable");
    static constexpr int kOpenTableMs = 1000;
    static inline const QString kCreateOrderTag = QStringLiteral("createOrder");
    static constexpr int kCreateOrderMs = 200;

    using Reload = std::function<QCoro::Task<>()>;

    // `owner`: the screen that opens tables; the navigator's work ends with it.
    HomePageFloorTableNavigator(PageContext context, QObject* owner, Reload reload);

    // Throttled under "openTable" for a second, across every navigator.
    void openTable(const QString& tableName);

    // Each runs on its own copy of the navigator: the screen may make a new one meanwhile.
    QCoro::Task<> handleTableOrderList(QList<Party> parties, QString tableName) const
    {
        return handleTableOrderListWith(*this, std::move(parties), std::move(tableName));
    }
    QCoro::Task<> navigateToOrder(QString orderId) const { return navigateToOrderWith(*this, std::move(orderId)); }
    QCoro::Task<> createOrder(QString tableName, int guests) const
    {
        return createOrderWith(*this, std::move(tableName), guests);
    }

    // The order a chosen party opens: its first unpaid order, else its first.
    static QString orderToOpen(const Party& party);

private:
    using Nav = HomePageFloorTableNavigator;
    static QCoro::Task<> openWith(Nav nav, QString tableName);
    static QCoro::Task<> handleTableOrderListWith(Nav nav, QList<Party> parties, QString tableName);
    static QCoro::Task<> navigateToOrderWith(Nav nav, QString orderId);
    static QCoro::Task<> createOrderWith(Nav nav, QString tableName, int guests);
    static QCoro::Task<> askGuestsAndCreateWith(Nav nav, QString tableName);
    static QCoro::Task<> reloadWith(Nav nav);

    PageContext m_context;
    QPointer<QObject> m_owner;
    Reload m_reload;
};
