/*
 * Turns the held order into what the cart displays: tabLines picks the lines of a tab, the
 * quantity functions add them up, and subRows builds the texts under one line from the name
 * helpers. Names come from the store snapshot in the requested language, while amounts and
 * quantities come from the order itself. Nothing here changes the order.
 */
#include "services/tablet_order/emenu_cart_texts.h"

#include "extensions/plain_number.h"
#include "models/general/menu/item_name_util.h"
#include "models/general/order/order.h"
#include "models/general/order/order_detail.h"
#include "utils/math_utils.h"

namespace emenucart {

QList<OrderDetail> tabLines(const Order* order, bool cartTab)
{
    QList<OrderDetail> out;
    // A null order is allowed, so callers can ask before an order exists; pendingQuantity then
    // gives 0.
    if (!order || order->seatList.isEmpty()) return out;
    // Both sides are booleans, so each line lands in exactly one tab. A line without a send status
    // is not "new" and goes to the order tab.
    for (const OrderDetail& line : order->seatList.first().detailsList)
        if ((line.sendStatus.value_or(QString()) == QLatin1String("new")) == cartTab) out << line;
    return out;
}

int totalQuantity(const QList<OrderDetail>& lines)
{
    int sum = 0;
    for (const OrderDetail& line : lines) sum += line.quantity;
    return sum;
}

int pendingQuantity(const Order* order)
{
    return totalQuantity(tabLines(order, true));
}

namespace {
QString times(int quantity)
{
    // Quantities of 1, 0 or less add nothing; 2 gives " x2".
    return quantity >= 2 ? QStringLiteral(" x") + QString::number(quantity) : QString();
}
}  // namespace

QString modifierName(const StoreSnapshot& store, const OrderModifierDetail& modifier, int languageId)
{
    QString text = ItemNameUtil::getModifierName(store, modifier.modifierItemID, languageId);
    // The total is shown as it stands and not multiplied by the quantity added after it. Zero or
    // negative totals show no money.
    if (modifier.totalAmount > 0)
        text += QStringLiteral(" (") + MathUtils::currencyFormat(modifier.totalAmount) + QLatin1Char(')');
    return text + times(modifier.quantity);
}

QString comboName(const StoreSnapshot& store, const OrderComboDetail& combo, int languageId)
{
    QString text = ItemNameUtil::getItemName(store, combo.menuItemID, languageId);
    // Any variant name counts, an empty one too.
    if (combo.variantName)
        text += QStringLiteral(" (") + ItemNameUtil::getVariantName(store, combo.variantID.value_or(0), languageId) +
                QLatin1Char(')');
    return text + times(combo.quantity);
}

QString reductionText(const QString& name, double amount)
{
    // The minus sign is part of the text, so the amount is expected as a positive number: 1.25 on
    // "Lunch" gives "Lunch: -1.25".
    return name + QStringLiteral(": -") + DoubleExtension::toPlainString(amount);
}

QList<SubRow> subRows(const StoreSnapshot* store, const OrderDetail& line, int languageId, const QString& noteLabel)
{
    QList<SubRow> rows;
    // Without a store, modifiers and combo choices are left out because their names cannot be
    // looked up; reductions and the note still appear, as they carry their own text.
    if (store) {
        for (const auto& m : line.modifierList)
            rows << SubRow{SubRow::Kind::Modifier, modifierName(*store, m, languageId)};
        for (const auto& c : line.comboDetailsList) {
            rows << SubRow{SubRow::Kind::Combo, comboName(*store, c, languageId)};
            // Added right after their own choice, since a row holds no link to its parent and only
            // the order shows where it belongs.
            for (const auto& m : c.modifierList)
                rows << SubRow{SubRow::Kind::ComboModifier, modifierName(*store, m, languageId)};
        }
    }
    for (const auto& d : line.discountList) rows << SubRow{SubRow::Kind::Reduction, reductionText(d.name, d.amount)};
    for (const auto& p : line.promotionList) rows << SubRow{SubRow::Kind::Reduction, reductionText(p.name, p.amount)};
    const QString note = line.getNoteString();
    if (!note.isEmpty()) rows << SubRow{SubRow::Kind::Note, noteLabel + QStringLiteral(": ") + note};
    return rows;
}

}  // namespace emenucart
