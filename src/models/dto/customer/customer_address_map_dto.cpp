/*
 * Defines the writer for the map panel's toggle and coordinates.
 */
#include "models/dto/customer/customer_address_map_dto.h"

#include "models/record_impl.h"

KV_WRITER(CustomerAddressMapDto, KV_FIELD(toggleMap), KV_FIELD(lng), KV_FIELD(lat))
