/*
 * Lists the fields used to convert the card reader's messages. Requests are built from nested
 * structs, each needing its own writer: the request holds the data input, which in turn holds the
 * encrypted data.
 */
#include "models/general/device/magtek_transaction.h"

#include "models/record_impl.h"

// An event cannot be interpreted without both its type and its data, so both keys are marked
// required.
KV_RECORD(MagtekEvent, KV_FIELD(eventType).required(), KV_FIELD(data).required())

KV_RECORD(MagtekTransactionResponse, KV_FIELD(isSuccess), KV_FIELD(message).hidden())

KV_WRITER(MagtekTransactionInput, KV_FIELD(transactionType), KV_FIELD(amount))

KV_WRITER(MagtekEncryptedData, KV_FIELD(dataType), KV_FIELD(data).hidden())

KV_WRITER(MagtekDataInput, KV_FIELD(paymentMode), KV_FIELD(paymentType), KV_FIELD(encryptedData))

KV_WRITER(MagtekTransactionRequest, KV_FIELD(customerTransactionID), KV_FIELD(transactionInput), KV_FIELD(dataInput))

KV_WRITER(MagtekReferenceTransactionRequest, KV_FIELD(referenceMagTranID), KV_FIELD(tipAmount), KV_FIELD(amount),
          KV_FIELD(totalAmount))
