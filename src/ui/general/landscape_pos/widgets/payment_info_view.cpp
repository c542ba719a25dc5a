/*
 * Turns an order into a list of label and amount rows and shows them either as child widgets in a
 * column or as text painted by the view itself. Changes of the order, store data, language or
 * theme lead to redraw(), which rebuilds the rows with rowsOf(). In painted mode layOut() computes
 * the row boxes, and the size methods and paintEvent() share its result through a cache keyed by
 * width. That cache has to be emptied whenever the rows or their fonts change, which redraw()
 * does.
 */
#include "ui/general/landscape_pos/widgets/payment_info_view.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "constants/payment_constants.h"
#include "models/general/order/order.h"
#include "models/orvo/data/data.h"
#include "providers/taking_order.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "utils/math_utils.h"

namespace {

QString money(double amount)
{
    return MathUtils::currencyFormat(amount);
}
// Puts the minus in front of the formatted text, so callers pass a deduction as a positive number.
QString less(double amount)
{
    return QStringLiteral("-") + MathUtils::currencyFormat(amount);
}

// Without store data or a display setting the answer is false, and the breakdown stays hidden.
bool displayDiscount(const std::shared_ptr<const Data>& data)
{
    return data && data->posDisplaySetting && data->posDisplaySetting->displayDiscount;
}

}  // namespace

// build() runs first because redraw() needs m_column when the rows are widgets. The store snapshot
// is watched as well as the order, since a store setting decides whether the breakdown appears.
PaymentInfoView::PaymentInfoView(const PageContext& context, Options options, QWidget* parent)
    : Page(context, parent), m_options(options)
{
    build();
    watch(takingOrderProvider, [this](const OrderPtr&) { redraw(); });
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { redraw(); });
}

// Keeps its own copy of the order, so the caller's object may go away afterwards. The held order
// is not watched here, because redraw() prefers m_order.
PaymentInfoView::PaymentInfoView(const PageContext& context, Options options, const Order& order, QWidget* parent)
    : Page(context, parent), m_options(options), m_order(std::make_shared<const Order>(order))
{
    build();
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { redraw(); });
}

PaymentInfoView::~PaymentInfoView() = default;

void PaymentInfoView::build()
{
    setObjectName(QStringLiteral("PaymentInfoView"));
    // Painted, the view has no layout: its height comes from its own rows.
    if (m_options.painted) return;
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(h(4));
}

QList<PaymentInfoView::Row> PaymentInfoView::_getSubtotalBreakdown(const Order& order)
{
    const double items = order.getItemSubtotalAmount();
    // Compared at cents: a sum of reals may miss the subtotal by a rounding error alone.
    if (MathUtils::roundToPrecision(order.subtotalAmount) == MathUtils::roundToPrecision(items)) return {};
    QList<Row> rows{{text(QStringLiteral("itemSubtotal")), money(items)}};
    if (const double member = order.getMemberPriceDiscountAmount(); member > 0)
        rows.append({text(QStringLiteral("memberDiscount")), less(member)});
    if (const double discount = order.getNonMemberItemDiscountAmount(); discount > 0)
        rows.append({text(QStringLiteral("itemDiscount")), less(discount)});
    if (const double promotion = order.getItemPromotionAmount(); promotion > 0)
        rows.append({text(QStringLiteral("itemPromotion")), less(promotion)});
    if (const double surcharge = order.getItemSurchargeAmount(); surcharge > 0)
        rows.append({text(QStringLiteral("itemSurcharge")), money(surcharge)});
    return rows;
}

// The order of the appends is the order on screen. Entries of the promotion, surcharge, discount,
// tax and payment lists get a row whatever their amount, unlike the single amounts that go through
// optional().
QList<PaymentInfoView::Row> PaymentInfoView::rowsOf(const Order& order, bool showBalance, bool displayDiscount)
{
    QList<Row> rows;
    if (displayDiscount) rows += _getSubtotalBreakdown(order);
    rows.append({text(QStringLiteral("subTotal")), money(order.subtotalAmount)});
    for (const auto& promotion : order.promotionList) rows.append({promotion.name, less(promotion.amount)});
    for (const auto& surcharge : order.surchargeList) rows.append({surcharge.name, money(surcharge.amount)});
    for (const auto& discount : order.discountList) rows.append({discount.name, less(discount.amount)});
    // Amounts above 0 only: no row for nothing, nor for a negative amount.
    auto optional = [&rows](const char* key, double amount) {
        if (amount > 0) rows.append({text(QLatin1String(key)), money(amount)});
    };
    optional("pos.orderPreview.serviceCharge", order.serviceChargeAmount);
    optional("gratuity", order.gratutityAmount);
    for (const auto& tax : order.taxList) rows.append({tax.getName(), money(tax.amount)});
    optional("deliveryFee", order.deliveryFee);
    optional("tip", order.tipsAmount);
    // The one row with the total flag set, which selects its own colour and font size in both
    // display modes.
    rows.append({text(QStringLiteral("total")), money(order.totalAmount), true});
    // An order with nothing left to pay has a balance of 0 and so gets no balance row, even when
    // showBalance is set.
    if (showBalance) optional("balance", order.balanceAmount);
    for (const auto& payment : order.paymentList)
        rows.append({PaymentConstants::shownName(payment.getPaymentName()), money(payment.paidAmount)});
    return rows;
}

void PaymentInfoView::applyTheme(const AppTheme&)
{
    redraw();
}

void PaymentInfoView::redraw()
{
    const std::shared_ptr<const Order> order = m_order ? m_order : container().read(takingOrderProvider);
    QList<Row> rows = order ? rowsOf(*order, m_options.showBalance, displayDiscount(storeData())) : QList<Row>{};
    // Cached boxes are found by width alone, so boxes of the old rows would be reused for the new
    // ones if they stayed.
    m_laid.clear();
    if (m_options.painted) {
        m_rows = std::move(rows);
        // New rows can change the height, so the parent layout is told to ask again; update() then
        // repaints even if the size stays the same. This branch must return before the code below,
        // as m_column is null in painted mode.
        updateGeometry();
        update();
        return;
    }
    const QColor textColor = m_options.textColor.value_or(theme().textSelection);
    const QColor totalColor = m_options.totalColor.value_or(theme().primaryDark);
    // A layout item does not own its widget, so both are deleted; deleting the item alone would
    // leave the old line on screen as a child of the view.
    while (QLayoutItem* item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Row& row : rows) {
        auto* line = row.total
                         ? new PaymentInfoText(row.label, row.amount, true, totalColor, m_options.totalFontSize, this)
                         : new PaymentInfoText(row.label, row.amount, false, textColor, m_options.fontSize, this);
        line->setObjectName(row.total ? QStringLiteral("PaymentInfoViewTotalRow")
                                      : QStringLiteral("PaymentInfoViewRow"));
        if (row.total) line->right()->setObjectName(QStringLiteral("PaymentInfoViewTotal"));
        m_column->addWidget(line);
    }
    m_rows = std::move(rows);
}

// ---- painted rows ----

TextStyle PaymentInfoView::styleOf(const Row& row) const
{
    return row.total ? PaymentInfoText::styleFor(true, m_options.totalColor.value_or(theme().primaryDark),
                                                 m_options.totalFontSize)
                     : PaymentInfoText::styleFor(false, m_options.textColor.value_or(theme().textSelection),
                                                 m_options.fontSize);
}

// The amount takes its natural width and the label wraps in the rest. At width 300 an amount 60
// wide leaves 240 for the label; if that wraps to a height of 40 with a line height of 20, the row
// is 40 high, the amount starts 10 below its top, and the next row follows after the gap.
QList<PaymentInfoView::Boxes> PaymentInfoView::layOut(int width) const
{
    const int gap = h(4);
    // The gap follows the screen scale, so a new value makes the cached boxes stale. The size test
    // bounds the cache: once nine widths are stored, the next call starts over.
    if (gap != m_laidGap || m_laid.size() > 8) m_laid.clear();
    if (const auto it = m_laid.constFind(width); it != m_laid.constEnd()) return *it;
    QList<Boxes> boxes;
    int y = 0;
    for (const Row& row : m_rows) {
        const QFontMetrics metrics(styleOf(row).font());
        const int amountWidth = std::min(width, metrics.horizontalAdvance(row.amount));
        // At least 1, so word wrapping still has a positive width when the amount fills the whole
        // row.
        const int labelWidth = std::max(1, width - amountWidth);
        // An empty label counts as one line high. Otherwise the text is measured in a rectangle
        // tall enough not to limit the wrapping.
        const int labelHeight =
            row.label.isEmpty()
                ? metrics.height()
                : metrics.boundingRect(QRect(0, 0, labelWidth, 1 << 20), Qt::TextWordWrap, row.label).height();
        const int height = std::max(labelHeight, metrics.height());
        if (!boxes.isEmpty()) y += gap;
        boxes.append({QRect(0, y + (height - labelHeight) / 2, labelWidth, labelHeight),
                      QRect(width - amountWidth, y + (height - metrics.height()) / 2, amountWidth, metrics.height())});
        y += height;
    }
    m_laid.insert(width, boxes);
    m_laidGap = gap;
    return boxes;
}

// An index outside the rows gives a null rectangle.
QRect PaymentInfoView::labelRect(qsizetype index) const
{
    const QList<Boxes> boxes = layOut(width());
    return index >= 0 && index < boxes.size() ? boxes[index].label : QRect();
}

QRect PaymentInfoView::amountRect(qsizetype index) const
{
    const QList<Boxes> boxes = layOut(width());
    return index >= 0 && index < boxes.size() ? boxes[index].amount : QRect();
}

int PaymentInfoView::heightForWidth(int width) const
{
    if (!m_options.painted) return Page::heightForWidth(width);
    const QList<Boxes> boxes = layOut(width);
    int bottom = 0;
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1: a box at y 44
    // with height 20 has bottom() 63 and ends at 64. With no rows the height is 0.
    for (const Boxes& b : boxes) bottom = std::max({bottom, b.label.bottom() + 1, b.amount.bottom() + 1});
    return bottom;
}

QSize PaymentInfoView::sizeHint() const
{
    if (!m_options.painted) return Page::sizeHint();
    // this-> is needed because the local variable already hides the method of the same name in its
    // own initializer.
    const int width = std::max(w(200), this->width());
    return {width, heightForWidth(width)};
}

void PaymentInfoView::paintEvent(QPaintEvent* event)
{
    Page::paintEvent(event);
    if (!m_options.painted || m_rows.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Holds one entry per row, because redraw() empties the cache whenever it replaces m_rows; the
    // loop relies on this when it indexes boxes with i.
    const QList<Boxes> boxes = layOut(width());
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const TextStyle style = styleOf(m_rows[i]);
        p.setFont(style.font());
        p.setPen(style.color);
        // Wraps with the same flag as the measurement in layOut(), so the lines break where the
        // box height expects them.
        p.drawText(boxes[i].label, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), m_rows[i].label);
        p.drawText(boxes[i].amount, int(Qt::AlignRight | Qt::AlignTop), m_rows[i].amount);
    }
}
