/*
 * Holds the answers of a role whose order does not support an operation. The coroutines finish at
 * once and change nothing, refusing with false or an empty optional, so a caller must read those
 * as "not done"; `holdNewOrder` has no answer to give.
 */
#include "services/flows/held_order.h"

#include "local_storage/local_storage.h"
#include "models/general/menu/combo_section.h"

QCoro::Task<std::optional<OrderInvalidResponse>> HeldOrder::checkBeforeAdding()
{
    co_return std::nullopt;
}

QCoro::Task<bool> HeldOrder::addItem(MenuMenuItem, int, AddItemArgs)
{
    co_return false;
}

QCoro::Task<bool> HeldOrder::addComboItem(ComboItem, std::optional<double>)
{
    co_return false;
}

QCoro::Task<bool> HeldOrder::raiseQuantity(OrderDetail)
{
    co_return false;
}

QCoro::Task<bool> HeldOrder::payCash(qint64)
{
    co_return false;
}

QCoro::Task<std::optional<Order>> HeldOrder::voidOrder(QString, QString)
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<Order>> HeldOrder::reopen()
{
    co_return std::nullopt;
}

QCoro::Task<> HeldOrder::holdNewOrder()
{
    co_return;
}

std::optional<bool> HeldOrder::receiptChoice() const
{
    return std::nullopt;
}
QList<SelectedOrderItem> HeldOrder::selection() const
{
    return {};
}
QList<OrderDetail> HeldOrder::selectedLines() const
{
    return {};
}
int HeldOrder::menuLanguage() const
{
    // Unlike its neighbours this gives a usable value, read from storage at each call.
    return LocalStorage::currentLanguage();
}
