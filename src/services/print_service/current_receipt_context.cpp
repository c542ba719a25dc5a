/*
 * Gathers what receipt drawing needs from the applied configuration, local storage, the translator
 * and the company logo. The values are read at the time of the call, so a stored setting must be
 * changed before calling to take effect.
 */
#include "services/print_service/current_receipt_context.h"

#include "local_storage/local_storage.h"
#include "services/orvo/data_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/translator.h"

ReceiptContext currentReceiptContext()
{
    ReceiptContext context;
    context.snapshot = currentStoreSnapshot();
    context.preferences.branch = LocalStorage::branch();
    context.preferences.receiptPaperSize = LocalStorage::receiptPaperSize();
    context.preferences.deviceBrand = LocalStorage::deviceBrand();
    context.preferences.posTerminalSetting = LocalStorage::posTerminalSetting();
    context.language = Translator::language();
    context.logo = DataService::companyLogoBase64();
    return context;
}
