#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"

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
    // A role that composes an item with options on a sheet of its own opens it here, once the
    // weight is known, and answers true: the flow then adds nothing itself.
    virtual bool composeOptions(const MenuMenuItemPtr& link, std::optional<double> weight)
    {
        Q_UNUSED(link);
        Q_UNUSED(weight);
        return false;
    }
};

enum class AddItemOutcome {
    Added,
    OrderRefused,     // the held order failed the order server's check
    SoldOutDeclined,  // not added as the item is sold out
    Cancelled,        // a prompt that cannot be skipped was cancelled
    OwnerGone,        // the page went while a prompt or request was open
    OptionsOpened,    // the role's options sheet took the item over
};

// Adding an item of a menu to the held order: the order check, the sold-out question, the
// quantity, the open item or open price, the weight, the place after the selected line, then
// the add. The held order decides between the order server and demo mode. The flow reads the
// window's container and stops quietly once `owner` is gone.
class AddItemFlow {
public:
    AddItemFlow(ProviderContainer& container, std::shared_ptr<HeldOrder> held, AddItemPrompts& prompts, QObject* owner);
    // The window's `TakingOrder` (the counter and the handheld).
    AddItemFlow(ProviderContainer& container, AddItemPrompts& prompts, QObject* owner);

    QCoro::Task<AddItemOutcome> run(MenuMenuItemPtr link);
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
    // The sold-out question of a sold-out item; none when the flow goes on.
    QCoro::Task<std::optional<AddItemOutcome>> soldOutStep(const MenuItem& item);
    // The weight of a scale item, read or typed; none when cancelled (or the owner went).
    QCoro::Task<std::optional<double>> weightStep(const MenuItem& item, bool fromScale);

    ProviderContainer& m_container;
    std::shared_ptr<HeldOrder> m_held;
    AddItemPrompts& m_prompts;
    QPointer<QObject> m_owner;
};
