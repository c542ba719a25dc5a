#pragma once

#include <optional>
#include <type_traits>

#include <QList>
#include <QString>
#include <QStringList>

class StoreSnapshot;

// Display names of items, variants, modifiers, modifier groups and special-request prefixes in a
// language (1 English, 2 the store's second language), from the tables of a store snapshot,
// with fixed placeholder texts when a name is missing.
class ItemNameUtil {
public:
    static QString getItemName(const StoreSnapshot& store, int itemId, int languageId);
    static QString getVariantName(const StoreSnapshot& store, int variantId, int languageId);
    static QString getModifierName(const StoreSnapshot& store, int modifierId, int languageId);
    static QString getModifierGroupName(const StoreSnapshot& store, int groupId, int languageId);
    static QStringList getItemNames(const StoreSnapshot& store, int itemId);
    static QString getPrefixName(const StoreSnapshot& store, const QString& prefixType, int languageId);
    static QString getWeightUnit(const StoreSnapshot& store, int itemId);

    // From a record's own name rows: the full name (variant groups) or local name of the first
    // row of that language; "Unknown Item" when no row has it.
    template <class Row>
    static QString languageChange(const QList<Row>& rows, int languageId, bool isVariantGroup = false)
    {
        for (const auto& row : rows) {
            if (!sameLanguage(row.languageID, languageId)) continue;
            return rowName(row, isVariantGroup);
        }
        return QStringLiteral("Unknown Item");
    }

    // Up to three upper-case characters: initials of the words in English, else the first
    // three characters of the name.
    template <class Row>
    static QString getShortName(const QList<Row>& rows, int languageId)
    {
        return shortNameOf(languageChange(rows, languageId), languageId);
    }

    // The English local name without white space, lower-cased ("beefnoodlebowl"), for stable
    // widget keys; the empty text without an English row.
    template <class Row>
    static QString getTestingName(const QList<Row>& rows)
    {
        for (const auto& row : rows)
            if (sameLanguage(row.languageID, 1)) return testingNameOf(rowName(row, false));
        return {};
    }

    static QString shortNameOf(const QString& name, int languageId);
    static QString testingNameOf(const QString& name);

private:
    static bool sameLanguage(int rowLanguage, int languageId) { return rowLanguage == languageId; }
    static bool sameLanguage(const std::optional<int>& rowLanguage, int languageId)
    {
        return rowLanguage == languageId;
    }
    static QString text(const QString& s) { return s; }
    static QString text(const std::optional<QString>& s) { return s.value_or(QString()); }

    template <class Row>
    static QString rowName(const Row& row, bool isVariantGroup)
    {
        if constexpr (
            requires { row.fullName; } && requires { row.localName; }) {
            return isVariantGroup ? text(row.fullName) : text(row.localName);
        } else if constexpr (requires { row.fullName; }) {
            return text(row.fullName);
        } else {
            return text(row.localName);
        }
    }
};
