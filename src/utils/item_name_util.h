#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Display names of items, variants, modifiers, modifier groups and special-request prefixes in a
// language (1 English, 2 the store's second language), from the caches of the applied
// configuration, with fixed placeholder texts when a name is missing.
class ItemNameUtil {
public:
    static QString getItemName(int itemId, int languageId);
    static QString getVariantName(int variantId, int languageId);
    static QString getModifierName(int modifierId, int languageId);
    static QString getModifierGroupName(int groupId, int languageId);
    static QStringList getItemNames(int itemId);
    static QString getPrefixName(const QString& prefixType, int languageId);
    static QString getWeightUnit(int itemId);
};
