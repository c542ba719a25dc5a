/*
 * Turns one order line into display text: nameBlock looks up each name in the store snapshot,
 * gathers modifiers, requests and combo items into separate lists, and passes each non-empty list
 * through joinParts. A list that is too long loses middle parts there, while the title is never
 * shortened.
 */
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_unit_names.h"

#include "models/general/menu/item_name_util.h"
#include "models/general/order/order_detail.h"
#include "models/orvo/store_snapshot.h"

namespace splitunit {

namespace {

const QString kSeparator = QStringLiteral(", ");

QString withoutParentheses(QString text)
{
    text.remove(QLatin1Char('('));
    text.remove(QLatin1Char(')'));
    return text;
}

// The first `head` parts, "...", then the last two.
QString shortened(const QStringList& parts, qsizetype head)
{
    QStringList kept = parts.mid(0, head);
    kept.append(QStringLiteral("..."));
    kept.append(parts.mid(parts.size() - 2));
    return kept.join(kSeparator);
}

}  // namespace

QString joinParts(const QStringList& parts, int limit)
{
    QString joined = parts.join(kSeparator);
    // With five parts or fewer there is no middle to give up.
    if (joined.size() <= limit || parts.size() <= 5) return withoutParentheses(joined);
    // Stopping short of size - 2 keeps at least one part behind the dots: with 8 parts head can
    // reach 5, which hides only the sixth. If even three leading parts exceed the limit, that
    // longer text is still returned.
    qsizetype head = 3;
    while (head + 1 < parts.size() - 2 && shortened(parts, head + 1).size() <= limit) ++head;
    return withoutParentheses(shortened(parts, head));
}

QStringList nameBlock(const OrderDetail& line, const StoreSnapshot& store, int languageId)
{
    QString title = ItemNameUtil::getItemName(store, line.menuItemID, languageId) + QLatin1Char(' ');
    // The line's own variant name only decides whether a variant is shown; the text comes from the
    // lookup by ID.
    if (line.variantName && !line.variantName->isEmpty())
        title += QLatin1Char('(') + ItemNameUtil::getVariantName(store, line.variantID.value_or(0), languageId) +
                 QLatin1Char(')');
    QStringList lines{title};

    QStringList modifiers;
    for (const auto& m : line.modifierList) {
        QString name = ItemNameUtil::getModifierName(store, m.modifierItemID, languageId);
        if (m.quantity >= 2) name += QStringLiteral(" x") + QString::number(m.quantity);
        modifiers.append(name);
    }
    QStringList requests;
    for (const auto& r : line.specialRequestList)
        requests.append(r.prefix + QLatin1Char(' ') + ItemNameUtil::getModifierName(store, r.requestID, languageId));
    QStringList combos;
    for (const auto& c : line.comboDetailsList)
        combos.append(ItemNameUtil::getItemName(store, c.menuItemID, languageId));

    for (const QStringList* parts : {&modifiers, &requests, &combos})
        if (!parts->isEmpty()) lines.append(joinParts(*parts));
    return lines;
}

}  // namespace splitunit
