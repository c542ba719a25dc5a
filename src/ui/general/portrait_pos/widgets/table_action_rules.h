#pragma once

// What the handheld order screens decide about an order before they offer an action: whether it
// may be edited, whether its party is paid, and which table actions are open. Also the doors of
// the taking-order page to the screens it opens but does not draw itself: the order-line sheet of
// a tapped line and the table-actions menu (tests fill them with their own).

#include <functional>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/order/party.h"
#include "platform/provider/provider.h"
#include "ui/kit/page_context.h"

struct PortraitPosTableActionsAvailability {
    bool canShareTable = false;
    bool canTransferTable = false;
    bool canClearTable = false;
    bool canCombineTable = false;
    bool canVoidOrder = false;

    bool any() const { return canShareTable || canTransferTable || canClearTable || canCombineTable || canVoidOrder; }
    bool operator==(const PortraitPosTableActionsAvailability&) const = default;
};

struct TableActionsOpening;

class PortraitPosTableActions {
public:
    // Reads the party when the opening has none, then shows the menu of the actions open to the
    // order (nothing when none is); done once the menu closed and its action ended.
    static QCoro::Task<> show(TableActionsOpening opening);

    // Unless the order is "combined", "paid" or "void".
    static bool isAllowToEdit(const Order& order);
    // False without a party; else every order of it is "paid" (none counts as paid).
    static bool isPartyPaid(const std::optional<Party>& party);
    static PortraitPosTableActionsAvailability availability(const Order& order, const std::optional<Party>& party);
};

namespace handpos {
// Leaves the taking-order page and releases the held order (by force or not), unless this
// handheld opened it without its lock: such an order is not this handheld's to release.
void leaveAndRelease(const PageContext& context, bool forceUnlock);
}  // namespace handpos

// One opening of the table-actions menu.
struct TableActionsOpening {
    PageContext context;
    QPointer<QWidget> anchor;
    std::function<void()> completion;
    Order order;
    std::optional<Party> party;  // none: the menu reads it
    bool preferBelow = false;
    bool showVoidOrder = false;
};

struct HandposOrderDoors {
    // The order-line sheet of the line with that id in the seat of that index; done when it closed.
    std::function<QCoro::Task<>(PageContext context, QString lineId, int seatIndex)> openLineSheet;
    std::function<QCoro::Task<>(TableActionsOpening opening)> showTableActions;
};
extern const StateProvider<HandposOrderDoors> handposOrderDoorsProvider;

namespace handpos {
// The table actions of the held order through the role's door, run for `owner`; the opening
// brings all but the order. Nothing without a held order or a door.
void openHeldTableActions(QObject* owner, TableActionsOpening opening);
}  // namespace handpos
