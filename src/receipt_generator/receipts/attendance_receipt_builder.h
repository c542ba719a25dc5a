#pragma once

#include <optional>

#include <qcorotask.h>

#include "models/general/pos_terminal_setting/pos_terminal_local_printer_setting.h"
#include "models/orvo/shift/shift.h"
#include "receipt_generator/receipt_context.h"
#include "tillprint/builder/receipt_builder.h"

// The clock-out report: the employee's clock-in and clock-out, hours worked and, for a scheduled
// shift, the shift with its lunch break and overtime.
class AttendanceReceiptBuilder {
public:
    // True once queued; false when the pool refused the option's address.
    static QCoro::Task<bool> printAttendance(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                             Attendance attendance, std::optional<Shift> shift, bool useEscPosBuilder);
    // True once every part is queued for the option's system printer.
    static QCoro::Task<bool> printAttendanceUSB(ReceiptContext context, PosTerminalLocalPrinterSettingOption option,
                                                Attendance attendance, std::optional<Shift> shift);

    // Throws without a stored branch, or without the start or end of the attendance or the shift.
    static QCoro::Task<> _getAttendanceImage(tillprint::IReceiptBuilder& builder, ReceiptContext context,
                                             Attendance attendance, std::optional<Shift> shift);
};
