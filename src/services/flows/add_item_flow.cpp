#include "services/flows/add_item_flow.h"

#include <algorithm>

#include "local_storage/local_storage.h"
#include "models/general/menu/combo_section.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "platform/provider/provider.h"
#include "platform/ui_feedback.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/flows/held_order.h"
#include "services/http/client/http_client.h"
#include "services/orvo/store_snapshot_provider.h"

AddItemFlow::AddItemFlow(ProviderContainer& container, std::shared_ptr<HeldOrder> held, AddItemPrompts& prompts,
                         QObject* owner)
    : m_container(container), m_held(std::move(held)), m_prompts(prompts), m_owner(owner)
{
}

AddItemFlow::AddItemFlow(ProviderContainer& container, AddItemPrompts& prompts, QObject* owner)
    : AddItemFlow(container, heldTakingOrder(container), prompts, owner)
{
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

QCoro::Task<AddItemOutcome> AddItemFlow::run(MenuMenuItemPtr link)
{
    if (!link || !link->menuItem) co_return AddItemOutcome::Cancelled;
    const MenuItem& item = *link->menuItem;

    // The order as it stands must pass the server's check first.
    const std::shared_ptr<HeldOrder> held = m_held;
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

    auto soldOut = soldOutStep(item);
    const std::optional<AddItemOutcome> stop = co_await soldOut;
    if (stop) co_return *stop;

    // A cancelled quantity adds one; anything below one counts as one.
    std::optional<int> quantity;
    if (item.askForQuantity.value_or(false)) {
        auto asking = m_prompts.quantity();
        const std::optional<int> given = co_await asking;
        if (gone()) co_return AddItemOutcome::OwnerGone;
        if (given) quantity = std::max(1, *given);
    }

    // An open item needs its name and price; a cancelled open price adds at the menu's price.
    AddItemArgs args;
    if (item.isOpenItem) {
        const StoreSnapshotPtr store = m_container.read(storeSnapshotProvider);
        const QString name = store ? ItemNameUtil::getItemName(*store, link->menuItemId.value_or(0),
                                                               m_container.read(languageCodeProvider))
                                   : QString();
        auto asking = m_prompts.openItem(name, link->defaultPrice);
        const std::optional<AddItemPrompts::OpenItem> given = co_await asking;
        if (gone()) co_return AddItemOutcome::OwnerGone;
        if (!given) co_return AddItemOutcome::Cancelled;
        args.openFoodPrice = given->price;
        args.name = given->name;
    } else if (item.isOpenPrice) {
        auto asking = m_prompts.openPrice();
        const std::optional<double> given = co_await asking;
        if (gone()) co_return AddItemOutcome::OwnerGone;
        args.openFoodPrice = given;
    }

    if (item.useScale.value_or(false)) {
        auto weighing = weightStep(item, readsScale(LocalStorage::posTerminalSetting()));
        const std::optional<double> weight = co_await weighing;
        if (gone()) co_return AddItemOutcome::OwnerGone;
        if (!weight) co_return AddItemOutcome::Cancelled;
        args.weight = weight;
    }

    // The new line follows the one selected line, when exactly one line is selected.
    const QList<SelectedOrderItem> selection = m_container.read(selectedOrderItemsProvider);
    if (selection.size() == 1 && selection.first().type == QLatin1String("detail")) args.selectedDetailId = selection.first().id;

    if (m_prompts.composeOptions(link, args.weight)) co_return AddItemOutcome::OptionsOpened;

    auto adding = held->addItem(*link, quantity.value_or(1), args);
    const bool added = co_await adding;
    co_return added ? AddItemOutcome::Added : AddItemOutcome::OrderRefused;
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
