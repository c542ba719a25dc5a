#include "models/general/certificate/certificate.h"

#include "models/record_impl.h"

KV_RECORD(Certificate,
          KV_FIELD(id, "id"),
          KV_FIELD(companyID, "companyID"),
          KV_FIELD(name, "name"),
          KV_FIELD(price, "price"))
