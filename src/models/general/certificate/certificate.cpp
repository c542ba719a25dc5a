/*
 * Lists the Certificate members for the record macros.
 */
#include "models/general/certificate/certificate.h"

#include "models/record_impl.h"

KV_RECORD(Certificate, KV_FIELD(id), KV_FIELD(companyID), KV_FIELD(name), KV_FIELD(price))
