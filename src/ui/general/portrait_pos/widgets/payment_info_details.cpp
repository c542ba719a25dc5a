#include "ui/general/portrait_pos/widgets/payment_info_details.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/palette.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

PaymentInfoDetails::PaymentInfoDetails(QWidget* parent, double textScale) : QWidget(parent), m_scale(textScale)
{
    setObjectName(QStringLiteral("PaymentInfoDetails"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(px(16), px(8), px(16), px(8));
    m_column->setSpacing(px(4));
}

void PaymentInfoDetails::setOrder(const Order& order)
{
    QList<std::pair<QString, QString>> rows;
    auto add = [&rows](const QString& key, double amount, bool minus = false) {
        if (!(amount > 0)) return;
        rows.append({Translator::tr(key), (minus ? QStringLiteral("-") : QString()) + MathUtils::currencyFormat(amount)});
    };
    // The order's own subtotal: the taking-order page gives each seat's block an order of its own.
    add(QStringLiteral("subTotal"), order.subtotalAmount);
    add(QStringLiteral("discount"), order.totalDiscountAmount, true);
    add(QStringLiteral("serviceFee"), order.serviceChargeAmount);
    add(QStringLiteral("surcharge"), order.totalSurchargeAmount.value_or(0));
    add(QStringLiteral("tax"), order.totalTaxAmount);
    add(QStringLiteral("tip"), order.tipsAmount + order.gratutityAmount);
    add(QStringLiteral("balance"), order.balanceAmount);
    rows.append({Translator::tr(QStringLiteral("total")), MathUtils::currencyFormat(order.totalAmount)});
    if (rows == m_rows) return;
    m_rows = rows;
    qDeleteAll(findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
    while (QLayoutItem* item = m_column->takeAt(0)) delete item;
    for (int i = 0; i < m_rows.size(); ++i) {
        const bool total = i == m_rows.size() - 1;
        auto* row = new QHBoxLayout;
        row->setSpacing(px(8));
        auto* left = handpos::label(this, QStringLiteral("PaymentInfoDetailsLabel"), m_scale * dpText(total ? 16 : 14),
                                    total ? QFont::Bold : QFont::Normal, total ? "hhText" : "hhMuted");
        left->setText(m_rows[i].first);
        auto* right = handpos::label(this, QStringLiteral("PaymentInfoDetailsAmount"), m_scale * dpText(total ? 16 : 14),
                                     total ? QFont::Bold : QFont::Normal, total ? "hhText" : "hhMuted");
        right->setText(m_rows[i].second);
        right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(left, 1);
        row->addWidget(right);
        m_column->addLayout(row);
    }
}

void PaymentInfoDetails::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::grey50);
}
