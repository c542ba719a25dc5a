/*
 * Declares stateless coroutines that print an order's number slip at an address or through a
 * system printer, with one drawing step behind both.
 */
#pragma once

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

// The order-number slip of a to-go order.
class SlipReceiptBuilder {
public:
    static QCoro::Task<> printNumberSlip(PosTerminalLocalPrinterSettingOption option, Order order,
                                         bool useEscPosBuilder);
    static QCoro::Task<> printNumberSlipUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                            Order order);
    // Only writes into the builder it is given; choosing and feeding the printer is left to the
    // print methods.
    static QCoro::Task<> _getNumberSlipImage(tillprint::IReceiptBuilder& builder, Order order);
};
