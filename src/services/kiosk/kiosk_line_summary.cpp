/*
 * Turns one order line into the texts of the item card. Names are looked up in the store snapshot
 * by id and language, except a combo entry's variant name, which the entry carries itself.
 * Modifiers are regrouped under their modifier group and combo entries are ordered on a copy, so
 * the line passed in stays as it was.
 */
#include "services/kiosk/kiosk_line_summary.h"

#include <algorithm>
#include <climits>

#include "models/general/menu/item_name_util.h"
#include "models/orvo/store_snapshot.h"
#include "utils/math_utils.h"

namespace kioskoptions {

namespace {

QString timesIfMany(int quantity, const char* sep)
{
    return quantity >= 2 ? QString::fromLatin1(sep) + QString::number(quantity) : QString();
}

}  // namespace

LineSummary lineSummary(const OrderDetail& line, const StoreSnapshot& store, int language)
{
    LineSummary out;
    if (line.variantID) out.variant = ItemNameUtil::getVariantName(store, *line.variantID, language);

    // Group ids in the order they first appear: modifiers of groups 7, 3 and 7 give 7 then 3, so
    // group 7 becomes one text holding both its modifiers.
    QList<int> groups;
    for (const auto& m : line.modifierList)
        if (!groups.contains(m.modifierGroupID)) groups << m.modifierGroupID;
    for (const int group : groups) {
        QStringList entries;
        for (const auto& m : line.modifierList)
            if (m.modifierGroupID == group)
                entries << ItemNameUtil::getModifierName(store, m.modifierItemID, language) +
                               timesIfMany(m.quantity, "* ");
        QString joined = entries.join(QStringLiteral(", "));
        // Runs on the joined names, so brackets inside a modifier's name go too; the group's name
        // is added afterwards and keeps its own.
        joined.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        out.modifierGroups << ItemNameUtil::getModifierGroupName(store, group, language) + QStringLiteral(": ") +
                                  joined;
    }

    QList<OrderComboDetail> combo = line.comboDetailsList;
    // Entries without an orderIndex count as INT_MAX and go last; the stable sort leaves equal
    // ones in the line's order.
    std::stable_sort(combo.begin(), combo.end(), [](const OrderComboDetail& a, const OrderComboDetail& b) {
        return a.orderIndex.value_or(INT_MAX) < b.orderIndex.value_or(INT_MAX);
    });
    for (const auto& entry : combo) {
        ComboEntryText text;
        text.name = ItemNameUtil::getItemName(store, entry.menuItemID, language) + timesIfMany(entry.quantity, " *");
        // A subtotal of 1.5 reads "+ $1.50"; zero or less leaves the text empty.
        if (entry.subtotalAmount > 0)
            text.upCharge =
                QStringLiteral("+ $") + QString::number(MathUtils::roundToPrecision(entry.subtotalAmount), 'f', 2);
        if (entry.variantID) text.variant = entry.variantName.value_or(QString());
        QStringList modifiers;
        for (const auto& m : entry.modifierList) {
            QString part =
                ItemNameUtil::getModifierName(store, m.modifierItemID, language) + timesIfMany(m.quantity, "* ");
            if (m.totalAmount > 0) part += MathUtils::currencyFormat(m.totalAmount);
            modifiers << part;
        }
        if (!modifiers.isEmpty())
            text.modifiers = QStringLiteral("(") + modifiers.join(QStringLiteral(", ")) + QStringLiteral(")");
        out.combo << text;
    }
    return out;
}

}  // namespace kioskoptions
