// Display names of order lines and everything under them, from the catalogue's name tables.

#include "models/general/order/order_names.h"

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/general/order/order_detail.h"
#include "models/orvo/store_snapshot.h"
#include "models/record_impl.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

// An explicit language wins; otherwise the one in the store lookups applies.
int languageOf(const StoreLookups& store, std::optional<int> language)
{
    return language.value_or(store.language);
}

// Shared ending of the detail texts, so looked-up and carried names look alike. "Egg" with amount
// 0 and quantity 3 gives "Egg x3"; with quantity 1 it stays "Egg".
QString withAmount(QString text, double amount, int quantity)
{
    if (amount > 0) text += QStringLiteral(" (") + MathUtils::currencyFormat(amount) + QLatin1Char(')');
    if (quantity > 1) text += QStringLiteral(" x") + QString::number(quantity);
    return text;
}

// The price is added even when there is no note, so the text can consist of the price alone. A
// price of 0 or less is left out.
QString noteWithPrice(const std::optional<QString>& note, double notePrice)
{
    QString text = note.value_or(QString());
    if (notePrice > 0) text += QStringLiteral(" (+") + MathUtils::currencyFormat(notePrice) + QLatin1Char(')');
    return text;
}

// Both kinds of special request go through here. The space between prefix and name is added
// whatever the prefix lookup returns.
QString requestName(const StoreSnapshot& store, const QString& prefix, int requestId, int language)
{
    return ItemNameUtil::getPrefixName(store, prefix, language) + QLatin1Char(' ') +
           ItemNameUtil::getModifierName(store, requestId, language);
}

// An empty first text is passed over like an absent one. The second is returned as it is, so the
// result can be empty.
QString firstOf(const std::optional<QString>& given, const std::optional<QString>& other)
{
    if (given && !given->isEmpty()) return *given;
    return other.value_or(QString());
}

// A combo item shows the price of one.
double unitOf(const OrderComboDetail& combo)
{
    // A subtotal of 9 for quantity 3 gives 3. The quantity test prevents a division by zero, and a
    // result of 0 makes withAmount leave the amount out.
    return combo.subtotalAmount > 0 && combo.quantity > 0 ? combo.subtotalAmount / combo.quantity : 0;
}

bool isOpenItem(const StoreSnapshot& store, int menuItemId)
{
    // Reads the menu of the snapshot passed in, the same one the names come from, and not the
    // global cache used by order_config::isOpenItem. An unknown id counts as not open.
    const MenuItemPtr* item = store.menuItemMap().find(menuItemId);
    return item && *item && (*item)->isOpenItem;
}

}  // namespace

QString OrderModifierSpecialRequest::getName(const StoreLookups& store, std::optional<int> language) const
{
    return requestName(store.snapshot(), prefix, requestID, languageOf(store, language));
}

QString OrderModifierSpecialRequest::getDetailString(const StoreLookups& store, std::optional<int> language) const
{
    // Shows the price field unchanged, not multiplied by the quantity that follows it.
    return withAmount(getName(store, language), price, quantity);
}

QString OrderSpecialRequest::getName(const StoreLookups& store, std::optional<int> language) const
{
    return requestName(store.snapshot(), prefix, requestID, languageOf(store, language));
}

QString OrderSpecialRequest::getDetailString(const StoreLookups& store, std::optional<int> language) const
{
    return withAmount(getName(store, language), price, quantity);
}

QString OrderModifierDetail::getName(const StoreLookups& store, std::optional<int> language) const
{
    // The id decides the name; the record's own name field is not a fallback here.
    return ItemNameUtil::getModifierName(store.snapshot(), modifierItemID, languageOf(store, language));
}

QString OrderModifierDetail::getDetailString(const StoreLookups& store, std::optional<int> language) const
{
    // Uses the subtotal as it stands, unlike a combo item, whose subtotal is divided by its
    // quantity first.
    return withAmount(getName(store, language), subtotalAmount, quantity);
}

QString OrderModifierDetail::getNoteString() const
{
    return noteWithPrice(note, notePrice);
}

QString OrderComboDetail::getName(const StoreLookups& store, std::optional<int> language) const
{
    const int lang = languageOf(store, language);
    // One snapshot reference serves the item and variant lookups, so both parts of the name come
    // from the same tables.
    const StoreSnapshot& tables = store.snapshot();
    QString name = ItemNameUtil::getItemName(tables, menuItemID, lang);
    if (variantID)
        name += QStringLiteral(" (") + ItemNameUtil::getVariantName(tables, *variantID, lang) + QLatin1Char(')');
    // Combo choices are always weighed in pounds.
    if (weight && *weight > 0) name += QStringLiteral(" (") + kv::realText(*weight) + QStringLiteral("lb)");
    return name;
}

QString OrderComboDetail::getDetailString(const StoreLookups& store, std::optional<int> language) const
{
    // The name already holds variant and weight, so the order is name, variant, weight, unit
    // price, quantity.
    return withAmount(getName(store, language), unitOf(*this), quantity);
}

QString OrderComboDetail::getNoteString() const
{
    return noteWithPrice(note, notePrice);
}

QString OrderDetail::getName(const StoreLookups& store, std::optional<int> language,
                             const std::optional<QString>& ordersType) const
{
    QString name;
    // Without ordersType there is no prefix. A "to go" line with ordersType "stay" starts with its
    // translated type in square brackets.
    if (ordersType && *ordersType != orderType)
        name = QLatin1Char('[') + Translator::tr(orderType.value_or(QString())) + QStringLiteral("] ");
    const int lang = languageOf(store, language);
    const StoreSnapshot& tables = store.snapshot();
    // The typed name replaces only the looked-up one, whatever the language; variant and weight
    // are still appended. An open item without a typed name falls back to the lookup.
    if (isOpenItem(tables, menuItemID) && menuItemName && !menuItemName->isEmpty())
        name += *menuItemName;
    else
        name += ItemNameUtil::getItemName(tables, menuItemID, lang);
    if (variantID)
        name += QStringLiteral(" (") + ItemNameUtil::getVariantName(tables, *variantID, lang) + QLatin1Char(')');
    // The unit is looked up for the menu item, while a combo item has a fixed one. A weight of 0
    // or less is not shown.
    if (weight > 0)
        name += QStringLiteral(" (") + kv::realText(weight) + ItemNameUtil::getWeightUnit(tables, menuItemID) +
                QLatin1Char(')');
    return name;
}

QString OrderDetail::getNoteString() const
{
    return noteWithPrice(note, notePrice);
}

namespace carried {

// Unlike OrderDetail::getName, this adds no type prefix, variant or weight; the carried text is
// returned unchanged.
QString name(const OrderDetail& line)
{
    return firstOf(line.displayName, line.menuItemName);
}

QString detailString(const OrderComboDetail& combo)
{
    // Shares unitOf with OrderComboDetail::getDetailString, so both texts show the same unit
    // price.
    return withAmount(firstOf(combo.displayName, combo.menuItemName), unitOf(combo), combo.quantity);
}

QString detailString(const OrderModifierDetail& modifier)
{
    return withAmount(firstOf(modifier.displayName, modifier.name), modifier.subtotalAmount, modifier.quantity);
}

QString detailString(const OrderSpecialRequest& request)
{
    return withAmount(firstOf(request.displayName, request.name), request.price, request.quantity);
}

// Takes the same fields as the overload above; a separate one is needed because the two request
// types are unrelated.
QString detailString(const OrderModifierSpecialRequest& request)
{
    return withAmount(firstOf(request.displayName, request.name), request.price, request.quantity);
}

}  // namespace carried
