/*
 * Converts status texts to enum values, and an OrderStatus back to its text. Matching is exact and
 * case-sensitive; whatever matches no word, empty text included, becomes Other. The constructor's
 * words must stay the same as those orderStatusOf reads, or a status would not survive the round
 * trip.
 */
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

// The two vocabularies overlap only in part: "paid" and "combined" exist in both, while "open" is
// an order status but gives Other for a table.
TableStatus tableStatusOf(QStringView text)
{
    if (text == u"seated") return TableStatus::Seated;
    if (text == u"sent") return TableStatus::Sent;
    if (text == u"check") return TableStatus::Check;
    if (text == u"paid") return TableStatus::Paid;
    if (text == u"share") return TableStatus::Share;
    if (text == u"combined") return TableStatus::Combined;
    return TableStatus::Other;
}

OrderStatusText::OrderStatusText(OrderStatus status)
{
    // Without a default label, compilers that check enum switches can warn when a new status has
    // no text here.
    switch (status) {
        case OrderStatus::Open:
            m_text = QStringLiteral("open");
            break;
        case OrderStatus::Paid:
            m_text = QStringLiteral("paid");
            break;
        case OrderStatus::Closed:
            m_text = QStringLiteral("closed");
            break;
        case OrderStatus::Void:
            m_text = QStringLiteral("void");
            break;
        case OrderStatus::Combined:
            m_text = QStringLiteral("combined");
            break;
        case OrderStatus::Deposit:
            m_text = QStringLiteral("deposit");
            break;
        // Other covers many texts, so none can be picked; m_text stays empty, which status() reads
        // as Other again.
        case OrderStatus::Other:
            break;
    }
}
