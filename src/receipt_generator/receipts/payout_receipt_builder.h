#pragma once

#include <QString>

#include <qcorotask.h>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/orvo/payout/payout.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

// The record of cash paid out of the drawer, of its change and of its void, with a signature line.
class PayoutReceiptBuilder {
public:
    // True once queued; false when the pool refused the address.
    static QCoro::Task<bool> printPayout(ReceiptContext context, QString address, Payout payout, bool useEscPosBuilder);
    // True once every part is queued for the option's system printer.
    static QCoro::Task<bool> printPayoutUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                            Payout payout);

    // Throws without a stored branch, a pay-out time, or the change time of a changed pay-out.
    static QCoro::Task<> _getPayoutImage(tillprint::IReceiptBuilder& builder, ReceiptContext context, Payout payout);
};
