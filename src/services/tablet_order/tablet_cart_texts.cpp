/*
 * Turns one order line into the strings a cart row shows, looking names up in the store snapshot
 * in the language asked for. These are free functions without state, and they only read the
 * snapshot and the line. modifiers collects its entries and hands them to shortList to be cut, and
 * isEditable rests on menuBookRow finding the row the line came from.
 */
#include "services/tablet_order/tablet_cart_texts.h"

#include "models/general/menu/item_name_util.h"
#include "models/general/menu/menu.h"
#include "models/general/menu/menu_item.h"
#include "models/general/order/order_detail.h"
#include "models/orvo/store_snapshot.h"
#include "services/flows/item_choices.h"

namespace tabletcart {

QString title(const StoreSnapshot& store, const OrderDetail& line, int languageId)
{
    QString name = ItemNameUtil::getItemName(store, line.menuItemID, languageId);
    if (line.variantID)
        name +=
            QStringLiteral(" (") + ItemNameUtil::getVariantName(store, *line.variantID, languageId) + QLatin1Char(')');
    return name;
}

QString shortList(const QStringList& entries)
{
    const QString sep = QStringLiteral(", ");
    const QString all = entries.join(sep);
    if (all.size() <= 80 || entries.size() <= 5) return all;
    // The first try drops a single entry, the third from the end, and each further try drops one
    // more to its left. With 8 entries head runs 5, 4, 3, so one, two or three names go. At head 3
    // the text is returned even when it is still over 80.
    for (qsizetype head = entries.size() - 3; head >= 3; --head) {
        const QStringList kept =
            entries.mid(0, head) + QStringList{QStringLiteral("...")} + entries.mid(entries.size() - 2);
        const QString text = kept.join(sep);
        if (text.size() <= 80 || head == 3) return text;
    }
    return all;
}

QString modifiers(const StoreSnapshot& store, const OrderDetail& line, int languageId)
{
    QStringList entries;
    for (const auto& m : line.modifierList) {
        QString entry = ItemNameUtil::getModifierName(store, m.modifierItemID, languageId);
        if (m.quantity >= 2) entry += QStringLiteral("* ") + QString::number(m.quantity);
        entries << entry;
    }
    QString text = shortList(entries);
    // Done after the shortening, so parentheses inside names still count towards the 80
    // characters.
    text.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return text;
}

QStringList combos(const StoreSnapshot& store, const OrderDetail& line, int languageId)
{
    QStringList out;
    for (const auto& c : line.comboDetailsList) {
        QString entry = ItemNameUtil::getItemName(store, c.menuItemID, languageId);
        if (c.quantity >= 2) entry += QStringLiteral(" x") + QString::number(c.quantity);
        out << entry;
    }
    return out;
}

QStringList promotionAmounts(const OrderDetail& line)
{
    // The first promotion decides for the whole line. A later one of 0 or less keeps its place as
    // an empty string: amounts 2.5 and 0 give "- $ 2.50" and "".
    if (line.promotionList.isEmpty() || line.promotionList.first().amount <= 0) return {};
    QStringList out;
    for (const auto& p : line.promotionList)
        out << (p.amount > 0 ? QStringLiteral("- $ ") + QString::number(p.amount, 'f', 2) : QString());
    return out;
}

MenuMenuItemPtr menuBookRow(const StoreSnapshot* store, const OrderDetail& line)
{
    if (!store) return nullptr;
    for (const auto& row : store->menuBookItems())
        if (row && row->menuId == line.menuID && row->menuItemId == line.menuItemID) return row;
    return nullptr;
}

bool isEditable(const StoreSnapshot* store, const OrderDetail& line)
{
    const auto row = menuBookRow(store, line);
    // The missing row is ruled out first because the second operand dereferences it.
    return row && itemchoices::asksForChoices(*row, itemchoices::kLineEdit);
}

QString pictureUrl(const MenuMenuItem& row)
{
    if (!row.menuItem || !row.menuItem->imageID || !row.menuItem->image) return {};
    return row.menuItem->image->imageUrl.value_or(QString());
}

}  // namespace tabletcart
