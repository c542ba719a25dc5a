/*
 * Shows a customer's past orders as a sortable grid of tiles beside a preview of the chosen one,
 * from which an open order can be completed and another one repeated. The load fills m_histories,
 * which sorting reorders in place and the list build draws. Choosing a tile moves the highlight at
 * once and fetches the full order separately; a request counter drops answers that come too late.
 * Grid and preview are rebuilt rather than patched. Both order actions go through the taking-order
 * notifier and leave for order entry only when it returns an order.
 */
#include "ui/general/landscape_pos/pages/order_history_page/order_history_page.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "constants/order_constants.h"
#include "constants/order_status.h"
#include "extensions/date_time_extension.h"
#include "models/orvo/store_snapshot.h"
#include "providers/taking_order.h"
#include "services/http/api_service/order_api/order_api.h"
#include "ui/general/landscape_pos/widgets/list_parts.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/load_state.h"
#include "ui/kit/order_list_colours.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using listparts::retire;

namespace {

constexpr double kTileWidth = 165;
constexpr double kTileHeight = 150;
constexpr double kPreviewWidth = 560;

// One past order: the status band with its type, then number, date and total.
class HistoryTile : public QAbstractButton {
public:
    HistoryTile(OrderHistory history, bool selected, QWidget* parent)
        : QAbstractButton(parent), m_history(std::move(history)), m_selected(selected)
    {
        setObjectName(QStringLiteral("OrderHistoryTile-") + m_history.id.value_or(QString()));
        // The height follows from the width: at scale 1 it is 165 / 0.9 = 183.3, cut to 183.
        setFixedSize(int(kit::wf(kTileWidth)), int(kit::wf(kTileWidth) / 0.9));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on the outline it draws, so the 1.5 border reaches 0.75 beyond the box;
        // the inset of 1 keeps that inside the tile.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QColor primary = currentTheme().primary;
        p.setPen(QPen(primary, m_selected ? 4 : 1.5));
        p.setBrush(kit::white);
        p.drawRect(box);
        const QRectF band(box.left(), box.top(), box.width(), kit::spf(34));
        p.fillRect(band, OrderHistoryPage::getHeaderColor(orderStatusOf(m_history.orderStatus)));
        QFont f = font();
        f.setPixelSize(int(kit::spf(16)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(kit::white);
        p.drawText(band, Qt::AlignCenter, OrderHistoryPage::getOrderType(m_history.orderType, m_history.tableName));
        f.setBold(false);
        f.setPixelSize(int(kit::spf(15)));
        p.setFont(f);
        p.setPen(kit::black);
        // A missing number or date becomes an empty text instead of being left out, so the total
        // stays on the third row of each tile.
        const QStringList lines{
            m_history.orderNumber.value_or(QString()),
            m_history.created ? DateTimeExtension::format(m_history.created->toLocal(), QStringLiteral("MM/dd/yyyy"))
                              : QString(),
            MathUtils::currencyFormat(m_history.totalAmount.value_or(0))};
        // At scale 1 the band ends at 1 + 34 = 35, so the rows start at 43, 73 and 103. Each is 28
        // high, which leaves 2 between them and ends the last at 131, well within the 183 of the
        // tile.
        double y = band.bottom() + kit::spf(8);
        for (const QString& line : lines) {
            p.drawText(QRectF(box.left() + kit::spf(10), y, box.width() - kit::spf(20), kit::spf(28)),
                       Qt::AlignLeft | Qt::AlignVCenter, line);
            y += kit::spf(30);
        }
    }

private:
    OrderHistory m_history;
    bool m_selected;
};

}  // namespace

// ---- repeat dialog ----

OrderHistoryPageRepeatOrderAlert::OrderHistoryPageRepeatOrderAlert(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("OrderHistoryPageRepeatOrderAlert"));
    setDismissible(true);
    setKind(this, "dialogCard");
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(32), h(28), w(32), h(28));
    column->setSpacing(h(20));
    column->addWidget(listparts::plainLabel(QStringLiteral("Repeat Order"), this, 24, QFont::Bold));
    auto* question = listparts::plainLabel(
        QStringLiteral("Do you want to include the item and order remarks from the original order?"), this, 18);
    question->setWordWrap(true);
    column->addWidget(question);
    auto* row = new QHBoxLayout;
    row->setSpacing(w(16));
    struct Choice {
        const char* name;
        const char* label;
        int answer;  // -1 none
    };
    for (const Choice& c :
         {Choice{"RepeatOrderCancel", "Cancel", -1}, Choice{"RepeatOrderItemsOnly", "Menu Items Only", 0},
          Choice{"RepeatOrderWithRemarks", "Include Remarks", 1}}) {
        auto* b = new QPushButton(QString::fromLatin1(c.label), this);
        b->setObjectName(QString::fromLatin1(c.name));
        setKind(b, "ordersFilterButton");
        if (c.answer == 1) setLookState(b, "selected");
        setTextSize(b, 18, QFont::DemiBold);
        b->setFixedHeight(h(56));
        // The answer is copied because c refers into the temporary list of the loop, which is gone
        // by the time a button is clicked.
        const int answerValue = c.answer;
        connect(b, &QPushButton::clicked, this, [this, answerValue] {
            // Cancel finishes without an answer, which repeatOrder sees as an empty optional. The
            // other two must stay distinct from that: 0 answers false for the items only, 1
            // answers true for the remarks as well.
            if (answerValue < 0)
                finish();
            else
                answer(answerValue == 1);
        });
        row->addWidget(b, 1);
    }
    column->addLayout(row);
}

// The question wraps, so the height depends on the width; the hint is therefore worked out for a
// fixed width of 800 units.
QSize OrderHistoryPageRepeatOrderAlert::sizeHint() const
{
    return sizeForWidth(w(800));
}

// ---- page ----

OrderHistoryPage::OrderHistoryPage(const PageContext& context, Customer customer)
    : Page(context), m_customer(std::move(customer))
{
    setObjectName(QStringLiteral("OrderHistoryPage"));
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(w(12), 0, w(12), h(12));
    row->setSpacing(w(24));
    m_previewPanel = new QWidget(body);
    m_previewPanel->setObjectName(QStringLiteral("OrderHistoryPageOrderPreview"));
    m_previewPanel->setFixedWidth(w(kPreviewWidth));
    setKind(m_previewPanel, "card");
    m_previewPanel->setAttribute(Qt::WA_StyledBackground);
    m_previewColumn = new QVBoxLayout(m_previewPanel);
    m_previewColumn->setContentsMargins(w(16), h(16), w(16), h(16));
    row->addWidget(m_previewPanel);

    m_listPanel = new QWidget(body);
    m_listPanel->setObjectName(QStringLiteral("OrderHistoryPageOrderHistoriesContent"));
    auto* listColumn = new QVBoxLayout(m_listPanel);
    listColumn->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    m_statusButton = new QPushButton(m_listPanel);
    m_statusButton->setObjectName(QStringLiteral("OrderHistorySortStatus"));
    m_dateButton = new QPushButton(m_listPanel);
    m_dateButton->setObjectName(QStringLiteral("OrderHistorySortDate"));
    for (auto* b : {m_statusButton, m_dateButton}) {
        setKind(b, "whiteTextButton");
        setTextSize(b, 18, QFont::DemiBold);
        b->setFixedHeight(h(48));
        header->addWidget(b);
    }
    header->addStretch(1);
    connect(m_statusButton, &QPushButton::clicked, this, [this] { tapStatusSort(); });
    connect(m_dateButton, &QPushButton::clicked, this, [this] { tapDateSort(); });
    listColumn->addLayout(header);
    m_gridScroll = new QScrollArea(m_listPanel);
    m_gridScroll->setObjectName(QStringLiteral("OrderHistoryGrid"));
    m_gridScroll->setFrameShape(QFrame::NoFrame);
    m_gridScroll->setWidgetResizable(true);
    m_gridScroll->viewport()->setAutoFillBackground(false);
    listColumn->addWidget(m_gridScroll, 1);
    // The load state holds the whole list panel, sort buttons included, so a failed load takes the
    // place of both while the preview beside it stays.
    m_load = new LoadState(m_listPanel, body);
    m_load->setObjectName(QStringLiteral("OrderHistoryLoad"));
    m_load->setSpinnerColor(currentTheme().primary);
    m_load->setRetry([this] { run([this] { return load(); }); });
    row->addWidget(m_load, 1);

    PosMainContent::Options frame;
    frame.body = body;
    frame.padding = QMargins(0, h(8), 0, 0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
    // Drawn before the load starts, so the panel already shows its no-order text while the list is
    // on its way. The load comes last because it uses the widgets made above.
    buildPreview();
    run([this] { return load(); });
}

// A stay order reads as dine-in when it has a table name and as stay when it has none. The matches
// are exact, and any other text is shown with its first letter raised: kiosk gives Kiosk. A
// missing type gives an empty text, for which left and mid are harmless.
QString OrderHistoryPage::getOrderType(const std::optional<QString>& orderType, const std::optional<QString>& tableName)
{
    const QString t = orderType.value_or(QString());
    if (t == QLatin1String("stay"))
        return Translator::tr(tableName.value_or(QString()).isEmpty()
                                  ? QStringLiteral("pos.summaryPage.orderType.stay")
                                  : QStringLiteral("pos.summaryPage.orderType.dineIn"));
    if (t == QLatin1String("to go")) return Translator::tr(QStringLiteral("pos.summaryPage.orderType.togo"));
    if (t == QLatin1String("pickup")) return Translator::tr(QStringLiteral("pos.summaryPage.orderType.pickup"));
    if (t == QLatin1String("delivery")) return Translator::tr(QStringLiteral("pos.summaryPage.orderType.delivery"));
    return t.left(1).toUpper() + t.mid(1);
}

// A stay order with a table reads as dine-in on its tile but as stay here, where the table is
// shown as a fact of its own.
QString OrderHistoryPage::previewOrderType(const Order& order)
{
    if (order.orderType == QLatin1String("stay"))
        return Translator::tr(QStringLiteral("pos.summaryPage.orderType.stay"));
    return getOrderType(order.orderType, std::nullopt);
}

QColor OrderHistoryPage::getHeaderColor(OrderStatus status)
{
    switch (status) {
        case OrderStatus::Open:
            return kit::orderOpen;
        case OrderStatus::Void:
            return kit::orderVoid;
        case OrderStatus::Combined:
            return kit::orderCombined;
        default:
            return kit::orderClosed;
    }
}

// The attempt number from begin has to be handed back to fail or finish, so that the end of a load
// is matched to its start. The await is guarded because the code after it touches members and
// widgets.
QCoro::Task<> OrderHistoryPage::load()
{
    const int attempt = m_load->begin();
    QList<OrderHistory> rows;
    try {
        auto loading = OrderApi().fetchOrderHistory(m_customer.id.value_or(QString()));
        rows = co_await guarded(loading);
    } catch (const std::exception&) {
        // Set on failure as well as on success: it says that a load has ended, not that there are
        // rows.
        m_loaded = true;
        m_load->fail(std::current_exception(), attempt);  // in place of the grid, with Retry
        co_return;
    }
    m_histories = std::move(rows);
    m_loaded = true;
    buildList();
    m_load->finish(false, attempt);
}

// A second tap on the chosen tile does nothing, so it does not fetch again. Otherwise the grid is
// redrawn first to move the highlight, and the previous preview stays up until the new order has
// been answered for.
void OrderHistoryPage::selectOrder(const QString& id)
{
    if (m_selected == id) return;
    m_selected = id;
    buildList();
    // Each choice gets its own number. Tapping A and then B gives 1 and 2; if A's answer arrives
    // last, its 1 no longer equals the counter and fetchPreview drops it, so the preview cannot
    // fall back to A.
    const int n = ++m_previewRequest;
    run([this, id, n] { return fetchPreview(id, n); });
}

QCoro::Task<> OrderHistoryPage::fetchPreview(QString id, int request)
{
    std::optional<Order> order;
    try {
        auto fetching = OrderApi().getOrderById(id);
        order = co_await guarded(fetching);
    } catch (const std::exception&) {
        // A failed fetch counts as an answer too: the preview goes back to the no-order text
        // instead of keeping the previous order beside the new highlight.
        order.reset();
    }
    if (request != m_previewRequest) co_return;  // a later choice answers instead
    m_preview = std::move(order);
    buildPreview();
}

// Reorders m_histories itself, so each sort starts from the result of the one before. As the sort
// is stable, rows with equal keys keep their places: sorting by date and then by status leaves the
// rows of one status in date order. Status is compared by its shown text, so the order is that of
// the words and not of the enum.
void OrderHistoryPage::sortBy(bool status, const QString& direction)
{
    const bool asc = direction == QLatin1String("asc");
    std::stable_sort(m_histories.begin(), m_histories.end(), [&](const OrderHistory& a, const OrderHistory& b) {
        if (status) {
            const QString x = OrderConstants::shownOrderStatus(a.orderStatus);
            const QString y = OrderConstants::shownOrderStatus(b.orderStatus);
            return asc ? x < y : y < x;
        }
        // No creation time sorts as the earliest.
        const qint64 x = a.created ? a.created->microsecondsSinceEpoch() : std::numeric_limits<qint64>::min();
        const qint64 y = b.created ? b.created->microsecondsSinceEpoch() : std::numeric_limits<qint64>::min();
        // Descending swaps the operands instead of negating the result, because equal rows must
        // compare false both ways for the sort to be valid. Undated rows thus come first ascending
        // and last descending.
        return asc ? x < y : y < x;
    });
}

// An unset sort is not desc, so the first tap gives desc, the second asc, and so on in turn.
// Clearing the date sort leaves one arrow showing and makes the next tap on the date start at desc
// again.
void OrderHistoryPage::tapStatusSort()
{
    m_dateSort.reset();
    m_statusSort = m_statusSort == QLatin1String("desc") ? QStringLiteral("asc") : QStringLiteral("desc");
    sortBy(true, *m_statusSort);
    retranslate();
    buildList();
}

// Mirrors tapStatusSort, so the first tap puts the newest orders on top. The sort must run before
// buildList, which draws the rows in the order it finds them.
void OrderHistoryPage::tapDateSort()
{
    m_statusSort.reset();
    m_dateSort = m_dateSort == QLatin1String("desc") ? QStringLiteral("asc") : QStringLiteral("desc");
    sortBy(false, *m_dateSort);
    retranslate();
    buildList();
}

void OrderHistoryPage::buildList()
{
    auto* grid = new QWidget;
    grid->setAutoFillBackground(false);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(w(20));
    layout->setVerticalSpacing(h(30));
    // The count comes from unscaled sizes, not from the real width of the panel: 1464 / 185 = 7.9,
    // cut to 7 columns. A change to kTileWidth changes it too; the lower bound of 1 keeps the
    // divisions below valid.
    const int columns = std::max(1, int((2048 - 584) / (20 + kTileWidth)));
    int i = 0;
    for (const OrderHistory& hrow : m_histories) {
        // Two empty optionals compare equal, so without the first test a row that has no id would
        // be drawn as chosen while nothing is.
        auto* tile = new HistoryTile(hrow, m_selected && hrow.id == m_selected, grid);
        const QString id = hrow.id.value_or(QString());
        connect(tile, &QAbstractButton::clicked, this, [this, id] { selectOrder(id); });
        layout->addWidget(tile, i / columns, i % columns, Qt::AlignLeft | Qt::AlignTop);
        ++i;
    }
    // After the loop i is the number of tiles, so this row lies below the last one in use: 15
    // tiles fill rows 0 to 2 and row 3 stretches. It takes the spare height, and the unused column
    // after the last takes the spare width, which keeps the tiles packed at the top left.
    layout->setRowStretch(i / columns + 1, 1);
    layout->setColumnStretch(columns, 1);
    // This can run inside the click of a tile on the old grid. setWidget would delete that grid on
    // the spot, so it is taken out first and handed to retire.
    if (QWidget* old = m_gridScroll->takeWidget()) retire(old);
    m_gridScroll->setWidget(grid);
    // Repeated because QScrollArea::setWidget switches the background fill on.
    grid->setAutoFillBackground(false);
}

void OrderHistoryPage::buildPreview()
{
    while (QLayoutItem* item = m_previewColumn->takeAt(0)) {
        if (QWidget* old = item->widget())
            retire(old);
        else if (QLayout* l = item->layout()) {
            while (QLayoutItem* inner = l->takeAt(0)) {
                if (QWidget* w = inner->widget()) retire(w);
                delete inner;
            }
        }
        delete item;
    }
    QWidget* p = m_previewPanel;
    // True before a first choice and after a fetch that failed.
    if (!m_preview) {
        auto* none = listparts::plainLabel(text(QStringLiteral("pos.orderHistoryPage.noOrderSelected")), p, 18);
        none->setObjectName(QStringLiteral("OrderHistoryNoOrder"));
        none->setAlignment(Qt::AlignCenter);
        m_previewColumn->addWidget(none, 1);
        return;
    }
    const Order& o = *m_preview;
    auto* facts = new QHBoxLayout;
    auto fact = [&](const char* key, const QString& value) {
        auto* c = new QVBoxLayout;
        auto* label = listparts::plainLabel(text(QString::fromLatin1(key)), p, 13);
        setTextColour(label, kit::grey600);
        c->addWidget(label);
        c->addWidget(listparts::plainLabel(value, p, 16, QFont::DemiBold));
        facts->addLayout(c, 1);
    };
    fact("pos.orderHistoryPage.orderType", previewOrderType(o));
    fact("pos.orderHistoryPage.orderNo", o.orderNumber);
    fact("pos.orderHistoryPage.table", o.tableName.value_or(QString()));
    fact("pos.orderHistoryPage.guest", QString::number(o.numOfGuest));
    fact("pos.orderHistoryPage.server", o.serverName);
    m_previewColumn->addLayout(facts);

    auto* bar = new QWidget(p);
    setKind(bar, "lightFill");
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* barRow = new QHBoxLayout(bar);
    barRow->addWidget(listparts::plainLabel(QStringLiteral("Qty"), bar, 14, QFont::Bold));
    barRow->addWidget(listparts::plainLabel(QStringLiteral("Item"), bar, 14, QFont::Bold), 1);
    barRow->addWidget(listparts::plainLabel(QStringLiteral("Price"), bar, 14, QFont::Bold));
    m_previewColumn->addWidget(bar);

    auto* scroll = new QScrollArea(p);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* lines = new QWidget;
    lines->setAutoFillBackground(false);
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    const StoreLookups store = storeLookups();
    // Adds one small line under an item, indented by its level: 40 units at level 0 and 52 at
    // level 1, which marks a request as belonging to the modifier above it.
    auto sub = [&](const QString& t, int level, bool red = false) {
        auto* l = listparts::plainLabel(t, lines, 13);
        l->setContentsMargins(w(40 + 12 * level), 0, 0, 0);
        setTextColour(l, red ? kit::red700 : kit::grey700);
        linesColumn->addWidget(l);
    };
    // Counts the priced lines only. A break line skips the increment, so item, break, item gives
    // the price labels the numbers 0 and 1.
    int index = 0;
    for (const OrderDetail& d : o.detailList()) {
        if (d.breakLine) {
            linesColumn->addSpacing(h(16));
            continue;
        }
        auto* r = new QHBoxLayout;
        r->addWidget(listparts::plainLabel(QString::number(d.quantity), lines, 15));
        QString name;
        // A name that cannot be worked out falls back to the stored display name, so one such line
        // does not stop the rest of the preview.
        try {
            name = d.getName(store, std::nullopt, o.orderType);
        } catch (const std::exception&) {
            name = d.displayName.value_or(QString());
        }
        r->addWidget(listparts::plainLabel(name, lines, 15, QFont::Bold), 1);
        // With a membership price the line shows the original price, or the price when there is no
        // original, because the red line further down shows the member price and the discount.
        // Other lines show their subtotal.
        auto* price = listparts::plainLabel(
            MathUtils::currencyFormat(d.usingMembershipPrice ? d.originalPrice.value_or(d.price) : d.subtotalAmount),
            lines, 15);
        price->setObjectName(QStringLiteral("OrderHistoryLinePrice-%1").arg(index++));
        r->addWidget(price);
        linesColumn->addLayout(r);
        if (!d.note.value_or(QString()).isEmpty() || d.notePrice > 0)
            sub(text(QStringLiteral("pos.orderHistoryPage.note")) + QStringLiteral(": ") + d.getNoteString(), 0);
        for (const auto& c : d.comboDetailsList) {
            sub(c.getDetailString(store), 0);
            for (const auto& m : c.modifierList) sub(m.getDetailString(store), 1);
            for (const auto& s : c.specialRequestList) sub(s.getDetailString(store), 1);
        }
        for (const auto& m : d.modifierList) {
            sub(m.getDetailString(store), 0);
            for (const auto& s : m.specialRequestList) sub(s.getDetailString(store), 1);
        }
        for (const auto& s : d.specialRequestList) sub(s.getDetailString(store), 0);
        // The member price is shown per share: a price of 12 with a share divisor of 3 appears as
        // 4.
        if (d.usingMembershipPrice)
            sub(QStringLiteral("Membership Price ") + MathUtils::currencyFormat(d.price / d.shareDivisor()) +
                    QStringLiteral("  -") + MathUtils::currencyFormat(d.membershipDiscountAmount()),
                0, true);
        for (const auto& pr : d.promotionList)
            sub(QStringLiteral("*Promo* ") + pr.name + QStringLiteral("  -") + MathUtils::currencyFormat(pr.amount), 0,
                true);
        for (const auto& di : d.discountList)
            sub(di.name + QStringLiteral("  -") + MathUtils::currencyFormat(di.amount), 0, true);
    }
    linesColumn->addStretch(1);
    scroll->setWidget(lines);
    lines->setAutoFillBackground(false);
    // Only the item lines scroll; the facts above, the totals and the action button below keep
    // their place however long the order is.
    m_previewColumn->addWidget(scroll, 1);
    if (!o.note.isEmpty()) m_previewColumn->addWidget(listparts::plainLabel(QStringLiteral("Note: ") + o.note, p, 15));

    auto money = [&](const QString& label, const QString& amount, const QString& name = {}, bool big = false) {
        auto* r = new QHBoxLayout;
        r->addWidget(listparts::plainLabel(label, p, big ? 20 : 15, big ? QFont::Bold : -1), 1);
        auto* v = listparts::plainLabel(amount, p, big ? 22 : 15, big ? QFont::Bold : -1);
        if (!name.isEmpty()) v->setObjectName(name);
        r->addWidget(v);
        m_previewColumn->addLayout(r);
    };
    money(text(QStringLiteral("pos.orderHistoryPage.subtotal")), MathUtils::currencyFormat(o.subtotalAmount),
          QStringLiteral("OrderHistorySubtotal"));
    for (const auto& pr : o.promotionList) money(pr.name, QStringLiteral("-") + MathUtils::currencyFormat(pr.amount));
    for (const auto& di : o.discountList) money(di.name, QStringLiteral("-") + MathUtils::currencyFormat(di.amount));
    for (const auto& su : o.surchargeList) money(su.name, MathUtils::currencyFormat(su.amount));
    if (o.serviceChargeAmount > 0)
        money(text(QStringLiteral("pos.orderHistoryPage.serviceFee")),
              MathUtils::currencyFormat(o.serviceChargeAmount));
    // Taxes are listed one by one, even at zero, while the fees, gratuity and tips around them
    // appear only above zero. The total below is the stored one, not a sum of these rows.
    for (const auto& t : o.taxList) money(t.name.value_or(QString()), MathUtils::currencyFormat(t.amount));
    if (o.deliveryFee > 0)
        money(text(QStringLiteral("pos.orderHistoryPage.deliveryFee")), MathUtils::currencyFormat(o.deliveryFee),
              QStringLiteral("OrderHistoryDeliveryFee"));
    if (o.gratutityAmount > 0)
        money(text(QStringLiteral("pos.orderHistoryPage.gratuity")), MathUtils::currencyFormat(o.gratutityAmount),
              QStringLiteral("OrderHistoryGratuity"));
    if (o.tipsAmount > 0)
        money(text(QStringLiteral("pos.orderHistoryPage.tips")), MathUtils::currencyFormat(o.tipsAmount),
              QStringLiteral("OrderHistoryTips"));
    money(text(QStringLiteral("pos.orderHistoryPage.total")), MathUtils::currencyFormat(o.totalAmount),
          QStringLiteral("OrderHistoryTotal"), true);

    // Read once and used for both the label and the click handler, so that the button does what it
    // says.
    const bool open = orderStatusOf(o) == OrderStatus::Open;
    auto* action = new QPushButton(text(open ? QStringLiteral("pos.orderHistoryPage.completeOrder")
                                             : QStringLiteral("pos.orderHistoryPage.repeatOrder")),
                                   p);
    action->setObjectName(QStringLiteral("OrderHistoryAction"));
    setKind(action, "ordersFilterButton");
    setLookState(action, "selected");
    setTextSize(action, 20, QFont::Bold);
    action->setFixedHeight(h(60));
    // The handler keeps its own copy, because o refers into m_preview, which a later answer
    // replaces.
    const Order held = o;
    connect(action, &QPushButton::clicked, this, [this, held, open] {
        if (open)
            run([this, held] { return completeOrder(held); });
        else
            run([this, held] { return repeatOrder(held); });
    });
    m_previewColumn->addWidget(action);
}

QCoro::Task<> OrderHistoryPage::completeOrder(Order order)
{
    // Order entry opens only on the order that came back locked.
    auto locking = container().notifier(takingOrderProvider)->subscribeToOrder(order.id);
    OrderPtr held;
    try {
        held = co_await guarded(locking);
    } catch (const std::exception&) {
        // A refusal by exception is treated like an empty result: the page stays as it is and the
        // router is not called.
        held = nullptr;
    }
    if (held) router().replace(QStringLiteral("/taking-order"));
}

QCoro::Task<> OrderHistoryPage::repeatOrder(Order order)
{
    auto* alert = new OrderHistoryPageRepeatOrderAlert(context());
    auto asking = alert->ask();
    const std::optional<bool> remark = co_await guarded(asking);
    // This tests whether there is an answer, not what it is: false is a valid choice and still
    // repeats the order, without the remarks.
    if (!remark) co_return;
    // Only the id and the choice are handed on, so the new order is not made from the copy in the
    // preview.
    auto reordering = container().notifier(takingOrderProvider)->reorder(order.id, *remark);
    OrderPtr made;
    try {
        made = co_await guarded(reordering);
    } catch (const std::exception&) {
        made = nullptr;
    }
    if (made) router().replace(QStringLiteral("/taking-order"));
}

// Also called by the sort taps, because the arrow is part of the button text. An unset sort shows
// the double arrow, and the sortState property carries the same state as an empty text, asc or
// desc.
void OrderHistoryPage::retranslate()
{
    auto icon = [](const std::optional<QString>& sort) {
        if (!sort) return QStringLiteral(" ↕");
        return *sort == QLatin1String("asc") ? QStringLiteral(" ↑") : QStringLiteral(" ↓");
    };
    m_statusButton->setText(text(QStringLiteral("pos.orderHistoryPage.status")) + icon(m_statusSort));
    m_dateButton->setText(text(QStringLiteral("pos.orderHistoryPage.date")) + icon(m_dateSort));
    m_statusButton->setProperty("sortState", m_statusSort.value_or(QString()));
    m_dateButton->setProperty("sortState", m_dateSort.value_or(QString()));
}
