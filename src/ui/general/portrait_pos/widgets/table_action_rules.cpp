#include "ui/general/portrait_pos/widgets/table_action_rules.h"

#include <algorithm>

const StateProvider<HandposOrderDoors> handposOrderDoorsProvider(QStringLiteral("handposOrderDoorsProvider"),
                                                                 HandposOrderDoors{});

bool PortraitPosTableActions::isAllowToEdit(const Order& order)
{
    const QString& s = order.orderStatus;
    return s != QLatin1String("combined") && s != QLatin1String("paid") && s != QLatin1String("void");
}

bool PortraitPosTableActions::isPartyPaid(const std::optional<Party>& party)
{
    if (!party) return false;
    return std::all_of(party->orders.begin(), party->orders.end(),
                       [](const PartyOrder& o) { return o.orderStatus == QLatin1String("paid"); });
}

PortraitPosTableActionsAvailability PortraitPosTableActions::availability(const Order& order,
                                                                          const std::optional<Party>& party)
{
    const bool editable = isAllowToEdit(order);
    const bool known = party.has_value();
    PortraitPosTableActionsAvailability a;
    a.canShareTable = editable;
    a.canTransferTable = editable && known;
    a.canClearTable = known && isPartyPaid(party);
    a.canCombineTable = editable && known;
    a.canVoidOrder = order.orderStatus != QLatin1String("void");
    return a;
}
