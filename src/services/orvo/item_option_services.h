#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <qcorotask.h>

#include "models/general/menu/combo_section.h"
#include "models/general/menu/menu_item.h"
#include "models/general/order/order.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "services/orvo/stateless_service.h"

// The options of the one line a guest or a server is configuring. Every edit is one request
// about the line; the answer becomes the held order of `OrderService` and the selection is
// pointed at the same line again, so the open page keeps showing it. A missing target fails
// before any request.

class VariantService : public StatelessService {
public:
    // Nothing happens when no line is selected.
    QCoro::Task<> setVariant(int variantId);
};

// Requirement answers map the i-th modifier group (or combo section) to whether its minimum is
// met. Only minimums are tested.
using RequirementAnswer = QMap<int, bool>;

class ModifierService : public StatelessService {
public:
    // Switches the modifier on or off on the line.
    QCoro::Task<bool> setModifier(int modifierItemId);
    // One more ("add") or one fewer; at 0 the modifier is deleted. Starts the request and ends.
    QCoro::Task<> modifyModifierQty(int modifierItemId, QString action);
    QCoro::Task<> setModifierQty(int modifierItemId, QString lineId, int quantity);
    QCoro::Task<bool> deleteModifier(int modifierItemId, QString lineId);
    void setNewData(const Order& order);

    static RequirementAnswer isModifierMeetRequirement(const MenuItem& item,
                                                       const QList<OrderDetailReqBodyModifier>& chosen);
};

class ComboService : public StatelessService {
public:
    QCoro::Task<> addComboItem(ComboItem item);
    // Removes one unit: the latest matching combo line. Nothing happens when none matches.
    QCoro::Task<> deleteComboItem(ComboItem item);
    QCoro::Task<> setComboItemVariant(int variantId, ComboItem item);
    QCoro::Task<> setComboItemModifierQty(ComboItem item, int modifierItemId, QString action);
    QCoro::Task<bool> updateComboItemModifier(int modifierItemId);
    void setNewData(Order order, const ComboItem& item);

    // Every chosen choice's item must be in the applied configuration.
    static RequirementAnswer isComboMeetRequirement(const MenuItem& item,
                                                    const QList<OrderDetailReqBodyComboDetail>& chosen);
};

extern const AsyncNotifierProvider<VariantService> variantServiceProvider;
extern const AsyncNotifierProvider<ModifierService> modifierServiceProvider;
extern const AsyncNotifierProvider<ComboService> comboServiceProvider;
