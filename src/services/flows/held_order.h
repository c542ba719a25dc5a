#pragma once

// The order a role holds while it takes money for it, as the flows see it. The counter and the
// handheld hold theirs in `TakingOrder`, the kiosk and the table side in `OrderService`; a flow
// works on this port only, never on a page's copy, so money that moved outlives every page.

#include <memory>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/dto/order/order_server_answers.h"
#include "models/general/menu/menu.h"
#include "models/general/order/credit_card_transaction.h"
#include "models/general/order/order.h"
#include "models/selected_detail_item/selected_order_item.h"
#include "services/orvo/order_holding.h"

class ProviderContainer;
struct ComboItem;

class HeldOrder {
public:
    // Which lines go to the kitchen.
    enum class KitchenSend {
        NewLines,               // lines not sent before
        AllLines,               // every line (the kiosk's ticket)
        UnsentUnlessScheduled,  // unsent lines, unless the order is scheduled for later
    };

    virtual ~HeldOrder() = default;

    // The order held now; none when the role holds no order.
    virtual std::optional<Order> order() const = 0;
    // Reads the held order again from the order server; none when it was not reached.
    virtual QCoro::Task<std::optional<Order>> reload() = 0;
    // Whether the order server holds a card payment of `reference` on the held order; none when
    // it was not reached.
    virtual QCoro::Task<std::optional<bool>> holdsCardPayment(QString reference) = 0;
    // Records a card approval on the held order; the order the server answered with, none when
    // it did not take the record. A record the server answered is not proof it holds the
    // payment: the caller looks for the reference in the answer.
    virtual QCoro::Task<std::optional<Order>> recordCard(CreditCardTransaction transaction) = 0;
    // Sends lines to the kitchen; false when the send failed.
    virtual QCoro::Task<bool> sendToKitchen(KitchenSend which) = 0;
    // Lets the order go: unlocks it on the order server and forgets it here.
    virtual QCoro::Task<> release() = 0;
    // Whether the order is worked out here, with no order server behind it (the holder knows):
    // it takes its payments at once (`payHere`: no terminal, no journal) and completes here (let
    // go as it stands, or a new order in its place: `holdNewOrder`).
    virtual bool workedOutHere() const { return false; }
    // The order worked out here takes a payment of `cents` by the tender, and a tip of `tipCents`
    // on top; the order as it is then, none when none is held.
    virtual QCoro::Task<std::optional<Order>> payHere(QString tender, qint64 cents, qint64 tipCents) = 0;

    // Adding items from the menu, for a role whose order takes them this way; another role's
    // order refuses (the check gives no answer, an add adds nothing). The order server's check
    // of the order as it stands, none when it gave no answer.
    virtual QCoro::Task<std::optional<OrderInvalidResponse>> checkBeforeAdding();
    // Adds the menu row (or a combo choice to the selected combo line); false when not added.
    virtual QCoro::Task<bool> addItem(MenuMenuItem row, int quantity, AddItemArgs args);
    virtual QCoro::Task<bool> addComboItem(ComboItem item, std::optional<double> amount);
    // Raises an unsent line of the held order by one; false when not raised.
    virtual QCoro::Task<bool> raiseQuantity(OrderDetail line);

    // The counter's tenders and reversals, for a role whose order takes them; another role's order
    // refuses (no payment, no answer). A refusal of the order server throws, as the holder's own
    // operations do. A cash payment of `cents`; false when not taken here.
    virtual QCoro::Task<bool> payCash(qint64 cents);
    // The held order voided, or opened again; the order the server answered with.
    virtual QCoro::Task<std::optional<Order>> voidOrder(QString reason, QString approvedBy);
    virtual QCoro::Task<std::optional<Order>> reopen();
    // The order worked out here: a new order in place of the one held.
    virtual QCoro::Task<> holdNewOrder();

    // The receipt the customer chose for this payment (true: none); none when nobody chose.
    virtual std::optional<bool> receiptChoice() const;
    // What the order pages selected (as entries, and the lines among them) and the menu's
    // language, read while an item is added; none and the stored language where no page chose.
    virtual QList<SelectedOrderItem> selection() const;
    virtual QList<OrderDetail> selectedLines() const;
    virtual int menuLanguage() const;
};
