/*
 * Lets a member divide their declared tips among colleagues and tip pools. Staff and pool lines
 * live in two lists but appear as one run of rows, staff first, and that order is how a row number
 * finds its line again. An edit or an added employee changes the lists and then calls redraw(),
 * which passes the rows and the remaining amount to the view. OK answers with the lines that have
 * an amount; cancel finishes without an answer, which the clock-out takes as abandoned.
 */
#include "ui/general/landscape_pos/pages/clockIO_page/clock_out_tip_distribution_dialog.h"

#include <QSet>
#include <QVBoxLayout>

#include "models/general/staff/staff.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/add_employee_dialog.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/set_recipient_amount_dialog.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_split_view.h"
#include "ui/kit/style.h"

ClockOutTipDistributionDialog::ClockOutTipDistributionDialog(const PageContext& context, QString fullName, int staffId,
                                                             double totalTips, QList<TipDistribution> staffLines,
                                                             QList<TipDistribution> poolLines)
    : OverlayOf(context),
      m_fullName(std::move(fullName)),
      m_staffId(staffId),
      m_total(totalTips),
      m_staff(std::move(staffLines)),
      m_pools(std::move(poolLines))
{
    setObjectName(QStringLiteral("ClockOutTipDistributionDialog"));
    setDismissible(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    TipSplitView::Actions actions;
    // Editing and adding wait for another dialog, so they are coroutines started through run();
    // the row is captured by value because the callback returns before they end.
    actions.edit = [this](int row) { run([this, row] { return _onEditAmount(row); }); };
    actions.add = [this] { run([this] { return _onAddEmployee(); }); };
    actions.cancel = [this] { finish(); };
    actions.ok = [this] { answer(lines()); };
    m_view = new TipSplitView(QStringLiteral("ClockOutTip"), std::move(actions), this);
    m_view->setTitle(m_fullName);
    column->addWidget(m_view);
    redraw();
}

double ClockOutTipDistributionDialog::_distributed() const
{
    double sum = 0;
    for (const auto& l : m_staff) sum += l.amount;
    for (const auto& l : m_pools) sum += l.amount;
    return sum;
}

// Worked out afresh from the lines rather than stored, so it cannot drift from them: a total of 50
// with lines of 20 and 10 leaves 20.
double ClockOutTipDistributionDialog::_remaining() const
{
    return m_total - _distributed();
}

// Lines without a positive amount are dropped. If none remain, the empty list still counts as an
// answer, unlike cancel.
QList<TipDistribution> ClockOutTipDistributionDialog::lines() const
{
    QList<TipDistribution> out;
    for (const auto& l : m_staff)
        if (l.amount > 0) out.append(l);
    for (const auto& l : m_pools)
        if (l.amount > 0) out.append(l);
    return out;
}

void ClockOutTipDistributionDialog::redraw()
{
    QList<TipSplitView::Row> rows;
    for (const auto& l : m_staff) rows.append({l.name, l.amount, false});
    for (const auto& l : m_pools) rows.append({l.name, l.amount, true});
    m_view->setRows(rows, m_total, _remaining());
}

QCoro::Task<> ClockOutTipDistributionDialog::_onEditAmount(int row)
{
    // Rows past the staff lines belong to pools: with three staff lines, row 4 is the pool at
    // index 1.
    const bool pool = row >= m_staff.size();
    const TipDistribution line = pool ? m_pools.value(row - int(m_staff.size())) : m_staff.value(row);
    SetRecipientAmountDialog::Figures figures;
    figures.title = m_fullName;
    figures.totalAmount = m_total;
    figures.recipientName = line.name;
    figures.currentAmount = line.amount;
    // The line's own amount is added back because the new one replaces it: with a total of 50, 30
    // distributed and 10 of that on this line, up to 30 is available.
    figures.availableAmount = m_total - _distributed() + line.amount;
    auto* dialog = new SetRecipientAmountDialog(context(), figures);
    auto asking = dialog->ask();
    const std::optional<double> amount = co_await guarded(asking);
    if (!amount) co_return;
    // Starting from a copy keeps the recipient's other details; only the amount changes.
    TipDistribution changed = line;
    changed.amount = *amount;
    if (pool)
        m_pools[row - int(m_staff.size())] = changed;
    else
        m_staff[row] = changed;
    redraw();
}

QCoro::Task<> ClockOutTipDistributionDialog::_onAddEmployee()
{
    // Leaves out the member and everyone already listed, so nobody gets a second line.
    QSet<int> excluded{m_staffId};
    for (const auto& l : m_staff) excluded.insert(l.staffId);
    auto* dialog = new AddEmployeeDialog(context(), excluded);
    auto asking = dialog->ask();
    const std::optional<QList<Staff>> picked = co_await guarded(asking);
    if (!picked || picked->isEmpty()) co_return;
    // New staff lines go before the pools and move the pool rows down, so the redraw must follow
    // for the row numbers to match again.
    for (const Staff& s : *picked) m_staff.append(TipDistribution::forStaff(s));
    redraw();
}

QSize ClockOutTipDistributionDialog::sizeHint() const
{
    return sizeForWidth(r(TipSplitView::designWidth()));
}

void ClockOutTipDistributionDialog::retranslate()
{
    m_view->retranslate();
}

void ClockOutTipDistributionDialog::applyTheme(const AppTheme& theme)
{
    setKind(this, "card8");
    m_view->applyTheme(theme);
}
