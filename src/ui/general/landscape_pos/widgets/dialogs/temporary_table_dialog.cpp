/*
 * Loads the standing orders, keeps the open ones and shows each as a pressable row that answers
 * the dialog with its order. The constructor builds the widgets and then starts load(), which
 * Retry also calls. A load goes from begin() through _loadTemporaryTables() to redraw(), where
 * finish() ends the loading state; a failure goes to fail() instead. The rows are rebuilt from
 * m_orders on each successful load.
 */
#include "ui/general/landscape_pos/widgets/dialogs/temporary_table_dialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "extensions/date_time_extension.h"
#include "services/orvo/party_service.h"
#include "ui/general/landscape_pos/widgets/dialogs/column_row.h"
#include "ui/general/landscape_pos/widgets/tiles/selectable_tile.h"
#include "ui/kit/load_state.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {
constexpr int kEdge = 40;  // kept from the window's edges
// Order#, Table, Server, Time, Total.
const QList<RowColumn> kColumns{{2.0 / 13}, {3.0 / 13}, {3.0 / 13}, {3.0 / 13}, {2.0 / 13, true}};
}  // namespace

QList<SimpleOrder> TemporaryTableDialog::temporaryTables(const QList<SimpleOrder>& orders)
{
    QList<SimpleOrder> out;
    for (const SimpleOrder& o : orders)
        if (o.isStandingOrder && orderStatusOf(o) == OrderStatus::Open) out.append(o);
    // A stable sort keeps orders with the same creation time in the order they came in.
    std::stable_sort(out.begin(), out.end(),
                     [](const SimpleOrder& a, const SimpleOrder& b) { return a.created < b.created; });
    return out;
}

TemporaryTableDialog::TemporaryTableDialog(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("TemporaryTableDialog"));
    setKind(this, "card8");
    setDismissible(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    m_header = new DialogHeader(
        objectName(), {64, 22, QFont::DemiBold, 32}, [this] { finish(); }, this);
    m_header->setTitle(Translator::tr(QStringLiteral("floorPlan.temporaryTables")));
    column->addWidget(m_header);

    QStringList columnTitles;
    for (const char* key : {"columnOrder", "columnTable", "columnServer", "columnTime", "columnTotal"})
        columnTitles << Translator::tr(QStringLiteral("floorPlan.") + QLatin1String(key));
    auto* titles = new ColumnRow(kColumns, columnTitles, true, this);
    titles->setObjectName(QStringLiteral("TemporaryTableTitles"));
    // The title row is the same pressable ColumnRow as the data rows, so it is disabled to take no
    // clicks.
    titles->setEnabled(false);
    setTextSize(titles, 16, QFont::Bold);
    column->addWidget(titles);
    auto* rule = new QWidget(this);
    rule->setFixedHeight(2);
    setKind(rule, "darkRule");
    column->addWidget(rule);

    auto* list = new QWidget(this);
    setKind(list, "panel");
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    // This stretch holds the rows at the top and must stay the last item: redraw() inserts in
    // front of it and never removes it.
    m_rows->addStretch(1);
    m_load = new LoadState(verticalScroll(this, list), this);
    m_load->setObjectName(QStringLiteral("TemporaryTableLoad"));
    m_load->setEmptyText(Translator::tr(QStringLiteral("floorPlan.noTemporaryTables")));
    m_load->emptyLabel()->setObjectName(QStringLiteral("TemporaryTableEmpty"));
    m_load->setSpinnerColor(currentTheme().primary);
    m_load->setRetry([this] { load(); });
    column->addWidget(m_load, 1);

    // Comes last, because load() uses m_load and redraw() uses m_rows.
    load();
}

void TemporaryTableDialog::load()
{
    m_load->begin();
    run([this] { return _loadTemporaryTables(); }, {}, [this](const RunFailure& failure) { m_load->fail(failure); },
        {.what = QStringLiteral("temporary tables")});
}

QSize TemporaryTableDialog::sizeHint() const
{
    // In a 1024 by 768 parent the room is 944 by 688, so the hint becomes 944 by 660; without a
    // parent it is the full 960 by 660.
    const QSize room = parentWidget() ? parentWidget()->size() - QSize(2 * kEdge, 2 * kEdge) : QSize(960, 660);
    return QSize(960, 660).boundedTo(room);
}

QCoro::Task<> TemporaryTableDialog::_loadTemporaryTables()
{
    auto listing = FloorPlanService::temporaryTableOrders();
    const QList<SimpleOrder> orders = co_await guarded(listing);
    // m_orders takes the filtered and sorted list, so the rows and orders() agree on content and
    // order.
    m_orders = temporaryTables(orders);
    redraw();
}

void TemporaryTableDialog::redraw()
{
    // Stops at one item, the trailing stretch. takeAt() hands the item over and an item does not
    // own its widget, so both are deleted.
    while (m_rows->count() > 1) {
        QLayoutItem* item = m_rows->takeAt(0);
        delete item->widget();
        delete item;
    }
    m_load->finish(m_orders.isEmpty());
    QWidget* list = m_rows->parentWidget();
    for (int i = 0; i < m_orders.size(); ++i) {
        const SimpleOrder& o = m_orders[i];
        auto* row = new ColumnRow(kColumns,
                                  {o.getAdjustedOrderNumber(), o.tableName.value_or(QString()), o.serverName,
                                   DateTimeExtension::format(o.created.toLocal(), QStringLiteral("h:mm a")),
                                   MathUtils::currencyFormat(o.totalAmount)},
                                  true, list);
        row->setObjectName(rowName(o.id));
        // The order is captured by value, so the press does not depend on m_orders, which a later
        // load replaces.
        connect(row, &QAbstractButton::clicked, this, [this, o] { answer(o); });
        m_rows->insertWidget(i, row);
    }
}

void TemporaryTableDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}

bool TemporaryTableDialog::isLoading() const
{
    return m_load->isLoading();
}
