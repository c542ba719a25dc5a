/*
 * Splits a seat's order lines into sent and unsent groups and turns a line's data into the strings
 * it is drawn with. Grouping needs the seat's full list, since a break line has no sent state of
 * its own and takes that of the line before it. Options are first built as runs, plain text or
 * money, and optionsText joins those runs, so its plain and rich forms carry the same wording.
 * Names are looked up in the store snapshot by ID; without a snapshot, the names recorded on the
 * order are used where there are some. No state is kept between calls.
 */
#include "ui/general/portrait_pos/widgets/order_line_texts.h"

#include <algorithm>

#include "models/general/menu/item_name_util.h"
#include "ui/kit/theme.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

// The match is exact: any other status text counts as unsent.
bool isSent(const OrderDetail& line)
{
    return line.sendStatus == QLatin1String("sent");
}

// A quantity of 2 gives " x2"; 1, and also 0 or less, adds nothing.
QString quantitySuffix(int quantity)
{
    return quantity >= 2 ? QStringLiteral(" x") + QString::number(quantity) : QString();
}

}  // namespace

// ---- grouping and texts ----

bool OrderLineGroups::isSentGroupDetail(const OrderDetail& line, const QList<OrderDetail>& seatLines)
{
    if (!line.breakLine) return isSent(line);
    // Finds the line with the highest index below this one, whatever order the list is in. With a
    // sent line at 1 and break lines at 2 and 3, the break at 3 finds the one at 2, which finds 1,
    // so both count as sent. The strict `<` makes the index fall at each call, which ends the
    // recursion even when indexes repeat.
    const OrderDetail* before = nullptr;
    for (const OrderDetail& other : seatLines)
        if (other.index < line.index && (!before || other.index > before->index)) before = &other;
    return before ? isSentGroupDetail(*before, seatLines) : false;
}

QList<OrderDetail> OrderLineGroups::getDetailsForGroup(const QList<OrderDetail>& seatLines, bool sent)
{
    QList<OrderDetail> out;
    for (const OrderDetail& line : seatLines)
        if (isSentGroupDetail(line, seatLines) == sent) out << line;
    // Stable, so lines that share an index keep the order they came in.
    std::stable_sort(out.begin(), out.end(),
                     [](const OrderDetail& a, const OrderDetail& b) { return a.index < b.index; });
    return out;
}

QString OrderLineTexts::getOrderDetailName(const StoreSnapshot* store, int language, const OrderDetail& line)
{
    QString name =
        store ? ItemNameUtil::getItemName(*store, line.menuItemID, language) : line.menuItemName.value_or(QString());
    // The recorded variant name decides whether a variant is shown at all; the ID only lets the
    // store supply the name in the asked language.
    if (line.variantName && !line.variantName->isEmpty()) {
        const QString variant = store && line.variantID
                                    ? ItemNameUtil::getVariantName(*store, *line.variantID, language)
                                    : *line.variantName;
        name += QStringLiteral(" (") + variant + QStringLiteral(")");
    }
    return name;
}

QList<OrderLineTexts::Run> OrderLineTexts::optionsRuns(const StoreSnapshot* store, int language,
                                                       const OrderDetail& line)
{
    auto modifierName = [&](int id) { return store ? ItemNameUtil::getModifierName(*store, id, language) : QString(); };
    QList<Run> runs;
    // Extends the last run while it is plain, so neighbouring texts merge and text after a price
    // starts a new run. "Shrimp" twice at 3.00, then "Rice", gives "Shrimp x2", the money run "
    // $3.00" and " • Rice".
    auto text = [&runs](const QString& t) {
        if (!runs.isEmpty() && !runs.last().money)
            runs.last().text += t;
        else
            runs.append({t, false});
    };
    // A price stands a space apart from the name it follows ("Shrimp $3.00").
    auto money = [&runs](double amount) { runs.append({QLatin1Char(' ') + MathUtils::currencyFormat(amount), true}); };
    bool first = true;
    auto entry = [&] {
        if (!first) text(QStringLiteral(" • "));
        first = false;
    };
    for (const OrderModifierDetail& m : line.modifierList) {
        entry();
        text(modifierName(m.modifierItemID) + quantitySuffix(m.quantity));
        if (m.totalAmount > 0) money(m.totalAmount);
    }
    for (const OrderComboDetail& c : line.comboDetailsList) {
        entry();
        QString name = store ? ItemNameUtil::getItemName(*store, c.menuItemID, language) : QString();
        if (c.variantName && !c.variantName->isEmpty()) {
            const QString variant =
                store && c.variantID ? ItemNameUtil::getVariantName(*store, *c.variantID, language) : *c.variantName;
            name += QStringLiteral(" (") + variant + QStringLiteral(")");
        }
        text(name + quantitySuffix(c.quantity));
        // The part's modifiers stand in brackets, each price before its comma, as in "Roll (Egg
        // $1.00, Rice)".
        if (!c.modifierList.isEmpty()) {
            text(QStringLiteral(" ("));
            for (int i = 0; i < c.modifierList.size(); ++i) {
                const OrderModifierDetail& m = c.modifierList[i];
                text(modifierName(m.modifierItemID) + quantitySuffix(m.quantity));
                if (m.totalAmount > 0) money(m.totalAmount);
                if (i + 1 < c.modifierList.size()) text(QStringLiteral(", "));
            }
            text(QStringLiteral(")"));
        }
        // Added after the closing bracket, so the part's own amount is not read as the price of
        // its last modifier.
        if (c.subtotalAmount > 0) money(c.subtotalAmount);
    }
    for (const OrderSpecialRequest& r : line.specialRequestList) {
        entry();
        const QString prefix = store ? ItemNameUtil::getPrefixName(*store, r.prefix, language) : r.prefix;
        text(prefix + QLatin1Char(' ') + modifierName(r.requestID) + quantitySuffix(r.quantity));
        if (r.totalAmount.value_or(0) > 0) money(*r.totalAmount);
    }
    return runs;
}

QString OrderLineTexts::optionsText(const StoreSnapshot* store, int language, const OrderDetail& line, bool rich)
{
    QString out;
    for (const Run& run : optionsRuns(store, language, line)) {
        // The plain form is left unescaped because it is not parsed as markup; in the rich form a
        // `<` or `&` in a name would otherwise be taken for HTML.
        if (!rich)
            out += run.text;
        else if (run.money)
            out += QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>")
                       .arg(currentTheme().primary.name(), run.text.toHtmlEscaped());
        else
            out += run.text.toHtmlEscaped();
    }
    return out;
}

QList<std::pair<QString, QString>> OrderLineTexts::subLines(const OrderDetail& line)
{
    QList<std::pair<QString, QString>> out;
    if (line.orderType == QLatin1String("to go")) out.append({Translator::tr(QStringLiteral("togo")), QString()});
    if (!line.getNoteString().isEmpty()) {
        const QString note = line.note.value_or(QString());
        // The space belongs to the suffix and is there only after a note text: "note: no ice"
        // takes " +$1.50", while a price without a text gives "note: " and "+$1.50".
        QString suffix;
        if (line.notePrice > 0)
            suffix = (note.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("+") +
                     MathUtils::currencyFormat(line.notePrice);
        out.append({Translator::tr(QStringLiteral("note")) + QStringLiteral(": ") + note, suffix});
    }
    for (const OrderDiscount& d : line.discountList)
        out.append({d.name + QStringLiteral(": "), QStringLiteral("-") + MathUtils::currencyFormat(d.amount)});
    for (const OrderPromotionDetail& d : line.promotionList)
        out.append({d.name + QStringLiteral(": "), QStringLiteral("-") + MathUtils::currencyFormat(d.amount)});
    return out;
}

double OrderLineTexts::shownPrice(const OrderDetail& line)
{
    // A membership line without an original price shows 0, not its subtotal.
    return line.usingMembershipPrice ? line.originalPrice.value_or(0) : line.subtotalAmount;
}
