// Display names of order lines and everything under them, from the catalogue's name tables.

#include "models/general/order/order_detail.h"
#include "models/general/order/order_text_support.h"
#include "utils/item_name_util.h"

namespace {

int languageOf(std::optional<int> language) { return language.value_or(order_text::currentLanguage()); }

QString withAmount(QString text, double amount, int quantity)
{
    if (amount > 0) text += QStringLiteral(" (") + order_text::currencyFormat(amount) + QLatin1Char(')');
    if (quantity > 1) text += QStringLiteral(" x") + QString::number(quantity);
    return text;
}

QString noteWithPrice(const std::optional<QString>& note, double notePrice)
{
    QString text = note.value_or(QString());
    if (notePrice > 0) text += QStringLiteral(" (+") + order_text::currencyFormat(notePrice) + QLatin1Char(')');
    return text;
}

QString requestName(const QString& prefix, int requestId, int language)
{
    return ItemNameUtil::getPrefixName(prefix, language) + QLatin1Char(' ') +
           ItemNameUtil::getModifierName(requestId, language);
}

}  // namespace

QString OrderModifierSpecialRequest::getName(std::optional<int> language) const
{
    return requestName(prefix, requestID, languageOf(language));
}

QString OrderModifierSpecialRequest::getDetailString(std::optional<int> language) const
{
    return withAmount(getName(language), price, quantity);
}

QString OrderSpecialRequest::getName(std::optional<int> language) const
{
    return requestName(prefix, requestID, languageOf(language));
}

QString OrderSpecialRequest::getDetailString(std::optional<int> language) const
{
    return withAmount(getName(language), price, quantity);
}

QString OrderModifierDetail::getName(std::optional<int> language) const
{
    return ItemNameUtil::getModifierName(modifierItemID, languageOf(language));
}

QString OrderModifierDetail::getDetailString(std::optional<int> language) const
{
    return withAmount(getName(language), subtotalAmount, quantity);
}

QString OrderModifierDetail::getNoteString() const { return noteWithPrice(note, notePrice); }

QString OrderComboDetail::getName(std::optional<int> language) const
{
    const int lang = languageOf(language);
    QString name = ItemNameUtil::getItemName(menuItemID, lang);
    if (variantID) name += QStringLiteral(" (") + ItemNameUtil::getVariantName(*variantID, lang) + QLatin1Char(')');
    // Combo choices are always weighed in pounds.
    if (weight && *weight > 0) name += QStringLiteral(" (") + order_text::realText(*weight) + QStringLiteral("lb)");
    return name;
}

QString OrderComboDetail::getDetailString(std::optional<int> language) const
{
    const double unit = subtotalAmount > 0 && quantity > 0 ? subtotalAmount / quantity : 0;
    return withAmount(getName(language), unit, quantity);
}

QString OrderComboDetail::getNoteString() const { return noteWithPrice(note, notePrice); }

QString OrderDetail::getName(std::optional<int> language, const std::optional<QString>& ordersType) const
{
    QString name;
    if (ordersType && *ordersType != orderType)
        name = QLatin1Char('[') + order_text::translate(orderType.value_or(QString())) + QStringLiteral("] ");
    const int lang = languageOf(language);
    if (order_config::isOpenItem(menuItemID) && menuItemName && !menuItemName->isEmpty()) name += *menuItemName;
    else name += ItemNameUtil::getItemName(menuItemID, lang);
    if (variantID) name += QStringLiteral(" (") + ItemNameUtil::getVariantName(*variantID, lang) + QLatin1Char(')');
    if (weight > 0)
        name += QStringLiteral(" (") + order_text::realText(weight) + ItemNameUtil::getWeightUnit(menuItemID) +
                QLatin1Char(')');
    return name;
}

QString OrderDetail::getNoteString() const { return noteWithPrice(note, notePrice); }
