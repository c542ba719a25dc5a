/*
 * Defines the printing port's provider and gives the three sending prints bodies that finish at
 * once, so that an implementation overrides only the ones it prints.
 */
#include "services/orvo/order_holding.h"

#include "services/orvo/printer_service.h"

const StateProvider<std::shared_ptr<OrderPrinting>> orderPrintingProvider(QStringLiteral("orderPrintingProvider"),
                                                                          PrinterService::orderPrinting());

QCoro::Task<> OrderPrinting::printRunner(Order, QList<OrderDetail>, QList<OrderDetailHistory>)
{
    co_return;
}

QCoro::Task<> OrderPrinting::printPackerForSend(Order, QList<OrderDetail>, QList<OrderDetailHistory>)
{
    co_return;
}

QCoro::Task<> OrderPrinting::printSlip(Order)
{
    co_return;
}
