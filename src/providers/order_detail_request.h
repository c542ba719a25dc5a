#pragma once

#include <optional>

#include <QList>

#include "models/general/menu/catalogue_fwd.h"
#include "models/general/order/order_combo_detail.h"
#include "models/general/order/order_detail.h"
#include "models/general/order/order_modifier_detail.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "platform/provider/provider.h"

// The order line an options flow is composing before it reaches the order server: a new item
// with its defaults chosen, or an existing line to edit.
class OrderDetailRequest : public Notifier<std::optional<OrderDetailReqBody>> {
public:
    std::optional<OrderDetailReqBody> build() override { return std::nullopt; }

    // `prices`: the item's variant prices in the current menu book, none when it has none there.
    void setReqBodyWithoutOrderDetail(int menuId, const MenuItem& item,
                                      const std::optional<QList<MenuMenuItemPricePtr>>& prices,
                                      std::optional<double> weight = std::nullopt);
    void setReqBodyWithOrderDetail(const OrderDetail& line, bool isGrouping = true);

    // Grouped: one row per modifier. Spread out: one row per unit, numbered within its group.
    static QList<OrderDetailReqBodyModifier> buildModifiers(const QList<OrderModifierDetail>& modifiers,
                                                            bool isGrouping);
    static QList<OrderDetailReqBodyComboDetail> buildComboList(const QList<OrderComboDetail>& parts, bool isGrouping);
};

extern const NotifierProvider<OrderDetailRequest> orderDetailRequestProvider;
