/*
 * Shows one card order in an overlay and hands back what the user chose to do with it. ask()
 * creates the dialog and awaits its answer, while build() makes the whole content from m_cardOrder
 * and starts over each time retranslate() runs. The void and tip adjust buttons end the wait
 * through answer(). The print button leaves the dialog open and starts _printOrder() for the
 * window's container instead. That task works on its own copy of the order, so closing the dialog
 * does not cut short its lock, fetch, print and unlock sequence.
 */
#include "ui/general/landscape_pos/widgets/order_preview/card_order_preview_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "extensions/date_time_extension.h"
#include "services/orvo/card_order_service.h"
#include "services/print_service/print_service.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_stamps.h"
#include "ui/general/landscape_pos/widgets/order_preview/preview_parts.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shell/overlay_host.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace {

// Unscaled sizes: kTotalsText passes through kit::spf and kSideBarWidth through kit::r where they
// are used.
constexpr double kLineText = 16;
constexpr double kTotalsText = 16;
constexpr int kSideBarWidth = 80;

}  // namespace

// ---- CardOrderDetailPreview ----

CardOrderDetailPreview::CardOrderDetailPreview(const QList<CardOrderDetail>& details, bool showQuantity,
                                               QFont::Weight fontWeight, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CardOrderDetailPreview"));
    // The column belongs to a widget inside the scrolling part, not to this one; rows and rules
    // take that widget as parent so that they scroll with it.
    QVBoxLayout* column = previewparts::scrollingColumn(this);
    QWidget* list = column->parentWidget();
    int at = 0;
    for (const CardOrderDetail& detail : details) {
        auto* row = new QWidget(list);
        // The index counts from 0 and goes up after use, so the first row is
        // CardOrderDetailPreviewRow_0.
        row->setObjectName(QStringLiteral("CardOrderDetailPreviewRow_%1").arg(at++));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(kit::r(10), kit::r(10), kit::r(10), kit::r(10));
        line->setSpacing(0);
        // Without the quantity no space is held for it, and the card number starts at the row's
        // left margin. With it, the fixed width and right alignment line the digits up from row to
        // row.
        if (showQuantity) {
            auto* quantity =
                previewparts::label(QString::number(detail.quantity), "primaryText", kLineText, fontWeight, row);
            quantity->setObjectName(QStringLiteral("CardOrderDetailPreviewQuantity"));
            quantity->setFixedWidth(kit::r(20));
            quantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            line->addWidget(quantity);
            line->addSpacing(kit::r(8));
        }
        auto* number = previewparts::label(detail.displayedCardNumber, "plainText", kLineText, fontWeight, row);
        number->setObjectName(QStringLiteral("CardOrderDetailPreviewNumber"));
        // The stretch gives the number all spare width, which pushes the amount to the right edge.
        line->addWidget(number, 1);
        auto* amount =
            previewparts::label(MathUtils::currencyFormat(detail.totalAmount), "plainText", kLineText, fontWeight, row);
        amount->setObjectName(QStringLiteral("CardOrderDetailPreviewAmount"));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(amount);
        column->addWidget(row);
        column->addWidget(previewparts::rule("greyRule", list));
    }
    // Takes the spare height, so a short list stays at the top; an empty list leaves just this
    // stretch.
    column->addStretch(1);
}

// ---- CardOrderPreviewDialog ----

CardOrderPreviewDialog::CardOrderPreviewDialog(const PageContext& context, CardOrder cardOrder)
    : OverlayOf(context), m_cardOrder(std::move(cardOrder))
{
    setObjectName(QStringLiteral("CardOrderPreviewDialog"));
    setKind(this, "cardOrderPreviewDialog");
    setDismissible(true);
    setFixedSize(r(kWidth), r(kHeight));
    // Only the empty outer layout is made here. build() reaches it through layout(), so it has to
    // exist before the first build.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
}

QCoro::Task<std::optional<OrderPreviewDialogSelection>> CardOrderPreviewDialog::ask(PageContext context,
                                                                                    CardOrder cardOrder)
{
    // With no overlay host there is nowhere to show the dialog; the caller gets the same empty
    // result as for a dialog closed without an answer.
    if (!context.overlays) co_return std::nullopt;
    auto* dialog = new CardOrderPreviewDialog(context, std::move(cardOrder));
    // This is the inherited ask() without arguments, which the header brings back with a using
    // line because the static ask would otherwise hide it.
    auto shown = dialog->ask();
    const auto result = co_await shown;  // unguarded: not a member; touches only what it awaited
    co_return result;
}

bool CardOrderPreviewDialog::canVoid(const CardOrder& cardOrder, const DateTime& now)
{
    // The order of the tests matters: created is optional and is dereferenced only after it is
    // known to be set. A paid order without a creation time therefore cannot be voided.
    return orderPaid(cardOrder) && cardOrder.created && DateTimeExtension::isWithinHours(*cardOrder.created, now);
}

// Static and given the order by value, so the coroutine holds its own copy and reads nothing of
// the dialog. Only the id of that copy is used: what gets printed is the order fetched after the
// lock, not the one on screen.
QCoro::Task<> CardOrderPreviewDialog::_printOrder(CardOrder cardOrder)
{
    // Runs for the window, not the dialog: the unlock goes out even when the dialog has closed.
    try {
        auto locking = CardOrderService::lockOrder(cardOrder.id.value_or(QString()));
        const std::optional<CardOrder> locked = co_await locking;  // unguarded: not a member; the unlock must follow
        // An empty lock result skips the fetch and the print but still falls through to the
        // unlock.
        if (locked) {
            auto fetching = CardOrderService::getOrder();
            const std::optional<CardOrder> held = co_await fetching;  // unguarded: not a member; the unlock must follow
            if (held) {
                auto printing = PrintService::printCardOrder(*held);
                co_await printing;  // unguarded: not a member; the unlock must follow
            }
        }
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("card order print: ") + QString::fromUtf8(e.what()));
    }
    // Stands after the try block because co_await is not allowed inside a handler; here it is
    // reached both after a normal run and after a logged exception.
    auto unlocking = CardOrderService::unlockOrder();
    co_await unlocking;  // unguarded: not a member; the unlock must follow
}

void CardOrderPreviewDialog::retranslate()
{
    // Labels take their text when they are created, so a new language means building the content
    // again.
    build();
}

KORIconTextButton* CardOrderPreviewDialog::_buildSideBarButton(int glyph, const QString& label,
                                                               std::function<void()> action)
{
    // The button starts as a child of m_content, which build() must have replaced by then;
    // addButton moves it into the side bar.
    return previewparts::sideButton({glyph, label, kit::black, std::nullopt, true}, std::move(action), m_content);
}

void CardOrderPreviewDialog::build()
{
    // On a repeated build the old content leaves the layout and is hidden at once, but is deleted
    // later from the event loop, so a handler of one of its widgets that is still running can
    // finish.
    if (m_content) {
        layout()->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("CardOrderPreviewContent"));
    layout()->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const CardOrder& order = m_cardOrder;
    const AppTheme& look = theme();

    auto* header = new QWidget(m_content);
    header->setObjectName(QStringLiteral("CardOrderPreviewHeader"));
    setKind(header, "cardOrderPreviewHeader");
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(kit::r(16), kit::r(14), kit::r(16), kit::r(14));
    auto* created = previewparts::label(
        order.created ? DateTimeExtension::format(order.created->toLocal(), QStringLiteral("MM-dd-yyyy hh:mm a"))
                      : QString(),
        "onPrimaryText", 16, -1, header);
    created->setObjectName(QStringLiteral("CardOrderPreviewCreated"));
    headerRow->addWidget(created);
    headerRow->addStretch(1);
    auto* createdBy = previewparts::label(order.createdBy, "onPrimaryText", 16, -1, header);
    createdBy->setObjectName(QStringLiteral("CardOrderPreviewCreatedBy"));
    headerRow->addWidget(createdBy);
    column->addWidget(header);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);

    auto* lines = new QWidget(m_content);
    lines->setObjectName(QStringLiteral("CardOrderPreviewLines"));
    // The list and both stamps share cell 0,0, so they overlap; the list is created first and lies
    // beneath the stamps.
    auto* stack = new QGridLayout(lines);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* list = new CardOrderDetailPreview(order.detailsList, false, QFont::DemiBold, lines);
    list->setContentsMargins(kit::r(20), kit::r(20), kit::r(20), kit::r(20));
    stack->addWidget(list, 0, 0);
    // Both stamps are always created, and the order's status picks 0.9 or 0 for each: a paid order
    // passes 0.9 here, any other order 0.
    stack->addWidget(new PaidStamp(-15, orderPaid(order) ? 0.9 : 0, lines), 0, 0);
    stack->addWidget(new VoidStamp(15, orderStatusOf(order) == OrderStatus::Void ? 0.9 : 0, order.voidReason, lines), 0,
                     0);
    left->addWidget(lines, 1);

    auto* totals = new QWidget(m_content);
    totals->setObjectName(QStringLiteral("CardOrderPreviewTotals"));
    setKind(totals, "cardOrderPreviewTotals");
    auto* totalsColumn = new QVBoxLayout(totals);
    totalsColumn->setContentsMargins(kit::r(20), kit::r(20), kit::r(20), kit::r(20));
    totalsColumn->setSpacing(kit::r(6));
    const TextStyle rowStyle{kit::spf(kTotalsText), QFont::Normal, kit::white};
    auto addRow = [&](const QString& label, const QString& amount, const char* name, const TextStyle& style) {
        auto* row = new LeftRightText(label, amount, style, {}, {}, Qt::AlignVCenter, {}, totals);
        row->setObjectName(QString::fromLatin1(name));
        totalsColumn->addWidget(row);
    };
    addRow(text(QStringLiteral("subTotal")), MathUtils::currencyFormat(order.subtotalAmount),
           "CardOrderPreviewSubtotal", rowStyle);
    // Zero tips add no row, so such an order goes straight from subtotal to total.
    if (order.tipsAmount > 0)
        addRow(text(QStringLiteral("tips")), MathUtils::currencyFormat(order.tipsAmount), "CardOrderPreviewTips",
               rowStyle);
    addRow(text(QStringLiteral("total")), MathUtils::currencyFormat(order.totalAmount), "CardOrderPreviewTotal",
           TextStyle{kit::spf(20), QFont::DemiBold, look.primaryDark});
    for (const PaymentDetail& payment : order.paymentList)
        addRow(payment.getPaymentName(), MathUtils::currencyFormat(payment.paidAmount), "CardOrderPreviewPayment",
               rowStyle);
    left->addWidget(totals);
    body->addLayout(left, 1);

    auto* side = new QWidget(m_content);
    side->setObjectName(QStringLiteral("CardOrderPreviewSideBar"));
    setKind(side, "cardOrderPreviewSideBar");
    // The extra pixel matches the left margin of 1 below: if kit::r(80) gives 80, the bar is 81
    // wide and the buttons get the full 80.
    side->setFixedWidth(kit::r(kSideBarWidth) + 1);
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(1, 0, 0, 0);
    sideColumn->setSpacing(0);
    // Moves the button from m_content to the side bar and puts a rule under it, so a button that
    // is not offered leaves no stray rule.
    auto addButton = [&](KORIconTextButton* button, const char* name) {
        button->setObjectName(QString::fromLatin1(name));
        button->setParent(side);
        sideColumn->addWidget(button);
        sideColumn->addWidget(previewparts::rule("primaryRule", side));
    };
    // Decided from the clock while the content is built, and decided again at the next build.
    if (canVoid(order, Clock::current().now()))
        addButton(_buildSideBarButton(kVoidGlyph, text(QStringLiteral("void")),
                                      [this] { answer(OrderPreviewDialogSelection::VOID); }),
                  "CardOrderPreviewVoidButton");
    addButton(_buildSideBarButton(kPrintGlyph, text(QStringLiteral("print")),
                                  [this] {
                                      // The container is taken while the dialog is still there,
                                      // and the order is copied into the task's lambda, so the
                                      // running print needs neither this nor m_cardOrder.
                                      ProviderContainer* window = &container();
                                      runFor(window, [order = m_cardOrder] { return _printOrder(order); }, {}, {},
                                             {.what = QStringLiteral("card order print"), .container = window});
                                  }),
              "CardOrderPreviewPrintButton");
    // Has no time limit, unlike void: a paid order made 30 hours ago shows print and tip adjust
    // but not void.
    if (orderPaid(order))
        addButton(_buildSideBarButton(kTipGlyph, text(QStringLiteral("tipAdjustAbv")),
                                      [this] { answer(OrderPreviewDialogSelection::TIP_ADJUST); }),
                  "CardOrderPreviewTipAdjustButton");
    sideColumn->addStretch(1);
    body->addWidget(side);
    column->addLayout(body, 1);
}
