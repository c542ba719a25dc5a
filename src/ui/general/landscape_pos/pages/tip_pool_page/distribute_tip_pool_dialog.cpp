/*
 * Collects recipients and amounts in one list, m_recipients, and sends it off as the distribution
 * of the pool given to the constructor. The embedded view reports taps through the callbacks: edit
 * and add start coroutines that change the list and then call redraw, which hands the view fresh
 * rows and totals. A change to the list that skips redraw would not show. OK runs its checks
 * first, posts the request, and answers the dialog only when a distribution came back.
 */
#include "ui/general/landscape_pos/pages/tip_pool_page/distribute_tip_pool_dialog.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include <QSet>
#include <QVBoxLayout>

#include "platform/run_for.h"
#include "platform/ui_feedback.h"
#include "providers/tip_pools.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/add_employee_dialog.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/set_recipient_amount_dialog.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_split_view.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

DistributeTipPoolDialog::DistributeTipPoolDialog(const PageContext& context, TipPool pool)
    : OverlayOf(context), m_pool(std::move(pool))
{
    setObjectName(QStringLiteral("DistributeTipPoolDialog"));
    setDismissible(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    TipSplitView::Actions actions;
    actions.edit = [this](int row) { run([this, row] { return _onEditAmount(row); }); };
    actions.add = [this] { run([this] { return _onAddEmployee(); }); };
    actions.cancel = [this] { finish(); };
    actions.ok = [this] { run([this] { return _onOk(); }, {}, {}, {.what = QStringLiteral("distribute tip pool")}); };
    m_view = new TipSplitView(QStringLiteral("DistributeTip"), std::move(actions), this);
    m_view->setTitle(m_pool.name);
    column->addWidget(m_view);
    redraw();
}

double DistributeTipPoolDialog::_distributed() const
{
    double sum = 0;
    for (const auto& r : m_recipients) sum += r.amount;
    return sum;
}

void DistributeTipPoolDialog::redraw()
{
    QList<TipSplitView::Row> rows;
    for (const auto& r : m_recipients) rows.append({r.staff, r.amount, false});
    m_view->setRows(rows, _tipsDeclared(), _remaining());
}

// Staff already in the list are passed as excluded, so that nobody is added twice. Each person
// picked starts at 0, which leaves the remaining figure unchanged until an amount is entered.
QCoro::Task<> DistributeTipPoolDialog::_onAddEmployee()
{
    QSet<int> excluded;
    for (const auto& r : m_recipients) excluded.insert(r.staffId);
    auto* dialog = new AddEmployeeDialog(context(), excluded);
    auto asking = dialog->ask();
    const std::optional<QList<Staff>> picked = co_await guarded(asking);
    if (!picked || picked->isEmpty()) co_return;
    for (const Staff& s : *picked) m_recipients.append(TipPoolDistributionDetails{s.id.value_or(0), s.nickName, 0});
    redraw();
}

QCoro::Task<> DistributeTipPoolDialog::_onEditAmount(int index)
{
    if (index < 0 || index >= m_recipients.size()) co_return;
    const TipPoolDistributionDetails recipient = m_recipients[index];
    SetRecipientAmountDialog::Figures figures;
    figures.title = m_pool.name;
    figures.totalAmount = _tipsDeclared();
    figures.recipientName = recipient.staff;
    figures.currentAmount = recipient.amount;
    // The recipient's own amount is added back, since it is about to be replaced. With 100.00 in
    // the pool and 60.00 handed out, 25.00 of it to this person, the figure is 100 - 60 + 25 =
    // 65.00.
    figures.availableAmount = _tipsDeclared() - _distributed() + recipient.amount;
    auto* dialog = new SetRecipientAmountDialog(context(), figures);
    auto asking = dialog->ask();
    const std::optional<double> amount = co_await guarded(asking);
    // The index is checked again because m_recipients is shared with the other handlers while this
    // coroutine is suspended.
    if (!amount || index >= m_recipients.size()) co_return;
    m_recipients[index].amount = *amount;
    redraw();
}

QCoro::Task<> DistributeTipPoolDialog::_onOk()
{
    if (m_sending) co_return;
    // Amounts are doubles, so a sum that is right to the cent can still miss the balance by a tiny
    // fraction. For a balance of 100.00, three times 33.33 leaves 0.01 and is refused, while 33.34
    // + 33.33 + 33.33 passes. The absolute value refuses a cent too much as well.
    if (std::abs(_remaining()) >= 0.005) {
        FailedAlert::show(context(), text(QStringLiteral("tipPoolPage.distributeRemainingError")));
        co_return;
    }
    // The server records who paid the pool out: nobody signed in, no distribution.
    const std::optional<Staff> staff = container().notifier(staffServiceProvider)->currentStaff();
    const int staffId = staff ? staff->id.value_or(0) : 0;
    if (staffId == 0) {
        FailedAlert::show(context(), text(QStringLiteral("tipPoolPage.signInRequired")));
        co_return;
    }
    const TipPoolDistributionRequest request{staffId, m_recipients};
    // Set before the first suspension, so a second OK during the wait returns at the top.
    m_sending = true;
    auto busy = overlays().holdBusy();
    TipPoolPayout::Result result;
    auto sending = container()
                       .notifier(tipPoolsProvider)
                       ->distributeTipPool(m_pool, request, container().read(uiFeedbackProvider));
    result = co_await guarded(sending);
    busy.release();
    m_sending = false;
    // Tested ahead of the missing distribution, because an unknown outcome must not be reported as
    // a plain failure.
    if (result.posting.outcome == MoneyPosting::Outcome::NotKnown) {
        // It may have gone through: the recipients stay, and the next OK checks it first.
        FailedAlert::show(context(), MoneyPosting::notKnownMessage(result.posting));
        co_return;
    }
    if (!result.distribution) {
        // The recipients stay for another try.
        FailedAlert::show(context(), text(QStringLiteral("tipPoolPage.distributeFailed")));
        co_return;
    }
    const TipPoolDistribution done = *result.distribution;
    // The print is started but not awaited, so the dialog is answered without waiting for the
    // printer.
    runFor(&container(), PrinterService::printTipPoolDistributions(done), {}, {},
           {.what = QStringLiteral("print tip pool distribution")});
    answer(done);
}

QSize DistributeTipPoolDialog::sizeHint() const
{
    return sizeForWidth(r(TipSplitView::designWidth()));
}

void DistributeTipPoolDialog::retranslate()
{
    m_view->retranslate();
}

void DistributeTipPoolDialog::applyTheme(const AppTheme& theme)
{
    setKind(this, "card8");
    m_view->applyTheme(theme);
}
