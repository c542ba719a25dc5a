/*
 * Defines the envelope's record code; only `code` is marked as required.
 */
#include "models/custom_response/custom_response.h"

#include "models/orvo/codecs/message_codecs.h"
#include "models/record_impl.h"

KV_RECORD(CustomResponse, KV_FIELD(code).required(), KV_FIELD(message), KV_FIELD(data).codec<kv::ObjectCodec>())
