#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page_search.h"

#include <QLabel>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "ui/kit/style.h"

OrdersOverviewPageSearch::OrdersOverviewPageSearch(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("OrdersOverviewPageSearch"));
    setKind(this, "card");
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(24), h(16), w(24), h(16));
    m_title = new QLabel(this);
    setTextSize(m_title, 22, QFont::Bold);
    column->addWidget(m_title);
    column->addStretch(1);
}

QSize OrdersOverviewPageSearch::sizeHint() const { return {w(2048), h(300)}; }

void OrdersOverviewPageSearch::retranslate() { m_title->setText(text(QStringLiteral("dtw.searchOrder"))); }

QString OrdersOverviewPageSearch::keyOfTypeId(int typeId)
{
    switch (typeId) {
    case 2: return QStringLiteral("voucher");
    case 3: return QStringLiteral("credit");
    case 4: return QStringLiteral("certificate");
    case 5: return QStringLiteral("gift card");
    case 6: return QStringLiteral("coupon");
    case 7: return QStringLiteral("house comp");
    case 8: return QStringLiteral("third party account");
    case 9: return QStringLiteral("membership");
    case 10: return QStringLiteral("house account");
    case 11: return QStringLiteral("citcon");
    case 12: return QStringLiteral("ebt");
    default: return QStringLiteral("cash");
    }
}

QList<OrdersOverviewPageSearch::PaymentOption> OrdersOverviewPageSearch::paymentOptions(const Data* data)
{
    QList<PaymentOption> out{{QStringLiteral("Cash"), QStringLiteral("cash")}};
    if (!data) return out;
    for (const auto& t : data->paymentTypesBranch) {
        if (t.name == QLatin1String("Account")) continue;
        out.append({t.name, keyOfTypeId(t.typeID)});
    }
    return out;
}
