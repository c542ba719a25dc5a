/*
 * Draws an order for the customer: a column of lines and sums, a bar with logo and texts, and a
 * panel with the result of the payment. The column turns the order into rows of label and amount,
 * compares them with the rows on show and changes just those that differ, so a new order does not
 * rebuild the widget. Colours come from the theme given at construction. The footer and the panel
 * paint their backgrounds from the geometry of child widgets, so those children's names and places
 * matter to the painting.
 */
#include "ui/general/landscape_pos/widgets/customer_display/cfd_order_widgets.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/order_preview/order_detail_preview.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

constexpr int kLogoGlyph = 0xF355;

QString money(double amount)
{
    return MathUtils::currencyFormat(amount);
}
// The sign goes in front of the finished money text, so reductions are expected as positive
// amounts.
QString minus(double amount)
{
    return QStringLiteral("-") + money(amount);
}

QLabel* plain(const QString& name, const QString& text, double size, const QColor& colour, int weight = -1)
{
    return customerScreenLabel(name, text, size, colour, weight);
}

// A row: the label on the left, the amount on the right.
QWidget* sumLine(const QString& name, const QString& label, const QString& amount, double size, const QColor& colour,
                 int weight = -1)
{
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, kit::h(2), 0, kit::h(2));
    // The suffixes "Label" and "Amount" are also what showSums searches for when it changes a
    // row's texts; both places must agree.
    auto* left = plain(name + QStringLiteral("Label"), label, size, colour, weight);
    // A long label wraps within the width left over, and the amount keeps its place on the right.
    left->setWordWrap(true);
    layout->addWidget(left, 1);
    layout->addWidget(plain(name + QStringLiteral("Amount"), amount, size, colour, weight), 0, Qt::AlignRight);
    return row;
}

}  // namespace

QLabel* customerScreenLabel(const QString& name, const QString& text, double size, const QColor& colour, int weight)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    setTextSize(label, size, weight);
    setTextColour(label, colour);
    return label;
}

// ---- order column ----

CFDOrderPreviewWidget::Sizes CFDOrderPreviewWidget::sizesFor(std::optional<int> type)
{
    // The values stand in the order of the struct: titles, sums, total, lines. Type 3 thus has
    // sums at 24 and the total at 30. A missing type matches neither case and gets the smallest
    // sizes.
    if (type == 2) return {16, 18, 24, 16};
    if (type == 3) return {18, 24, 30, 20};
    return {14, 14, 20, 14};
}

// The amounts are taken from the order as they stand; nothing is added up here. Entries of the
// lists get a row even at zero, while the service charge, delivery fee, gratuity and tips need an
// amount above zero. An order with one discount, one tax, no such charges and one payment gives
// five rows: Subtotal, the discount, the tax, Total and the payment.
QList<CFDOrderPreviewWidget::SumRow> CFDOrderPreviewWidget::sumRows(const Order& order)
{
    QList<SumRow> rows;
    rows.append({QStringLiteral("Subtotal"), money(order.subtotalAmount)});
    for (const OrderPromotionDetail& promotion : order.promotionList)
        rows.append({promotion.name, minus(promotion.amount)});
    for (const OrderDiscount& discount : order.discountList) rows.append({discount.name, minus(discount.amount)});
    for (const OrderSurcharge& surcharge : order.surchargeList) rows.append({surcharge.name, money(surcharge.amount)});
    if (order.serviceChargeAmount > 0)
        rows.append({QStringLiteral("Service Charge"), money(order.serviceChargeAmount)});
    for (const OrderTax& tax : order.taxList) rows.append({tax.getName(), money(tax.amount)});
    if (order.deliveryFee > 0) rows.append({QStringLiteral("Delivery Fee"), money(order.deliveryFee)});
    if (order.gratutityAmount > 0) rows.append({QStringLiteral("Gratuity"), money(order.gratutityAmount)});
    if (order.tipsAmount > 0) rows.append({QStringLiteral("Tips"), money(order.tipsAmount)});
    // The one row marked as the total; showSums gives it the larger size and the theme's colour.
    // Payments follow it.
    rows.append({QStringLiteral("Total"), money(order.totalAmount), true});
    for (const PaymentDetail& payment : order.paymentList)
        rows.append({payment.getPaymentName(), money(payment.paidAmount)});
    return rows;
}

CFDOrderPreviewWidget::CFDOrderPreviewWidget(const PageContext& context, const Order& order, const AppTheme& theme,
                                             std::optional<int> customerDisplayType, QWidget* parent)
    : QWidget(parent), m_sizes(sizesFor(customerDisplayType)), m_theme(theme)
{
    setObjectName(QStringLiteral("CFDOrderPreviewWidget"));
    setFixedWidth(kit::w(400));
    auto* column = new QVBoxLayout(this);
    m_column = column;
    // The extra pixel on the right keeps the content off the grey line that paintEvent draws
    // there.
    column->setContentsMargins(kit::w(12), kit::h(12), kit::w(12) + 1, kit::h(12));
    column->setSpacing(kit::h(6));

    auto* titles = new QWidget(this);
    titles->setObjectName(QStringLiteral("CFDOrderPreviewTitles"));
    auto* titleRow = new QHBoxLayout(titles);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    auto* qty = plain(QStringLiteral("CFDOrderPreviewQty"), QStringLiteral("Qty"), m_sizes.titles, theme.primary);
    qty->setFixedWidth(kit::w(36));
    titleRow->addWidget(qty);
    titleRow->addWidget(
        plain(QStringLiteral("CFDOrderPreviewItem"), QStringLiteral("Item"), m_sizes.titles, theme.primary), 1);
    titleRow->addWidget(
        plain(QStringLiteral("CFDOrderPreviewPrice"), QStringLiteral("Price"), m_sizes.titles, theme.primary));
    column->addWidget(titles);
    auto* titleRule = new QWidget(this);
    titleRule->setObjectName(QStringLiteral("CFDOrderPreviewTitleRule"));
    titleRule->setFixedHeight(1);
    setKind(titleRule, "divider");
    column->addWidget(titleRule);

    OrderDetailPreview::Inputs inputs;
    inputs.showNote = false;
    inputs.shadeSent = false;
    inputs.showSendTime = false;
    inputs.quantityColor = theme.primaryDark;
    inputs.fontSize = m_sizes.lines;
    m_lines = new OrderDetailPreview(context, order, inputs, this);
    m_lines->setObjectName(QStringLiteral("CFDOrderPreviewLines"));
    // The stretch gives the lines all the spare height, which holds the sums at the bottom of the
    // column.
    column->addWidget(m_lines, 1);

    // showSums relies on this rule being the single item between the lines and the first sum: the
    // lines are at index 2, the rule at 3, and row 0 goes in at 4.
    auto* rule = new QWidget(this);
    rule->setObjectName(QStringLiteral("CFDOrderPreviewRule"));
    rule->setFixedHeight(1);
    setKind(rule, "divider");
    column->addWidget(rule);
    showSums(sumRows(order));
}

void CFDOrderPreviewWidget::setOrder(const Order& order)
{
    // The lines take the new order themselves; the sums are compared row by row in showSums.
    m_lines->setOrder(order);
    showSums(sumRows(order));
    // Laid out now: the frame that shows the new sums is the next one, not one after it.
    m_column->activate();
    // Each row has a layout of its own, which is brought up to date after the column has given the
    // row its size.
    for (QWidget* line : std::as_const(m_sumLines)) line->layout()->activate();
}

// Compares by position, not by label. Going from Subtotal, Tax, Total to Subtotal, Discount, Tax,
// Total with the same subtotal, row 0 stays, row 1 gets new texts, row 2 is rebuilt because it was
// the total and is now a plain row, and row 3 is added as the new total.
void CFDOrderPreviewWidget::showSums(const QList<SumRow>& rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SumRow& row = rows[i];
        if (i < m_sumRows.size() && m_sumRows[i] == row) continue;
        // The name follows from the position, so a row that stays in its place can be found under
        // the same name for the next order.
        const QString name = QStringLiteral("CFDOrderPreviewSum%1").arg(i);
        if (i < m_sumRows.size() && m_sumRows[i].isTotal == row.isTotal) {
            // The same kind of row: only its texts change.
            m_sumLines[i]->findChild<QLabel*>(name + QStringLiteral("Label"))->setText(row.label);
            m_sumLines[i]->findChild<QLabel*>(name + QStringLiteral("Amount"))->setText(row.amount);
            continue;
        }
        // Size, colour and weight are fixed when a row is built, so a change between plain row and
        // total needs a new widget.
        QWidget* line = row.isTotal
                            ? sumLine(name, row.label, row.amount, m_sizes.total, m_theme.primary, QFont::DemiBold)
                            : sumLine(name, row.label, row.amount, m_sizes.sums, kit::black87);
        // Under the rule, in the order of the rows.
        m_column->insertWidget(m_column->indexOf(m_lines) + 2 + int(i), line);
        // The new row was inserted at the old one's index and pushed it one place down. Deleting
        // the old widget also takes it out of the layout, which puts the later rows back at their
        // indexes.
        if (i < m_sumLines.size()) {
            delete m_sumLines[i];
            m_sumLines[i] = line;
        } else {
            m_sumLines.append(line);
        }
        // A child added to a parent already on screen starts hidden and would appear later than
        // the texts changed above. While the column is being constructed it is not visible, and
        // showing it later shows the rows too.
        if (isVisible()) line->show();
    }
    while (m_sumLines.size() > rows.size()) delete m_sumLines.takeLast();
    // From here m_sumRows and m_sumLines again have the same length and order, which the next
    // comparison needs as it uses one index for both.
    m_sumRows = rows;
}

void CFDOrderPreviewWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::white);
    // The grey line on the column's right.
    p.fillRect(QRect(width() - 1, 0, 1, height()), kit::grey300);
}

// ---- footer ----

CFDFooterWidget::CFDFooterWidget(const AppTheme& theme, double height, QWidget* parent)
    : QWidget(parent), m_theme(theme)
{
    setObjectName(QStringLiteral("CFDFooterWidget"));
    setFixedHeight(kit::h(height));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // 40 apart; in a bar too narrow for that (the display beside the counter), the gaps give
    // way first and the texts stay whole.
    const auto gap = [&] { row->addSpacerItem(new QSpacerItem(kit::w(40), 0, QSizePolicy::Maximum)); };
    row->addStretch(1);
    auto* logo = new QWidget(this);
    logo->setObjectName(QStringLiteral("CFDFooterLogo"));
    // The glyph is at least 4 lower than the bar, and the widget adds 3 on each side for the
    // outline. If scaling leaves sizes as they are, a bar of 60 gives a glyph of 50 in a widget of
    // 56.
    const int logoSize = qMin(kit::h(50), kit::h(height) - 4);
    logo->setFixedSize(logoSize + 6, logoSize + 6);
    m_logo = logo;
    row->addWidget(logo);
    m_texts = {plain(QStringLiteral("CFDFooterPoweredBy"), QStringLiteral("Powered By Korvessa"), 20, kit::white),
               plain(QStringLiteral("CFDFooterPhone"), Translator::tr(QStringLiteral("customerDisplay.supportPhone")),
                     20, kit::white)};
    for (QLabel* text : std::as_const(m_texts)) {
        // A fixed width policy holds each text at the width it asks for, so a shortage of room is
        // taken from the gaps.
        text->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        gap();
        row->addWidget(text);
    }
    row->addStretch(1);
}

void CFDFooterWidget::resizeEvent(QResizeEvent* event)
{
    // Narrower than the logo and the texts at 20 with no gaps: the texts smaller, still whole.
    const int pixels = kit::sp(20);
    int needed = m_logo->width();
    for (const QLabel* text : std::as_const(m_texts)) {
        // Measured at the full size, not at the size now in use; otherwise texts once made smaller
        // could not grow back when the bar widens.
        QFont font = text->font();
        font.setPixelSize(pixels);
        needed += QFontMetrics(font).horizontalAdvance(text->text()) + 2 * text->margin() + 1;
    }
    // If 1000 pixels are needed and the bar has 800, the factor is 0.8, and a full size of 20
    // becomes 16. The cap at 1 keeps a wide bar from enlarging the texts, and rounding down keeps
    // them from coming out too wide.
    const double fit = std::min(1.0, double(width()) / std::max(1, needed));
    for (QLabel* text : std::as_const(m_texts)) setTextPixels(text, std::floor(pixels * fit));
    QWidget::resizeEvent(event);
}

void CFDFooterWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_theme.primary);
    const QWidget* logo = findChild<QWidget*>(QStringLiteral("CFDFooterLogo"));
    if (!logo) return;
    const QRect area = logo->geometry();
    // A white outline of 3 under the dark blue filling.
    const int size = area.height() - 6;
    const QPixmap outline = icons::korGlyph(kLogoGlyph, size, kit::white);
    // The white glyph is stamped nine times, at each pairing of -3, 0 and 3. The base offset of 3
    // puts the leftmost and topmost stamps exactly at the widget's edge, and the blue glyph then
    // covers the middle.
    for (int dx = -3; dx <= 3; dx += 3)
        for (int dy = -3; dy <= 3; dy += 3) p.drawPixmap(area.topLeft() + QPoint(3 + dx, 3 + dy), outline);
    p.drawPixmap(area.topLeft() + QPoint(3, 3), icons::korGlyph(kLogoGlyph, size, kit::logoNavy));
}

// ---- order complete ----

void CFDOrderCompleteWidget::resizeEvent(QResizeEvent* event)
{
    // 500 wide; in a body narrower than that (the display beside the counter), the body less a
    // margin on each side.
    m_card->setFixedWidth(std::max(0, std::min(kit::w(500), width() - 2 * kit::w(20))));
    // With a side margin of 20, a body 400 wide has given a card of 360 by now; a body under 40
    // gives a width of 0, not a negative one.
    QWidget::resizeEvent(event);
}

QString CFDOrderCompleteWidget::paymentTypeText(const std::optional<QString>& paymentText)
{
    return paymentText && !paymentText->isEmpty() ? *paymentText : QStringLiteral("Free");
}

CFDOrderCompleteWidget::CFDOrderCompleteWidget(const AppTheme& theme, const QString& orderNumber, double total,
                                               double paid, const std::optional<QString>& paymentText, double change,
                                               QWidget* parent)
    : QWidget(parent), m_primary(theme.primary)
{
    setObjectName(QStringLiteral("CFDOrderCompleteWidget"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The card and its head draw no background of their own; paintEvent looks them up by name and
    // fills their areas, so a renamed one would leave the panel without its card.
    auto* card = new QWidget(this);
    m_card = card;
    card->setObjectName(QStringLiteral("CFDOrderCompleteCard"));
    card->setFixedWidth(kit::w(500));
    // Centred in both directions, so the card takes the height of its content and does not stretch
    // over the body.
    outer->addWidget(card, 0, Qt::AlignCenter);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* head = new QWidget(card);
    head->setObjectName(QStringLiteral("CFDOrderCompleteHead"));
    head->setFixedHeight(kit::h(60));
    auto* headRow = new QHBoxLayout(head);
    auto* number = plain(QStringLiteral("CFDOrderCompleteNumber"), orderNumber, 20, kit::white, QFont::DemiBold);
    number->setAlignment(Qt::AlignCenter);
    headRow->addWidget(number);
    column->addWidget(head);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(kit::w(20), kit::h(40), kit::w(20), kit::h(40));
    body->setSpacing(kit::h(12));
    body->addWidget(
        sumLine(QStringLiteral("CFDOrderCompleteTotal"), QStringLiteral("Total"), money(total), 18, kit::black87));
    body->addWidget(new DashedLine(1, kit::grey400));
    body->addWidget(
        sumLine(QStringLiteral("CFDOrderCompletePaid"), QStringLiteral("Paid"), money(paid), 18, kit::black87));
    body->addWidget(new DashedLine(1, kit::grey400));
    body->addWidget(sumLine(QStringLiteral("CFDOrderCompletePaymentType"), QStringLiteral("Payment Type"),
                            paymentTypeText(paymentText), 18, kit::black87));
    body->addWidget(new DashedLine(1, kit::grey400));
    body->addWidget(sumLine(QStringLiteral("CFDOrderCompleteChange"), QStringLiteral("Change"), money(change), 24,
                            theme.primaryDark, QFont::DemiBold));
    column->addLayout(body);
}

void CFDOrderCompleteWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kit::black67);
    const QWidget* card = findChild<QWidget*>(QStringLiteral("CFDOrderCompleteCard"));
    const QWidget* head = findChild<QWidget*>(QStringLiteral("CFDOrderCompleteHead"));
    if (!card || !head) return;
    p.fillRect(card->geometry(), kit::white);
    // The head's position is relative to the card, so just its size is used, placed at the card's
    // corner. This fits because the head is the first item of a column without margins.
    p.fillRect(QRect(card->geometry().topLeft(), head->size()), m_primary);
}
