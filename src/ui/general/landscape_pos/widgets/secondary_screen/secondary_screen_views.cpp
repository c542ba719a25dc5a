/*
 * Builds the customer-facing pages for idle pictures, the card prompt, the receipt and the running
 * order. The widgets are put together in their constructors from the data passed in. For an order,
 * two static rowsOf functions first flatten it into rows of ready display text, one for the item
 * list and one for the sums, and the constructors then lay those rows out. Two themes meet on the
 * order page: the one passed in colours the header and footer, while the order column takes its
 * colours from the data's own themeColor.
 */
#include "ui/general/landscape_pos/widgets/secondary_screen/secondary_screen_views.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/customer_display/ad_images.h"
#include "ui/general/landscape_pos/widgets/customer_display/cfd_order_widgets.h"
#include "ui/general/landscape_pos/widgets/customer_display/display_headers.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {

constexpr int kCardGlyph = 0xF351;
constexpr double kQtyWidth = 70;
constexpr double kItemWidth = 350;
constexpr double kColumnWidth = 560;

QString translated(const char* key)
{
    return Translator::tr(QString::fromLatin1(key));
}

QLabel* plainLabel(const QString& name, const QString& text, double size, const QColor& colour, int weight = -1)
{
    return customerScreenLabel(name, text, size, colour, weight);
}

// Returns the widget it was given, so a new one can be created and prepared in a single
// expression. The styled-background attribute is needed because a plain QWidget subclass does not
// paint a style sheet background without it.
QWidget* whiteGround(QWidget* widget, const QString& name)
{
    widget->setObjectName(name);
    setKind(widget, "panel");
    widget->setAttribute(Qt::WA_StyledBackground);
    return widget;
}

// Clears the margins and spacing that the style would add, so that bars reach the edges and touch
// each other. The widget must not have a layout yet, as Qt does not replace an existing one.
QVBoxLayout* bareColumn(QWidget* widget)
{
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

// The theme of an order's own theme colour; its secondary colour stands in for no tertiary one.
QColor columnGround(const SecondaryScreenData& data)
{
    const AppTheme theme = ThemeUtils::getPosTheme(data.themeColor);
    return theme.tertiary.isValid() ? theme.tertiary : theme.secondary;
}

// The rows of one modifier and its own special requests.
void modifierRows(QList<SecondaryScreenPreviewRow>& rows, const OrderModifierDetail& modifier, int level)
{
    // The requests sit one level deeper than their modifier: a modifier at level 1 puts them at
    // level 2. A missing name still takes up a row, with empty text.
    rows.append({SecondaryScreenPreviewRow::Kind::Part, {}, modifier.displayName.value_or(QString()), {}, level});
    for (const auto& request : modifier.specialRequestList)
        rows.append(
            {SecondaryScreenPreviewRow::Kind::Part, {}, request.displayName.value_or(QString()), {}, level + 1});
}

// A bar on one flat colour.
class FilledBar : public QWidget {
public:
    FilledBar(const QColor& colour, QWidget* parent) : QWidget(parent), m_colour(colour) {}

protected:
    // Fills the whole rectangle itself, so the bar's colour needs neither a style sheet nor a
    // palette.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_colour);
    }

private:
    QColor m_colour;
};

}  // namespace

// ---- main and swipe alert ----

SecondaryScreenMainPage::SecondaryScreenMainPage(const PageContext& context, QStringList imageUrls, QWidget* parent)
    : Page(context, parent), m_urls(std::move(imageUrls))
{
    whiteGround(this, QStringLiteral("SecondaryScreenMainPage"));
    auto* column = bareColumn(this);
    // Reads the member because the parameter has been moved from. An empty list creates no
    // carousel and leaves the plain ground.
    if (!m_urls.isEmpty()) column->addWidget(new AdImages(m_urls, AdImages::Form::Carousel, this), 1);
}

SecondaryScreenSwipeAlertPage::SecondaryScreenSwipeAlertPage(const PageContext& context, const AppTheme& theme,
                                                             QWidget* parent)
    : Page(context, parent)
{
    whiteGround(this, QStringLiteral("SecondaryScreenSwipeAlertPage"));
    auto* column = bareColumn(this);
    column->addWidget(new SecondaryScreenSecondaryHeader(theme, QStringLiteral("Credit Card"), this));
    // This stretch and the equal one after the text share the spare height, which keeps the icon
    // and text centred below the header.
    column->addStretch(1);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("SecondaryScreenSwipeAlertIcon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(icons::korGlyph(kCardGlyph, kit::h(120), theme.primary));
    column->addWidget(icon);
    auto* text = plainLabel(QStringLiteral("SecondaryScreenSwipeAlertText"), translated("kiosk.creditCard.insertCard"),
                            28, kit::black87, QFont::DemiBold);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
}

// ---- receipt ----

SecondaryScreenThankYou::SecondaryScreenThankYou(const AppTheme& theme, const QString& orderNumber, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SecondaryScreenThankYou"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(kit::h(20));
    // Pairs with the stretch at the end to centre the block vertically.
    column->addStretch(1);
    // Captures by reference, which is fine because it is called just within this constructor and
    // not stored.
    auto centred = [&](QLabel* label) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    };
    centred(plainLabel(QStringLiteral("SecondaryScreenThankYouPrint"), translated("kiosk.orderComplete.print"), 24,
                       kit::darkGrey));
    // The number replaces the placeholder after translation, so each language can put it where its
    // sentence needs it.
    centred(plainLabel(QStringLiteral("SecondaryScreenThankYouOrderNo"),
                       translated("kiosk.receipt.orderNo").replace(QStringLiteral("{args}"), orderNumber), 40,
                       theme.primary, QFont::Bold));
    auto* smile = new QLabel(this);
    smile->setObjectName(QStringLiteral("SecondaryScreenThankYouSmile"));
    smile->setPixmap(icons::tinted(QStringLiteral("icons/smile.svg"), kit::h(130), theme.primary));
    centred(smile);
    centred(plainLabel(QStringLiteral("SecondaryScreenThankYouText"), translated("kiosk.orderComplete.thankYou"), 36,
                       theme.primaryDark, QFont::Bold));
    column->addStretch(1);
}

SecondaryScreenReceiptPage::SecondaryScreenReceiptPage(const PageContext& context, SecondaryScreenReceiptData data,
                                                       const AppTheme& theme, QWidget* parent)
    : Page(context, parent), m_data(std::move(data))
{
    whiteGround(this, QStringLiteral("SecondaryScreenReceiptPage"));
    auto* column = bareColumn(this);
    column->addWidget(new SecondaryScreenSecondaryHeader(theme, translated("kiosk.orderComplete.title"), this));
    // Without an order the number is an empty string, and the thank-you text is still shown.
    column->addWidget(new SecondaryScreenThankYou(theme, m_data.order ? m_data.order->orderNumber : QString(), this),
                      1);
}

// ---- order: line list ----

QList<SecondaryScreenPreviewRow> SecondaryScreenOrderPreviewContent::rowsOf(const Order& order)
{
    using Kind = SecondaryScreenPreviewRow::Kind;
    // Flattens seats and lines into one list in display order: the line itself, its note, combos
    // with their parts, modifiers, special requests, and then the price reductions. The seat is
    // not marked in the rows. Level sets the indent of a part: 0 for what hangs directly on the
    // line, 1 for what belongs to a combo or to a modifier of the line, 2 for a request on a
    // combo's modifier.
    QList<SecondaryScreenPreviewRow> rows;
    for (const OrderSeat& seat : order.seatList) {
        for (const OrderDetail& line : seat.detailsList) {
            // Entries flagged as line breaks are not items and give no row.
            if (line.breakLine) continue;
            // A membership line shows its original price, because the reduction follows as a row
            // of its own further down. With an original price of 10 and a membership discount of
            // 2, the customer sees 10 here and -2 below; the subtotal is used for the other lines.
            const double price = line.usingMembershipPrice ? line.originalPrice.value_or(0) : line.subtotalAmount;
            rows.append({Kind::Line, QString::number(line.quantity), line.displayName.value_or(QString()),
                         MathUtils::currencyFormat(price)});
            if (line.note && !line.note->isEmpty()) {
                // The space at the end separates the text from a price that may follow; trimmed()
                // removes it again when there is none. A note "no ice" with a price of 1 ends in
                // "no ice (+" and the formatted price and ")".
                QString note =
                    translated("pos.orderHistoryPage.note") + QStringLiteral(": ") + *line.note + QLatin1Char(' ');
                if (line.notePrice > 0)
                    note += QStringLiteral("(+") + MathUtils::currencyFormat(line.notePrice) + QLatin1Char(')');
                rows.append({Kind::Part, {}, note.trimmed(), {}, 0});
            }
            for (const OrderComboDetail& combo : line.comboDetailsList) {
                rows.append({Kind::Part, {}, combo.displayName.value_or(QString()), {}, 0});
                // Sorts a copy, as the order is const. A missing index counts as 0, and the stable
                // sort keeps equal ones in their given order: indexes 2, none, 1 come out as none,
                // 1, 2. Modifiers directly on the line are not sorted and keep the order's
                // sequence.
                QList<OrderModifierDetail> modifiers = combo.modifierList;
                std::stable_sort(modifiers.begin(), modifiers.end(), [](const auto& a, const auto& b) {
                    return a.orderIndex.value_or(0) < b.orderIndex.value_or(0);
                });
                for (const auto& modifier : modifiers) modifierRows(rows, modifier, 1);
                for (const auto& request : combo.specialRequestList)
                    rows.append({Kind::Part, {}, request.displayName.value_or(QString()), {}, 1});
            }
            for (const auto& modifier : line.modifierList) modifierRows(rows, modifier, 0);
            for (const auto& request : line.specialRequestList)
                rows.append({Kind::Part, {}, request.displayName.value_or(QString()), {}, 0});
            // The price in the label is divided by the line's share divisor, so a price of 12 with
            // a divisor of 3 reads as 4. The amount beside it comes from
            // membershipDiscountAmount() and is not divided here.
            if (line.usingMembershipPrice)
                rows.append(
                    {Kind::Discount,
                     {},
                     QStringLiteral("Membership Price ") + MathUtils::currencyFormat(line.price / line.shareDivisor()),
                     QStringLiteral("-") + MathUtils::currencyFormat(line.membershipDiscountAmount())});
            // The minus sign is written here in front of the formatted amount, so promotions and
            // discounts are expected to carry their reductions as positive figures.
            for (const auto& promotion : line.promotionList)
                rows.append({Kind::Discount,
                             {},
                             QStringLiteral("*Promo* ") + promotion.name,
                             QStringLiteral("-") + MathUtils::currencyFormat(promotion.amount)});
            for (const auto& discount : line.discountList)
                rows.append({Kind::Discount,
                             {},
                             discount.name,
                             QStringLiteral("-") + MathUtils::currencyFormat(discount.amount)});
        }
    }
    return rows;
}

SecondaryScreenOrderPreviewContent::SecondaryScreenOrderPreviewContent(const SecondaryScreenData& data, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SecondaryScreenOrderPreviewContent"));
    const AppTheme theme = ThemeUtils::getPosTheme(data.themeColor);
    // With no order the list stays empty and the column shows a blank area in its place.
    if (data.order) m_rows = rowsOf(*data.order);
    auto* outer = bareColumn(this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("SecondaryScreenOrderPreviewScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the list follow the width of the viewport, which is why the horizontal bar can be
    // switched off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent; setWidget() below hands it to the scroll area, which then owns it.
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("SecondaryScreenOrderPreviewList"));
    auto* column = new QVBoxLayout(list);
    // The side margins of 10 match those of the title bar in SecondaryScreenOrderPreview, so the
    // columns line up with their titles.
    column->setContentsMargins(kit::w(10), 0, kit::w(10), 0);
    column->setSpacing(0);
    int i = 0;
    for (const SecondaryScreenPreviewRow& row : m_rows) {
        // The index runs over rows of all kinds, not just item lines, so a note under the first
        // item is already row 1. The labels inside add their own suffix to this name.
        const QString name = QStringLiteral("SecondaryScreenOrderRow%1").arg(i++);
        auto* widget = new QWidget(list);
        widget->setObjectName(name);
        auto* layout = new QHBoxLayout(widget);
        // The columns are placed by fixed widths and margins alone; default spacing would push
        // them out of line with the titles.
        layout->setSpacing(0);
        switch (row.kind) {
            case SecondaryScreenPreviewRow::Kind::Line: {
                layout->setContentsMargins(0, kit::h(12), 0, 0);
                auto* qty = plainLabel(name + QStringLiteral("Qty"), row.quantity, 23, kit::black87);
                qty->setFixedWidth(kit::w(kQtyWidth));
                layout->addWidget(qty);
                auto* item = plainLabel(name + QStringLiteral("Name"), row.text, 23, kit::black87, QFont::Bold);
                item->setFixedWidth(kit::w(kItemWidth));
                item->setWordWrap(true);
                layout->addWidget(item);
                // Takes the rest of the row, beginning at 70 + 350 = 420 from the left edge of the
                // row.
                layout->addWidget(plainLabel(name + QStringLiteral("Price"), row.amount, 23, kit::black87), 1);
                break;
            }
            case SecondaryScreenPreviewRow::Kind::Part: {
                // Each level moves the text 12 to the right and takes the same 12 off its width,
                // so the right edge stays put. Level 2 starts at 70 + 24 = 94 and is 350 - 24 =
                // 326 wide, ending at 420 like the item names.
                layout->setContentsMargins(kit::w(kQtyWidth + 12 * row.level), 0, 0, 0);
                auto* part = plainLabel(name + QStringLiteral("Name"), row.text, 20, kit::black87);
                part->setFixedWidth(kit::w(kItemWidth - 12 * row.level));
                part->setWordWrap(true);
                layout->addWidget(part);
                layout->addStretch(1);
                break;
            }
            case SecondaryScreenPreviewRow::Kind::Discount: {
                // The indent of 10 is taken off the label's width again: 80 + 340 = 420, so the
                // reduction begins at the same place as the prices above it.
                layout->setContentsMargins(kit::w(kQtyWidth + 10), 0, 0, 0);
                auto* label = plainLabel(name + QStringLiteral("Name"), row.text, 20, kit::red);
                label->setFixedWidth(kit::w(kItemWidth - 10));
                layout->addWidget(label);
                layout->addWidget(plainLabel(name + QStringLiteral("Amount"), row.amount, 20, kit::red), 1);
                break;
            }
        }
        column->addWidget(widget);
    }
    // Keeps a short list at the top instead of spreading its rows over the height.
    column->addStretch(1);
    // Called after the list has its layout and rows; Qt asks for the layout to be in place before
    // setWidget().
    scroll->setWidget(list);
    outer->addWidget(scroll);
    Q_UNUSED(theme);
}

// ---- order: sums ----

QList<SecondaryScreenOrderCalculation::Row> SecondaryScreenOrderCalculation::rowsOf(const Order& o,
                                                                                    bool discountBeforeSubtotal)
{
    // Builds the sums from top to bottom, with the total last. Nothing is added up here: each
    // figure is read from the order, so the total is the order's own and not the sum of the rows
    // shown. The fees held as single amounts appear when above zero, and an order without any
    // extras gives just the total row.
    QList<Row> rows;
    // The flag adds the subtotal before discounts and the item-level reductions and surcharges in
    // front. The rows after this block are the same with or without it.
    if (discountBeforeSubtotal) {
        rows.append({translated("itemSubtotal"), MathUtils::currencyFormat(o.preDiscountSubtotalAmount)});
        if (o.getMemberPriceDiscountAmount() > 0)
            rows.append({translated("memberDiscount"),
                         QStringLiteral("-") + MathUtils::currencyFormat(o.getMemberPriceDiscountAmount())});
        if (o.getNonMemberItemDiscountAmount() > 0)
            rows.append({translated("itemDiscount"),
                         QStringLiteral("-") + MathUtils::currencyFormat(o.getNonMemberItemDiscountAmount())});
        // Raises the price, so it carries no minus sign, unlike the two reductions above.
        if (o.getItemSurchargeAmount() > 0)
            rows.append({translated("itemSurcharge"), MathUtils::currencyFormat(o.getItemSurchargeAmount())});
    }
    // Entries held in lists get a row whatever their amount, so a discount, surcharge or tax of
    // zero is still shown.
    for (const auto& discount : o.discountList)
        rows.append({discount.name, QStringLiteral("-") + MathUtils::currencyFormat(discount.amount)});
    for (const auto& promotion : o.promotionList)
        rows.append({promotion.name, QStringLiteral("-") + MathUtils::currencyFormat(promotion.amount)});
    for (const auto& surcharge : o.surchargeList)
        rows.append({surcharge.name, MathUtils::currencyFormat(surcharge.amount)});
    if (o.serviceChargeAmount > 0)
        rows.append({translated("pos.orderHistoryPage.serviceFee"), MathUtils::currencyFormat(o.serviceChargeAmount)});
    if (o.gratutityAmount > 0)
        rows.append({translated("secondaryScreen.gratuity"), MathUtils::currencyFormat(o.gratutityAmount)});
    // A tax without a name keeps its amount and gets an empty label.
    for (const auto& tax : o.taxList)
        rows.append({tax.name.value_or(QString()), MathUtils::currencyFormat(tax.amount)});
    if (o.deliveryFee > 0)
        rows.append({translated("pos.orderHistoryPage.deliveryFee"), MathUtils::currencyFormat(o.deliveryFee)});
    if (o.tipsAmount > 0)
        rows.append({translated("pos.orderHistoryPage.tips"), MathUtils::currencyFormat(o.tipsAmount)});
    // The third value sets isTotal, which the constructor turns into larger, bold text in the
    // theme's dark colour.
    rows.append({translated("pos.orderHistoryPage.total"), MathUtils::currencyFormat(o.totalAmount), true});
    return rows;
}

SecondaryScreenOrderCalculation::SecondaryScreenOrderCalculation(const SecondaryScreenData& data, const AppTheme& theme,
                                                                 QWidget* parent)
    : QWidget(parent), m_ground(ThemeUtils::getPosTheme(data.themeColor).primaryLight)
{
    setObjectName(QStringLiteral("SecondaryScreenOrderCalculation"));
    // The same width as the order column around it, so the painted ground covers the column from
    // side to side.
    setFixedWidth(kit::w(kColumnWidth));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::w(12), kit::h(12), kit::w(12), kit::h(12));
    column->setSpacing(kit::h(4));
    const QColor dark = ThemeUtils::getPosTheme(data.themeColor).primaryDark;
    int i = 0;
    // Without an order the list is empty and just the padding is left. The list is a temporary,
    // which the range-based for keeps alive until the loop ends.
    for (const Row& row : data.order ? rowsOf(*data.order, data.displayDiscountBeforeSubtotal) : QList<Row>{}) {
        const QString name = QStringLiteral("SecondaryScreenSum%1").arg(i++);
        auto* line = new QHBoxLayout;
        const double size = row.isTotal ? 26 : 18;
        const QColor ink = row.isTotal ? dark : kit::black87;
        const int weight = row.isTotal ? QFont::Bold : -1;
        auto* label = plainLabel(name + QStringLiteral("Label"), row.label, size, ink, weight);
        // Long discount or tax names wrap within the stretching label, while the amount keeps its
        // natural width at the right.
        label->setWordWrap(true);
        line->addWidget(label, 1);
        line->addWidget(plainLabel(name + QStringLiteral("Amount"), row.amount, size, ink, weight));
        column->addLayout(line);
    }
    Q_UNUSED(theme);
}

// Paints the ground directly; the labels are child widgets and are drawn on top of it afterwards.
void SecondaryScreenOrderCalculation::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_ground);
}

// ---- order: column and page ----

SecondaryScreenOrderPreview::SecondaryScreenOrderPreview(const SecondaryScreenData& data, QWidget* parent)
    : QWidget(parent), m_ground(columnGround(data))
{
    setObjectName(QStringLiteral("SecondaryScreenOrderPreview"));
    setFixedWidth(kit::w(kColumnWidth));
    auto* column = bareColumn(this);
    const QColor dark = ThemeUtils::getPosTheme(data.themeColor).primaryDark;
    auto* titles = new FilledBar(kit::lightGrey, this);
    titles->setObjectName(QStringLiteral("SecondaryScreenOrderTitles"));
    auto* row = new QHBoxLayout(titles);
    row->setContentsMargins(kit::w(10), kit::h(10), kit::w(10), kit::h(10));
    row->setSpacing(0);
    // A width of 0 means the column takes what is left. The column is 560 wide with margins of 10
    // on both sides, so after 70 for the quantity and 350 for the item, 120 remain for the price,
    // the same as in the rows below.
    auto title = [&](const QString& name, const QString& text, double width) {
        auto* label = plainLabel(name, text, 20, dark, QFont::DemiBold);
        label->setIndent(kit::w(20));
        if (width > 0) label->setFixedWidth(kit::w(width));
        row->addWidget(label, width > 0 ? 0 : 1);
    };
    title(QStringLiteral("SecondaryScreenOrderTitleQty"), QStringLiteral("Qty"), kQtyWidth);
    title(QStringLiteral("SecondaryScreenOrderTitleItem"), QStringLiteral("Item"), kItemWidth);
    title(QStringLiteral("SecondaryScreenOrderTitlePrice"), QStringLiteral("Price"), 0);
    column->addWidget(titles);
    m_content = new SecondaryScreenOrderPreviewContent(data, this);
    // Takes all the spare height and scrolls inside it, so a long order does not push the sums
    // below it off the screen.
    column->addWidget(m_content, 1);
    column->addWidget(new SecondaryScreenOrderCalculation(data, ThemeUtils::getPosTheme(data.themeColor), this));
}

// Shows in the areas that the title bar, the list and the sums leave unpainted.
void SecondaryScreenOrderPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_ground);
}

SecondaryScreenOrderPage::SecondaryScreenOrderPage(const PageContext& context, SecondaryScreenData data,
                                                   const AppTheme& theme, QWidget* parent)
    : Page(context, parent), m_data(std::move(data))
{
    whiteGround(this, QStringLiteral("SecondaryScreenOrderPage"));
    auto* column = bareColumn(this);
    // Uses the theme passed to the page, while the preview below looks up its theme from the order
    // data.
    column->addWidget(new SecondaryScreenHeader(theme, this));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Built from the member, since the parameter was moved into it. The preview has a fixed width,
    // so the picture area beside it gets the remaining width.
    m_preview = new SecondaryScreenOrderPreview(m_data, this);
    row->addWidget(m_preview);
    // The area is created even without pictures. It holds the space to the right of the order
    // column, so the column stays at the left over a plain ground when the list is empty.
    auto* pictures = whiteGround(new QWidget(this), QStringLiteral("SecondaryScreenOrderPictures"));
    auto* picturesColumn = bareColumn(pictures);
    if (!m_data.adImageUrls.isEmpty())
        picturesColumn->addWidget(new AdImages(m_data.adImageUrls, AdImages::Form::Carousel, pictures));
    row->addWidget(pictures, 1);
    // The stretch gives the middle row the spare height, leaving the header and the footer at
    // their own heights.
    column->addLayout(row, 1);
    column->addWidget(new CFDFooterWidget(theme, 45, this));
}
