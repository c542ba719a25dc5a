/*
 * Holds the field tables of modifier groups and their options, and derives display values from the
 * fields: the first letter of an option's name, the text of a selection rule and a group's colour.
 * Each is worked out anew on every call, so a changed field shows at once. A missing or unusable
 * source gives an empty text or no colour, not an error.
 */
#include "models/general/menu/modifier_group.h"

#include "models/record_impl.h"
#include "utils/translator.h"

KV_RECORD(ModifierItem, KV_FIELD(id), KV_FIELD(branchId), KV_FIELD(modifierGroupID), KV_FIELD(price), KV_FIELD(price2),
          KV_FIELD(isMandatory), KV_FIELD(isDefault), KV_FIELD(isSelfOrder), KV_FIELD(enabled), KV_FIELD(isDeleted),
          KV_FIELD(orderIndex), KV_FIELD(isParent), KV_FIELD(parentId), KV_FIELD(noteRequired), KV_FIELD(imageID),
          KV_FIELD(image), KV_FIELD(nameList))

KV_RECORD(ModifierGroup, KV_FIELD(id), KV_FIELD(parentId), KV_FIELD(branchId), KV_FIELD(companyID),
          KV_FIELD(minSelections), KV_FIELD(maxSelections), KV_FIELD(icon), KV_FIELD(color), KV_FIELD(isDisplayAmt),
          KV_FIELD(allowSameOption), KV_FIELD(unicode), KV_FIELD(isSelfOrder), KV_FIELD(isDeleted), KV_FIELD(isParent),
          KV_FIELD(isActive), KV_FIELD(orderIndex), KV_FIELD(type), KV_FIELD(nameList), KV_FIELD(modifierItems))

QString ModifierItem::getNameFirstChar() const
{
    for (const auto& row : nameList) {
        if (row.languageID != 1) continue;
        // The first English row decides: when its name is absent or empty the search ends, even if
        // a later row has one.
        if (!row.localName || row.localName->isEmpty()) return {};
        return row.localName->left(1);
    }
    return {};
}

// A bound below 1 counts as not set. So (0, 3) gives the "up to" form with 3, (2, 0) the "at
// least" form with 2, (2, 2) the exact form with a single 2, and (1, 3) the range "1 - 3".
QString selectionRequirementsText(int min, int max)
{
    const auto tr = [](const char* key) { return Translator::tr(QString::fromLatin1(key)); };
    // With this case gone, the next two tests each find one bound set, and the last two lines can
    // rely on both.
    if (max < 1 && min < 1) return {};
    if (max > 0 && min < 1) return QStringLiteral("(%1 %2)").arg(tr("chooseUpTo")).arg(max);
    if (max < 1 && min > 0) return QStringLiteral("(%1 %2)").arg(tr("chooseAtLeast")).arg(min);
    if (max == min) return QStringLiteral("(%1 %2)").arg(tr("choose")).arg(max);
    return QStringLiteral("(%1 %2 - %3)").arg(tr("choose")).arg(min).arg(max);
}

QString ModifierGroup::getRequirementsString() const
{
    return selectionRequirementsText(minSelections, maxSelections);
}

std::optional<QColor> ModifierGroup::getColor() const
{
    if (!color || color->isEmpty()) return std::nullopt;
    QString digits = *color;
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0) digits.remove(hash, 1);
    // Opaque alpha goes in front: "#3366CC" becomes "ff3366CC", which the shifts below split into
    // alpha 255, red 51, green 102 and blue 204.
    digits.prepend(QStringLiteral("ff"));
    // Only plain hexadecimal digits: the number parser would also take signs and blanks.
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        const bool hex = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hex) return std::nullopt;
    }
    bool ok = false;
    const quint64 n = digits.toULongLong(&ok, 16);
    // Only hexadecimal digits get this far, so the parse fails just when the number does not fit
    // 64 bits, that is above 16 digits with the "ff" counted.
    if (!ok) return std::nullopt;
    QColor c;
    c.setRgb(int((n >> 16) & 0xff), int((n >> 8) & 0xff), int(n & 0xff), int((n >> 24) & 0xff));
    return c;
}
