/*
 * Parses stored lists of action names into enum values. Both public parsers share one template and
 * differ only in the enum and in how many leading values stand for blank text.
 */
#include "constants/order_actions.h"

#include <QStringList>

namespace {

template <class E>
QList<E> parse(const QString& csv, int defaultCount)
{
    QList<E> out;
    if (csv.trimmed().isEmpty()) {
        for (int i = 0; i < defaultCount; ++i) out.append(E(i));
        return out;
    }
    for (const QString& piece : csv.split(QLatin1Char(','))) {
        const auto value = enumByName<E>(piece.trimmed());
        // "Comp, comp,Comp" gives just Comp: the lower-case name matches nothing and the repeat is
        // dropped. Text with no known name gives an empty list, not the default one.
        if (value && !out.contains(*value)) out.append(*value);
    }
    return out;
}

}  // namespace

QList<OrderActions> OrderActionsCustomization::parseActiveCsv(const QString& csv)
{
    // The default is a count, hence the + 1: Discount has index 7, which makes eight actions.
    return parse<OrderActions>(csv, int(OrderActions::Discount) + 1);
}

bool OrderActionsCustomization::parseAndFindAction(const QString& csv)
{
    return parseActiveCsv(csv).contains(OrderActions::Modifier);
}

QList<MoreActions> MoreActionsCustomization::parseActiveCsv(const QString& csv)
{
    // TipPool is the last entry, so its index 9 is the count of those before it; an entry inserted
    // ahead of it joins the default list.
    return parse<MoreActions>(csv, int(MoreActions::TipPool));
}
