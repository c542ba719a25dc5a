#pragma once

namespace handpos {

// The handheld's device-brand rule: a PAX device is marked in the preferences ("pax" as
// deviceBrand, "paxHandpos" as receiptPaperSize); any other brand, or none, stores nothing.
void setDeviceBrand();

}  // namespace handpos
