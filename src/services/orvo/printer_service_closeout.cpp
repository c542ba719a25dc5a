#include "services/orvo/printer_service.h"

#include <QImage>

QCoro::Task<> PrinterService::printCloseOut(Json)
{
    co_return;
}

QCoro::Task<QList<QImage>> PrinterService::getCloseoutImage(Closeout)
{
    co_return QList<QImage>{};
}
