/*
 * Shows one order as a pane at the right of an otherwise see-through widget. The constructor takes
 * a copy of the order and builds the sections from it once; nothing here redraws them later, so a
 * changed order needs a new pane. Static helpers turn the order into texts and translation keys,
 * and the build methods lay these out. The keys chosen from the order's status decide which
 * buttons appear and where a tap goes: print runs through the order lock here, the rest call back
 * with accept true or false.
 */
#include "ui/general/landscape_pos/pages/online_order_page/online_order_preview.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "constants/order_constants.h"
#include "constants/order_status.h"
#include "platform/run_for.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/print_service/print_service.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_detail_preview.h"
#include "ui/general/landscape_pos/widgets/painted_text.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

// The format is set to plain because a QLabel left to itself guesses it, and a name or address
// holding HTML tags would then be drawn as markup instead of as typed.
QLabel* plain(const QString& t, QWidget* parent, double size, int weight, const QColor& colour)
{
    auto* l = new QLabel(t, parent);
    l->setTextFormat(Qt::PlainText);
    setTextSize(l, size, weight);
    setTextColour(l, colour);
    return l;
}

// Gives the part after the first dot: onlineOrderPage.markReady becomes markReady. Without a dot
// indexOf returns -1, the start is 0 and the whole key comes back.
QString keyName(const QString& key)
{
    return key.mid(key.indexOf(QLatin1Char('.')) + 1);
}

}  // namespace

int OnlineOrderPreview::paneWidth()
{
    return kit::w(560);
}

OnlineOrderPreview::OnlineOrderPreview(const PageContext& context, Order order, std::function<void()> onClose,
                                       std::function<void(bool)> onAction, QWidget* parent)
    : QWidget(parent), m_order(std::move(order)), m_onClose(std::move(onClose)), m_onAction(std::move(onAction))
{
    setObjectName(QStringLiteral("OnlineOrderPreview"));
    // The pane has to exist before the build methods run, because they make their boxes as its
    // children. They read m_order; the order parameter has been moved from by now and must not be
    // used here.
    m_pane = new QWidget(this);
    m_pane->setObjectName(QStringLiteral("OnlineOrderPreviewPane"));
    m_pane->setFixedWidth(paneWidth());
    fillBackground(m_pane, kit::white);
    auto* column = new QVBoxLayout(m_pane);
    column->setContentsMargins(1, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(buildCustomerDetails());
    column->addWidget(buildActions());
    column->addWidget(buildOrderDetails(context), 1);
    column->addWidget(buildTotals());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the pane to the right edge; the room it leaves on the left is what
    // mouseReleaseEvent takes as outside.
    row->addStretch(1);
    row->addWidget(m_pane);
}

// Order number 12 with origin number A7 gives #12 (A7). Without an order number the translated
// new-order text takes its place; a missing or empty origin number leaves out the brackets.
QString OnlineOrderPreview::headerNumber(const Order& order)
{
    QString t = order.orderNumber.isEmpty() ? Translator::tr(QStringLiteral("onlineOrderPage.newOrder"))
                                            : QStringLiteral("#") + order.orderNumber;
    if (order.originOrderNumber && !order.originOrderNumber->isEmpty())
        t += QStringLiteral(" (") + *order.originOrderNumber + QStringLiteral(")");
    return t;
}

// The labels stay translation keys here, unlike those of totalsOf, because buildCustomerDetails
// also makes the object names from them. A missing value becomes an empty text, so its row is
// still shown.
QList<OnlineOrderPreview::Line> OnlineOrderPreview::detailsOf(const Order& order)
{
    QList<Line> out{{QStringLiteral("onlineOrderPage.name"), order.customerName.value_or(QString())},
                    {QStringLiteral("onlineOrderPage.phone"), order.customerPhone.value_or(QString())},
                    {QStringLiteral("onlineOrderPage.address"), order.customerAddress.value_or(QString())},
                    {QStringLiteral("onlineOrderPage.orderTime"), order.getCreatedString()},
                    {QStringLiteral("onlineOrderPage.timeDue"), order.getDueTimeString()},
                    {QStringLiteral("onlineOrderPage.paymentType"), order.originPayment.value_or(QString())}};
    if (order.originPlatform.value_or(QString()) == QLatin1String("CATERING"))
        out << Line{QStringLiteral("onlineOrderPage.guests"), QString::number(order.numOfGuest)};
    return out;
}

// The status must match exactly; a missing or unknown one gives an empty list, for which
// buildActions closes the button strip.
QStringList OnlineOrderPreview::actionKeysOf(const Order& order)
{
    const QString status = order.originStatus.value_or(QString());
    if (status == QLatin1String("new")) return {"onlineOrderPage.accept", "onlineOrderPage.reject"};
    if (status == QLatin1String("inprogress")) return {"onlineOrderPage.print", "onlineOrderPage.markReady"};
    // A ready order offers completion only when it is paid, and payment until then. Both buttons
    // call back with accept true, so the receiver has to make the same distinction from the order.
    if (status == QLatin1String("ready"))
        return {"onlineOrderPage.print", orderPaid(order) ? "onlineOrderPage.markComplete" : "onlineOrderPage.pay"};
    if (status == QLatin1String("scheduled") || status == QLatin1String("catering"))
        return {"onlineOrderPage.updateDueTime"};
    return {};
}

// The labels are ready to show, not keys. The total has to stay the last entry, because
// buildTotals makes it large and bold by position. With a subtotal of 20, tax of 1.60 and nothing
// else, the rows are subtotal, tax and total.
QList<OnlineOrderPreview::Line> OnlineOrderPreview::totalsOf(const Order& order)
{
    QList<Line> out{
        {Translator::tr(QStringLiteral("onlineOrderPage.subtotal")), MathUtils::currencyFormat(order.subtotalAmount)}};
    for (const auto& p : order.promotionList)
        out << Line{p.name, QStringLiteral("-") + MathUtils::currencyFormat(p.amount)};
    for (const auto& d : order.discountList)
        out << Line{d.name, QStringLiteral("-") + MathUtils::currencyFormat(d.amount)};
    for (const auto& s : order.surchargeList) out << Line{s.name, MathUtils::currencyFormat(s.amount)};
    // Drops a zero or negative amount and otherwise appends to out, so the order of the calls
    // below is the order on screen. The lists above have no such check: a surcharge of 0 still
    // gets its row.
    auto optional = [&](const char* key, double amount) {
        if (amount > 0) out << Line{Translator::tr(QString::fromLatin1(key)), MathUtils::currencyFormat(amount)};
    };
    optional("onlineOrderPage.serviceCharge", order.serviceChargeAmount);
    optional("onlineOrderPage.gratuity", order.gratutityAmount);
    optional("onlineOrderPage.tax", order.totalTaxAmount);
    optional("onlineOrderPage.deliveryFee", order.deliveryFee);
    optional("onlineOrderPage.tips", order.tipsAmount);
    out << Line{Translator::tr(QStringLiteral("onlineOrderPage.total")), MathUtils::currencyFormat(order.totalAmount)};
    return out;
}

QWidget* OnlineOrderPreview::buildHeader()
{
    auto* bar = new QWidget(m_pane);
    bar->setObjectName(QStringLiteral("OnlineOrderPreviewHeader"));
    fillBackground(bar, currentTheme().primary);
    bar->setFixedHeight(kit::h(80));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(kit::w(16), 0, kit::w(16), 0);
    row->setSpacing(kit::w(12));
    auto* icon = new QLabel(bar);
    icon->setPixmap(icons::korGlyph(
        int(OrderConstants::getPlatformIconValue(m_order.originPlatform.value_or(QString()))), kit::h(40), kit::white));
    row->addWidget(icon);
    auto* number = plain(headerNumber(m_order), bar, 24, QFont::Bold, kit::white);
    number->setObjectName(QStringLiteral("OnlineOrderPreviewNumber"));
    row->addWidget(number, 1);
    auto* status = plain(OrderConstants::translateOriginStatus(m_order.originStatus.value_or(QString())), bar, 20,
                         QFont::DemiBold, kit::white);
    status->setObjectName(QStringLiteral("OnlineOrderPreviewStatus"));
    row->addWidget(status);
    return bar;
}

QWidget* OnlineOrderPreview::buildCustomerDetails()
{
    auto* box = new QWidget(m_pane);
    box->setObjectName(QStringLiteral("OnlineOrderPreviewCustomer"));
    fillBackground(box, kit::grey200);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(kit::w(16), kit::h(12), kit::w(16), kit::h(12));
    column->setSpacing(kit::h(4));
    for (const Line& l : detailsOf(m_order)) {
        // getDetailText: the label in bold, " : ", the value.
        auto* line = new QWidget(box);
        line->setObjectName(QStringLiteral("OnlineOrderPreviewDetail_") + keyName(l.first));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(plain(Translator::tr(l.first), line, 17, QFont::Bold, kit::black));
        auto* value = plain(QStringLiteral(" : ") + l.second, line, 17, QFont::Normal, kit::black);
        value->setObjectName(QStringLiteral("OnlineOrderPreviewDetailValue"));
        value->setWordWrap(true);
        row->addWidget(value, 1);
        column->addWidget(line);
    }
    return box;
}

// Look and action of each button are picked by its key, so a key added to actionKeysOf gets the
// default look and calls back with accept true unless it is handled here.
QWidget* OnlineOrderPreview::buildActions()
{
    auto* box = new QWidget(m_pane);
    box->setObjectName(QStringLiteral("OnlineOrderPreviewActions"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(kit::w(16), kit::h(12), kit::w(16), kit::h(12));
    row->setSpacing(kit::w(12));
    const QColor primary = currentTheme().primary;
    for (const QString& key : actionKeysOf(m_order)) {
        ButtonOptions o;
        o.label = Translator::tr(key);
        o.height = kit::h(60);
        o.fontSize = 20;
        o.fontWeight = QFont::DemiBold;
        const bool outlined =
            key == QLatin1String("onlineOrderPage.print") || key == QLatin1String("onlineOrderPage.updateDueTime");
        if (key == QLatin1String("onlineOrderPage.reject")) {
            QColor faded = kit::red;
            faded.setAlphaF(0.5);
            o.color = faded;
            o.borderColor = kit::red;
            o.textColor = kit::white;
        } else if (outlined) {
            o.color = kit::white;
            o.borderColor = primary;
            o.textColor = primary;
        }
        if (key == QLatin1String("onlineOrderPage.print")) {
            const QString id = m_order.id;
            o.action = [this, id] { runFor(this, doPrint(id)); };
        } else {
            // Only reject sends false. Mark ready, mark complete, pay and the new due time all
            // send true, so the receiver must tell them apart by the order's status.
            const bool accept = key != QLatin1String("onlineOrderPage.reject");
            o.action = [this, accept] {
                if (m_onAction) m_onAction(accept);
            };
        }
        auto* b = new Button(o, box);
        // markReady becomes MarkReady and the button OnlineOrderPreviewMarkReady. Taking name[0]
        // needs a non-empty name, which holds for the keys of actionKeysOf.
        QString name = keyName(key);
        name[0] = name[0].toUpper();
        b->setObjectName(QStringLiteral("OnlineOrderPreview") + name);
        row->addWidget(b, 1);
    }
    // Without buttons the margins alone would still leave an empty strip of twice 12 units.
    if (row->count() == 0) box->setFixedHeight(0);
    return box;
}

QWidget* OnlineOrderPreview::buildOrderDetails(const PageContext& context)
{
    auto* box = new QWidget(m_pane);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(kit::w(16), kit::h(4), kit::w(16), kit::h(4));
    column->setSpacing(kit::h(8));
    column->addWidget(
        plain(Translator::tr(QStringLiteral("onlineOrderPage.orderItems")), box, 20, QFont::Bold, kit::black));
    OrderDetailPreview::Inputs inputs;
    inputs.showNote = true;
    inputs.shadeSent = false;
    inputs.showSendTime = false;
    auto* lines = new OrderDetailPreview(context, m_order, inputs, box);
    lines->setObjectName(QStringLiteral("OnlineOrderPreviewLines"));
    column->addWidget(lines, 1);
    return box;
}

QWidget* OnlineOrderPreview::buildTotals()
{
    auto* box = new QWidget(m_pane);
    box->setObjectName(QStringLiteral("OnlineOrderPreviewTotals"));
    const AppTheme& theme = currentTheme();
    fillBackground(box, theme.primaryLight.isValid() ? theme.primaryLight : theme.primary);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(kit::w(16), kit::h(12), kit::w(16), kit::h(12));
    column->setSpacing(kit::h(4));
    // The list holds at least the subtotal and the total, so its last row is the total. The number
    // in the object name is only a position: tax is row 1 on a plain order and row 2 after one
    // promotion.
    const QList<Line> totals = totalsOf(m_order);
    for (int i = 0; i < totals.size(); ++i) {
        const bool last = i == totals.size() - 1;
        auto* line = new QWidget(box);
        line->setObjectName(QStringLiteral("OnlineOrderPreviewTotal_") + QString::number(i));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        const QColor ink = last ? theme.primaryDark : kit::black;
        row->addWidget(plain(totals[i].first, line, last ? 24 : 18, last ? QFont::Bold : QFont::Normal, ink), 1);
        row->addWidget(plain(totals[i].second, line, last ? 24 : 18, last ? QFont::Bold : QFont::Normal, ink));
        column->addWidget(line);
    }
    return box;
}

QCoro::Task<> OnlineOrderPreview::doPrint(QString orderId)
{
    OrderApi api;
    std::optional<Order> locked;
    try {
        auto locking = api.lockOrderById(orderId);
        locked = co_await locking;  // unguarded: not a member; a static step that touches no widget
    } catch (const std::exception&) {
        co_return;  // reported by the order-server client; nothing is printed without the lock
    }
    // The print goes on after the pane closes.
    runFor(QCoreApplication::instance(), PrintService::printOrder(*locked));
    // The print is not awaited, so the unlock does not wait for the printer.
    auto unlocking = api.unlockOrder();
    co_await unlocking;  // unguarded: not a member; a static step that touches no widget
}

// A release inside the pane that no child takes is passed up by Qt and arrives here too, so the
// position has to be checked. In a widget 1400 wide with a pane of 560, the pane starts at 840: a
// release at 839 closes it, one at 840 does not.
void OnlineOrderPreview::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->position().x() < m_pane->geometry().left() && m_onClose) m_onClose();
}

void OnlineOrderPreview::paintEvent(QPaintEvent*)
{
    // The line on the pane's left edge; the rest stays see-through.
    QPainter p(this);
    // The line lies one pixel outside the pane, because the pane is a child with its own fill and
    // would cover anything painted beneath it.
    p.fillRect(QRect(m_pane->geometry().left() - 1, 0, 1, height()), kit::grey400);
}
