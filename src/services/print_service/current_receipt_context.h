#pragma once

#include "receipt_generator/receipt_context.h"

// The receipt context of this terminal now: the applied store configuration, the stored
// preferences, the interface language and the company logo.
ReceiptContext currentReceiptContext();
