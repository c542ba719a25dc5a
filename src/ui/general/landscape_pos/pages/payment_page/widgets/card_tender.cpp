#include "ui/general/landscape_pos/pages/payment_page/widgets/card_tender.h"

CardTender::CardTender(const PageContext& context, QObject* parent) : QObject(parent), m_context(context) {}

QCoro::Task<bool> CardTender::doCreditPayment(Order order, double amount)
{
    Q_UNUSED(order);
    Q_UNUSED(amount);
    co_return false;
}

QCoro::Task<std::optional<CreditCardTransaction>> CardTender::getCCPayment(Order order, double amount)
{
    Q_UNUSED(order);
    Q_UNUSED(amount);
    co_return std::nullopt;
}
