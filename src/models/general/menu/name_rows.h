/*
 * Plain value records, each holding the texts of one owner in one language, with the owner's id
 * beside them. They do no lookup: the owner keeps its rows in a list, and code such as
 * ModifierItem::getNameFirstChar walks that list for the language it wants. Equality compares
 * every field, so two rows with the same text but different ids are not equal.
 */
#pragma once

// Per-language name rows of categories, modifier groups and options, variant groups and
// variants, and special-request prefixes: one row per language (1 English, 2 second language).

#include <optional>

#include <QString>

#include "models/record.h"

// The language is optional here, unlike in the modifier and variant rows; a row without one equals
// no language number in a comparison.
struct MenuCategoryName {
    std::optional<int> id;
    std::optional<int> parentId;
    std::optional<int> menuCategoryID;
    std::optional<int> languageID;
    std::optional<QString> localName;
    std::optional<QString> onlineName;
    std::optional<QString> shortName;
    std::optional<int> orderIndex;
    bool operator==(const MenuCategoryName&) const = default;
    KV_RECORD_DECL(MenuCategoryName)
};

struct ModifierGroupName {
    std::optional<int> id;
    std::optional<int> modifierGroupID;
    // Starts at 0, which is neither of the two languages, so a row made in code matches none until
    // this is set.
    int languageID = 0;
    std::optional<QString> localName;
    std::optional<QString> onlineName;
    std::optional<QString> shortName;
    std::optional<int> orderIndex;
    bool operator==(const ModifierGroupName&) const = default;
    KV_RECORD_DECL(ModifierGroupName)
};

struct ModifierItemName {
    std::optional<int> id;
    std::optional<int> modifierItemID;
    int languageID = 0;
    // Absent and empty are different values, but getNameFirstChar treats them alike.
    OptionalText localName;
    OptionalText onlineName;
    OptionalText shortName;
    std::optional<int> orderIndex;
    bool operator==(const ModifierItemName&) const = default;
    KV_RECORD_DECL(ModifierItemName)
};

struct VariantGroupName {
    std::optional<int> id;
    std::optional<int> variantGroupID;
    int languageID = 0;
    // Variant names are found under fullName, so a search written for localName does not fit these
    // rows.
    std::optional<QString> fullName;
    std::optional<QString> shortName;
    std::optional<int> orderIndex;
    bool operator==(const VariantGroupName&) const = default;
    KV_RECORD_DECL(VariantGroupName)
};

struct VariantItemName {
    std::optional<int> id;
    std::optional<int> variantID;
    int languageID = 0;
    std::optional<QString> fullName;
    std::optional<QString> shortName;
    std::optional<int> orderIndex;
    bool operator==(const VariantItemName&) const = default;
    KV_RECORD_DECL(VariantItemName)
};

struct SpecialRequestPrefixName {
    std::optional<int> id;
    std::optional<int> specialRequestPrefixID;
    std::optional<int> languageID;
    std::optional<QString> localName;
    std::optional<QString> onlineName;
    std::optional<QString> shortName;
    std::optional<int> orderIndex;
    bool operator==(const SpecialRequestPrefixName&) const = default;
    KV_RECORD_DECL(SpecialRequestPrefixName)
};
