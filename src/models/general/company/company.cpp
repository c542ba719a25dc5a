#include "models/general/company/company.h"

#include "models/record_impl.h"

KV_RECORD(CompanyPaymentType,
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(paymentTypeID, "paymentTypeID"),
          KV_FIELD(isEnabled, "isEnabled"))

KV_RECORD(Company,
          KV_FIELD(id, "id"),
          KV_FIELD(companyName, "companyName"),
          KV_FIELD(headquarter, "headquarter"),
          KV_FIELD(street, "street"),
          KV_FIELD(city, "city"),
          KV_FIELD(state, "state"),
          KV_FIELD(country, "country"),
          KV_FIELD(zip, "zip"),
          KV_FIELD(website, "website"),
          KV_FIELD(fName, "fName"),
          KV_FIELD(lName, "lName"),
          KV_FIELD(email, "email"),
          KV_FIELD(phone, "phone"),
          KV_FIELD(fax, "fax"),
          KV_FIELD(imageID, "imageID"),
          KV_FIELD(companyWideGiftCards, "companyWideGiftCards"))
