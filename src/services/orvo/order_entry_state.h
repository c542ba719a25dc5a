#pragma once

// What the order-entry and option pages chose, as the order holders and their editors read and
// reset it: plain holders without a screen, kept for the window's run. The providers' headers
// bring them in beside their own holders.

#include <optional>

#include <QList>

#include "models/general/menu/menu.h"
#include "models/general/order/order.h"
#include "models/general/order/order_combo_detail.h"
#include "models/general/order/order_detail.h"
#include "models/selected_detail_item/selected_detail_item.h"
#include "platform/provider/provider.h"

// Declared only: the customer record holds JSON values, so its header needs the whole JSON
// library; the screens that read the current customer include it.
struct Customer;

// A holder of a value that may be absent, with the clearing operation the screens share.
template <class T>
class OptionalHolder : public Notifier<std::optional<T>> {
public:
    std::optional<T> build() override { return std::nullopt; }
    void clear() { this->setState(std::nullopt); }
};

class SeatNumber : public Notifier<int> {
public:
    int build() override { return 0; }
    void resetSeatNumber() { setState(0); }
};

class SelectedOrderDetails : public Notifier<QList<OrderDetail>> {
public:
    QList<OrderDetail> build() override { return {}; }
    void resetOrderDetails() { setState({}); }
};

class SelectedComboDetails : public Notifier<QList<OrderComboDetail>> {
public:
    QList<OrderComboDetail> build() override { return {}; }
};

class SelectedDetailItems : public Notifier<QList<SelectedDetailItem>> {
public:
    QList<SelectedDetailItem> build() override { return {}; }
    void reset() { setState({}); }
};

using CurrentCustomer = OptionalHolder<Customer>;
using SelectedMenuItem = OptionalHolder<MenuMenuItem>;

// An empty marker: each new value redraws whatever watches the payment holder.
struct Payments {
    bool operator==(const Payments&) const = default;
};

class PaymentNotifier : public Notifier<Payments> {
public:
    Payments build() override { return {}; }
    void setPayment(const Order&) { setState(Payments{}); }
};

extern const NotifierProvider<SeatNumber> seatNumberProvider;
extern const NotifierProvider<SelectedOrderDetails> selectedOrderDetailsProvider;
extern const NotifierProvider<SelectedComboDetails> selectedComboDetailsProvider;
extern const NotifierProvider<SelectedDetailItems> selectedDetailItemsProvider;
extern const NotifierProvider<CurrentCustomer> currentCustomerProvider;
extern const NotifierProvider<SelectedMenuItem> selectedMenuItemProvider;
extern const NotifierProvider<PaymentNotifier> paymentNotifierProvider;
extern const StateProvider<bool> isAddingItemProvider;
extern const StateProvider<bool> isMultiSelectProvider;
