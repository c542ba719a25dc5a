#include "models/general/menu/tax.h"

#include "models/record_impl.h"

KV_RECORD(TaxOrderType,
          KV_FIELD(taxId, "taxId"),
          KV_FIELD(orderTypeId, "orderTypeId"),
          KV_FIELD(parentTaxId, "parentTaxId"),
          KV_FIELD(parentOrderTypeId, "parentOrderTypeId"),
          KV_FIELD(orderType, "orderType"))

KV_RECORD(Tax,
          KV_FIELD(id, "id"),
          KV_FIELD(taxSectionId, "taxSectionId"),
          KV_FIELD(name, "name"),
          KV_FIELD(description, "description"),
          KV_FIELD(taxNumber, "taxNumber"),
          KV_FIELD(branchId, "branchId"),
          KV_FIELD(companyId, "companyId"),
          KV_FIELD(rate, "rate"),
          KV_FIELD(isParent, "isParent"),
          KV_FIELD(parentId, "parentId"),
          KV_FIELD(isEnabled, "isEnabled"),
          KV_FIELD(orderIndex, "orderIndex"),
          KV_FIELD(inclusiveTax, "inclusiveTax"),
          KV_FIELD(excludedOrderTypes, "excludedOrderTypes"))

KV_RECORD(TaxSection, KV_FIELD(id, "id"), KV_FIELD(serviceTaxPerc, "serviceTaxPerc"))
