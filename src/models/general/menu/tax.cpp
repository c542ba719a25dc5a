/*
 * Holds the field tables of taxes, tax sections and a tax's order-type links; no amount is worked
 * out here.
 */
#include "models/general/menu/tax.h"

#include "models/record_impl.h"

// The nested orderType is a field beside orderTypeId, so either may be present without the other.
KV_RECORD(TaxOrderType, KV_FIELD(taxId), KV_FIELD(orderTypeId), KV_FIELD(parentTaxId), KV_FIELD(parentOrderTypeId),
          KV_FIELD(orderType))

KV_RECORD(Tax, KV_FIELD(id), KV_FIELD(taxSectionId), KV_FIELD(name), KV_FIELD(description), KV_FIELD(taxNumber),
          KV_FIELD(branchId), KV_FIELD(companyId), KV_FIELD(rate), KV_FIELD(isParent), KV_FIELD(parentId),
          KV_FIELD(isEnabled), KV_FIELD(orderIndex), KV_FIELD(inclusiveTax), KV_FIELD(excludedOrderTypes))

KV_RECORD(TaxSection, KV_FIELD(id), KV_FIELD(serviceTaxPerc))
