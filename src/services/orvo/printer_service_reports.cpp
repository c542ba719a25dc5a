#include "services/orvo/printer_service.h"

QCoro::Task<> PrinterService::printTipPool(TipPool)
{
    co_return;
}

QCoro::Task<> PrinterService::printTipPoolDistributions(TipPoolDistribution)
{
    co_return;
}

QCoro::Task<> PrinterService::printTipShares(int, QList<TipSharingResponse>)
{
    co_return;
}

QCoro::Task<> PrinterService::printAttendance(ShiftResponse)
{
    co_return;
}

QCoro::Task<> PrinterService::printPayout(Payout)
{
    co_return;
}

QCoro::Task<> PrinterService::printSummary(PrintOrderSummaryReq)
{
    co_return;
}
