#include "models/general/menu/modifier_group.h"

#include "models/record_impl.h"
#include "utils/translator.h"

KV_RECORD(ModifierItem,
          KV_FIELD(id, "id"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(modifierGroupID, "modifierGroupID"),
          KV_FIELD(price, "price"),
          KV_FIELD(price2, "price2"),
          KV_FIELD(isMandatory, "isMandatory"),
          KV_FIELD(isDefault, "isDefault"),
          KV_FIELD(isSelfOrder, "isSelfOrder"),
          KV_FIELD(enabled, "enabled"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(isParent, "isParent"),
          KV_FIELD(parentId, "parentId"),
          KV_FIELD(noteRequired, "noteRequired"),
          KV_FIELD(imageID, "imageID"),
          KV_FIELD(image, "image"),
          KV_FIELD(nameList, "nameList"))

KV_RECORD(ModifierGroup,
          KV_FIELD(id, "id"),
          KV_FIELD(parentId, "parentId"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(minSelections, "minSelections"),
          KV_FIELD(maxSelections, "maxSelections"),
          KV_FIELD(icon, "icon"),
          KV_FIELD(color, "color"),
          KV_FIELD(isDisplayAmt, "isDisplayAmt"),
          KV_FIELD(allowSameOption, "allowSameOption"),
          KV_FIELD(unicode, "unicode"),
          KV_FIELD(isSelfOrder, "isSelfOrder"),
          KV_FIELD(isDeleted, "isDeleted"),
          KV_FIELD(isParent, "isParent"),
          KV_FIELD(isActive, "isActive"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(type, "type"),
          KV_FIELD(nameList, "nameList"),
          KV_FIELD(modifierItems, "modifierItems"))

QString ModifierItem::getNameFirstChar() const
{
    for (const auto& row : nameList) {
        if (row.languageID != 1) continue;
        if (!row.localName || row.localName->isEmpty()) return {};
        return row.localName->left(1);
    }
    return {};
}

QString selectionRequirementsText(int min, int max)
{
    const auto tr = [](const char* key) { return Translator::tr(QString::fromLatin1(key)); };
    if (max < 1 && min < 1) return {};
    if (max > 0 && min < 1) return QStringLiteral("(%1 %2)").arg(tr("chooseUpTo")).arg(max);
    if (max < 1 && min > 0) return QStringLiteral("(%1 %2)").arg(tr("chooseAtLeast")).arg(min);
    if (max == min) return QStringLiteral("(%1 %2)").arg(tr("choose")).arg(max);
    return QStringLiteral("(%1 %2 - %3)").arg(tr("choose")).arg(min).arg(max);
}

QString ModifierGroup::getRequirementsString() const { return selectionRequirementsText(minSelections, maxSelections); }

std::optional<QColor> ModifierGroup::getColor() const
{
    if (!color || color->isEmpty()) return std::nullopt;
    QString digits = *color;
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0) digits.remove(hash, 1);
    digits.prepend(QStringLiteral("ff"));
    // Only plain hexadecimal digits: the number parser would also take signs and blanks.
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        const bool hex = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hex) return std::nullopt;
    }
    bool ok = false;
    const quint64 n = digits.toULongLong(&ok, 16);
    if (!ok) return std::nullopt;
    QColor c;
    c.setRgb(int((n >> 16) & 0xff), int((n >> 8) & 0xff), int(n & 0xff), int((n >> 24) & 0xff));
    return c;
}
