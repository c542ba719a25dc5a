#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/floor_section/floor_section.h"
#include "models/general/order/order.h"
#include "models/general/order/party.h"
#include "models/general/order/simple_order.h"
#include "platform/provider/provider.h"

// The order type of the counter POS's open order (empty when none is open), which the party
// requests go by when they are given no floor. The counter's order holder installs it when it
// is built; before that no order is open.
using OpenOrderType = std::function<QString()>;
extern const StateProvider<OpenOrderType> openOrderTypeProvider;

// Parties of guests at the dine-in floor or the bar. Each operation asks the dine-in or the bar
// variant of its request: by an argument, or by the order type of the counter POS's open order.
// The holder's value stays none.
class PartyService : public AsyncNotifier<std::optional<Party>> {
public:
    QCoro::Task<std::optional<Party>> build() override { co_return std::nullopt; }

    QCoro::Task<bool> createPartyTable(QString partyId, QString tableName);
    QCoro::Task<QList<Party>> getParties(std::optional<QString> floorType = std::nullopt);
    QCoro::Task<QList<Party>> getPartiesByTableName(QString tableName, QString type = QStringLiteral("dinein"));
    QCoro::Task<std::optional<Party>> getPartyByOrderId(QString orderId);
    QCoro::Task<bool> combineParty(QString mainPartyId, QList<QString> partyIds,
                                   std::optional<QString> orderType = std::nullopt);
    // Clears the party on the floor it is seated at, found from the server: by its id, or with an
    // empty id the party of the held order. A party the server does not know is cleared on the
    // floor of the held order.
    QCoro::Task<bool> clearTable(QString partyId);

private:
    bool openOrderIsBar() const;
};

extern const AsyncNotifierProvider<PartyService> partyServiceProvider;

// Floor sections and the live table list; the floor kind "dinein" is the dine-in floor, any
// other text the bar.
class FloorPlanService {
public:
    static QCoro::Task<FloorSection> getFloorPlanById(QString sectionId, QString floorKind);
    static QCoro::Task<QList<QString>> getFloorPlanTables(QString floorKind);
    static QCoro::Task<QList<FloorSectionTable>> getFloorOrdersById(QString sectionId);
    // A section of the floor as it stands now: the order server's; on the demo store the
    // section of that id among `configured` (the store's own) with its tables busy where one of
    // the demo's orders sits, none when it has no such section.
    static QCoro::Task<std::optional<FloorSection>> liveSection(QString sectionId, QString floorKind,
                                                                QList<FloorSection> configured);
    // The orders the temporary tables are found among: the order server's since the last
    // close-out (to an hour from now); on the demo store its temporary tables.
    static QCoro::Task<QList<SimpleOrder>> temporaryTableOrders();
    // A temporary table's order as it is now: the order server's, or the demo's from its book.
    static QCoro::Task<std::optional<Order>> temporaryTableOrder(QString orderId);
};
