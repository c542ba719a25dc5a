/*
 * Binds the two MagtekDevice fields to the record code by name.
 */
#include "models/general/device/magtek_device.h"

#include "models/record_impl.h"

KV_RECORD(MagtekDevice, KV_FIELD(name), KV_FIELD(macAddress))
