/*
 * Turns ids into display texts from the name tables and lists of a store snapshot, and shortens or
 * normalises names already at hand. The four look-ups by id share one template and differ only in
 * the table and in the text for a missing language. Nothing is kept between calls, and missing
 * data shows only as a fixed or empty text.
 */
#include "models/general/menu/item_name_util.h"

#include <algorithm>

#include "models/general/menu/menu_item.h"
#include "models/orvo/store_snapshot.h"
#include "utils/translator.h"

namespace {

const QString kNotFound = QStringLiteral("Not found Item");

// There are two kinds of miss. An id without an entry gives kNotFound whatever the table; an id
// whose rows lack the language gives the caller's text. An item named only in language 1 and asked
// for in language 2 gives "Unknown Item".
template <class Row>
QString lookUp(const NameTable<Row>& table, int id, int languageId, const QString& unknown)
{
    const auto* rows = table.find(id);
    if (!rows) return kNotFound;
    const auto name = NameTable<Row>::nameIn(*rows, languageId);
    return name ? name->trimmed() : unknown;
}

}  // namespace

QString ItemNameUtil::getItemName(const StoreSnapshot& store, int itemId, int languageId)
{
    return lookUp(store.menuItemNameList(), itemId, languageId, QStringLiteral("Unknown Item"));
}

QString ItemNameUtil::getVariantName(const StoreSnapshot& store, int variantId, int languageId)
{
    return lookUp(store.variantsNameList(), variantId, languageId, QStringLiteral("Unknown Variant"));
}

QString ItemNameUtil::getModifierName(const StoreSnapshot& store, int modifierId, int languageId)
{
    return lookUp(store.modifierItemNameList(), modifierId, languageId, QStringLiteral("Unknown Modifier"));
}

QString ItemNameUtil::getModifierGroupName(const StoreSnapshot& store, int groupId, int languageId)
{
    return lookUp(store.modifierGroupNameList(), groupId, languageId, QStringLiteral("Unknown Group"));
}

QStringList ItemNameUtil::getItemNames(const StoreSnapshot& store, int itemId)
{
    return store.menuItemNameList().byLanguage(itemId).values();
}

QString ItemNameUtil::getPrefixName(const StoreSnapshot& store, const QString& prefixType, int languageId)
{
    // The first prefix of the type decides; a later one of the same type is not tried, even if
    // only that one has the language.
    for (const auto& prefix : store.specialRequestPrefixes()) {
        if (prefix.type != prefixType) continue;
        for (const auto& row : prefix.nameList)
            if (row.languageID == languageId) return row.localName.value_or(QString());
        // No name in this language: nothing rather than the bare code in front of the request.
        return {};
    }
    return kNotFound;
}

QString ItemNameUtil::getWeightUnit(const StoreSnapshot& store, int itemId)
{
    // Stays empty both for an unknown id and for an item without a unit, so callers cannot tell
    // the two apart.
    QString unit;
    for (const auto& item : store.menuItems()) {
        if (!item || item->id != itemId) continue;
        unit = item->unitType.value_or(QString());
        break;
    }
    if (unit == QLatin1String("ptn")) return Translator::tr(QStringLiteral("unit.ptn"));
    return unit;
}

QString ItemNameUtil::shortNameOf(const QString& name, int languageId)
{
    // In language 1 "Beef Noodle Bowl Large" collects BNBL, which is cut to BNB below. Double
    // spaces give empty pieces, which have no initial and add nothing.
    QString code;
    if (languageId == 1) {
        // A word's initial is its first letter or digit: "(Half)" gives H, not "(".
        for (const QString& piece : name.split(QLatin1Char(' '))) {
            const auto initial = std::find_if(piece.begin(), piece.end(), [](QChar c) { return c.isLetterOrNumber(); });
            if (initial != piece.end()) code += *initial;
        }
    } else {
        code = name;
    }
    return code.left(3).toUpper();
}

QString ItemNameUtil::testingNameOf(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name)
        if (!c.isSpace()) out += c;
    return out.toLower();
}
