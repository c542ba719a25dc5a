#include "constants/order_status.h"

OrderStatus orderStatusOf(QStringView text)
{
    if (text == u"open") return OrderStatus::Open;
    if (text == u"paid") return OrderStatus::Paid;
    if (text == u"closed") return OrderStatus::Closed;
    if (text == u"void") return OrderStatus::Void;
    if (text == u"combined") return OrderStatus::Combined;
    if (text == u"deposit") return OrderStatus::Deposit;
    return OrderStatus::Other;
}
