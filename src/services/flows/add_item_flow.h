#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/order/order_detail.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "services/flows/item_choices.h"
#include "services/orvo/order_holding.h"

class HeldOrder;
class ProviderContainer;

// What adding an item asks that only a role's page can draw. Each prompt gives nothing when it
// is cancelled; the flow decides what a cancel means.
class AddItemPrompts {
public:
    struct OpenItem {
        QString name;
        double price = 0;
    };

    virtual ~AddItemPrompts() = default;

    // Marks the line the order check refused; an empty id takes the mark away.
    virtual void markInvalidLine(const QString& detailId) = 0;
    // Yes to add a sold-out item all the same; a tap outside does not answer.
    virtual QCoro::Task<bool> confirmSoldOut() = 0;
    virtual QCoro::Task<std::optional<int>> quantity() = 0;
    // The name and price of an open item, starting from the item's name and the row's price.
    virtual QCoro::Task<std::optional<OpenItem>> openItem(QString itemName, double startPrice) = 0;
    virtual QCoro::Task<std::optional<double>> openPrice() = 0;
    // A weight typed in that unit, starting at 0.
    virtual QCoro::Task<std::optional<double>> typedWeight(QString unit) = 0;
    // The weight read from the scale, shown live at the price per unit until confirmed.
    virtual QCoro::Task<std::optional<double>> scaleWeight(double pricePerUnit, QString unit) = 0;
    // Shows why the order check refused the add ("Oops" when it gave no answer) in the role's own
    // way; false leaves it to the flow's failure alert.
    virtual bool showRefusal(const QString& message)
    {
        Q_UNUSED(message);
        return false;
    }
    // The line about to be composed, once the weight and any open-food price are known; a role
    // that composes lines on a request of its own starts it here.
    virtual void prepareLine(const MenuMenuItemPtr& link, std::optional<double> weight, std::optional<double> price)
    {
        Q_UNUSED(link);
        Q_UNUSED(weight);
        Q_UNUSED(price);
    }
    // Opens the role's options for the item: to compose a new line, or (on a road that adds
    // first) to edit the line just added.
    virtual void openOptions(const MenuMenuItemPtr& link) { Q_UNUSED(link); }
    // Just before the line is added or an unsent line of the item raised.
    virtual void beforeAdd() {}
};

// How a role's add goes; the counter's by default. The page picks its road and the flow
// follows it, so the steps and the rule of what has choices live here for every role.
struct AddItemRoad {
    enum class SoldOut {
        Ask,       // added when the user says yes
        NotAdded,  // a sold-out item does nothing
        Added,     // not looked at
    };
    enum class Grouping {
        Server,        // a new line each add; the order server groups as it does
        SelectedLine,  // the one selected unsent line of the item in this menu is raised
        UnsentLine,    // the first unsent line of the item in this menu is raised
    };

    // The order server's check of the order before anything is asked.
    bool checksOrder = true;
    SoldOut soldOut = SoldOut::Ask;
    // The quantity, open item, open price and weight prompts, and the place after the selected line.
    bool asksEntries = true;
    // The items that open the role's options; none: an add never opens them.
    std::optional<ItemChoiceRule> choices;
    // The line is added first and the options edit it.
    bool choicesAfterAdd = false;
    // Where the order is worked out here (the demo) the item is added as it stands, choices or not.
    bool addsAsItStandsInDemo = false;
    // With a raised line kept apart from lines sent before (`ignoreGrouping`).
    Grouping grouping = Grouping::Server;

    // Whether the item is added to `held` as it stands, choices or not.
    bool addsAsItStands(const HeldOrder& held) const;
    // Whether an add of the item to `held` opens the road's choices, with what the page knows
    // beside it.
    bool opensChoices(const HeldOrder& held, const MenuMenuItem& link, const itemchoices::Known& known) const;

    static AddItemRoad counter() { return {}; }
    static AddItemRoad handheld();
    static AddItemRoad kiosk();
    static AddItemRoad tableSide();
    static AddItemRoad eMenu();
};

// What a page knew before the flow ran: an open food's name and price taken by the page's own
// road, a note for the line, and whether the item's choices are left out.
struct AddItemGiven {
    std::optional<QString> name;
    std::optional<double> price;
    std::optional<QString> note;
    bool withoutChoices = false;
};

// The prompts of a road that asks nothing (the self-order screens): no question is answered and
// only the options are the role's own.
class OptionsOnlyPrompts : public AddItemPrompts {
public:
    void markInvalidLine(const QString&) override {}
    QCoro::Task<bool> confirmSoldOut() override;
    QCoro::Task<std::optional<int>> quantity() override;
    QCoro::Task<std::optional<OpenItem>> openItem(QString itemName, double startPrice) override;
    QCoro::Task<std::optional<double>> openPrice() override;
    QCoro::Task<std::optional<double>> typedWeight(QString unit) override;
    QCoro::Task<std::optional<double>> scaleWeight(double pricePerUnit, QString unit) override;
};

enum class AddItemOutcome {
    Added,
    OrderRefused,     // the held order failed the order server's check
    SoldOutDeclined,  // not added as the item is sold out
    Cancelled,        // a prompt that cannot be skipped was cancelled
    OwnerGone,        // the page went while a prompt or request was open
    OptionsOpened,    // the role's options took the item over (or the line just added)
    Raised,           // an unsent line of the item was raised by one
};

// Adding an item of a menu to the held order: the order check, the sold-out question, the
// quantity, the open item or open price, the weight, the place after the selected line, the
// options when the item has choices, then the add (or the raise of an unsent line), each as the
// road says. The held order decides between the order server and demo mode. The flow reads the
// window's container and stops quietly once `owner` is gone.
class AddItemFlow {
public:
    AddItemFlow(ProviderContainer& container, std::shared_ptr<HeldOrder> held, AddItemPrompts& prompts, QObject* owner,
                AddItemRoad road = {});

    QCoro::Task<AddItemOutcome> run(MenuMenuItemPtr link, AddItemGiven given = {});
    // What the page knows beside the item for the road's rule of choices.
    void setKnown(itemchoices::Known known) { m_known = std::move(known); }
    // Whether the item opens the options on this road.
    bool opensChoices(const MenuMenuItem& link) const;
    // A choice of a combo section, added to the selected combo line: the sold-out question, the
    // weight, the price of an open item or open price, then the add. The add carries one value:
    // a price given takes the weight's place; a cancelled price keeps the weight.
    QCoro::Task<AddItemOutcome> runComboChoice(ComboItemPtr choice);

    // True when the terminal's settings name a scale port: the weight is read, not typed.
    static bool readsScale(const std::optional<PosTerminalSetting>& setting);
    // For a combo choice only a scale port of "NONE" means typing: an unset port still reads.
    static bool comboReadsScale(const std::optional<PosTerminalSetting>& setting);

private:
    bool gone() const { return !m_owner; }
    // The order server's check; none when the flow goes on.
    QCoro::Task<std::optional<AddItemOutcome>> checkStep(std::shared_ptr<HeldOrder> held);
    // The quantity, open item, open price, weight and place, into `args`; the quantity, none
    // when a prompt that cannot be skipped was cancelled (or the owner went).
    QCoro::Task<std::optional<int>> entriesStep(MenuMenuItemPtr link, AddItemArgs& args);
    // The sold-out question of a sold-out item; none when the flow goes on.
    QCoro::Task<std::optional<AddItemOutcome>> soldOutStep(const MenuItem& item);
    // The weight of a scale item, read or typed; none when cancelled (or the owner went).
    QCoro::Task<std::optional<double>> weightStep(const MenuItem& item, bool fromScale);
    // The unsent line the road raises in place of a new line; none for a new line, and then
    // whether lines of the item were sent before.
    std::optional<OrderDetail> lineToRaise(const MenuMenuItem& link, bool& sentBefore) const;

    ProviderContainer& m_container;
    std::shared_ptr<HeldOrder> m_held;
    AddItemPrompts& m_prompts;
    QPointer<QObject> m_owner;
    AddItemRoad m_road;
    itemchoices::Known m_known;
};
