/*
 * Registers the two fields of the card terminal record.
 */
#include "models/general/terminal/credit_card_terminal.h"

#include "models/record_impl.h"

KV_RECORD(CreditCardTerminal, KV_FIELD(ip), KV_FIELD(type))
