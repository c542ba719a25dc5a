/*
 * Defines the writer that puts out an alert's value and message.
 */
#include "models/error/failed_alert_message.h"

#include "models/record_impl.h"

KV_WRITER(FailedAlertMessage, KV_FIELD(value), KV_FIELD(message))
