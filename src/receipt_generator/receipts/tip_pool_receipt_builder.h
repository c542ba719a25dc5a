#pragma once

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/general/tip_pool/tip_pool.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

// A tip pool with its contributions and balance.
class TipPoolReceiptBuilder {
public:
    // True once queued; false when the pool refused the address.
    static QCoro::Task<bool> printTipPool(QString address, TipPool pool, bool useEscPosBuilder);
    // True once every part is queued for the option's system printer.
    static QCoro::Task<bool> printTipPoolUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                             TipPool pool);

    static QCoro::Task<> _getTipPoolImage(tillprint::IReceiptBuilder& builder, TipPool pool);
};

// A tip pool's distribution as the order server returns it: what went in and who got what.
class TipPoolDistributionReceiptBuilder {
public:
    static QCoro::Task<bool> printTipPoolDistribution(ReceiptContext context, QString address,
                                                      TipPoolDistribution distribution, bool useEscPosBuilder);
    static QCoro::Task<bool> printTipPoolDistributionUSB(ReceiptContext context,
                                                         PosTerminalLocalPrinterSettingOption option,
                                                         TipPoolDistribution distribution);

    static QCoro::Task<> _getTipPoolDistributionImage(tillprint::IReceiptBuilder& builder, ReceiptContext context,
                                                      TipPoolDistribution distribution);
};
