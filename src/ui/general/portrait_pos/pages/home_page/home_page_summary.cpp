/*
 * Shows the business day's orders and their totals under four status tabs that share one list.
 * Choosing a tab, by tap or by sideways swipe, starts a load: it updates the business day, fetches
 * the rows, and lets compute() turn them into lines and totals for the filter in force. The result
 * is kept in m_result and drawn by rebuilding the rows and filling the totals bar. Loads may
 * overlap when tabs change quickly, so a load whose filter is no longer the current one throws its
 * rows away.
 */
#include "ui/general/portrait_pos/pages/home_page/home_page_summary.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "constants/order_constants.h"
#include "constants/order_status.h"
#include "extensions/cents.h"
#include "extensions/string_extension.h"
#include "services/orvo/order_service.h"
#include "services/orvo/report_service.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/guarded.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/spinner.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shell/overlay_host.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

// Translation keys and also parts of the tabs' object names. The order must match the indices in
// filterFor(), or a tab would show another tab's orders.
const char* const kTabKeys[] = {"allOrders", "openOrders", "closedOrders", "voidOrders"};

bool passes(const SummaryOrder& row, const QString& filter)
{
    // An empty filter lets everything through; otherwise statuses are compared as values, not as
    // text.
    return filter.isEmpty() || orderStatusOf(row.orderStatus) == orderStatusOf(filter);
}

// A row that is neither void nor combined counts the smaller of its total and its payments.
qint64 paidCents(const SummaryOrder& row)
{
    const OrderStatus status = orderStatusOf(row.orderStatus);
    if (status == OrderStatus::Void || status == OrderStatus::Combined) return 0;
    // A missing total or payment counts as 0. A total of 20.00 with 25.00 paid counts 20.00, so
    // change is not taken as income; with 5.00 paid it counts 5.00.
    return Cents::fromAmount(std::min(row.total.value_or(0), row.paid.value_or(0)));
}

// A tab of the bar, underlined while chosen.
class SummaryTab : public QAbstractButton {
public:
    explicit SummaryTab(QWidget* parent) : QAbstractButton(parent)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setFixedHeight(px(44));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor primary = currentTheme().primary;
        QFont f = font();
        // QFont takes only pixel sizes above zero.
        f.setPixelSize(std::max(1, handpos::sp(dpText(14))));
        f.setWeight(isChecked() ? QFont::Bold : QFont::Normal);
        p.setFont(f);
        p.setPen(isChecked() ? primary : kit::grey600);
        // Wraps, as the four tabs share the width equally and a translated label may be longer
        // than its quarter.
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text());
        if (isChecked()) p.fillRect(QRect(0, height() - px(2), width(), px(2)), primary);
    }
};

}  // namespace

// ---- the computation ----

QString HomePageSummary::filterFor(int tabIndex)
{
    // The "closed" tab asks for the status "paid". Any index outside 1 to 3 gives the empty
    // filter, which shows all.
    switch (tabIndex) {
        case 1:
            return QStringLiteral("open");
        case 2:
            return QStringLiteral("paid");
        case 3:
            return QStringLiteral("void");
        default:
            return {};
    }
}

// Works on its arguments alone, with no widget or member involved. Example: order 12 is open and
// has an open and a paid part. Under "paid" the order itself does not match but its second part
// does, so the result holds that row, one line numbered "12-2", a count of 1 and an open count of
// 0.
SummaryResult HomePageSummary::compute(const QList<SummaryOrder>& fetched, const QString& filter)
{
    SummaryResult out;
    int count = 0;
    int open = 0;
    qint64 tips = 0;
    qint64 paid = 0;
    for (const SummaryOrder& row : fetched) {
        const QList<SummaryOrder> parts = row.orders.value_or(QList<SummaryOrder>{});
        // It takes two parts to make a split. A row with one part or none is counted as itself,
        // and a single part is ignored.
        const bool split = parts.size() >= 2;
        bool shown = passes(row, filter);
        // A split order is also let in by any one of its parts, since the parts may have other
        // statuses than the parent.
        if (!shown && split)
            for (const SummaryOrder& part : parts) shown = shown || passes(part, filter);
        if (!shown) continue;
        out.rows.append(row);
        // For a split the parts stand in for the parent. Counting both would add the same money
        // twice.
        const QList<SummaryOrder> counted = split ? parts : QList<SummaryOrder>{row};
        for (int i = 0; i < counted.size(); ++i) {
            const SummaryOrder& item = counted[i];
            // Checked for each part even when the parent matched, so a parent can be in out.rows
            // without a single line of its own.
            if (split && !passes(item, filter)) continue;
            ++count;
            if (orderStatusOf(item) == OrderStatus::Open) ++open;
            // Added up in whole cents and turned back into amounts at the end, so that sums of
            // many decimal fractions do not drift.
            tips += Cents::fromAmount(item.tip.value_or(0));
            paid += paidCents(item);
            SummaryLine line;
            // A part is numbered by its place in the parent's list, found by its id.
            int position = i + 1;
            // A part without an id keeps its place in the loop, which is the same list here.
            if (split && item.id)
                for (int j = 0; j < parts.size(); ++j)
                    if (parts[j].id == item.id) {
                        position = j + 1;
                        break;
                    }
            line.number = row.orderNumber.value_or(QString()) +
                          (split ? QStringLiteral("-") + QString::number(position) : QString());
            line.status = item.orderStatus;
            line.tableName = item.tableName.value_or(QString());
            line.total = item.total.value_or(0);
            line.orderType = item.orderType.value_or(QString());
            out.lines.append(line);
        }
    }
    out.summary.allOrderCount = count;
    out.summary.openOrderCount = open;
    out.summary.paidAmount = Cents::toAmount(paid);
    out.summary.tipsAmount = Cents::toAmount(tips);
    return out;
}

// ---- a row ----

HomePageSummaryOrderRow::HomePageSummaryOrderRow(const SummaryLine& line, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HomePageSummaryOrderRow-") + line.number);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(px(16), px(10), px(16), px(10));
    row->setSpacing(px(8));
    // Adds one of three equally wide columns. The lower label may be null, and the stretch below
    // keeps the upper labels level across columns of one and two lines.
    auto column = [this, row](QLabel* top, QLabel* below, Qt::Alignment align) {
        auto* box = new QVBoxLayout;
        box->setSpacing(px(2));
        top->setAlignment(align);
        box->addWidget(top);
        if (below) {
            below->setAlignment(align);
            box->addWidget(below);
        }
        box->addStretch(1);
        row->addLayout(box, 1);
    };
    auto* number = handpos::label(this, QStringLiteral("SummaryRowNumber"), dpText(14), QFont::Bold);
    number->setText(Translator::tr(QStringLiteral("orderNum")) + QStringLiteral(": ") + line.number);
    QLabel* table = nullptr;
    // Without a table name no label is made at all, so the number stands alone in its column.
    if (!line.tableName.isEmpty()) {
        table = handpos::label(this, QStringLiteral("SummaryRowTable"), dpText(13), QFont::Normal, "hhMuted");
        table->setText(Translator::tr(QStringLiteral("table")) + line.tableName);
    }
    column(number, table, Qt::AlignLeft);
    auto* status =
        handpos::label(this, QStringLiteral("SummaryRowStatus"), dpText(14), QFont::Bold,
                       orderStatusOf(line.status) == OrderStatus::Paid ? "hhPrimaryText" : "hhSelectionText");
    status->setText(OrderConstants::shownOrderStatus(line.status));
    column(status, nullptr, Qt::AlignCenter);
    auto* total = handpos::label(this, QStringLiteral("SummaryRowTotal"), dpText(14), QFont::Bold);
    total->setText(MathUtils::currencyFormat(line.total));
    auto* type = handpos::label(this, QStringLiteral("SummaryRowType"), dpText(13), QFont::Normal, "hhMuted");
    type->setText(StringExtension::capitalizeFirstLetter(line.orderType));
    column(total, type, Qt::AlignRight);
}

void HomePageSummaryOrderRow::paintEvent(QPaintEvent*)
{
    // The row paints its own white ground and a one pixel line along the bottom, which separates
    // it from the next row.
    QPainter p(this);
    p.fillRect(rect(), kit::white);
    p.fillRect(QRect(0, height() - 1, width(), 1), handpos::withOpacity(kit::grey500, 0.5));
}

// ---- the tab ----

HomePageSummary::HomePageSummary(PageContext context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("HomePageSummary"));
    m_body = new QWidget(this);
    setKind(m_body, "hhSurface");
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(m_body);
    setKind(bar, "hhPage");
    auto* tabs = new QHBoxLayout(bar);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        auto* tab = new SummaryTab(bar);
        tab->setObjectName(QStringLiteral("SummaryTab-") + QString::fromLatin1(kTabKeys[i]));
        connect(tab, &QAbstractButton::clicked, this, [this, i] { selectTab(i); });
        tabs->addWidget(tab, 1);
        m_tabs.append(tab);
    }
    m_tabs.first()->setChecked(true);
    column->addWidget(bar);
    column->addWidget(handpos::divider(m_body));

    // The body hands its row layout back through m_rows, which showResult() fills; both rely on
    // the layout's last item staying in place.
    QWidget* list = handpos::listBody(&m_rows);
    auto* scroll = handpos::scrollArea(m_body, QStringLiteral("HomePageSummaryList"), list);
    // The four tabs share this one list: a sideways swipe over it moves to the neighbouring tab.
    scroll->viewport()->installEventFilter(this);
    // The body covers the viewport and receives the mouse first, so watching the viewport alone
    // would miss swipes that start on the body.
    list->installEventFilter(this);
    column->addWidget(scroll, 1);

    auto* totals = new QWidget(m_body);
    totals->setObjectName(QStringLiteral("HomePageSummaryTotals"));
    totals->setAttribute(Qt::WA_StyledBackground);
    QPalette pal = totals->palette();
    pal.setColor(QPalette::Window, currentTheme().primary);
    totals->setPalette(pal);
    totals->setAutoFillBackground(true);
    auto* lines = new QVBoxLayout(totals);
    lines->setContentsMargins(px(20), px(14), px(20), px(14));
    lines->setSpacing(px(6));
    for (int i = 0; i < 4; ++i) {
        auto* line = new QHBoxLayout;
        auto* label = handpos::label(totals, QStringLiteral("SummaryTotalLabel-%1").arg(i), dpText(18), QFont::DemiBold,
                                     "hhWhiteText");
        auto* value = handpos::label(totals, QStringLiteral("SummaryTotalValue-%1").arg(i), dpText(18), QFont::Bold,
                                     "hhWhiteText");
        line->addWidget(label, 1);
        line->addWidget(value);
        lines->addLayout(line);
        m_totalLabels.append(label);
        m_totalValues.append(value);
    }
    // Measured after all four lines are in the layout; earlier it would cover little more than the
    // margins. Being fixed, the bar keeps its height while the list takes the rest.
    totals->setFixedHeight(lines->sizeHint().height());
    column->addWidget(totals);
    m_load = handpos::loadStateColumn(m_body, this, QStringLiteral("HomePageSummaryLoad"));
    m_load->setRetry([this] { startLoad(); });
    retranslate();
    // Draws the result held so far, so the totals have texts before the first answer arrives.
    showResult(m_result);
    startLoad();
}

void HomePageSummary::retranslate()
{
    for (int i = 0; i < m_tabs.size(); ++i) m_tabs[i]->setText(Translator::tr(QString::fromLatin1(kTabKeys[i])));
    // Same order as the values set in showResult(); changing one without the other would put a
    // number under the wrong label.
    const char* keys[] = {"totalOrders", "totalPaid", "totalTips", "openOrders"};
    for (int i = 0; i < 4; ++i)
        m_totalLabels[i]->setText(Translator::tr(QString::fromLatin1(keys[i])) + QStringLiteral(": "));
}

void HomePageSummary::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

// Looks at press and release only and passes them on, so the list still scrolls and reacts as
// usual.
bool HomePageSummary::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        m_swipeFrom = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease && m_swipeFrom) {
        // Needs a press seen earlier; the start point is dropped after use, so a stray release
        // cannot be measured against an old press.
        const QPoint moved = static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - *m_swipeFrom;
        m_swipeFrom.reset();
        // Far enough, and more than twice as wide as high, so that slanted scrolling does not
        // change the tab. With px(60) at 60, a move of 80 across and 30 down passes, as 80 > 60
        // both times; 80 across and 50 down does not, as 80 < 100.
        if (std::abs(moved.x()) > px(60) && std::abs(moved.x()) > 2 * std::abs(moved.y()))
            selectTab(m_tab + (moved.x() < 0 ? 1 : -1));  // leftwards: the next tab
    }
    return QWidget::eventFilter(watched, event);
}

void HomePageSummary::selectTab(int index)
{
    // Swipes pass the neighbour's index unchecked, so a swipe beyond the first or last tab ends
    // here without effect.
    if (index < 0 || index >= m_tabs.size()) return;
    m_tab = index;
    // Sets every tab, because a checkable button flips itself when clicked and a second tap on the
    // chosen tab would leave none marked. Such a tap still loads again.
    for (int i = 0; i < m_tabs.size(); ++i) m_tabs[i]->setChecked(i == index);
    startLoad();
}

void HomePageSummary::startLoad()
{
    // The number of this load travels with its callbacks, so that the load state can tell which of
    // several overlapping loads is reporting. It hides the method of the same name, hence
    // this->load() below.
    const int load = m_load->begin();
    runFor(
        this, [this] { return this->load(); },
        [this, load] {
            m_loaded = true;
            m_load->finish(false, load);
            emit loaded();
        },
        [this, load](const RunFailure& failure) {
            // Said where the totals would be, with Retry; the last good totals stay under it.
            m_loaded = true;
            m_load->fail(failure, load);
            emit loaded();
        },
        {.what = QStringLiteral("summary")});
}

// Only a failed business day is caught here. A failed fetch of the orders leaves through the
// coroutine and reaches the failure handler in startLoad().
QCoro::Task<> HomePageSummary::load()
{
    const DateTime now = Clock::current().now();
    try {
        auto period = m_context.container->notifier(orderServiceProvider)->businessDay(m_day, now);
        // Assigned only on success, so a failure keeps the period of the last good load.
        m_day = co_await guardedBy(this, period);
    } catch (const std::exception& e) {
        // The stored period (empty before a first success) is asked for all the same; when the
        // server is away that load fails too and says so in place.
        LogService::info(QStringLiteral("summary business day: ") + exceptionText(e));
    }
    // Remembered before the wait, because the user can change tabs while the rows are on their
    // way. The comparison below needs the filter this load began with.
    const QString filter = this->filter();
    // Refused without asking where nothing may leave: the summary is the order server's.
    auto fetching = ReportService::getSummaryOrders(m_day.end, m_day.start);
    const QList<SummaryOrder> rows = co_await guardedBy(this, fetching);
    // A newer tab's load may have finished first: only the current filter is drawn.
    if (filter != this->filter()) co_return;
    // Stored only now, so until a new result is complete the previous one stays both in memory and
    // on screen.
    m_result = compute(rows, filter);
    showResult(m_result);
}

void HomePageSummary::showResult(const SummaryResult& result)
{
    // Leaves the last item of the layout, and new rows go in front of it. Taking an item does not
    // free its widget, so the widget is handed to the event loop for deletion and the item is
    // deleted here.
    while (m_rows->count() > 1) {
        QLayoutItem* item = m_rows->takeAt(0);
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    for (int i = 0; i < result.lines.size(); ++i)
        m_rows->insertWidget(i, new HomePageSummaryOrderRow(result.lines[i], m_rows->parentWidget()));
    // Absent figures are shown as 0, which also covers a result that has not been computed yet.
    const Summary& s = result.summary;
    m_totalValues[0]->setText(QString::number(s.allOrderCount.value_or(0)));
    m_totalValues[1]->setText(MathUtils::currencyFormat(s.paidAmount.value_or(0)));
    m_totalValues[2]->setText(MathUtils::currencyFormat(s.tipsAmount.value_or(0)));
    m_totalValues[3]->setText(QString::number(s.openOrderCount.value_or(0)));
}

QStringList HomePageSummary::totalsTexts() const
{
    QStringList out;
    // The label already ends in a colon and a space, so joining the two gives the line as it reads
    // on screen.
    for (int i = 0; i < 4; ++i) out << m_totalLabels[i]->text() + m_totalValues[i]->text();
    return out;
}
