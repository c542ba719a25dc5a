#pragma once

#include <optional>

#include <QString>

#include <qcorotask.h>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/general/reservation/reservation.h"
#include "models/orvo/payment/cc_transaction_response.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

// The record of a table reservation and its deposit, with the card block when the deposit was
// paid by card. A fixed layout: no receipt format, logo or store rows.
class ReservationReceiptBuilder {
public:
    // True once the job is queued; false when the pool refused it.
    static QCoro::Task<bool> printReservationReceipt(PosTerminalLocalPrinterSettingOption option,
                                                     Reservation reservation,
                                                     std::optional<CcTransactionResponse> transaction,
                                                     bool useEscPosBuilder);
    // The receipt as pictures for a system printer; nothing for another address.
    static QCoro::Task<> printReservationReceiptUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                                    Reservation reservation,
                                                    std::optional<CcTransactionResponse> transaction);

    static QCoro::Task<> _getReservationReceiptImage(tillprint::IReceiptBuilder& builder, Reservation reservation,
                                                     std::optional<CcTransactionResponse> transaction);
    static QString _getDepositDetails(const Reservation& reservation);
    static QString _getPaymentTypeName(const Reservation& reservation);
};
