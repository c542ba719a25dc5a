/*
 * Runs a page with order buckets and their counts on the left, searchable sections of orders on
 * the right, and a pane laid over both with one order's details. _loadOrders runs at construction,
 * on the timer and on Retry; it fetches the rows, then their courier statuses, stores both
 * together and calls redraw. The build methods recreate their widgets from the members, so state
 * has to change before they are called. Two running numbers, m_attempt and m_detailRequest, let a
 * late answer notice that a newer request has replaced it.
 */
#include "ui/general/landscape_pos/pages/dispatch_page/dispatch_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "extensions/date_time_extension.h"
#include "services/delivery_dispatch/deliverect_service.h"
#include "services/http/api_service/order_api/order_api.h"
#include "ui/general/landscape_pos/widgets/list_parts.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/overlay_of.h"
#include "utils/translator.h"

using namespace dispatchboard;

using listparts::plainLabel;
using listparts::retire;

namespace {

QString withParams(const QString& key, const QList<std::pair<QString, QString>>& params)
{
    QString t = Translator::tr(key);
    for (const auto& [name, value] : params) t.replace(QLatin1Char('{') + name + QLatin1Char('}'), value);
    return t;
}

// A tap area that holds the row's labels.
class RowTap : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    // QAbstractButton leaves paintEvent pure virtual, so it has to be overridden; the child labels
    // and the row behind supply the look.
    void paintEvent(QPaintEvent*) override {}
};

// The scrim closes the pane on a tap.
class Scrim : public QWidget {
public:
    Scrim(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("dispatch_detail_scrim"));
        setKind(this, "dispatchScrim");
        // A plain QWidget subclass paints a style sheet background only with this attribute.
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // Accepting keeps the press from passing on to the parent widgets. It comes before the
        // callback, because the callback closes the detail and retires the overlay that owns this
        // scrim.
        e->accept();
        if (m_onTap) m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// Taps inside the pane stay there.
class Pane : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

// Five steps as circles joined by connectors, the label under each.
class ProgressBar : public QWidget {
public:
    ProgressBar(QList<bool> done, QWidget* parent) : QWidget(parent), m_done(std::move(done))
    {
        setObjectName(QStringLiteral("dispatch_progress"));
        setFixedHeight(int(kit::hf(90)));
    }
    const QList<bool>& done() const { return m_done; }

protected:
    // Each step gets a column of equal width with its circle in the middle. With width 500, five
    // steps and a circle of 28, the step at index 1 is centred at 150; its left line runs from 100
    // to 136 and its right one from 164 to 200.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = currentTheme().primary;
        const int n = m_done.size();
        const double colW = double(width()) / n;
        const double d = kit::rf(28);
        const double cy = kit::hf(22);
        const QStringList names = progressStepNames();
        for (int i = 0; i < n; ++i) {
            const double cx = colW * i + colW / 2;
            // A connector is drawn in two halves by the two neighbouring steps. Both halves take
            // the colour of the step on the right, m_done[i] here and m_done[i + 1] below, so the
            // line changes colour as a whole.
            if (i > 0) {
                p.setPen(QPen(m_done[i] ? primary : kit::grey300, 3));
                p.drawLine(QPointF(colW * i, cy), QPointF(cx - d / 2, cy));
            }
            if (i + 1 < n) {
                p.setPen(QPen(m_done[i + 1] ? primary : kit::grey300, 3));
                p.drawLine(QPointF(cx + d / 2, cy), QPointF(colW * (i + 1), cy));
            }
            const QRectF circle(cx - d / 2, cy - d / 2, d, d);
            p.setPen(m_done[i] ? QPen(primary, 2) : QPen(kit::grey400, 2));
            p.setBrush(m_done[i] ? primary : kit::white);
            p.drawEllipse(circle);
            if (m_done[i]) {
                p.setPen(QPen(kit::white, 2.5));
                p.drawLine(QPointF(cx - d * 0.22, cy), QPointF(cx - d * 0.05, cy + d * 0.18));
                p.drawLine(QPointF(cx - d * 0.05, cy + d * 0.18), QPointF(cx + d * 0.25, cy - d * 0.15));
            }
            QFont f = font();
            f.setPixelSize(int(kit::spf(14)));
            p.setFont(f);
            p.setPen(m_done[i] ? kit::black87 : kit::grey500);
            p.drawText(QRectF(colW * i, cy + d / 2 + 4, colW, kit::hf(30)), Qt::AlignHCenter | Qt::AlignTop,
                       Translator::tr(QStringLiteral("dispatchPage.detail.step.") + names[i]));
        }
    }

private:
    QList<bool> m_done;
};

// The issue of an order, with one close button.
class IssueDialog : public OverlayOf<void> {
public:
    IssueDialog(const PageContext& context, const QString& orderId, const QString& issue) : OverlayOf(context)
    {
        setObjectName(QStringLiteral("dispatch_issue_dialog_") + orderId);
        setDismissible(true);
        setKind(this, "dialogCard");
        setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(w(24), h(20), w(24), h(20));
        column->setSpacing(h(16));
        column->addWidget(plainLabel(text(QStringLiteral("dispatchPage.issueDialog.title")), this, 20, QFont::Bold));
        auto* body = plainLabel(issue, this);
        body->setObjectName(QStringLiteral("dispatch_issue_text"));
        body->setWordWrap(true);
        column->addWidget(body);
        auto* close = new QPushButton(text(QStringLiteral("dispatchPage.issueDialog.close")), this);
        close->setObjectName(QStringLiteral("dispatch_issue_close"));
        setKind(close, "ordersFilterButton");
        setTextSize(close, 16);
        close->setFixedHeight(h(44));
        connect(close, &QPushButton::clicked, this, [this] { finish(); });
        column->addWidget(close);
    }
    QSize sizeHint() const override { return sizeForWidth(w(480)); }
};

}  // namespace

// Builds the frame once: the bucket column, the search field and the scroll area stay, while the
// build methods refill them. The search field's placeholder text is left to retranslate.
DispatchPage::DispatchPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("DispatchPage"));
    m_board = new QWidget;
    auto* row = new QHBoxLayout(m_board);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* left = new QWidget(m_board);
    left->setObjectName(QStringLiteral("DispatchPageLeft"));
    left->setFixedWidth(w(240));
    setKind(left, "card");
    left->setAttribute(Qt::WA_StyledBackground);
    m_left = new QVBoxLayout(left);
    m_left->setContentsMargins(0, h(16), 0, h(16));
    m_left->setSpacing(0);
    row->addWidget(left);
    auto* right = new QWidget(m_board);
    right->setObjectName(QStringLiteral("DispatchPageRight"));
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(w(20), h(16), w(20), h(16));
    rightColumn->setSpacing(h(12));
    m_searchField = new QLineEdit(right);
    m_searchField->setObjectName(QStringLiteral("dispatch_search"));
    m_searchField->setMaximumWidth(w(360));
    m_searchField->setFixedHeight(h(44));
    setKind(m_searchField, "menuSearchField");
    setTextSize(m_searchField, 16);
    // Typed text and text set by code both arrive here, so setSearch has to cope with being called
    // back by its own setText.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& t) { setSearch(t); });
    rightColumn->addWidget(m_searchField);
    m_scroll = new QScrollArea(right);
    m_scroll->setObjectName(QStringLiteral("DispatchPageSections"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    rightColumn->addWidget(m_scroll, 1);
    row->addWidget(right, 1);

    // The board draws placeholder rows while its first load runs; a failure takes its place.
    m_load = new LoadState(m_board);
    m_load->setObjectName(QStringLiteral("DispatchLoad"));
    m_load->setSpinnerColor(currentTheme().primary);
    m_load->setPlaceholders(true);
    m_load->setRetry([this] { run([this] { return _loadOrders(); }); });

    PosMainContent::Options frame;
    frame.body = m_load;
    frame.padding = QMargins(0, h(8), 0, 0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));

    m_timer.setInterval(kRefreshMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_timer.start();
    // The load is started last because _loadOrders may call redraw, which needs the bucket column,
    // the search field and the scroll area made above. Starting it here also spares the page from
    // waiting for the first tick.
    run([this] { return _loadOrders(); });
}

void DispatchPage::tick()
{
    // A tick during a load is skipped: loads never overlap.
    if (m_loadRunning) return;
    run([this] { return _loadOrders(); });
}

// Awaits the rows and then the statuses, and writes neither member until both are in, so new rows
// are not paired with old statuses. m_loadRunning keeps loads from overlapping, while m_loading
// tells the build methods to draw placeholders; a refresh of a loaded board sets the first and not
// the second.
QCoro::Task<> DispatchPage::_loadOrders()
{
    // Loads never overlap, but one that ran out of its bound gives way to Retry.
    if (m_loadRunning && !m_load->hasFailed()) co_return;
    m_loadRunning = true;
    const int attempt = m_load->begin();
    // This number is compared after each await. If a Retry has begun a newer attempt meanwhile,
    // the older one leaves without touching the flags, which by then belong to the newer load.
    m_attempt = attempt;
    // Placeholders until the first rows came (also on a tick after a failed first load); a
    // refresh keeps the rows shown.
    if (!m_load->hasData()) {
        m_loading = true;
        redraw();
    }
    QList<SimpleOrder> rows;
    // The exception is kept and not handled in the catch block, so that the attempt check comes
    // first and a superseded load does not report its failure.
    std::exception_ptr failed;
    try {
        auto loading = OrderApi().fetchDispatchedOrders();
        rows = co_await guarded(loading);
    } catch (const std::exception&) {
        failed = std::current_exception();
    }
    if (attempt != m_attempt) co_return;  // a Retry took over
    if (failed) {
        m_loadRunning = false;
        m_loading = false;
        redraw();
        m_load->fail(failed, attempt);
        co_return;
    }
    auto statusing = _loadDispatchStatuses(rows);
    // A failed status request does not fail the load: _loadDispatchStatuses catches std::exception
    // itself and returns a map without statuses.
    DispatchStatuses statuses = co_await guarded(statusing);
    if (attempt != m_attempt) co_return;
    m_rows = std::move(rows);
    m_statuses = std::move(statuses);
    m_loading = false;
    m_loadRunning = false;
    redraw();
    m_load->finish(false, attempt);
}

// Takes the rows by value, so they stay alive in the coroutine while it is suspended. The map
// starts with an empty status for each id, which has two uses: a row the service gives no answer
// for is still present, and an answer for an id that was not asked about is ignored.
QCoro::Task<DispatchStatuses> DispatchPage::_loadDispatchStatuses(QList<SimpleOrder> rows)
{
    DispatchStatuses map;
    if (rows.isEmpty()) co_return map;
    QStringList ids;
    for (const SimpleOrder& r : rows) {
        map.insert(r.id, std::nullopt);
        ids << r.id;
    }
    try {
        auto asking = DeliverectService::getDispatchStatuses(ids);
        const QList<DispatchStatus2> statuses = co_await guarded(asking);
        for (const DispatchStatus2& s : statuses)
            if (s.channelOrderId && map.contains(*s.channelOrderId)) map[*s.channelOrderId] = s;
    } catch (const std::exception&) {
        // no statuses: every row is a new order
    }
    co_return map;
}

// While placeholders show, the counts come from the same placeholder data as the rows, giving 6
// for allActive and 2 for each of its three buckets. The search does not affect the counts.
QMap<DispatchBucket, int> DispatchPage::counts() const
{
    return m_loading ? computeCounts(skeletonOrders(), skeletonDispatchStatuses()) : computeCounts(m_rows, m_statuses);
}

void DispatchPage::setSelectedBucket(DispatchBucket bucket)
{
    m_bucket = bucket;
    redraw();
}

// m_search must be set before setText: the field emits textChanged and calls this method again,
// and the first line ends that inner call because the text is already stored. Only the right side
// is rebuilt, as neither the counts nor the detail pane depend on the search.
void DispatchPage::setSearch(const QString& text)
{
    if (text == m_search) return;
    m_search = text;
    if (m_searchField->text() != text) m_searchField->setText(text);
    buildRight();
}

QStringList DispatchPage::shownRowIds() const
{
    return m_shownIds;
}

// An open detail pane is rebuilt as well, so a refresh brings its bucket and progress steps up to
// date, while the order already fetched is kept.
void DispatchPage::redraw()
{
    buildLeft();
    buildRight();
    buildDetail();
}

void DispatchPage::buildLeft()
{
    // A layout item taken out has to be deleted by hand, and the stretch item has no widget. Old
    // buttons go to retire, since one of them may be the sender of the click being handled, and
    // deleting it at once would destroy it inside its own signal.
    while (QLayoutItem* item = m_left->takeAt(0)) {
        if (QWidget* old = item->widget()) retire(old);
        delete item;
    }
    auto* parent = m_left->parentWidget();
    m_title = plainLabel(text(QStringLiteral("dispatchPage.title")), parent, 22, QFont::Bold);
    m_title->setContentsMargins(w(16), 0, w(16), h(12));
    m_left->addWidget(m_title);
    const auto c = counts();
    for (DispatchBucket b : allBuckets()) {
        auto* button = new QPushButton(parent);
        button->setObjectName(QStringLiteral("dispatch_bucket_") + nameOf(b));
        button->setFixedHeight(h(56));
        setKind(button, "dispatchBucket");
        const bool selected = b == m_bucket;
        const bool issues = b == DispatchBucket::issues;
        setLookState(button, selected ? (issues ? "selectedIssues" : "selected") : (issues ? "issues" : ""));
        setTextSize(button, 16);
        button->setText(labelOf(b));
        auto* row = new QHBoxLayout(button);
        row->setContentsMargins(0, 0, w(12), 0);
        row->addStretch(1);
        auto* pill = plainLabel(QString::number(c.value(b)), button, 14);
        pill->setObjectName(QStringLiteral("dispatch_count_") + nameOf(b));
        setKind(pill, "dispatchPill");
        // Mouse events pass through the pill, so the button sees presses and hover over its whole
        // area.
        pill->setAttribute(Qt::WA_TransparentForMouseEvents);
        pill->setAlignment(Qt::AlignCenter);
        pill->setFixedHeight(h(24));
        pill->setMinimumWidth(w(32));
        row->addWidget(pill, 0, Qt::AlignVCenter);
        button->setEnabled(!m_loading);
        connect(button, &QPushButton::clicked, this, [this, b] { setSelectedBucket(b); });
        m_left->addWidget(button);
    }
    m_left->addStretch(1);
}

// Builds a row without a parent; the layout it is added to in buildRight gives it one. The section
// is passed along because it decides the due text and the issue button. A placeholder row looks up
// its status in the placeholder map and gets no click handlers.
QWidget* DispatchPage::buildRow(const SimpleOrder& row, DispatchBucket section, bool skeleton)
{
    const DispatchStatuses& statuses = skeleton ? skeletonDispatchStatuses() : m_statuses;
    const auto status = statusOf(statuses, row.id);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("dispatch_row_") + row.id);
    setKind(box, "dispatchRow");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setFixedHeight(h(76));
    auto* tap = new RowTap(box);
    tap->setObjectName(QStringLiteral("dispatch_row_tap_") + row.id);
    auto* line = new QHBoxLayout(tap);
    line->setContentsMargins(w(16), h(8), w(16), h(8));
    line->setSpacing(w(12));
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(tap);
    // Lets mouse events pass through a label to the tap area, and gives labels of placeholder rows
    // the skeleton look.
    auto look = [skeleton](QLabel* l) {
        if (skeleton) setKind(l, "skeletonText");
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };

    auto* customer = new QVBoxLayout;
    const QString name =
        row.customerName.trimmed().isEmpty() ? text(QStringLiteral("dispatchPage.guest")) : row.customerName;
    auto* nameLabel = look(plainLabel(name, tap, 16, QFont::Bold));
    nameLabel->setFixedWidth(w(230));
    customer->addWidget(nameLabel);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(look(plainLabel(QStringLiteral("#") + row.getAdjustedOrderNumber(), tap, 14)));
    const QString tag =
        formatDispatchSourceTag(status && status->courier ? status->courier->dispatchPartner : std::nullopt);
    if (!tag.isEmpty()) {
        auto* chip = look(plainLabel(QStringLiteral("[") + tag + QStringLiteral("]"), tap, 12));
        chip->setObjectName(QStringLiteral("dispatch_tag_") + row.id);
        setKind(chip, skeleton ? "skeletonText" : "dispatchChip");
        numberRow->addWidget(chip);
    }
    numberRow->addStretch(1);
    customer->addLayout(numberRow);
    auto* customerBox = new QWidget(tap);
    customerBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    customerBox->setLayout(customer);
    customerBox->setFixedWidth(w(230));
    line->addWidget(customerBox);

    auto* summary = new QVBoxLayout;
    summary->addWidget(look(plainLabel(summaryText(row), tap, 15)));
    const QString enRoute = enRouteText(status);
    if (!enRoute.isEmpty()) {
        auto* l = look(plainLabel(QStringLiteral("● ") + enRoute, tap, 14));
        l->setObjectName(QStringLiteral("dispatch_enroute_") + row.id);
        summary->addWidget(l);
    }
    line->addLayout(summary, 1);
    auto* due = look(plainLabel(dueText(row, status, section), tap, 15));
    due->setObjectName(QStringLiteral("dispatch_due_") + row.id);
    due->setFixedWidth(w(120));
    line->addWidget(due);
    // Made for each row, even when it stays empty, so the due texts line up between sections.
    auto* action = new QWidget(tap);
    action->setFixedWidth(w(96));
    if (section == DispatchBucket::issues && !skeleton) {
        auto* view = new QPushButton(text(QStringLiteral("dispatchPage.viewIssueAction")), action);
        view->setObjectName(QStringLiteral("dispatch_view_issue_") + row.id);
        setKind(view, "ordersFilterButton");
        setTextSize(view, 14);
        view->setFixedSize(w(96), h(36));
        // The row is captured by value, because the reference passed in does not outlive
        // buildRight. The button sits inside the tap area but handles its own click, so viewing an
        // issue does not open the detail pane.
        connect(view, &QPushButton::clicked, this, [this, row] { run([this, row] { return showIssue(row); }); });
    }
    line->addWidget(action);
    if (!skeleton) connect(tap, &QAbstractButton::clicked, this, [this, row] { _onOrderActionPressed(row); });
    return box;
}

// Builds the whole list anew and swaps it into the scroll area. Placeholders ignore the search and
// the chosen bucket and show the three active sections. m_shownIds is refilled in drawing order,
// so shownRowIds gives the listed rows from top to bottom.
void DispatchPage::buildRight()
{
    const bool skeleton = m_loading;
    const QList<SimpleOrder>& rows = skeleton ? skeletonOrders() : m_rows;
    const DispatchStatuses& statuses = skeleton ? skeletonDispatchStatuses() : m_statuses;
    const auto groups = groupOrders(rows, statuses, skeleton ? QString() : m_search);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(h(16));
    m_shownIds.clear();
    bool any = false;
    for (DispatchBucket b : bucketsToShow(skeleton ? DispatchBucket::allActive : m_bucket)) {
        const QList<SimpleOrder> section = groups.value(b);
        if (section.isEmpty()) continue;
        any = true;
        const QString heading = withParams(
            section.size() == 1 ? QStringLiteral("dispatchPage.sectionHeaderSingle")
                                : QStringLiteral("dispatchPage.sectionHeaderMany"),
            {{QStringLiteral("label"), labelOf(b)}, {QStringLiteral("count"), QString::number(section.size())}});
        auto* title = plainLabel(heading, content, 18, QFont::DemiBold);
        title->setObjectName(QStringLiteral("dispatch_section_") + nameOf(b));
        column->addWidget(title);
        auto* box = new QWidget(content);
        setKind(box, "card");
        box->setAttribute(Qt::WA_StyledBackground);
        auto* rowsColumn = new QVBoxLayout(box);
        rowsColumn->setContentsMargins(0, 0, 0, 0);
        rowsColumn->setSpacing(0);
        for (const SimpleOrder& r : section) {
            rowsColumn->addWidget(buildRow(r, b, skeleton));
            m_shownIds << r.id;
        }
        column->addWidget(box);
    }
    if (!any) {
        const QString query = m_search.trimmed();
        auto* empty = plainLabel(query.isEmpty() ? text(QStringLiteral("dispatchPage.emptyWithoutSearch"))
                                                 : withParams(QStringLiteral("dispatchPage.emptyWithSearch"),
                                                              {{QStringLiteral("query"), query}}),
                                 content, 18);
        empty->setObjectName(QStringLiteral("dispatch_empty"));
        empty->setAlignment(Qt::AlignCenter);
        column->addStretch(1);
        column->addWidget(empty);
    }
    column->addStretch(1);
    content->setEnabled(!skeleton);
    // takeWidget hands the old content to the caller, so it is deleted here; on the first call it
    // is null and delete does nothing.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(content);
    // Repeated because QScrollArea::setWidget turns its widget's background fill on.
    content->setAutoFillBackground(false);
    // A refresh with rows already loaded leaves m_loading false, so the field stays enabled and
    // typing goes on undisturbed.
    m_searchField->setEnabled(!skeleton);
}

// Opens the pane at once with what the row already tells, and fetches the full order behind it.
// The old order and error are cleared before buildDetail, or the pane would show the previous
// order's items under the new header.
void DispatchPage::_onOrderActionPressed(const SimpleOrder& row)
{
    m_selected = row;
    m_fullOrder.reset();
    m_detailError = false;
    // Each opening, retry and closing raises this number; the fetch carries its own copy to find
    // out whether it is still wanted.
    const int n = ++m_detailRequest;
    buildDetail();
    run([this, id = row.id, n] { return _fetchOrderDetail(id, n); });
}

// A thrown error and an answer without an order are treated alike. The number is compared before
// any member is written: if one order was opened as request 1 and another as request 2, the late
// answer to request 1 finds 2 and is dropped.
QCoro::Task<> DispatchPage::_fetchOrderDetail(QString orderId, int requestNumber)
{
    std::optional<Order> order;
    bool failed = false;
    try {
        auto fetching = OrderApi().getOrderById(orderId);
        order = co_await guarded(fetching);
    } catch (const std::exception&) {
        failed = true;
    }
    if (requestNumber != m_detailRequest) co_return;  // superseded
    if (failed || !order)
        m_detailError = true;
    else
        m_fullOrder = std::move(order);
    buildDetail();
}

// Fetches the same row again under a new number, so an earlier answer still on its way is ignored.
// Clearing the error first makes buildPane show the loading state and not the failure.
void DispatchPage::_retryDetail()
{
    if (!m_selected) return;
    m_detailError = false;
    m_fullOrder.reset();
    const int n = ++m_detailRequest;
    buildDetail();
    run([this, id = m_selected->id, n] { return _fetchOrderDetail(id, n); });
}

// Raising the number makes a fetch in flight drop its answer instead of filling m_fullOrder for a
// closed pane. With m_selected empty, buildDetail only retires the overlay.
void DispatchPage::_closeDetail()
{
    m_selected.reset();
    m_fullOrder.reset();
    m_detailError = false;
    ++m_detailRequest;
    buildDetail();
}

// Needs m_selected to hold a row. The header and the progress steps come from that row and the
// board's statuses, so they show before the full order has arrived. The caller gives the pane its
// parent and place.
QWidget* DispatchPage::buildPane()
{
    const SimpleOrder& row = *m_selected;
    const auto status = statusOf(m_statuses, row.id);
    auto* pane = new Pane;
    pane->setObjectName(QStringLiteral("dispatch_detail_") + row.id);
    setKind(pane, "card");
    pane->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(pane);
    setKind(header, "dispatchPaneHeader");
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(h(72));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(w(20), 0, w(20), 0);
    const QString partner =
        formatDispatchSourceDisplayName(status && status->courier ? status->courier->dispatchPartner : std::nullopt);
    if (!partner.isEmpty()) {
        auto* badge = plainLabel(partner, header, 14, QFont::Bold);
        badge->setObjectName(QStringLiteral("dispatch_detail_badge"));
        setKind(badge, "dispatchBadge");
        badge->setFixedHeight(h(32));
        headerRow->addWidget(badge, 0, Qt::AlignVCenter);
    }
    auto* number = plainLabel(QStringLiteral("# ") + row.getAdjustedOrderNumber(), header, 22, QFont::Bold);
    setTextColour(number, kit::white);
    headerRow->addWidget(number);
    headerRow->addStretch(1);
    auto* bucket = plainLabel(labelOf(dispatchBucketForStatus(status)), header, 18, QFont::DemiBold);
    bucket->setObjectName(QStringLiteral("dispatch_detail_bucket"));
    setTextColour(bucket, kit::white);
    headerRow->addWidget(bucket);
    column->addWidget(header);

    auto* scroll = new QScrollArea(pane);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(w(24), h(16), w(24), h(16));
    bodyColumn->setSpacing(h(16));
    bodyColumn->addWidget(new ProgressBar(dispatchProgressSteps(status), body));
    auto heading = [body](const QString& key) {
        return plainLabel(Translator::tr(key).toUpper(), body, 15, QFont::Bold);
    };
    auto kv = [body](QVBoxLayout* into, const QString& key, const QString& value, const QString& name) {
        auto* l = new QLabel(body);
        l->setObjectName(name);
        // Addresses and notes are free text; with automatic detection QLabel could take angle
        // brackets in them for markup.
        l->setTextFormat(Qt::PlainText);
        l->setText(Translator::tr(key) + QStringLiteral(": ") + value);
        setTextSize(l, 15);
        into->addWidget(l);
    };
    // Loading and failure share this branch: begin starts the loading state, and with
    // m_detailError set, fail follows at once.
    if (m_detailError || !m_fullOrder) {
        // The order's own details load where they will show, with the kit's bound and Retry.
        auto* detailLoad = new LoadState(nullptr, body);
        detailLoad->setObjectName(QStringLiteral("dispatch_detail_load"));
        detailLoad->setRetry([this] { _retryDetail(); });
        detailLoad->setMinimumHeight(h(240));
        detailLoad->begin();
        if (m_detailError) detailLoad->fail(text(QStringLiteral("dispatchPage.detail.errorMessage")));
        bodyColumn->addWidget(detailLoad);
    } else {
        const Order& order = *m_fullOrder;
        const std::optional<DispatchCourier> courier = status ? status->courier : std::nullopt;
        auto* driver = new QVBoxLayout;
        if (courier && !courier->courierName.value_or(QString()).trimmed().isEmpty())
            kv(driver, QStringLiteral("dispatchPage.detail.driver.name"), courier->courierName->trimmed(),
               QStringLiteral("dispatch_driver_name"));
        if (courier && courier->deliveryTime)
            kv(driver, QStringLiteral("dispatchPage.detail.driver.eta"),
               DateTimeExtension::format(*courier->deliveryTime, QStringLiteral("h:mm a")),
               QStringLiteral("dispatch_driver_eta"));
        if (!partner.isEmpty())
            kv(driver, QStringLiteral("dispatchPage.detail.driver.courier"), partner,
               QStringLiteral("dispatch_driver_courier"));
        if (order.deliveryFee > 0)
            kv(driver, QStringLiteral("dispatchPage.detail.driver.fee"), usMoney(order.deliveryFee),
               QStringLiteral("dispatch_driver_fee"));
        // An empty driver block gets no heading. Its layout has no owner until addLayout, so it is
        // deleted by hand in that case.
        if (driver->count() > 0) {
            bodyColumn->addWidget(heading(QStringLiteral("dispatchPage.detail.driverHeader")));
            bodyColumn->addLayout(driver);
        } else {
            delete driver;
        }
        auto* sides = new QHBoxLayout;
        sides->setSpacing(w(24));
        auto* items = new QVBoxLayout;
        items->addWidget(heading(QStringLiteral("dispatchPage.detail.itemsHeader")));
        const auto lines = itemLines(order, storeLookups());
        if (lines.isEmpty()) {
            auto* none = plainLabel(text(QStringLiteral("dispatchPage.detail.noItems")), body, 15);
            none->setObjectName(QStringLiteral("dispatch_no_items"));
            items->addWidget(none);
        }
        int index = 0;
        for (const auto& l : lines) {
            auto* lineRow = new QHBoxLayout;
            lineRow->addWidget(plainLabel(l.quantity, body, 15, QFont::Bold));
            lineRow->addWidget(plainLabel(l.name, body, 15), 1);
            auto* amount = plainLabel(l.amount, body, 15);
            amount->setObjectName(QStringLiteral("dispatch_item_amount_%1").arg(index++));
            lineRow->addWidget(amount);
            items->addLayout(lineRow);
            for (const auto& [level, subText] : l.subLines) {
                auto* sub = plainLabel(subText, body, 13);
                setTextColour(sub, kit::grey600);
                // The level sets the indent: the sum is 48, 60 and 72 for levels 1, 2 and 3.
                sub->setContentsMargins(w(36 + 12 * level), 0, 0, 0);
                items->addWidget(sub);
            }
        }
        auto* rule = new QWidget(body);
        setKind(rule, "divider");
        rule->setAttribute(Qt::WA_StyledBackground);
        rule->setFixedHeight(1);
        items->addWidget(rule);
        auto total = [&](const QString& key, double value, const char* name, bool big = false) {
            auto* r = new QHBoxLayout;
            QString label = text(key);
            r->addWidget(plainLabel(big ? label.toUpper() : label, body, big ? 18 : 15, big ? QFont::Bold : -1), 1);
            auto* v = plainLabel(usMoney(value), body, big ? 22 : 15, big ? QFont::Bold : -1);
            v->setObjectName(QString::fromLatin1(name));
            r->addWidget(v);
            items->addLayout(r);
        };
        total(QStringLiteral("dispatchPage.detail.totals.subtotal"), order.subtotalAmount, "dispatch_total_subtotal");
        // Delivery and tip lines appear only above zero; subtotal and total are shown even when
        // they are 0.
        if (order.deliveryFee > 0)
            total(QStringLiteral("dispatchPage.detail.totals.delivery"), order.deliveryFee, "dispatch_total_delivery");
        if (order.tipsAmount > 0)
            total(QStringLiteral("dispatchPage.detail.totals.tip"), order.tipsAmount, "dispatch_total_tip");
        total(QStringLiteral("dispatchPage.detail.totals.total"), order.totalAmount, "dispatch_total_total", true);
        items->addStretch(1);
        sides->addLayout(items, 1);

        auto* customer = new QVBoxLayout;
        customer->addWidget(heading(QStringLiteral("dispatchPage.detail.customerHeader")));
        const QString name = order.customerName.value_or(QString()).trimmed();
        customer->addWidget(
            plainLabel(name.isEmpty() ? text(QStringLiteral("dispatchPage.guest")) : name, body, 16, QFont::Bold));
        const QString phone = order.customerPhone.value_or(QString()).trimmed();
        const QString address = order.customerAddress.value_or(QString()).trimmed();
        if (!phone.isEmpty())
            kv(customer, QStringLiteral("dispatchPage.detail.customer.phone"), phone,
               QStringLiteral("dispatch_customer_phone"));
        if (!address.isEmpty())
            kv(customer, QStringLiteral("dispatchPage.detail.customer.address"), address,
               QStringLiteral("dispatch_customer_address"));
        if (!order.note.trimmed().isEmpty())
            kv(customer, QStringLiteral("dispatchPage.detail.customer.notes"), order.note.trimmed(),
               QStringLiteral("dispatch_customer_notes"));
        customer->addStretch(1);
        sides->addLayout(customer, 1);
        bodyColumn->addLayout(sides);
    }
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    body->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    return pane;
}

// The overlay is a child laid over the page outside its layout, so its size is set by hand and
// resizeEvent has to build it again. Without a selected row the old overlay is retired and none
// takes its place.
void DispatchPage::buildDetail()
{
    if (m_overlay) retire(m_overlay);
    if (!m_selected) return;
    auto* overlay = new QWidget(this);
    overlay->setObjectName(QStringLiteral("DispatchDetailOverlay"));
    overlay->setGeometry(rect());
    auto* scrim = new Scrim([this] { _closeDetail(); }, overlay);
    scrim->setGeometry(overlay->rect());
    QWidget* pane = buildPane();
    // Parented after the scrim, so the pane lies above it, and before show, so it becomes visible
    // together with the overlay.
    pane->setParent(overlay);
    // The pane keeps to the right edge and is no wider than the page. A wanted width of 900 gives
    // x 300 on a page 1200 wide, while a page 800 wide gives a pane of 800 at x 0.
    const int paneWidth = std::min(w(900), overlay->width());
    pane->setGeometry(overlay->width() - paneWidth, 0, paneWidth, overlay->height());
    overlay->show();
    overlay->raise();
    m_overlay = overlay;
}

void DispatchPage::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    if (m_overlay) buildDetail();
}

// Takes the row by value, so it survives while the dialog is open. The issue text is read when the
// dialog is made, and a later refresh does not change it.
QCoro::Task<> DispatchPage::showIssue(SimpleOrder row)
{
    auto* dialog = new IssueDialog(context(), row.id, issueText(statusOf(m_statuses, row.id)));
    auto asking = dialog->ask();
    co_await guarded(asking);
}

// The search field outlasts a redraw, so its placeholder text is set here; the texts of the
// buckets, the rows and the pane are made anew by redraw.
void DispatchPage::retranslate()
{
    m_searchField->setPlaceholderText(text(QStringLiteral("dispatchPage.search")));
    redraw();
}
