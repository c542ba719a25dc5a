// Display names of order lines and everything under them, from the catalogue's name tables.

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu_item.h"
#include "models/general/order/order_detail.h"
#include "models/orvo/store_snapshot.h"
#include "models/record_impl.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

int languageOf(const StoreLookups& store, std::optional<int> language) { return language.value_or(store.language); }

QString withAmount(QString text, double amount, int quantity)
{
    if (amount > 0) text += QStringLiteral(" (") + MathUtils::currencyFormat(amount) + QLatin1Char(')');
    if (quantity > 1) text += QStringLiteral(" x") + QString::number(quantity);
    return text;
}

QString noteWithPrice(const std::optional<QString>& note, double notePrice)
{
    QString text = note.value_or(QString());
    if (notePrice > 0) text += QStringLiteral(" (+") + MathUtils::currencyFormat(notePrice) + QLatin1Char(')');
    return text;
}

QString requestName(const StoreSnapshot& store, const QString& prefix, int requestId, int language)
{
    return ItemNameUtil::getPrefixName(store, prefix, language) + QLatin1Char(' ') +
           ItemNameUtil::getModifierName(store, requestId, language);
}

bool isOpenItem(const StoreSnapshot& store, int menuItemId)
{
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
    return ItemNameUtil::getModifierName(store.snapshot(), modifierItemID, languageOf(store, language));
}

QString OrderModifierDetail::getDetailString(const StoreLookups& store, std::optional<int> language) const
{
    return withAmount(getName(store, language), subtotalAmount, quantity);
}

QString OrderModifierDetail::getNoteString() const { return noteWithPrice(note, notePrice); }

QString OrderComboDetail::getName(const StoreLookups& store, std::optional<int> language) const
{
    const int lang = languageOf(store, language);
    const StoreSnapshot& tables = store.snapshot();
    QString name = ItemNameUtil::getItemName(tables, menuItemID, lang);
    if (variantID) name += QStringLiteral(" (") + ItemNameUtil::getVariantName(tables, *variantID, lang) + QLatin1Char(')');
    // Combo choices are always weighed in pounds.
    if (weight && *weight > 0) name += QStringLiteral(" (") + kv::realText(*weight) + QStringLiteral("lb)");
    return name;
}

QString OrderComboDetail::getDetailString(const StoreLookups& store, std::optional<int> language) const
{
    const double unit = subtotalAmount > 0 && quantity > 0 ? subtotalAmount / quantity : 0;
    return withAmount(getName(store, language), unit, quantity);
}

QString OrderComboDetail::getNoteString() const { return noteWithPrice(note, notePrice); }

QString OrderDetail::getName(const StoreLookups& store, std::optional<int> language,
                             const std::optional<QString>& ordersType) const
{
    QString name;
    if (ordersType && *ordersType != orderType)
        name = QLatin1Char('[') + Translator::tr(orderType.value_or(QString())) + QStringLiteral("] ");
    const int lang = languageOf(store, language);
    const StoreSnapshot& tables = store.snapshot();
    if (isOpenItem(tables, menuItemID) && menuItemName && !menuItemName->isEmpty()) name += *menuItemName;
    else name += ItemNameUtil::getItemName(tables, menuItemID, lang);
    if (variantID) name += QStringLiteral(" (") + ItemNameUtil::getVariantName(tables, *variantID, lang) + QLatin1Char(')');
    if (weight > 0)
        name += QStringLiteral(" (") + kv::realText(weight) + ItemNameUtil::getWeightUnit(tables, menuItemID) +
                QLatin1Char(')');
    return name;
}

QString OrderDetail::getNoteString() const { return noteWithPrice(note, notePrice); }
