/*
 * Draws the preview of an order cut into equal checks and lets the user pick how many there are.
 * The view reads the held order and the count kept in SplitCheckState, copies the order once per
 * check, and passes the copies to a receipts widget that builds a card for each. The check totals
 * and line parts come from SplitShares and are only formatted here. A new count, a new store
 * snapshot or an answered picker leads to redraw(), which replaces the whole row of cards instead
 * of editing it. The card, row and option-line builders keep no state and also serve the seat
 * preview.
 */
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_evenly_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "models/general/menu/item_name_util.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/flows/split_shares.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_check_state.h"
#include "ui/general/landscape_pos/widgets/pickers/number_picker.h"
#include "ui/general/landscape_pos/widgets/tender_view_parts.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/overlay_host.h"
#include "utils/assets.h"
#include "utils/math_utils.h"

namespace splitpreview {

namespace {

QLabel* plain(const QString& name, const QString& text, int size, QWidget* parent, bool bold = false)
{
    QLabel* label = tenderview::plainLabel(name, size, parent, bold);
    label->setText(text);
    return label;
}

// The price is added only when present and above zero, the count only from 2. "Cheese" with amount
// 1.5 and quantity 2 becomes "Cheese (", the formatted 1.5, then ") x2"; with amount 0 and
// quantity 1 it stays "Cheese".
QString option(QString text, std::optional<double> totalAmount, int quantity)
{
    if (totalAmount && *totalAmount > 0)
        text += QStringLiteral(" (") + MathUtils::currencyFormat(*totalAmount) + QLatin1Char(')');
    if (quantity >= 2) text += QStringLiteral(" x") + QString::number(quantity);
    return text;
}

}  // namespace

QStringList optionLines(const OrderDetail& line, const StoreLookups& lookups)
{
    QStringList lines;
    // Ids become names only through the store snapshot. While it is null, modifier and combo lines
    // start from empty text and a request keeps its prefix and a space; each entry still takes a
    // line, with its price and count.
    const StoreSnapshotPtr store = lookups.store;
    const int language = lookups.language;
    const auto modifierName = [&](int id) {
        return store ? ItemNameUtil::getModifierName(*store, id, language) : QString();
    };
    for (const OrderSpecialRequest& request : line.specialRequestList)
        lines << option(request.prefix + QLatin1Char(' ') + modifierName(request.requestID), request.totalAmount,
                        request.quantity);
    for (const OrderModifierDetail& modifier : line.modifierList)
        lines << option(modifierName(modifier.modifierItemID), modifier.totalAmount, modifier.quantity);
    for (const OrderComboDetail& combo : line.comboDetailsList)
        lines << option(store ? ItemNameUtil::getItemName(*store, combo.menuItemID, language) : QString(),
                        combo.totalAmount, combo.quantity);
    return lines;
}

QWidget* lineTile(const OrderDetail& line, const QString& quantity, const QString& name, const QStringList& options,
                  qint64 cents, QWidget* parent)
{
    // A break line returns before any label is made, so its quantity, name, options and cents are
    // ignored. Callers can pass every shown line through here without sorting break lines out
    // first.
    if (line.breakLine) {
        auto* rule = new QFrame(parent);
        rule->setObjectName(QStringLiteral("SplitPreviewBreakLine"));
        rule->setFixedHeight(kit::h(4));
        fillBackground(rule, kit::black);
        return rule;
    }
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("SplitPreviewLine"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(0, kit::h(4), 0, kit::h(4));
    row->setSpacing(kit::w(6));
    auto* qty = plain(QStringLiteral("SplitPreviewQuantity"), quantity, kit::sp(17), tile);
    qty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(qty, 1);
    auto* names = new QVBoxLayout;
    names->setSpacing(kit::h(2));
    auto* title = plain(QStringLiteral("SplitPreviewName"), name, kit::sp(17), tile);
    title->setWordWrap(true);
    names->addWidget(title);
    for (const QString& text : options) {
        auto* sub = plain(QStringLiteral("SplitPreviewOption"), text, kit::sp(14), tile);
        sub->setWordWrap(true);
        setTextColour(sub, kit::grey700);
        names->addWidget(sub);
    }
    // The stretches 1, 7 and 2 divide the width between quantity, names and amount. The outer two
    // are aligned to the top, so they stay level with the name when it wraps or has option lines
    // below it.
    row->addLayout(names, 7);
    auto* amount = plain(QStringLiteral("SplitPreviewAmount"), tenderview::money(cents), kit::sp(17), tile);
    amount->setAlignment(Qt::AlignRight | Qt::AlignTop);
    row->addWidget(amount, 2);
    return tile;
}

// `body` is an output: callers pass a null pointer and add their rows after the call returns. The
// layout belongs to the rows widget inside the card, so it lives and dies with the card and
// callers must not delete it.
QWidget* card(const QString& name, const QString& title, qint64 subtotalCents, bool paidStamp, QVBoxLayout*& body,
              QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFixedWidth(kit::w(440));
    setKind(frame, "splitCard");
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(kit::w(16), kit::h(12), kit::w(16), kit::h(12));
    column->setSpacing(kit::h(8));
    column->addWidget(plain(QStringLiteral("SplitPreviewCardTitle"), title, kit::sp(22), frame, true));
    auto* rule = new QFrame(frame);
    rule->setFixedHeight(1);
    fillBackground(rule, kit::grey400);
    column->addWidget(rule);

    // The rows scroll inside the card; the paid stamp lies over them.
    auto* area = new QWidget(frame);
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(area);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows scroll over the card's white, bars included (the area's look covers its viewport).
    for (QWidget* widget :
         std::initializer_list<QWidget*>{scroll, scroll->verticalScrollBar(), scroll->horizontalScrollBar()})
        setKind(widget, "transparentGround");
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("SplitPreviewRows"));
    // The layout has to be on `rows` before setWidget() below, as QScrollArea requires. Rows added
    // later still resize the content because the scroll area is widget-resizable.
    body = new QVBoxLayout(rows);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    scroll->setWidget(rows);
    fillBackground(rows, kit::white);
    stack->addWidget(scroll, 0, 0);
    // The stamp shares grid cell 0,0 with the scroll area and is created after it, so it is
    // painted on top. It lets mouse events through; otherwise the rows beneath it could not be
    // scrolled with the pointer over the stamp.
    if (paidStamp) {
        auto* stamp = new QLabel(area);
        stamp->setObjectName(QStringLiteral("SplitPreviewPaidStamp"));
        stamp->setPixmap(
            QPixmap(assetPath(QStringLiteral("images/paid.png"))).scaledToWidth(kit::w(220), Qt::SmoothTransformation));
        stamp->setAttribute(Qt::WA_TransparentForMouseEvents);
        stack->addWidget(stamp, 0, 0, Qt::AlignCenter);
    }
    // The only stretch in the column: the scrolling area takes the spare height, which keeps the
    // subtotal at the foot however few rows there are.
    column->addWidget(area, 1);

    auto* foot = new QFrame(frame);
    foot->setFixedHeight(1);
    fillBackground(foot, kit::grey400);
    column->addWidget(foot);
    auto* subtotal =
        plain(QStringLiteral("SplitPreviewSubtotal"), tenderview::money(subtotalCents), kit::sp(22), frame, true);
    subtotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(subtotal);
    return frame;
}

}  // namespace splitpreview

// ---- EvenSplitReceipts ----

EvenSplitReceipts::EvenSplitReceipts(QList<Order> orders, const StoreLookups& lookups, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SplitEvenlyReceipts"));
    // The number of entries is also the divisor for every amount, so the list must hold one copy
    // per check: three copies give three cards, each with a third of the order. An empty list
    // gives no cards.
    const int checks = int(orders.size());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kit::w(16));
    for (int i = 0; i < checks; ++i) {
        const Order& order = orders[i];
        QVBoxLayout* body = nullptr;
        // Card i shows share i of the split. value(i) below gives a default entry instead of
        // failing if the split has fewer checks than there are cards.
        const SplitShares shares = SplitShares::evenly(order, checks);
        QWidget* card = splitpreview::card(QStringLiteral("SplitEvenlyCheck_%1").arg(i + 1),
                                           QStringLiteral("Check ") + QString::number(i + 1),
                                           shares.checks.value(i).previewCents, orderPaid(order), body, this);
        for (const OrderSeat& seat : order.seatList) {
            for (const OrderDetail& line : SplitShares::shownLines(seat)) {
                // With a store snapshot the name is looked up in the current language; without one
                // the name saved on the line is used, or empty text, and no variant is added.
                QString name = lookups.store
                                   ? ItemNameUtil::getItemName(*lookups.store, line.menuItemID, lookups.language)
                                   : line.menuItemName.value_or(QString());
                name += QLatin1Char(' ');
                // variantName only tells whether there is a variant; the text shown is looked up
                // by variantID. An item "Tea" with variant "Large" reads "Tea (Large)".
                if (line.variantName && lookups.store)
                    name += QLatin1Char('(') +
                            ItemNameUtil::getVariantName(*lookups.store, line.variantID.value_or(0), lookups.language) +
                            QLatin1Char(')');
                // The quantity stays whole and gets a star while the amount is cut by the number
                // of checks: a line of 2 shows "2*" on every card. `card` is only the first
                // parent, since adding the tile to `body` moves it under the rows widget.
                body->addWidget(splitpreview::lineTile(line, QString::number(line.quantity) + QLatin1Char('*'), name,
                                                       splitpreview::optionLines(line, lookups),
                                                       SplitShares::previewPart(SplitShares::lineCents(line), checks),
                                                       card));
            }
        }
        body->addStretch(1);
        row->addWidget(card);
    }
    row->addStretch(1);
}

// Takes the first check's share, using the same calculation as the cards. If the split yields no
// checks, the text is that of a default entry.
QString EvenSplitReceipts::getSubtotal(const Order& order, int checks)
{
    return tenderview::money(SplitShares::evenly(order, checks).checks.value(0).previewCents);
}

// ---- SplitEvenlyView ----

SplitEvenlyView::SplitEvenlyView(const PageContext& context, SplitCheckState* state, QWidget* parent)
    : Page(context, parent), m_state(state)
{
    setObjectName(QStringLiteral("SplitEvenlyView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(h(16));

    auto* top = new QHBoxLayout;
    top->setSpacing(w(16));
    top->addStretch(1);
    m_splitBy = new QLabel(this);
    m_splitBy->setObjectName(QStringLiteral("SplitEvenlySplitBy"));
    m_splitBy->setTextFormat(Qt::PlainText);
    setTextSize(m_splitBy, 24, QFont::DemiBold);
    top->addWidget(m_splitBy);
    m_count = new QPushButton(this);
    m_count->setObjectName(QStringLiteral("SplitEvenlyCount"));
    m_count->setCursor(Qt::PointingHandCursor);
    m_count->setFixedSize(w(120), h(72));
    setKind(m_count, "splitEvenlyCount");
    setTextSize(m_count, 36, QFont::Bold);
    connect(m_count, &QPushButton::clicked, this, [this] {
        run([this] { return _countOnClicked(); }, {}, {}, {.what = QStringLiteral("choosing the number of checks")});
    });
    top->addWidget(m_count);
    top->addStretch(1);
    column->addLayout(top);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("SplitEvenlyScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area's look covers its viewport.
    setKind(m_scroll, "transparentGround");
    column->addWidget(m_scroll, 1);

    // redraw() writes to m_count and m_scroll, so these connections and the first draw come after
    // both exist.
    connect(m_state, &SplitCheckState::evenlyCountChanged, this, [this] { redraw(); });
    // The previews name the store's menu items.
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { redraw(); });
    redraw();
}

// Reads the held order at the moment of the call, so a later change to it shows at the next
// redraw. With no held order the result is empty and no cards are drawn. Replaces m_orders as well
// as returning it.
QList<Order> SplitEvenlyView::_splitEvenly()
{
    const OrderPtr held = container().read(takingOrderProvider);
    QList<Order> orders;
    if (held)
        for (int i = 0; i < m_state->evenlyCount(); ++i) orders.append(*held);
    m_orders = orders;
    return m_orders;
}

int SplitEvenlyView::maxCount() const
{
    const auto data = storeData();
    // Missing store data, missing display settings or an unset flag all count as not ordering by
    // seat, which gives 99.
    const bool bySeat = data && data->posDisplaySetting && data->posDisplaySetting->orderBySeat.value_or(false);
    return bySeat ? 24 : 99;
}

QCoro::Task<> SplitEvenlyView::_countOnClicked()
{
    auto* picker = new NumberPicker(context(), text(QStringLiteral("splitBy")), 2, maxCount());
    // The pending answer is a named local so that it stays in the coroutine frame while the wait
    // is suspended.
    auto asking = picker->ask();
    const auto answer = co_await guarded(asking);
    // Closing without an answer leaves the count and the cards as they were.
    if (!answer) co_return;
    m_state->setEvenlyCount(*answer);
    // The same count again still makes the previews anew.
    redraw();
}

void SplitEvenlyView::redraw()
{
    m_count->setText(QString::number(m_state->evenlyCount()));
    _splitEvenly();
    // Built without a parent because setWidget() takes ownership; it also deletes the previous
    // receipts, so pointers to old cards must not be kept across a redraw.
    auto* receipts = new EvenSplitReceipts(m_orders, storeLookups());
    setKind(receipts, "transparentGround");
    m_scroll->setWidget(receipts);
}

void SplitEvenlyView::retranslate()
{
    // The constructor leaves this label empty; its text is set only here.
    m_splitBy->setText(text(QStringLiteral("splitBy")));
}
