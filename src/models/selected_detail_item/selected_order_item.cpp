/*
 * Turns order lines, combo lines, modifiers and special requests into flat selection records, and
 * reads those records back. A record's place in the order is kept as a comma-separated chain of
 * ancestor ids, outermost first, so ids must not contain commas. The factories for modifiers and
 * requests pick the type string from the depth of that chain, and getSelectionCode later matches
 * the same strings, so both sides must change together.
 */
#include "models/selected_detail_item/selected_order_item.h"

#include <QStringList>

#include "models/general/order/order_detail.h"

namespace {
qsizetype idCount(const QString& parentIds)
{
    // Empty entries are kept, so an empty string counts as 1, not 0.
    return parentIds.split(QLatin1Char(',')).size();
}
}  // namespace

SelectedOrderItem SelectedOrderItem::fromOrderDetail(int seatNumber, const OrderDetail& detail)
{
    SelectedOrderItem s;
    // Parent fields are left untouched here: a line is the root of its chain, so path() gives just
    // its id.
    s.seatNumber = seatNumber;
    s.id = detail.id.value_or(QString());
    s.type = detail.breakLine ? QStringLiteral("breakline") : QStringLiteral("detail");
    s.menuId = detail.menuID;
    s.itemId = detail.menuItemID;
    return s;
}

SelectedOrderItem SelectedOrderItem::fromOrderComboDetail(const QString& parentIds, int parentItemId,
                                                          const OrderComboDetail& combo)
{
    SelectedOrderItem s;
    s.id = combo.id.value_or(QString());
    s.type = QStringLiteral("combo_detail");
    s.parentIds = parentIds;
    s.parentItemId = parentItemId;
    s.itemId = combo.menuItemID;
    return s;
}

SelectedOrderItem SelectedOrderItem::fromModifier(const QString& parentIds, int parentItemId,
                                                  const OrderModifierDetail& modifier)
{
    SelectedOrderItem s;
    s.id = modifier.id.value_or(QString());
    s.parentIds = parentIds;
    s.parentItemId = parentItemId;
    s.itemId = modifier.modifierItemID;
    // "d1" means the modifier sits on a line; "d1,c1" means it sits on a combo line within one.
    s.type = idCount(parentIds) == 1 ? QStringLiteral("modifier") : QStringLiteral("combo_modifier");
    return s;
}

SelectedOrderItem SelectedOrderItem::fromDetailSpecialRequest(const QString& parentIds, int parentItemId,
                                                              const OrderSpecialRequest& request)
{
    SelectedOrderItem s;
    s.id = request.id.value_or(QString());
    s.parentIds = parentIds;
    s.parentItemId = parentItemId;
    s.type = idCount(parentIds) == 1 ? QStringLiteral("special_request") : QStringLiteral("combo_special_request");
    return s;
}

SelectedOrderItem SelectedOrderItem::fromModifierSpecialRequest(const QString& parentIds, int parentItemId,
                                                                const OrderModifierSpecialRequest& request)
{
    SelectedOrderItem s;
    s.id = request.id.value_or(QString());
    s.parentIds = parentIds;
    s.parentItemId = parentItemId;
    // The chain includes the modifier itself, so the threshold is one higher than above: "d1,m1"
    // is a plain modifier, "d1,c1,m1" one inside a combo.
    s.type = idCount(parentIds) == 2 ? QStringLiteral("modifier_special_request")
                                     : QStringLiteral("combo_modifier_special_request");
    return s;
}

std::optional<QString> SelectedOrderItem::getTopLevelParent() const
{
    if (!parentIds || parentIds->isEmpty()) return std::nullopt;
    return parentIds->section(QLatin1Char(','), 0, 0);
}

bool SelectedOrderItem::isParent(const QString& candidate) const
{
    if (!parentIds || candidate.isEmpty()) return false;
    // Compares whole ids at any level, so "1" does not match inside "12,7".
    return parentIds->split(QLatin1Char(',')).contains(candidate);
}

QString SelectedOrderItem::path() const
{
    // Without ancestors the id stands alone, avoiding a leading comma that would add an empty
    // level.
    if (!parentIds || parentIds->isEmpty()) return id;
    return *parentIds + QLatin1Char(',') + id;
}

int SelectedItemUtils::getSelectionCode(const QList<SelectedOrderItem>& selection)
{
    // Each kind sets one bit, so repeats change nothing: a line plus two modifiers gives 4 | 16 =
    // 20.
    int code = 0;
    for (const auto& item : selection) {
        const QString& t = item.type;
        if (t == QLatin1String("breakline"))
            code |= 2;
        else if (t == QLatin1String("detail"))
            code |= 4;
        else if (t == QLatin1String("combo_detail"))
            code |= 8;
        else if (t == QLatin1String("modifier") || t == QLatin1String("combo_modifier"))
            code |= 16;
        else if (t == QLatin1String("special_request") || t == QLatin1String("modifier_special_request") ||
                 t == QLatin1String("combo_special_request") || t == QLatin1String("combo_modifier_special_request"))
            code |= 32;
    }
    // 1 is reserved for an empty selection or one with only unrecognised types; it never combines
    // with other bits.
    return code == 0 ? 1 : code;
}
