#include "ui/general/portrait_pos/widgets/payment_info_details.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/palette.h"
#include "utils/math_utils.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

int sideMargin() { return px(16); }
int endMargin() { return px(8); }
int rowGap() { return px(4); }

}  // namespace

PaymentInfoDetails::PaymentInfoDetails(QWidget* parent, double textScale) : QWidget(parent), m_scale(textScale)
{
    setObjectName(QStringLiteral("PaymentInfoDetails"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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
    updateGeometry();
    update();
}

// The last row is the total: larger and bold; the others muted.
QFont PaymentInfoDetails::fontOf(qsizetype index) const
{
    const bool total = index == m_rows.size() - 1;
    QFont f = font();
    f.setPixelSize(std::max(1, qRound(ScreenScaling::sp(m_scale * dpText(total ? 16 : 14)))));
    f.setWeight(total ? QFont::Bold : QFont::Normal);
    return f;
}

int PaymentInfoDetails::rowHeight(qsizetype index) const { return QFontMetrics(fontOf(index)).height(); }

int PaymentInfoDetails::rowTop(qsizetype index) const
{
    int y = endMargin();
    for (qsizetype i = 0; i < index && i < m_rows.size(); ++i) y += rowHeight(i) + rowGap();
    return y;
}

QRect PaymentInfoDetails::amountRect(qsizetype index) const
{
    if (index < 0 || index >= m_rows.size()) return {};
    const int room = std::max(0, width() - 2 * sideMargin());
    const int amount = std::min(room, QFontMetrics(fontOf(index)).horizontalAdvance(m_rows[index].second));
    return QRect(width() - sideMargin() - amount, rowTop(index), amount, rowHeight(index));
}

QRect PaymentInfoDetails::labelRect(qsizetype index) const
{
    if (index < 0 || index >= m_rows.size()) return {};
    const QRect amount = amountRect(index);
    return QRect(sideMargin(), amount.top(), std::max(0, amount.left() - px(8) - sideMargin()), amount.height());
}

QSize PaymentInfoDetails::sizeHint() const
{
    int width = 2 * sideMargin();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const QFontMetrics metrics(fontOf(i));
        width = std::max(width, 2 * sideMargin() + px(8) + metrics.horizontalAdvance(m_rows[i].first) +
                                    metrics.horizontalAdvance(m_rows[i].second));
    }
    const int rows = m_rows.isEmpty() ? 0 : rowTop(m_rows.size() - 1) + rowHeight(m_rows.size() - 1) - endMargin();
    return {width, rows + 2 * endMargin()};
}

void PaymentInfoDetails::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::grey50);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const bool total = i == m_rows.size() - 1;
        const QFont f = fontOf(i);
        p.setFont(f);
        p.setPen(total ? kit::black87 : kit::grey600);
        const QRect label = labelRect(i);
        p.drawText(label, int(Qt::AlignLeft | Qt::AlignVCenter),
                   QFontMetrics(f).elidedText(m_rows[i].first, Qt::ElideRight, label.width()));
        p.drawText(amountRect(i), int(Qt::AlignRight | Qt::AlignVCenter), m_rows[i].second);
    }
}
