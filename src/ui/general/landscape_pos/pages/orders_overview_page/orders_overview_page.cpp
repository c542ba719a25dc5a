/*
 * Shows the orders of allOrderProviderProvider as a grid of tiles, with type filters above, status
 * filters and sorting below, and a column of first letters beside it. Filter and sort taps leave
 * the widgets alone: they call the provider's notifier, and the watch set in start() answers a
 * change with redraw(), which brings header, footer, letters and tiles into line with the new
 * state. The constructor only builds the widgets; start() follows after a delay, and redraw() does
 * nothing before it. The grid grows by pages through m_pageCount, either on scrolling near the end
 * or when the tiles do not fill the view.
 */
#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/all_order_provider.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/theme/responsive_utils.h"
#include "services/theme/theme_utils.h"
#include "ui/general/landscape_pos/pages/orders_overview_page/orders_overview_page_search.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"
#include "ui/kit/load_state.h"
#include "ui/kit/order_list_colours.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/router.h"

namespace {

// One header button. The value is what goes into the orderType filter and is also the key in
// m_typeButtons, while labelKey is only for the text; the two can differ, as in "dinein" for
// "stay".
struct TypeButton {
    const char* labelKey;
    const char* value;
};
// The header's order, with the home-grid types that justify each.
const TypeButton kTypes[] = {{"pickup", "pickup"}, {"delivery", "delivery"}, {"dinein", "stay"},
                             {"all", "all"},       {"togo", "to go"},        {"bar", "bar"},
                             {"sale", "sale"},     {"onlineOrder", "online"}};

// One footer button. Unlike the types, these are kept in m_statusButtons by labelKey, and the
// value travels as a property of the button: "closed" is the key, "paid" the filter.
struct StatusButton {
    const char* labelKey;
    const char* value;
};
const StatusButton kStatuses[] = {
    {"open", "open"}, {"all", "all"}, {"closed", "paid"}, {"void", "void"}, {"combined", "combined"}};

// Without store data the answer is false, so a header type then depends on the loaded orders
// alone.
bool homeHasType(const Data* data, int typeId)
{
    if (!data) return false;
    for (const auto& b : data->posHomeSetting)
        if (b.typeId == typeId) return true;
    return false;
}

}  // namespace

// A round status button, 1.3 times larger while its value is the current status filter.
class OrdersOverviewStatusButton : public QAbstractButton {
public:
    OrdersOverviewStatusButton(QColor colour, QWidget* parent) : QAbstractButton(parent), m_colour(std::move(colour))
    {
        // The widget takes the size of the fully grown circle from the start, so growing is only a
        // repaint and never moves its neighbours in the footer.
        const int side = int(std::lround(kit::rf(50 * 1.3)));
        setFixedSize(side, side);
        m_grow.setDuration(300);
        connect(&m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_scale = v.toDouble();
            update();
        });
    }
    void setColour(const QColor& colour)
    {
        m_colour = colour;
        update();
    }
    // The animation starts from the scale reached so far, not from an end value: a button
    // deselected while at 1.15 shrinks from 1.15 to 1.0 without a jump. A button that is not
    // visible takes its final scale at once.
    void setSelected(bool selected)
    {
        // redraw() calls this on every change of state, so an unchanged selection must not restart
        // the animation.
        if (selected == m_selected) return;
        m_selected = selected;
        m_grow.stop();
        m_grow.setStartValue(m_scale);
        m_grow.setEndValue(selected ? 1.3 : 1.0);
        if (isVisible())
            m_grow.start();
        else
            m_scale = selected ? 1.3 : 1.0;
    }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The circle is centred in the fixed square; at scale 1.0 a margin stays around it, at 1.3
        // it fills the square.
        const double d = kit::rf(50) * m_scale;
        const QRectF circle(QPointF(width() / 2.0 - d / 2, height() / 2.0 - d / 2), QSizeF(d, d));
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        p.drawEllipse(circle);
        p.setPen(kit::white);
        // The label grows with the circle: size 10 at rest, 13 when selected.
        p.setFont(panelFont(10 * m_scale, QFont::Normal));
        p.drawText(circle, Qt::AlignCenter | Qt::TextWordWrap, text());
    }

private:
    QColor m_colour;
    bool m_selected = false;
    // Drives both circle and font in paintEvent(); runs between 1.0 and 1.3.
    double m_scale = 1.0;
    QVariantAnimation m_grow;
};

// Builds the whole widget tree but asks for no orders; that waits for start(). Texts are left to
// retranslate() and the theme's colours for the refresh button and spinner to applyTheme().
OrdersOverviewPage::OrdersOverviewPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("OrdersOverviewPage"));
    const double hf = ResponsiveUtils::getOrdersOverviewPageHeaderFactorByScreenSize();

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("OrdersOverviewBody"));
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    auto* header = new QWidget(m_body);
    header->setObjectName(QStringLiteral("OrdersOverviewPageHeader"));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(w(12), h(10), w(12), h(10));
    headerRow->setSpacing(w(10));
    headerRow->addStretch(1);
    m_typeRow = new QHBoxLayout;
    m_typeRow->setSpacing(w(10));
    for (const auto& t : kTypes) {
        const QString value = QString::fromLatin1(t.value);
        auto* b = new QPushButton(header);
        b->setObjectName(QStringLiteral("type-") + value);
        b->setFixedSize(w(160 * hf), h(50 * hf));
        setKind(b, "ordersFilterButton");
        setTextSize(b, 18, QFont::Bold);
        // The value is captured by copy, because the loop's string is gone by the time of a tap.
        connect(b, &QPushButton::clicked, this,
                [this, value] { container().notifier(allOrderProviderProvider)->applyFilters({.orderType = value}); });
        // Hidden until buildHeader() finds the type in visibleTypes().
        b->hide();
        m_typeButtons.insert(value, b);
        m_typeRow->addWidget(b);
    }
    headerRow->addLayout(m_typeRow);
    headerRow->addStretch(1);
    m_refreshButton = new GlyphButton(
        0xF3A6, r(32), [this] { run([this] { return refresh(); }); }, header);
    m_refreshButton->setObjectName(QStringLiteral("OrdersOverviewRefresh"));
    headerRow->addWidget(m_refreshButton);
    column->addWidget(header);

    // Grid and letters.
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(w(12), 0, w(6), 0);
    middle->setSpacing(w(8));
    m_scroll = new QScrollArea(m_body);
    m_scroll->setObjectName(QStringLiteral("OrdersOverviewPageOrders"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layoutTiles() sets the size of the tile area itself, and the scroll range follows from that
    // size; a resizable widget would be stretched by the scroll area instead.
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_tileArea = new QWidget;
    m_tileArea->setObjectName(QStringLiteral("OrdersOverviewTileArea"));
    m_scroll->setWidget(m_tileArea);
    m_tileArea->setAutoFillBackground(false);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &OrdersOverviewPage::onScrolled);
    // The orders load where they show; a failed refresh keeps the rows under a strip.
    m_load = new LoadState(m_scroll, m_body);
    m_load->setObjectName(QStringLiteral("OrdersOverviewLoad"));
    m_load->setRetry([this] { run([this] { return refresh(); }); });
    // The grid stays in sight (its pages follow the visible size): a failed load shows on the strip.
    m_load->finish();
    // refresh() frees the button only after its await has returned. A load can be marked as failed
    // before that, and this lets the user try again at once; refresh() accepts the new call
    // because hasFailed() is then true.
    connect(m_load, &LoadState::phaseChanged, this, [this](LoadState::Phase phase) {
        if (phase == LoadState::Phase::Failed) m_refreshButton->setEnabled(true);
    });
    middle->addWidget(m_load, 1);
    m_letterScroll = new QScrollArea(m_body);
    m_letterScroll->setObjectName(QStringLiteral("OrdersOverviewLetters"));
    m_letterScroll->setFrameShape(QFrame::NoFrame);
    m_letterScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_letterScroll->setWidgetResizable(true);
    m_letterScroll->setFixedWidth(r(50) + w(16));
    m_letterScroll->viewport()->setAutoFillBackground(false);
    auto* letters = new QWidget;
    m_letterColumn = new QVBoxLayout(letters);
    m_letterColumn->setContentsMargins(0, 0, 0, 0);
    m_letterColumn->setSpacing(h(4));
    // This stretch stays the last item: buildLetters() inserts the buttons by index before it,
    // which keeps them together at the top.
    m_letterColumn->addStretch(1);
    m_letterScroll->setWidget(letters);
    letters->setAutoFillBackground(false);
    m_letterScroll->hide();
    middle->addWidget(m_letterScroll);
    column->addLayout(middle, 1);

    // Footer.
    auto* footer = new QWidget(m_body);
    footer->setObjectName(QStringLiteral("OrdersOverviewPageFooter"));
    setKind(footer, "ordersFooter");
    footer->setAttribute(Qt::WA_StyledBackground);
    footer->setFixedHeight(h(74));
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(w(16), 0, w(16), 0);
    footerRow->setSpacing(w(16));
    auto* searchButton = new GlyphButton(
        0xF2D2, r(32), [this] { setSearchVisible(true); }, footer);
    searchButton->setObjectName(QStringLiteral("OrdersOverviewSearchButton"));
    footerRow->addWidget(searchButton);
    m_sortButton = new GlyphButton(
        0xF318, r(32), [this] { container().notifier(allOrderProviderProvider)->toggleSortOrder(); }, footer);
    m_sortButton->setObjectName(QStringLiteral("OrdersOverviewSortButton"));
    footerRow->addWidget(m_sortButton);
    footerRow->addStretch(1);
    for (const auto& s : kStatuses) {
        const QString key = QString::fromLatin1(s.labelKey);
        const QString value = QString::fromLatin1(s.value);
        // "all" and any status without a colour of its own take the theme's.
        const OrderStatus status = orderStatusOf(value);
        const QColor colour =
            status == OrderStatus::Other ? theme().primaryDark : OrdersOverviewPageOrder::_getColorFromStatus(status);
        auto* b = new OrdersOverviewStatusButton(colour, footer);
        b->setObjectName(QStringLiteral("status-") + key);
        // buildFooterState() compares this with the current filter, since the map key may be
        // another word than the value.
        b->setProperty("filterValue", value);
        connect(b, &QAbstractButton::clicked, this, [this, value] {
            container().notifier(allOrderProviderProvider)->applyFilters({.orderStatus = value});
        });
        m_statusButtons.insert(key, b);
        footerRow->addWidget(b);
    }
    footerRow->addStretch(1);
    // Whether the dispatch and online order buttons exist is settled here, once, from the store
    // data at hand when the page is built; redraw() does not add or remove them.
    const auto data = storeData();
    if (data && data->dispatchSetting && data->dispatchSetting->enableDispatch) {
        auto* dispatch = new QPushButton(footer);
        dispatch->setObjectName(QStringLiteral("dispatch_button"));
        // Marks the button for retranslate(), which looks for this property among the children of
        // m_body and sets the text from it.
        dispatch->setProperty("labelKey", QStringLiteral("dispatch"));
        dispatch->setFixedSize(w(150), h(50));
        setKind(dispatch, "whiteTextButton");
        setTextSize(dispatch, 18, QFont::Bold);
        connect(dispatch, &QPushButton::clicked, this, [this] { router().push(QStringLiteral("/dispatch")); });
        footerRow->addWidget(dispatch);
    }
    // The same type also makes the "online" filter show in visibleTypes().
    if (homeHasType(data.get(), 8)) {
        auto* online = new QPushButton(footer);
        online->setObjectName(QStringLiteral("OrdersOverviewOnlineOrderButton"));
        online->setProperty("labelKey", QStringLiteral("onlineOrder"));
        online->setFixedSize(w(150), h(50));
        setKind(online, "whiteTextButton");
        setTextSize(online, 18, QFont::Bold);
        connect(online, &QPushButton::clicked, this, [this] { router().push(QStringLiteral("/online-order")); });
        footerRow->addWidget(online);
    }
    column->addWidget(footer);

    PosMainContent::Options frame;
    frame.body = m_body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));

    // Made once for the page; each tile's inputs carry a pointer to this member, so it has to be
    // filled before the first buildTiles().
    m_formats = OrdersOverviewPageOrder::formatSets(data.get());
    m_body->setVisible(false);  // nothing until the start step ran
    // With the page as context object, the timer does not fire if the page is destroyed during the
    // delay.
    QTimer::singleShot(kStartDelayMs, this, [this] { start(); });
}

// The handler is set in start(), so it is still null when the page closes before the delay is
// over.
OrdersOverviewPage::~OrdersOverviewPage()
{
    if (m_handler) UdpEventManager::RemoveAnOrderSomewhereUpdatedEventHandler(m_handler);
}

// The order matters: m_started comes first because redraw() returns without it, and the body is
// made visible before the last redraw() because the grid's layout depends on the size of the
// viewport.
void OrdersOverviewPage::start()
{
    m_started = true;
    // The number from begin() goes back with finish() or fail(), which ties each outcome to the
    // load it belongs to.
    const int load = m_load->begin();
    // Drawn again once the grid is in sight: its tiles follow the visible size.
    run(
        container().notifier(allOrderProviderProvider)->reset(), [this, load] { m_load->finish(false, load); },
        [this, load](const RunFailure& failure) { m_load->fail(failure, load); });
    m_handler = UdpEventManager::AddAnOrderSomewhereUpdatedEventHandler(
        this, [this](const QString& data) { run([this, data] { return _reloadOrder(data); }); });
    watch(allOrderProviderProvider, [this](const OrdersOverviewDTO&) { redraw(); });
    m_body->setVisible(true);
    // Draws what the provider holds right now, without relying on a later change to trigger it.
    redraw();
}

// The text that comes with the event is not read: whichever order changed, the whole list is
// loaded again. Unlike refresh(), this leaves m_load and the refresh button alone.
QCoro::Task<> OrdersOverviewPage::_reloadOrder(QString)
{
    auto loading = container().notifier(allOrderProviderProvider)->loadOrders();
    co_await guarded(loading);
}

// Used by the refresh button and by the retry of the load strip. A second call during a running
// refresh returns at once, unless that refresh has already been marked as failed. Errors are
// caught here and shown on the strip, so they do not reach the caller.
QCoro::Task<> OrdersOverviewPage::refresh()
{
    // A refresh that ran out of time no longer holds the next one back.
    if (m_refreshing && !m_load->hasFailed()) co_return;
    m_refreshing = true;
    m_refreshButton->setEnabled(false);
    const int load = m_load->begin();
    auto loading = container().notifier(allOrderProviderProvider)->loadOrders();
    try {
        co_await guarded(loading);
        m_load->finish(false, load);
    } catch (const std::exception&) {
        // Said in place; the list stays.
        m_load->fail(std::current_exception(), load);
    }
    // If the phase is still Loading after this call has reported its outcome, a load is still
    // under way; the flag and the disabled button are then left for that one to release.
    if (m_load->phase() != LoadState::Phase::Loading) {
        m_refreshing = false;
        m_refreshButton->setEnabled(true);
    }
}

// A type shows if the home grid has a matching tile or the loaded orders contain one, in the order
// of kTypes; "all" always shows. With a home grid holding only type 7 and one pickup order loaded,
// the result is "pickup", "all", "to go". "stay" accepts either of two home types, and "online"
// asks hasOnlineOrder() instead of comparing the order type.
QStringList OrdersOverviewPage::visibleTypes(const OrdersOverviewDTO& s, const Data* data)
{
    QStringList out;
    for (const auto& t : kTypes) {
        const QString value = QString::fromLatin1(t.value);
        bool shown = false;
        if (value == QLatin1String("all"))
            shown = true;
        else if (value == QLatin1String("pickup"))
            shown = homeHasType(data, 5) || s.hasOrderOfType(value);
        else if (value == QLatin1String("delivery"))
            shown = homeHasType(data, 2) || s.hasOrderOfType(value);
        else if (value == QLatin1String("stay"))
            shown = homeHasType(data, 3) || homeHasType(data, 6) || s.hasOrderOfType(value);
        else if (value == QLatin1String("to go"))
            shown = homeHasType(data, 7) || s.hasOrderOfType(value);
        else if (value == QLatin1String("bar"))
            shown = homeHasType(data, 10) || s.hasOrderOfType(value);
        else if (value == QLatin1String("sale"))
            shown = homeHasType(data, 11) || s.hasOrderOfType(value);
        else if (value == QLatin1String("online"))
            shown = homeHasType(data, 8) || s.hasOnlineOrder();
        if (shown) out << value;
    }
    return out;
}

// Runs on every change of the provider's state, so the steps below compare with what they last
// showed and skip work that would change nothing.
void OrdersOverviewPage::redraw()
{
    if (!m_started) return;
    const OrdersOverviewDTO& s = container().read(allOrderProviderProvider);
    buildHeader(s);
    buildFooterState(s);
    buildLetters(s);
    buildTiles(s, false);
}

void OrdersOverviewPage::buildHeader(const OrdersOverviewDTO& s)
{
    // Which types show follows the store, the load and the chosen type only, not a search or a status.
    const auto data = storeData();
    // The lists are compared by buffer address and size, not row by row. That works because
    // m_headerOf holds a share of the last list: its buffer cannot be freed and its address
    // reused, and a write to the provider's list would detach it to a new address.
    if (data == m_headerData && s.orders.constData() == m_headerOf.constData() &&
        s.orders.size() == m_headerOf.size() && s.orderType == m_headerType)
        return;
    m_headerData = data;
    m_headerOf = s.orders;
    m_headerType = s.orderType;
    const QStringList shown = visibleTypes(s, data.get());
    // The selected look is set only here, which is why a change of the chosen type alone must also
    // get past the check above.
    for (auto it = m_typeButtons.begin(); it != m_typeButtons.end(); ++it) {
        it.value()->setVisible(shown.contains(it.key()));
        setLookState(it.value(), it.key() == s.orderType ? "selected" : "");
    }
}

void OrdersOverviewPage::buildFooterState(const OrdersOverviewDTO& s)
{
    for (auto* b : m_statusButtons) b->setSelected(b->property("filterValue").toString() == s.orderStatus);
    m_sortButton->setTurned(s.isDescending);
}

// The buttons are rebuilt only when the letters themselves change; the selected look is set again
// each time, since the name filter can change without them.
void OrdersOverviewPage::buildLetters(const OrdersOverviewDTO& s)
{
    const QStringList letters = container().notifier(allOrderProviderProvider)->getNameFirstLetters();
    if (letters != m_letters) {
        m_letters = letters;
        for (auto* b : m_letterButtons) {
            b->hide();
            // Clearing the name also keeps a lookup by "letter-…" from finding the old button
            // while it waits for deletion.
            b->setObjectName(QString());  // it may be the one being tapped: it goes later
            b->deleteLater();
        }
        m_letterButtons.clear();
        int at = 0;
        for (const QString& letter : letters) {
            auto* b = new QPushButton(letter.toUpper());
            b->setObjectName(QStringLiteral("letter-") + letter);
            b->setFixedSize(r(50), r(50));
            setKind(b, "ordersFilterButton");
            setTextSize(b, 20, QFont::Bold);
            connect(b, &QPushButton::clicked, this, [this, letter] {
                auto all = container().notifier(allOrderProviderProvider);
                // The filter is read at the moment of the tap, not when the button was made. A tap
                // on the letter already chosen passes an empty filter and so turns it off.
                const bool current = all->state().nameFilter == letter;
                all->applyFilters({.nameFilter = current ? std::optional<QString>() : std::optional<QString>(letter)});
            });
            m_letterColumn->insertWidget(at++, b);
            m_letterButtons.insert(letter, b);
        }
        m_letterScroll->setVisible(!letters.isEmpty());
    }
    for (auto it = m_letterButtons.begin(); it != m_letterButtons.end(); ++it)
        setLookState(it.value(), s.nameFilter == it.key() ? "selected" : "");
}

// Shows the first pages of the filtered orders. If the rows equal those already shown, nothing is
// touched, unless force is set; force also counts no tile as unchanged.
void OrdersOverviewPage::buildTiles(const OrdersOverviewDTO& s, bool force)
{
    // The product is widened to qsizetype before it is cut to the number of filtered orders, so a
    // page count beyond the end simply gives the whole list.
    const int count = std::min<qsizetype>(qsizetype(kTilesPerPage) * m_pageCount, s.filteredOrders.size());
    const QList<SimpleOrder> rows = s.filteredOrders.mid(0, count);
    if (!force && rows == m_shown) return;
    // Tiles already showing the same row at the same place stay; the others show their new rows.
    const auto data = storeData();
    const StoreLookups lookups = storeLookups();
    const double k = ResponsiveUtils::getFactorByScreenSize();
    const double textSize = (data && data->posDisplaySetting ? data->posDisplaySetting->displayFontSize : 16) * k;
    // Length of the common start of old and new rows: with A B X showing and A B C D wanted it is
    // 2, and work begins at the third tile. An order inserted at the front makes it 0.
    qsizetype same = 0;
    while (!force && same < rows.size() && same < m_shown.size() && rows[same] == m_shown[same]) ++same;
    OrdersOverviewPageOrder::showRows(m_tiles, rows, same, m_tileArea, [&](const SimpleOrder& row) {
        OrdersOverviewPageOrder::Inputs in;
        in.order = row;
        // The tile keeps this callback after buildTiles() has returned, so it captures the page
        // only and none of the locals.
        in.onTap = [this](const QString& id) { onTileTapped(id); };
        in.rowTextSize = textSize;
        in.factor = k;
        in.formats = &m_formats;
        in.canMarkReady = row._canMarkReady(lookups);
        in.onMarkReady = [this](const QString& id) {
            // Not awaited: the tile changes with the next reload.
            run([id] { return OrderApi().markPickupReady(id); });
        };
        return in;
    });
    m_shown = rows;
    layoutTiles();
}

// Places the tiles from left to right and wraps when the next one would pass the right edge. With
// 400 available, a gap of 8 and tiles 190 wide, the second ends at 388 and the third, which would
// end at 586, starts a new row. Each row is as high as its tallest tile.
void OrdersOverviewPage::layoutTiles()
{
    const int available = std::max(1, m_scroll->viewport()->width());
    const int gapX = w(8);
    const int gapY = h(8);
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (auto* tile : m_tiles) {
        const QSize size = tile->size();
        // The test for x > 0 lets a tile wider than the view stay at the start of its row instead
        // of leaving an empty row above it.
        if (x > 0 && x + size.width() > available) {
            x = 0;
            y += rowHeight + gapY;
            rowHeight = 0;
        }
        tile->move(x, y);
        x += size.width() + gapX;
        rowHeight = std::max(rowHeight, size.height());
    }
    m_tileArea->resize(available, y + rowHeight + gapY);
    // A grid that does not fill its view never scrolls: the next page is shown at once.
    const qsizetype total = container().read(allOrderProviderProvider).filteredOrders.size();
    if (m_started && m_tileArea->height() <= m_scroll->viewport()->height() && m_tiles.size() < total &&
        m_scroll->viewport()->height() > 0) {
        // Deferred to the event loop, so that buildTiles() and layoutTiles() do not call each
        // other recursively. The conditions are checked again inside because the list or the view
        // may have changed by then. Each round adds one page and ends in layoutTiles() again,
        // until the view is full or the orders run out.
        QTimer::singleShot(0, this, [this] {
            const auto& s = container().read(allOrderProviderProvider);
            if (m_tiles.size() >= s.filteredOrders.size() || m_tileArea->height() > m_scroll->viewport()->height())
                return;
            ++m_pageCount;
            buildTiles(s, false);
        });
    }
}

void OrdersOverviewPage::onScrolled(int value)
{
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // The next page comes shortly before the end: with a maximum of 1000, from 950 on.
    if (value < bar->maximum() - 50) return;
    const qsizetype total = container().read(allOrderProviderProvider).filteredOrders.size();
    if (qsizetype(kTilesPerPage) * m_pageCount >= total) {
        ++m_pageCount;  // every scroll event in the zone counts, as before
        return;
    }
    ++m_pageCount;
    buildTiles(container().read(allOrderProviderProvider), false);
}

void OrdersOverviewPage::onTileTapped(const QString& orderId)
{
    setSearchVisible(false);
    run([this, orderId] { return _showPreviewDialog(orderId); });
}

// The panel is created anew at each opening and removed at closing. It belongs to no layout, so it
// has to be raised above the page's content and placed by hand.
void OrdersOverviewPage::setSearchVisible(bool visible)
{
    if (visible == m_searchVisible) return;
    m_searchVisible = visible;
    if (visible) {
        m_search = new OrdersOverviewPageSearch(context(), m_body);
        m_search->show();
        m_search->raise();
        placeSearch();
    } else if (m_search) {
        m_search->hide();
        m_search->deleteLater();
    }
}

// Sets the panel along the bottom edge over the full width, no higher than the body: in a body 600
// high, a panel of 250 starts at 350 and one of 700 is cut to 600 and starts at 0.
void OrdersOverviewPage::placeSearch()
{
    if (!m_search) return;
    const int height = std::min(m_search->sizeHint().height(), m_body->height());
    m_search->setGeometry(0, m_body->height() - height, m_body->width(), height);
}

void OrdersOverviewPage::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    // The layouts inside have not yet passed on the new size at this point; measured now, the
    // viewport and body could still have their old dimensions.
    QTimer::singleShot(0, this, [this] {
        layoutTiles();
        placeSearch();
    });
}

// A press arrives here when no child widget has accepted it, so a tap on an empty part of the page
// closes the search.
void OrdersOverviewPage::mousePressEvent(QMouseEvent* event)
{
    setSearchVisible(false);
    Page::mousePressEvent(event);
}

void OrdersOverviewPage::applyTheme(const AppTheme& theme)
{
    static_cast<GlyphButton*>(m_refreshButton)->setColor(theme.primaryDark);
    m_load->setSpinnerColor(theme.primaryDark);
    // Only the "all" button is recoloured here.
    if (auto* all = m_statusButtons.value(QStringLiteral("all"))) all->setColour(theme.primaryDark);
}

// The two maps need different keys: types are looked up by value, statuses by labelKey. With the
// wrong one, value() gives a null pointer and setText() is called on it.
void OrdersOverviewPage::retranslate()
{
    for (const auto& t : kTypes)
        m_typeButtons.value(QString::fromLatin1(t.value))->setText(text(QString::fromLatin1(t.labelKey)));
    for (const auto& s : kStatuses)
        m_statusButtons.value(QString::fromLatin1(s.labelKey))->setText(text(QString::fromLatin1(s.labelKey)));
    for (auto* b : m_body->findChildren<QPushButton*>())
        if (b->property("labelKey").isValid()) b->setText(text(b->property("labelKey").toString()));
}

QCoro::Task<std::optional<Staff>> OrdersOverviewPage::_checkPermission(QList<StaffPermission> permissions,
                                                                       bool skipPopup)
{
    PosStaffPasscode::Options options;
    options.permissions = std::move(permissions);
    options.checkCurrentStaff = true;
    options.skipPopup = skipPopup;
    // The task is held in a local variable, so it lives in this coroutine's frame for as long as
    // the await lasts.
    auto asking = PosStaffPasscode::ask(context(), options, true);
    co_return co_await guarded(asking);
}
