#include "models/general/menu/name_rows.h"

#include "models/record_impl.h"

KV_RECORD(MenuCategoryName,
          KV_FIELD(id, "id"),
          KV_FIELD(parentId, "parentId"),
          KV_FIELD(menuCategoryID, "menuCategoryID"),
          KV_FIELD(languageID, "languageID"),
          KV_FIELD(localName, "localName"),
          KV_FIELD(onlineName, "onlineName"),
          KV_FIELD(shortName, "shortName"),
          KV_FIELD(orderIndex, "orderIndex"))

KV_RECORD(ModifierGroupName,
          KV_FIELD(id, "id"),
          KV_FIELD(modifierGroupID, "modifierGroupID"),
          KV_FIELD(languageID, "languageID"),
          KV_FIELD(localName, "localName"),
          KV_FIELD(onlineName, "onlineName"),
          KV_FIELD(shortName, "shortName"),
          KV_FIELD(orderIndex, "orderIndex"))

KV_RECORD(ModifierItemName,
          KV_FIELD(id, "id"),
          KV_FIELD(modifierItemID, "modifierItemID"),
          KV_FIELD(languageID, "languageID"),
          KV_FIELD(localName, "localName"),
          KV_FIELD(onlineName, "onlineName"),
          KV_FIELD(shortName, "shortName"),
          KV_FIELD(orderIndex, "orderIndex"))

KV_RECORD(VariantGroupName,
          KV_FIELD(id, "id"),
          KV_FIELD(variantGroupID, "variantGroupID"),
          KV_FIELD(languageID, "languageID"),
          KV_FIELD(fullName, "fullName"),
          KV_FIELD(shortName, "shortName"),
          KV_FIELD(orderIndex, "orderIndex"))

KV_RECORD(VariantItemName,
          KV_FIELD(id, "id"),
          KV_FIELD(variantID, "variantID"),
          KV_FIELD(languageID, "languageID"),
          KV_FIELD(fullName, "fullName"),
          KV_FIELD(shortName, "shortName"),
          KV_FIELD(orderIndex, "orderIndex"))

KV_RECORD(SpecialRequestPrefixName,
          KV_FIELD(id, "id"),
          KV_FIELD(specialRequestPrefixID, "specialRequestPrefixID"),
          KV_FIELD(languageID, "languageID"),
          KV_FIELD(localName, "localName"),
          KV_FIELD(onlineName, "onlineName"),
          KV_FIELD(shortName, "shortName"),
          KV_FIELD(orderIndex, "orderIndex"))
