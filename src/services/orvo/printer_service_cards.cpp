#include "services/orvo/printer_service.h"

QCoro::Task<> PrinterService::printCreditCardTransaction(CcTransactionResponse, bool, bool, double, double)
{
    co_return;
}

QCoro::Task<> PrinterService::printCreditCardTransactionSummary(DateTime, bool, QString, DateTime,
                                                                QList<CcTransactionResponse>)
{
    co_return;
}

QCoro::Task<> PrinterService::printCardOrder(bool, QList<CcTransactionResponse>, CardOrder, bool)
{
    co_return;
}

QCoro::Task<> PrinterService::printReservationReceipt(Reservation, std::optional<CcTransactionResponse>)
{
    co_return;
}
