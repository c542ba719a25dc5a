/*
 * Lists the members of the company records for the record macros. CompanyOrderType carries a
 * nested orderType, while CompanyPaymentType refers to its type by number only.
 */
#include "models/general/company/company.h"

#include "models/record_impl.h"

KV_RECORD(CompanyOrderType, KV_FIELD(companyID), KV_FIELD(orderTypeID), KV_FIELD(isEnabled), KV_FIELD(orderType))

KV_RECORD(CompanyPaymentType, KV_FIELD(companyID), KV_FIELD(paymentTypeID), KV_FIELD(isEnabled))

KV_RECORD(Company, KV_FIELD(id), KV_FIELD(companyName), KV_FIELD(headquarter), KV_FIELD(street), KV_FIELD(city),
          KV_FIELD(state), KV_FIELD(country), KV_FIELD(zip), KV_FIELD(website), KV_FIELD(fName), KV_FIELD(lName),
          KV_FIELD(email), KV_FIELD(phone), KV_FIELD(fax), KV_FIELD(imageID), KV_FIELD(companyWideGiftCards))
