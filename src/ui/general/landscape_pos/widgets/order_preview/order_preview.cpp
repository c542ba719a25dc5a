/*
 * Loads one order by its id and turns it into a fixed-size overlay whose answer is the tapped
 * action. The constructor puts up a load view and starts load(), which runs _loadOrder() and
 * passes its result to present(). That stores the result in m_loaded and calls buildBody(), which
 * swaps the load view for the real content. A language change goes through buildBody() again from
 * the stored result, without a new request. The two action panels decide from the order which
 * buttons exist, and report taps through a callback that answers the overlay.
 */
#include "ui/general/landscape_pos/widgets/order_preview/order_preview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "extensions/date_time_extension.h"
#include "extensions/double_extension.h"
#include "extensions/string_extension.h"
#include "providers/pos_terminal_settings.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/orvo/transaction_service.h"
#include "ui/general/landscape_pos/widgets/card_auth_banner.h"
#include "ui/general/landscape_pos/widgets/order_detail_header.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_detail_preview.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_stamps.h"
#include "ui/general/landscape_pos/widgets/order_preview/preview_parts.h"
#include "ui/general/landscape_pos/widgets/payment_info_view.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "utils/translator.h"

namespace {

constexpr int kPanelWidth = 75;
constexpr double kHeaderText = 15;
constexpr double kBodyText = 16;

// Callers dereference the optional right after this returns true, so true has to mean both present
// and not empty.
bool filled(const std::optional<QString>& text)
{
    return NullableStringExtension::isNotNullOrEmpty(text);
}

QLabel* label(const QString& text, const char* name, const char* kind, double size, int weight, QWidget* parent)
{
    QLabel* l = previewparts::label(text, kind, size, weight, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// `name` is a translation key: the caption shows its translation, while the object name keeps the
// key itself and so stays the same in every language.
KORIconTextButton* actionButton(const QString& name, int glyph, bool enabled, std::optional<QColor> textColor,
                                std::optional<QColor> background, std::function<void()> action, QWidget* parent)
{
    auto* button = previewparts::sideButton({glyph, Translator::tr(name), textColor, background, enabled},
                                            std::move(action), parent);
    button->setObjectName(QStringLiteral("OrderPreviewActionButton_") + name);
    // Two-word labels take two lines in the narrow panel.
    if (auto* caption = button->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText"))) {
        caption->setWordWrap(true);
        // Wrapping needs a bounded width. The caption gets the panel's 75 units less 4, each
        // scaled on its own.
        caption->setFixedWidth(kit::r(kPanelWidth) - kit::r(4));
    }
    return button;
}

// The customer lines; a tap on them answers "customer" when the block can be tapped.
class CustomerBlock : public QWidget {
public:
    // An empty `onTap` makes a block that shows the same lines but has no hand cursor and ignores
    // taps.
    CustomerBlock(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("OrderPreviewCustomerBlock"));
        if (m_onTap) setCursor(Qt::PointingHandCursor);
    }

protected:
    // Accepting the press makes this widget the mouse grabber, so the release arrives here too.
    // QWidget's own handler would ignore the press and let it travel on to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The tap counts on release, with the left button and still inside the block, so sliding
        // off before letting go cancels it.
        if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

}  // namespace

// ---- OrderPreviewActionPanel ----

QList<OrderPreviewAction> OrderPreviewActionPanel::actionsFor(const Order& order)
{
    using A = OrderPreviewAction;
    // This test comes before the status: an online order whose platform is absent or differs from
    // the one named below can only be printed, even when it is paid or void.
    const bool online = order.origin.value_or(QString()) == QLatin1String("Online Order");
    if (online && order.originPlatform.value_or(QString()) != QLatin1String("KORVESSA")) return {A::print};
    const OrderStatus status = orderStatusOf(order);
    if (status == OrderStatus::Paid) {
        // Tip is left out for online orders paid online. The payment counts as online unless it is
        // one of the two texts below, so an absent value counts as online too. An online order
        // marked "In Store" keeps tip, as does any paid order that is not online.
        const QString payment = order.originPayment.value_or(QString());
        const bool paidOnline =
            online && payment != QLatin1String("In Store") && payment != QLatin1String("On Delivery");
        if (paidOnline) return {A::void_order, A::reopen, A::print};
        return {A::void_order, A::reopen, A::print, A::tip};
    }
    if (status == OrderStatus::Void) return {A::reopen, A::print};
    if (status == OrderStatus::Combined) return {A::print};
    // Every status not handled above ends here. A "delivery" order gets these five actions; a "to
    // go" or "pickup" order gets combine as a sixth, at the end.
    QList<A> actions{A::load, A::void_order, A::reopen, A::print, A::pay};
    if (order.orderType == QLatin1String("to go") || order.orderType == QLatin1String("pickup"))
        actions.append(A::combine);
    return actions;
}

// The order is read only while the buttons are made and is not kept. A changed order therefore
// needs a new panel, which buildBody() makes each time it runs.
OrderPreviewActionPanel::OrderPreviewActionPanel(const Order& order, std::function<void(OrderPreviewAction)> onTap,
                                                 QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("OrderPreviewActionPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (OrderPreviewAction action : actionsFor(order)) {
        column->addWidget(_createActionButton(action, orderpreview::glyphOf(action)));
        column->addWidget(previewparts::rule("primaryRule", this));
        column->addSpacing(kit::r(1));
    }
    // Takes up the height left over, so the buttons stay together at the top.
    column->addStretch(1);
}

KORIconTextButton* OrderPreviewActionPanel::_createActionButton(OrderPreviewAction action, int glyph)
{
    // The lambda may hold `this` because the button is a child of the panel and goes with it.
    // `m_onTap` is called without a check, so the panel must be given a callable function.
    return actionButton(
        orderpreview::nameOf(action), glyph, true, currentTheme().textSelection, std::nullopt,
        [this, action] { m_onTap(action); }, this);
}

// ---- OrderPreviewDineinActionPanel ----

QList<OrderPreviewDineinActionButton> OrderPreviewDineinActionPanel::buttonsFor(bool hasOtherOrders, const Order& order)
{
    using B = OrderPreviewDineinActionButton;
    const bool bar = order.orderType == QLatin1String("bar");
    // A paid order lists the buttons to show, any other order lists those to leave out. Both walk
    // allDineinButtons(), so the order of the buttons comes from there and not from the lists
    // written here.
    QList<B> kept;
    if (orderPaid(order)) {
        const QList<B> shown =
            bar ? QList<B>{B::print, B::clearTable, B::void_order, B::tip, B::switchTable}
                : QList<B>{B::print, B::shareTable, B::clearTable, B::void_order, B::tip, B::combine, B::switchTable};
        for (B b : orderpreview::allDineinButtons())
            if (shown.contains(b)) kept.append(b);
    } else {
        const QList<B> left =
            bar ? QList<B>{B::print, B::shareTable, B::combine, B::clearTable} : QList<B>{B::print, B::clearTable};
        for (B b : orderpreview::allDineinButtons())
            if (!left.contains(b)) kept.append(b);
    }
    // Runs last, so it applies to paid and unpaid orders alike. A paid bar order on a table with
    // other orders loses clearTable and switchTable from its five and keeps print, void_order and
    // tip.
    if (hasOtherOrders) kept.removeIf([](B b) { return b == B::clearTable || b == B::switchTable; });
    return kept;
}

bool OrderPreviewDineinActionPanel::isEnabled(OrderPreviewDineinActionButton button,
                                              const std::optional<QString>& orderStatus)
{
    // Only split depends on the table's status; every other button is enabled as soon as it is
    // shown.
    if (button != OrderPreviewDineinActionButton::split) return true;
    const TableStatus status = tableStatusOf(orderStatus);
    return status != TableStatus::Seated && status != TableStatus::Combined;
}

OrderPreviewDineinActionPanel::OrderPreviewDineinActionPanel(const std::optional<QString>& orderStatus,
                                                             bool hasOtherOrders, const Order& order,
                                                             std::function<void(OrderPreviewDineinActionButton)> onTap,
                                                             QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("OrderPreviewDineinActionPanel"));
    QVBoxLayout* column = previewparts::scrollingColumn(this, false);
    // Climbs from the layout to its list widget and then two parents further, which in a
    // QScrollArea are the viewport and the area itself. This relies on how scrollingColumn nests
    // its widgets, so a change there has to be followed here.
    column->parentWidget()->parentWidget()->parentWidget()->setObjectName(QStringLiteral("OrderPreviewActionList"));
    QWidget* list = column->parentWidget();
    // A combined order is split no further, whatever its table shows.
    const bool combined = orderStatusOf(order) == OrderStatus::Combined;
    for (OrderPreviewDineinActionButton button : buttonsFor(hasOtherOrders, order)) {
        // A split that is not possible stays in the column but disabled. isEnabled() judges by the
        // status the opener passed in, the second test by the status of the order just loaded.
        const bool enabled =
            isEnabled(button, orderStatus) && !(button == OrderPreviewDineinActionButton::split && combined);
        column->addWidget(actionButton(
            orderpreview::nameOf(button), orderpreview::glyphOf(button), enabled, kit::black,
            currentTheme().primaryLight, [this, button] { _actionButtonOnClicked(button); }, list));
        column->addWidget(previewparts::rule("primaryRule", list));
    }
    column->addStretch(1);
}

void OrderPreviewDineinActionPanel::_actionButtonOnClicked(OrderPreviewDineinActionButton button)
{
    m_onTap(button);
}

// ---- OrderPreview ----

OrderPreview::OrderPreview(const PageContext& context, Inputs inputs) : OverlayOf(context), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("OrderPreview"));
    setKind(this, "orderPreview");
    setDismissible(true);
    setFixedSize(kit::r(kWidth), kit::r(kHeight));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The order loads where it will show, with the kit's bound and Retry.
    m_load = new LoadState(nullptr, this);
    m_load->setObjectName(QStringLiteral("OrderPreviewLoading"));
    m_load->setSpinnerColor(currentTheme().primary);
    m_load->setRetry([this] { load(); });
    // The load view counts as the first body, so buildBody() replaces it in the same way as it
    // later replaces an older body.
    m_body = m_load;
    m_column->addWidget(m_load, 1);
    // Comes last because loading uses `m_load`, and its result is built into `m_column`.
    load();
}

void OrderPreview::load()
{
    // An order that could not be had closes the preview: the client's alert tells why.
    m_load->begin();
    // Retry comes back through here and runs the whole of _loadOrder() again. load() may be called
    // only while the load view is up, since buildBody() clears `m_load` once the order is in.
    run([this] { return _loadOrder(); }, [this](OrderWithAuth loaded) { present(loaded); }, {},
        {.what = QStringLiteral("order preview")});
}

// Both parameters are taken by value: a coroutine keeps its own copies across the wait, whereas
// references could outlive what the caller passed.
QCoro::Task<std::optional<OrderPreviewResult>> OrderPreview::ask(PageContext context, Inputs inputs)
{
    // With no overlay host there is nowhere to show the preview, so the caller gets the same empty
    // result as for a preview closed without a choice.
    if (!context.overlays) co_return std::nullopt;
    auto* preview = new OrderPreview(context, std::move(inputs));
    auto shown = preview->ask();
    const auto result = co_await shown;  // unguarded: not a member; a static helper; touches only what it awaited
    co_return result;
}

QSize OrderPreview::sizeHint() const
{
    return {kit::r(kWidth), kit::r(kHeight)};
}

QCoro::Task<OrderWithAuth> OrderPreview::_loadOrder()
{
    const QString id = m_inputs.orderId;
    // No send time (or none to be had) leaves the sending-in text out; the rest still shows.
    try {
        auto scheduling = ApiService().order().getScheduleOrderTime(id);
        const std::optional<DateTime> sendTime = co_await guarded(scheduling);
        if (sendTime) {
            // Both times are counted from the epoch, so time zones play no part. A send time 45
            // min 50 s ahead is 2,750,000,000 µs, and divided by 60,000,000 that gives 45.
            const qint64 us = sendTime->microsecondsSinceEpoch() - Clock::current().now().microsecondsSinceEpoch();
            // Kept in a member and not in the result, so it has to be set before present() builds
            // the customer block that shows it.
            m_minutesUntilSend = us / (60LL * 1000 * 1000);  // whole minutes, cut toward zero
        }
    } catch (const std::exception&) {
    }

    OrderWithAuth loaded;
    try {
        auto fetching = ApiService().order().getOrderById(id);
        loaded.order = co_await guarded(fetching);
    } catch (const std::exception&) {
        // Returns with no order in it, which present() takes as the sign to close.
        co_return loaded;
    }
    // Only an order with an authorisation reference makes this third request. It stands outside
    // both try blocks, so an exception from it leaves the coroutine and no order is returned,
    // unlike a failed schedule request, which is passed over.
    if (loaded.order && filled(loaded.order->barTabAuthRef)) {
        auto authorising =
            container().notifier(transactionServiceProvider)->getTransaction(loaded.order->barTabAuthRef);
        loaded.auth = co_await guarded(authorising);
    }
    co_return loaded;
}

void OrderPreview::present(const OrderWithAuth& loaded)
{
    if (!loaded.order) {
        finish();
        return;
    }
    // The copy is what retranslate() builds from later, and buildBody() reads the order through
    // it, so it must be set first.
    m_loaded = loaded;
    buildBody();
}

void OrderPreview::retranslate()
{
    // Until the order is in there is only the load view, and buildBody() would have no order to
    // read.
    if (m_loaded) buildBody();
}

QString OrderPreview::getOrderType(const Order& order)
{
    // The comparisons are case-sensitive. "stay" reads as dine-in when the order has a table name
    // and as stay when it has none. A type not listed is shown untranslated with its first letter
    // raised: "bar" becomes "Bar".
    const QString& type = order.orderType;
    if (type == QLatin1String("stay"))
        return Translator::tr(filled(order.tableName) ? QStringLiteral("pos.summaryPage.orderType.dineIn")
                                                      : QStringLiteral("pos.summaryPage.orderType.stay"));
    if (type == QLatin1String("to go")) return Translator::tr(QStringLiteral("pos.summaryPage.orderType.togo"));
    if (type == QLatin1String("pickup")) return Translator::tr(QStringLiteral("pos.summaryPage.orderType.pickup"));
    if (type == QLatin1String("delivery")) return Translator::tr(QStringLiteral("pos.summaryPage.orderType.delivery"));
    return type.isEmpty() ? type : type.left(1).toUpper() + type.mid(1);
}

QString OrderPreview::sendingInText(std::optional<qint64> minutesUntilSend)
{
    // The minutes were cut toward zero, so a send time 30 seconds past counts as 0 and still gives
    // a text; from one full minute past the value is -1 and the text is empty.
    if (!minutesUntilSend || *minutesUntilSend < 0) return {};
    return QStringLiteral("(Sending in ") + IntExtension::toDurationString(*minutesUntilSend) + QStringLiteral(")");
}

QString OrderPreview::combinedStampText(const Order& order)
{
    // buildLines() calls this for every order, combined or not, so both fields may be absent.
    // Orders "12,13" with tables "A1" give "#12,13 (A1)".
    QString text = QStringLiteral("#") + order.combinedOrders.value_or(QString()) + QStringLiteral(" ");
    if (filled(order.combinedTables)) text += QStringLiteral("(") + *order.combinedTables + QStringLiteral(")");
    return text;
}

void OrderPreview::buildBody()
{
    const Order& order = *m_loaded->order;
    // When the body about to go is the load view, `m_load` points to the same widget and would be
    // left dangling.
    if (m_body == m_load) m_load = nullptr;
    if (m_body) {
        m_column->removeWidget(m_body);
        // deleteLater() waits for the event loop, so the old body is hidden at once to keep it
        // from showing along with the new one until then.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("OrderPreviewBody"));
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader(order));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    if (QWidget* customer = buildCustomer(order)) content->addWidget(customer);
    // The only stretch in this column: the lines take whatever height the customer, note,
    // authorisation and totals leave.
    content->addWidget(buildLines(order), 1);
    // The list is built with showNote off, and the note is placed here instead, where it stays in
    // view while the lines scroll.
    if (!order.note.isEmpty()) {
        auto* note = label(order.note, "OrderPreviewNote", "orderPreviewNote", kBodyText, -1, m_body);
        note->setWordWrap(true);
        note->setContentsMargins(kit::r(12), kit::r(8), kit::r(12), kit::r(8));
        content->addWidget(note);
    }
    if (const auto& auth = m_loaded->auth) {
        auto* line = label(cardAuthBannerText(auth->cardType, auth->cardNum, auth->saleAmount), "OrderPreviewAuth",
                           "orderPreviewAuth", kBodyText, QFont::DemiBold, m_body);
        line->setAlignment(Qt::AlignCenter);
        line->setContentsMargins(kit::r(8), kit::r(6), kit::r(8), kit::r(6));
        content->addWidget(line);
    }
    auto* totals = new QWidget(m_body);
    totals->setObjectName(QStringLiteral("OrderPreviewTotals"));
    setKind(totals, m_inputs.showActions ? "orderPreviewTotals" : "orderPreviewTotalsAlone");
    auto* totalsColumn = new QVBoxLayout(totals);
    totalsColumn->setContentsMargins(kit::r(16), kit::r(10), kit::r(16), kit::r(10));
    PaymentInfoView::Options info;
    info.showBalance = m_inputs.source == QLatin1String("all_order");
    info.textColor = kit::white;
    info.totalColor = theme().primaryDark;
    totalsColumn->addWidget(new PaymentInfoView(context(), info, order, totals));
    content->addWidget(totals);
    row->addLayout(content, 1);

    if (m_inputs.showActions) {
        auto* panel = new QWidget(m_body);
        panel->setObjectName(QStringLiteral("OrderPreviewActions"));
        setKind(panel, "orderPreviewActions");
        panel->setFixedWidth(kit::r(kPanelWidth));
        auto* panelColumn = new QVBoxLayout(panel);
        panelColumn->setContentsMargins(1, 0, 0, 0);
        // Any source other than "all_order" gets the dine-in panel. The source is also compared in
        // buildHeader() and for the balance above, so a new value needs a look at all three
        // places.
        if (m_inputs.source == QLatin1String("all_order")) {
            panelColumn->addWidget(new OrderPreviewActionPanel(
                order, [this](OrderPreviewAction action) { answer(OrderPreviewResult(action)); }, panel));
        } else {
            // The party includes the order shown, so it takes two or more to mean others. Without
            // a party the answer is false.
            const bool hasOtherOrders = m_inputs.party && m_inputs.party->orders.size() > 1;
            panelColumn->addWidget(new OrderPreviewDineinActionPanel(
                m_inputs.orderStatus, hasOtherOrders, order,
                [this](OrderPreviewDineinActionButton button) { answer(OrderPreviewResult(button)); }, panel));
        }
        row->addWidget(panel);
    }
    column->addLayout(row, 1);
    // Shown at once at its final size, so the lines are laid out once and drawn in the same frame
    // as the rest (a widget added to a shown layout would otherwise show a turn of the loop later).
    m_body->setGeometry(contentsRect());
    m_column->addWidget(m_body);
    m_body->show();
}

QWidget* OrderPreview::buildHeader(const Order& order)
{
    auto* header = new QWidget(m_body);
    header->setObjectName(QStringLiteral("OrderPreviewHeader"));
    setKind(header, "orderPreviewHeader");
    const QString number = QStringLiteral("# ") + order.getOrderNumber();
    const bool hasTable = filled(order.tableName);
    auto text = [header](const QString& t, const char* name, int weight = -1) {
        return label(t, name, "onPrimaryText", kHeaderText, weight, header);
    };

    // The floor plan gets a single line with a stretch between neighbours, which shares the free
    // width evenly. Without a table its stretch goes too, so no double gap is left.
    if (m_inputs.source == QLatin1String("floor_plan")) {
        auto* line = new QHBoxLayout(header);
        line->setContentsMargins(kit::r(12), kit::r(12), kit::r(12), kit::r(12));
        line->addWidget(text(number, "OrderPreviewHeaderNumber", QFont::Bold));
        if (hasTable) {
            line->addStretch(1);
            line->addWidget(
                text(QStringLiteral("Table: ") +
                         OrderDetailHeader::tableText(*order.tableName, order.combinedFromTables.value_or(QString())),
                     "OrderPreviewHeaderTable"));
        }
        line->addStretch(1);
        // An order with no creation time gets an empty label, which keeps the spacing and the
        // object name in place.
        line->addWidget(text(
            order.created ? DateTimeExtension::format(order.created->toLocal(), QStringLiteral("h:mm a")) : QString(),
            "OrderPreviewHeaderTime"));
        line->addStretch(1);
        line->addWidget(text(QStringLiteral("Guest ") + QString::number(order.numOfGuest), "OrderPreviewHeaderGuests"));
        line->addStretch(1);
        line->addWidget(text(QStringLiteral("Server ") + order.serverName, "OrderPreviewHeaderServer"));
        return header;
    }

    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(kit::r(12), kit::r(8), kit::r(12), kit::r(8));
    grid->setHorizontalSpacing(kit::r(8));
    grid->setVerticalSpacing(kit::r(2));
    grid->addWidget(text(number, "OrderPreviewHeaderNumber", QFont::Bold), 0, 0);
    grid->addWidget(text(getOrderType(order), "OrderPreviewHeaderType", QFont::Bold), 0, 1);
    auto* time =
        text(order.created ? DateTimeExtension::format(order.created->toLocal(), QStringLiteral("MM-dd-yyyy hh:mm aa"))
                           : QString(),
             "OrderPreviewHeaderTime");
    grid->addWidget(time, 0, 2, Qt::AlignRight);
    if (hasTable) {
        // A table "A1" that took over "A2" reads "Table: A1+A2".
        QString table = QStringLiteral("Table: ") + *order.tableName;
        if (filled(order.combinedFromTables)) table += QStringLiteral("+") + *order.combinedFromTables;
        grid->addWidget(text(table, "OrderPreviewHeaderTable"), 1, 0);
        grid->addWidget(
            text(QStringLiteral("Guest(s): ") + QString::number(order.numOfGuest), "OrderPreviewHeaderGuests"), 1, 1);
        grid->addWidget(text(order.serverName, "OrderPreviewHeaderServer"), 1, 2, Qt::AlignRight);
    } else {
        // Without a table there is no second row, so the server moves up into a fourth column.
        grid->addWidget(text(order.serverName, "OrderPreviewHeaderServer"), 0, 3, Qt::AlignRight);
    }
    // The grid has three columns with a table and four without, so the count is asked of the grid
    // after all cells are filled.
    for (int c = 0; c < grid->columnCount(); ++c) grid->setColumnStretch(c, 1);
    return header;
}

QWidget* OrderPreview::buildCustomer(const Order& order)
{
    // An address alone is not enough for a block. buildBody() checks for the null and adds
    // nothing.
    if (!filled(order.customerName) && !filled(order.customerPhone) && !order.timeDue) return nullptr;
    // A tap needs both an opener that asked for actions and a customer id. The same flag
    // underlines the lines, so only text that can be tapped looks like a link.
    const bool tappable = m_inputs.showActions && filled(order.customerID);
    auto* block = new CustomerBlock(
        tappable ? std::function<void()>([this] { answer(OrderPreviewResult(OrderPreviewAction::customer)); })
                 : std::function<void()>(),
        m_body);
    setKind(block, "orderPreviewCustomer");
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(kit::r(12), kit::r(8), kit::r(12), kit::r(8));
    column->setSpacing(kit::r(2));
    auto line = [&](const std::optional<QString>& value, const char* name) {
        if (!filled(value)) return;
        auto* l = label(*value, name, "plainText", kBodyText, -1, block);
        l->setWordWrap(true);
        // Mouse events pass through the label to the block, so a tap on the text itself counts as
        // a tap on the customer.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = l->font();
        f.setUnderline(tappable);
        l->setFont(f);
        column->addWidget(l);
    };
    line(order.customerName, "OrderPreviewCustomerName");
    line(order.customerPhone, "OrderPreviewCustomerPhone");
    line(order.customerAddress, "OrderPreviewCustomerAddress");
    if (order.timeDue) {
        // The due time comes from the order and the minutes from the separate schedule request, so
        // the time shows even when the minutes are unknown.
        const QString due = QStringLiteral("Time Due: ") +
                            DateTimeExtension::format(order.timeDue->toLocal(), QStringLiteral("M/d/yy h:mm a")) +
                            QStringLiteral(" ") + sendingInText(m_minutesUntilSend);
        auto* l = label(due, "OrderPreviewTimeDue", "plainText", kBodyText, -1, block);
        l->setWordWrap(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(l);
    }
    return block;
}

QWidget* OrderPreview::buildLines(const Order& order)
{
    auto* area = new QWidget(m_body);
    area->setObjectName(QStringLiteral("OrderPreviewLines"));
    // The list and the stamps all share cell 0, 0, so they overlap at full size. Later siblings
    // are drawn on top, so the list has to be added first.
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    OrderDetailPreview::Inputs in;
    in.showNote = false;
    in.shadeSent = true;
    // Read afresh at each build, so a changed setting shows the next time the body is built.
    in.showSendTime = container().read(posTerminalSettingsProvider).generalSetting.order.showSendTime;
    in.quantityColor = m_inputs.detailColor;
    stack->addWidget(new OrderDetailPreview(context(), order, in, area), 0, 0);
    const OrderStatus status = orderStatusOf(order);
    // All three stamps are made for every order, and the second argument is above 0 only for the
    // one that matches the status. An order that is neither paid, void nor combined passes 0 to
    // all three.
    stack->addWidget(new PaidStamp(-15, status == OrderStatus::Paid ? 0.7 : 0, area), 0, 0);
    stack->addWidget(new VoidStamp(15, status == OrderStatus::Void ? 0.9 : 0, order.voidReason, area), 0, 0);
    stack->addWidget(new CombinedStamp(-15, status == OrderStatus::Combined ? 0.7 : 0, combinedStampText(order), area),
                     0, 0);
    return area;
}
