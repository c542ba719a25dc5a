/*
 * Holds the field tables that tie each kind of name row to its JSON keys; there is no other logic
 * here.
 */
#include "models/general/menu/name_rows.h"

#include "models/record_impl.h"

// The tables look alike but differ: variant rows have fullName in place of localName and no
// onlineName, and only category rows have a parentId. Check the struct before copying an entry
// from one table to another.
KV_RECORD(MenuCategoryName, KV_FIELD(id), KV_FIELD(parentId), KV_FIELD(menuCategoryID), KV_FIELD(languageID),
          KV_FIELD(localName), KV_FIELD(onlineName), KV_FIELD(shortName), KV_FIELD(orderIndex))

KV_RECORD(ModifierGroupName, KV_FIELD(id), KV_FIELD(modifierGroupID), KV_FIELD(languageID), KV_FIELD(localName),
          KV_FIELD(onlineName), KV_FIELD(shortName), KV_FIELD(orderIndex))

KV_RECORD(ModifierItemName, KV_FIELD(id), KV_FIELD(modifierItemID), KV_FIELD(languageID), KV_FIELD(localName),
          KV_FIELD(onlineName), KV_FIELD(shortName), KV_FIELD(orderIndex))

KV_RECORD(VariantGroupName, KV_FIELD(id), KV_FIELD(variantGroupID), KV_FIELD(languageID), KV_FIELD(fullName),
          KV_FIELD(shortName), KV_FIELD(orderIndex))

KV_RECORD(VariantItemName, KV_FIELD(id), KV_FIELD(variantID), KV_FIELD(languageID), KV_FIELD(fullName),
          KV_FIELD(shortName), KV_FIELD(orderIndex))

KV_RECORD(SpecialRequestPrefixName, KV_FIELD(id), KV_FIELD(specialRequestPrefixID), KV_FIELD(languageID),
          KV_FIELD(localName), KV_FIELD(onlineName), KV_FIELD(shortName), KV_FIELD(orderIndex))
