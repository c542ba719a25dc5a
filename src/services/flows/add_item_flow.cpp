#include "services/flows/add_item_flow.h"

#include <algorithm>

#include "local_storage/local_storage.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "platform/provider/provider.h"
#include "platform/ui_feedback.h"
#include "services/flows/held_order.h"
#include "services/http/client/http_client.h"
#include "services/orvo/store_snapshot_provider.h"

QCoro::Task<bool> OptionsOnlyPrompts::confirmSoldOut()
{
    co_return false;
}
QCoro::Task<std::optional<int>> OptionsOnlyPrompts::quantity()
{
    co_return std::nullopt;
}
QCoro::Task<std::optional<AddItemPrompts::OpenItem>> OptionsOnlyPrompts::openItem(QString, double)
{
    co_return std::nullopt;
}
QCoro::Task<std::optional<double>> OptionsOnlyPrompts::openPrice()
{
    co_return std::nullopt;
}
QCoro::Task<std::optional<double>> OptionsOnlyPrompts::typedWeight(QString)
{
    co_return std::nullopt;
}
QCoro::Task<std::optional<double>> OptionsOnlyPrompts::scaleWeight(double, QString)
{
    co_return std::nullopt;
}

AddItemRoad AddItemRoad::handheld()
{
    AddItemRoad road;
    // A sold-out card takes no tap.
    road.soldOut = SoldOut::NotAdded;
    road.choices = itemchoices::kOptionsSheet;
    return road;
}

AddItemRoad AddItemRoad::kiosk()
{
    AddItemRoad road;
    road.checksOrder = false;
    road.soldOut = SoldOut::NotAdded;
    road.asksEntries = false;
    road.choices = itemchoices::kKioskMenu;
    road.choicesAfterAdd = true;
    return road;
}

AddItemRoad AddItemRoad::tableSide()
{
    AddItemRoad road;
    road.checksOrder = false;
    road.soldOut = SoldOut::Added;
    road.asksEntries = false;
    road.choices = itemchoices::kSelfOrderFlow;
    road.addsAsItStandsInDemo = true;
    road.grouping = Grouping::SelectedLine;
    return road;
}

AddItemRoad AddItemRoad::eMenu()
{
    AddItemRoad road;
    road.checksOrder = false;
    road.soldOut = SoldOut::Added;
    road.asksEntries = false;
    road.choices = itemchoices::kSelfOrderPopup;
    road.grouping = Grouping::UnsentLine;
    return road;
}

AddItemFlow::AddItemFlow(ProviderContainer& container, std::shared_ptr<HeldOrder> held, AddItemPrompts& prompts,
                         QObject* owner, AddItemRoad road)
    : m_container(container), m_held(std::move(held)), m_prompts(prompts), m_owner(owner), m_road(std::move(road))
{
}

bool AddItemRoad::addsAsItStands(const HeldOrder& held) const
{
    return addsAsItStandsInDemo && held.workedOutHere();
}

bool AddItemRoad::opensChoices(const HeldOrder& held, const MenuMenuItem& link, const itemchoices::Known& known) const
{
    return !addsAsItStands(held) && choices && itemchoices::asksForChoices(link, *choices, known);
}

bool AddItemFlow::opensChoices(const MenuMenuItem& link) const
{
    return m_road.choices && itemchoices::asksForChoices(link, *m_road.choices, m_known);
}

std::optional<OrderDetail> AddItemFlow::lineToRaise(const MenuMenuItem& link, bool& sentBefore) const
{
    sentBefore = false;
    QList<OrderDetail> lines;
    if (m_road.grouping == AddItemRoad::Grouping::SelectedLine) {
        lines = m_held->selectedLines();
    } else if (m_road.grouping == AddItemRoad::Grouping::UnsentLine) {
        if (const std::optional<Order> order = m_held->order()) lines = order->detailList();
    }
    QList<OrderDetail> unsent;
    for (const OrderDetail& line : lines) {
        if (line.menuItemID != link.menuItemId.value_or(-1) || line.menuID != link.menuId) continue;
        if (line.sendStatus == QLatin1String("new"))
            unsent << line;
        else
            sentBefore = true;
    }
    if (unsent.isEmpty()) return std::nullopt;
    // A selection of several such lines names none of them.
    if (m_road.grouping == AddItemRoad::Grouping::SelectedLine && unsent.size() != 1) return std::nullopt;
    return unsent.first();
}

bool AddItemFlow::readsScale(const std::optional<PosTerminalSetting>& setting)
{
    const QString port = setting ? setting->deviceSetting.weightScale.value_or(QString()) : QString();
    return !port.isEmpty() && port != QLatin1String("NONE");
}

bool AddItemFlow::comboReadsScale(const std::optional<PosTerminalSetting>& setting)
{
    return !(setting && setting->deviceSetting.weightScale == QLatin1String("NONE"));
}

QCoro::Task<std::optional<AddItemOutcome>> AddItemFlow::soldOutStep(const MenuItem& item)
{
    if (!item.isSoldOut.value_or(false)) co_return std::nullopt;
    auto asking = m_prompts.confirmSoldOut();
    const bool yes = co_await asking;
    if (gone()) co_return AddItemOutcome::OwnerGone;
    if (!yes) co_return AddItemOutcome::SoldOutDeclined;
    co_return std::nullopt;
}

QCoro::Task<std::optional<double>> AddItemFlow::weightStep(const MenuItem& item, bool fromScale)
{
    const QString unit = item.unitType.value_or(QString());
    std::optional<double> weight;
    if (fromScale) {
        auto asking = m_prompts.scaleWeight(item.defaultPrice.value_or(0), unit);
        weight = co_await asking;
    } else {
        auto asking = m_prompts.typedWeight(unit);
        weight = co_await asking;
    }
    if (gone()) co_return std::nullopt;
    co_return weight;
}

QCoro::Task<AddItemOutcome> AddItemFlow::run(MenuMenuItemPtr link, AddItemGiven given)
{
    if (!link || !link->menuItem) co_return AddItemOutcome::Cancelled;
    const MenuItem& item = *link->menuItem;
    const std::shared_ptr<HeldOrder> held = m_held;
    if (m_road.checksOrder) {
        auto checking = checkStep(held);
        const std::optional<AddItemOutcome> refused = co_await checking;
        if (refused) co_return *refused;
    }

    if (item.isSoldOut.value_or(false) && m_road.soldOut == AddItemRoad::SoldOut::NotAdded)
        co_return AddItemOutcome::SoldOutDeclined;
    if (m_road.soldOut == AddItemRoad::SoldOut::Ask) {
        auto soldOut = soldOutStep(item);
        const std::optional<AddItemOutcome> stop = co_await soldOut;
        if (stop) co_return *stop;
    }

    AddItemArgs args;
    args.name = given.name;
    args.openFoodPrice = given.price;
    args.note = given.note;
    int quantity = 1;
    if (m_road.asksEntries) {
        auto entering = entriesStep(link, args);
        const std::optional<int> entered = co_await entering;
        if (gone()) co_return AddItemOutcome::OwnerGone;
        if (!entered) co_return AddItemOutcome::Cancelled;
        quantity = *entered;
    }

    m_prompts.prepareLine(link, args.weight, args.openFoodPrice);
    const bool demoAsItStands = m_road.addsAsItStands(*held);
    const bool choices = !given.withoutChoices && !demoAsItStands && opensChoices(*link);
    if (choices && !m_road.choicesAfterAdd) {
        m_prompts.openOptions(link);
        co_return AddItemOutcome::OptionsOpened;
    }

    bool sentBefore = false;
    // Demo lines are never raised in place of an add.
    const std::optional<OrderDetail> raised = demoAsItStands ? std::nullopt : lineToRaise(*link, sentBefore);
    if (m_road.grouping != AddItemRoad::Grouping::Server) args.ignoreGrouping = sentBefore;
    m_prompts.beforeAdd();
    // An open food's name or price makes a line of its own.
    if (raised && !args.name && !args.openFoodPrice) {
        auto raising = held->raiseQuantity(*raised);
        const bool done = co_await raising;
        co_return done ? AddItemOutcome::Raised : AddItemOutcome::OrderRefused;
    }

    auto adding = held->addItem(*link, quantity, args);
    const bool added = co_await adding;
    if (!added) co_return AddItemOutcome::OrderRefused;
    if (!choices) co_return AddItemOutcome::Added;
    if (gone()) co_return AddItemOutcome::OwnerGone;
    m_prompts.openOptions(link);
    co_return AddItemOutcome::OptionsOpened;
}

QCoro::Task<std::optional<AddItemOutcome>> AddItemFlow::checkStep(std::shared_ptr<HeldOrder> held)
{
    // The order as it stands must pass the server's check first.
    auto validating = held->checkBeforeAdding();
    const std::optional<OrderInvalidResponse> check = co_await validating;
    if (gone()) co_return AddItemOutcome::OwnerGone;
    if (!check || check->hasInvalidReason()) {
        m_prompts.markInvalidLine(check ? check->detailID.value_or(QString()) : QString());
        const QString message = check && check->hasInvalidReason() ? *check->reason : QStringLiteral("Oops");
        if (m_prompts.showRefusal(message)) co_return AddItemOutcome::OrderRefused;
        if (const auto ui = m_container.read(uiFeedbackProvider))
            detachTask(ui->showAlert(QString(), message), "order check alert");
        co_return AddItemOutcome::OrderRefused;
    }
    m_prompts.markInvalidLine(QString());
    co_return std::nullopt;
}

QCoro::Task<std::optional<int>> AddItemFlow::entriesStep(MenuMenuItemPtr link, AddItemArgs& args)
{
    const MenuItem& item = *link->menuItem;
    // A cancelled quantity adds one; anything below one counts as one.
    int quantity = 1;
    if (item.askForQuantity.value_or(false)) {
        auto asking = m_prompts.quantity();
        const std::optional<int> given = co_await asking;
        if (gone()) co_return std::nullopt;
        if (given) quantity = std::max(1, *given);
    }

    // An open item needs its name and price; a cancelled open price adds at the menu's price.
    if (item.isOpenItem) {
        const StoreSnapshotPtr store = m_container.read(storeSnapshotProvider);
        const QString name =
            store ? ItemNameUtil::getItemName(*store, link->menuItemId.value_or(0), m_held->menuLanguage()) : QString();
        auto asking = m_prompts.openItem(name, link->defaultPrice);
        const std::optional<AddItemPrompts::OpenItem> given = co_await asking;
        if (gone() || !given) co_return std::nullopt;
        args.openFoodPrice = given->price;
        args.name = given->name;
    } else if (item.isOpenPrice) {
        auto asking = m_prompts.openPrice();
        const std::optional<double> given = co_await asking;
        if (gone()) co_return std::nullopt;
        args.openFoodPrice = given;
    }

    if (item.useScale.value_or(false)) {
        auto weighing = weightStep(item, readsScale(LocalStorage::posTerminalSetting()));
        const std::optional<double> weight = co_await weighing;
        if (gone() || !weight) co_return std::nullopt;
        args.weight = weight;
    }

    // The new line follows the one selected line, when exactly one line is selected.
    const QList<SelectedOrderItem> selection = m_held->selection();
    if (selection.size() == 1 && selection.first().type == QLatin1String("detail"))
        args.selectedDetailId = selection.first().id;
    co_return quantity;
}

QCoro::Task<AddItemOutcome> AddItemFlow::runComboChoice(ComboItemPtr choice)
{
    const MenuItemPtr item = choice ? choice->menuItem.get() : nullptr;
    if (!item) co_return AddItemOutcome::Cancelled;

    auto soldOut = soldOutStep(*item);
    const std::optional<AddItemOutcome> stop = co_await soldOut;
    if (stop) co_return *stop;

    std::optional<double> value;
    if (item->useScale.value_or(false)) {
        auto weighing = weightStep(*item, comboReadsScale(LocalStorage::posTerminalSetting()));
        value = co_await weighing;
        if (gone()) co_return AddItemOutcome::OwnerGone;
        if (!value) co_return AddItemOutcome::Cancelled;
    }

    if (item->isOpenItem || item->isOpenPrice) {
        auto asking = m_prompts.openPrice();
        const std::optional<double> price = co_await asking;
        if (gone()) co_return AddItemOutcome::OwnerGone;
        if (price) value = price;
    }

    const std::shared_ptr<HeldOrder> held = m_held;
    auto adding = held->addComboItem(*choice, value);
    const bool added = co_await adding;
    co_return added ? AddItemOutcome::Added : AddItemOutcome::OrderRefused;
}
