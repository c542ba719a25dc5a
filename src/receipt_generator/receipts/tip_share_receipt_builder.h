#pragma once

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/orvo/shift/shift.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

// At clock-out: the tips an employee shared with others, and the employee's tips after sharing.
class TipShareReceiptBuilder {
public:
    // True once queued; false when the pool refused the address.
    static QCoro::Task<bool> printTipShare(ReceiptContext context, QString address, int staffId,
                                           QList<TipSharingResponse> shares, bool useEscPosBuilder);
    // True once every part is queued for the option's system printer.
    static QCoro::Task<bool> printTipShareUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                              int staffId, QList<TipSharingResponse> shares);

    static QCoro::Task<> _getTipShareImage(tillprint::IReceiptBuilder& builder, ReceiptContext context, int staffId,
                                           QList<TipSharingResponse> shares);
};
