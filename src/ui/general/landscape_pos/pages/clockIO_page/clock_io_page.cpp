/*
 * Walks one staff member through clocking in or out as a chain of coroutines started by the first
 * show event. A shift look-up on the server picks the branch, and the steps behind it pass a bool
 * back up: true means the server took the clock-in or clock-out, false means a step failed or was
 * abandoned. On the way the steps fill the direction, the active shift and the clock times, which
 * the greeting reads at the end. So the greeting may be built only after the chain has returned
 * true; on false the page closes instead. The clock-out call comes last, after the questions, so
 * giving up before it leaves the member clocked in.
 */
#include "ui/general/landscape_pos/pages/clockIO_page/clock_io_page.h"

#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "models/general/tip_pool/tip_pool.h"
#include "models/orvo/data/data.h"
#include "platform/run_for.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/tip_pool_api/tip_pool_api.h"
#include "services/orvo/printer_service.h"
#include "ui/general/landscape_pos/pages/clockIO_page/clock_io_view.h"
#include "ui/general/landscape_pos/pages/clockIO_page/clock_out_tip_distribution_dialog.h"
#include "ui/general/landscape_pos/pages/clockIO_page/ot_request_view.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/shift_selection_view.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/bounded_text.h"
#include "utils/date_time.h"
#include "utils/log_service.h"

namespace {

// Added to the present time to close the open-order search one day ahead.
constexpr qint64 kDaySeconds = 86400;
// Six hours in seconds: how far before the clock-in the tip search reaches when no earlier shift
// end is known.
constexpr qint64 kTipsWindowSeconds = 21600;

// This and the helpers below read store data that may be absent at each level: the data, its
// settings section, or the value itself. A gap at any level counts as "off", so an unloaded store
// refuses a clock-in without a shift.
bool clockInWithoutShift(const std::shared_ptr<const Data>& data)
{
    return data && data->clockInOutSettings && data->clockInOutSettings->clockInWithoutShift.value_or(false);
}
bool printReportAtClockOut(const std::shared_ptr<const Data>& data)
{
    return data && data->clockInOutSettings && data->clockInOutSettings->printReportAtClockOut.value_or(false);
}
// Without the setting the shift's end is the limit.
int thresholdMinutes(const std::shared_ptr<const Data>& data)
{
    return data && data->clockInOutSettings ? data->clockInOutSettings->threshold.value_or(0) : 0;
}
// Tips are shared in the dialog for the value "manual" alone; a missing setting or another value
// skips that step and sends an empty list.
bool sharesTipsByHand(const std::shared_ptr<const Data>& data)
{
    return data && data->tipsSetting &&
           data->tipsSetting->tipSharingType.value_or(QString()) == QLatin1String("manual");
}

}  // namespace

ClockIOPage::ClockIOPage(const PageContext& context, Staff staff)
    : OverlayOf(context), m_staff(std::move(staff)), m_api(ApiService().staff())
{
    setObjectName(QStringLiteral("ClockIOPage"));
    // Nothing of its own while the steps run: only their dialogs show, and no tap outside ends
    // a step half-way.
    setDismissible(false);
    setBarrierColor(kit::transparent);
    // The layout stays empty until showGreeting() adds the view, and sizeHint() is 0 by 0 for the
    // same period.
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

// The context and staff are taken by value because a coroutine outlives the call that started it;
// reference parameters could dangle after the first suspension.
QCoro::Task<> ClockIOPage::show(PageContext context, Staff staff)
{
    auto* page = new ClockIOPage(context, std::move(staff));
    auto asking = page->ask();
    co_await asking;  // unguarded: not a member; a static helper; touches nothing once the page is gone
}

double ClockIOPage::tipsDeclared(const QList<SimpleOrder>& orders, const QString& nickName)
{
    double total = 0;
    // Orders are matched by the server's nickname, not by staff id, and unpaid ones are left out.
    // A paid order with a tip of 5.00 and a gratuity of 2.00 adds 7.00.
    for (const SimpleOrder& o : orders)
        if (o.serverName == nickName && orderPaid(o)) total += o.tipsAmount + o.gratutityAmount;
    return total;
}

QSize ClockIOPage::sizeHint() const
{
    return m_view ? sizeForWidth(r(780)) : QSize(0, 0);
}

void ClockIOPage::showEvent(QShowEvent* event)
{
    OverlayOf::showEvent(event);
    // A widget gets a show event each time it is shown again; without this flag a second one would
    // start another clock-in or clock-out beside the first.
    if (m_started) return;
    m_started = true;
    Page::run([this] { return run(); }, {}, {}, {.what = QStringLiteral("time clock")});
}

QCoro::Task<> ClockIOPage::run()
{
    auto handling = _handleShift(m_staff);
    const bool done = co_await guarded(handling);
    // False needs no message here: the step that failed has already shown its own, and an
    // abandoned step closes silently.
    if (done)
        showGreeting();
    else
        finish();
}

void ClockIOPage::failed(const QString& key)
{
    FailedAlert::show(context(), text(key));
}

QCoro::Task<bool> ClockIOPage::_handleShift(Staff staff)
{
    auto looking = m_api.getShift(QString::number(staff.id.value_or(0)));
    const ShiftLookup open = co_await guarded(looking);
    // Where the time clock cannot be asked at all, in its own words.
    if (open.refused) {
        FailedAlert::show(context(), open.error);
        co_return false;
    }
    // Not knowing is not "no open shift": no second clock-in on a server that did not answer.
    if (open.status == ShiftLookup::Status::Failed) {
        LogService::info(QStringLiteral("Time clock - shift look-up failed for staff %1: %2")
                             .arg(staff.id.value_or(0))
                             .arg(open.error));
        failed(QStringLiteral("clockInOut.shiftLookupFailed"));
        co_return false;
    }
    // The second condition also protects the dereference below: a look-up without a shift goes to
    // the clock-in branch whatever its status.
    if (open.status == ShiftLookup::Status::NoOpenShift || !open.shift) {
        auto clocking = clockIn(staff);
        co_return co_await guarded(clocking);
    }
    auto clocking = clockOutClockedIn(staff, *open.shift);
    co_return co_await guarded(clocking);
}

QCoro::Task<bool> ClockIOPage::clockIn(Staff staff)
{
    const int id = staff.id.value_or(0);
    auto listing = m_api.getAvailableShift(id);
    // Several shifts are offered for choice, and closing that choice abandons the clock-in. A
    // single shift is taken without asking. With none, the member goes on only if the setting
    // allows it, and `shift` then stays empty.
    const QList<Shift> shifts = co_await guarded(listing);
    std::optional<Shift> shift;
    if (shifts.size() > 1) {
        auto choosing = ShiftSelectionView::show(context(), shifts);
        shift = co_await guarded(choosing);
        if (!shift) co_return false;
    } else if (shifts.size() == 1) {
        shift = shifts.first();
    } else if (!clockInWithoutShift(storeData())) {
        auto* alert = new StatusAlert(context(), StatusAlert::Kind::Info, text(QStringLiteral("clockInOut.noShift")));
        auto telling = alert->ask();
        co_await guarded(telling);
        co_return false;
    }
    if (shift) m_activeShift = shift->getActiveShift();
    // Stays false both when the server declines and when the call throws, so the two cases end in
    // the same alert; a thrown error is logged as well.
    bool in = false;
    try {
        auto clocking = shift ? m_api.clockin(id, shift->id) : m_api.clockin(id);
        in = co_await guarded(clocking);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Time clock - clock in failed for staff %1: %2").arg(id).arg(exceptionText(e)));
    }
    if (!in) {
        failed(QStringLiteral("clockInOut.clockInFailed"));
        co_return false;
    }
    // Set only once the server has accepted, since the greeting chooses its wording from it.
    m_direction = QStringLiteral("in");
    co_return true;
}

QCoro::Task<bool> ClockIOPage::clockOutClockedIn(Staff staff, ShiftResponse open)
{
    bool out = false;
    const std::optional<Shift> shift = open.shift;
    // Without a shift, or without its end, there is no limit to compare with, so neither the early
    // nor the overtime question is asked.
    if (!shift || !shift->end) {
        auto clocking = _clockOutWithOpenOrderCheck(staff, kClockOut, open.attendance);
        out = co_await guarded(clocking);
    } else {
        // The threshold extends the shift's end: an end of 17:00 with a threshold of 15 gives a
        // limit of 17:15. Widening to qint64 before the multiplication keeps the seconds from
        // overflowing an int.
        const DateTime limit = shift->end->addSeconds(qint64(thresholdMinutes(storeData())) * 60);
        const DateTime now = Clock::current().now();
        // No attendance counts as nothing worked, which leads to the early question for any shift
        // with a positive duration.
        const int worked = open.attendance ? open.attendance->getDuration() : 0;
        // Either reason makes it early: with a limit of 17:15, a clock-out at 17:10 is early, and
        // so is one at 17:20 by someone who worked less than the shift's duration.
        if (limit.isAfter(now) || worked < shift->duration.value_or(0)) {
            auto* notice = new NoticeDialog(context(), std::nullopt, text(QStringLiteral("clockInOut.coEarly")),
                                            QStringLiteral("No"), QStringLiteral("Yes"));
            notice->setDismissible(false);
            auto asking = notice->ask();
            const std::optional<bool> early = co_await guarded(asking);
            // "No" and a notice closed without an answer both leave `out` false, so the member
            // stays clocked in.
            if (early && *early) {
                auto clocking = _clockOutWithOpenOrderCheck(staff, kClockOut, open.attendance);
                out = co_await guarded(clocking);
            }
        } else if (limit.isBefore(now)) {
            const DateTime clockIn = open.attendance && open.attendance->start ? *open.attendance->start : now;
            auto asking = OtRequestView::show(context(), staff.getFullName(), *shift, clockIn);
            const std::optional<bool> overtime = co_await guarded(asking);
            if (overtime && *overtime) {
                // Overtime needs two consents: the member's own request, then a passcode check for
                // the approveOT permission. Only with both is the clock-out sent, as
                // kRequestOvertime rather than kClockOut.
                auto checking = PosStaffPasscode::checkPermission(context(), {StaffPermission::approveOT}, true);
                const bool approved = co_await guarded(checking);
                if (approved) {
                    auto clocking = _clockOutWithOpenOrderCheck(staff, kRequestOvertime, open.attendance);
                    out = co_await guarded(clocking);
                }
            }
        } else {
            // Reached only when the present time equals the limit exactly and enough has been
            // worked: neither early nor overtime.
            auto clocking = _clockOutWithOpenOrderCheck(staff, kClockOut, open.attendance);
            out = co_await guarded(clocking);
        }
    }
    if (!out) co_return false;
    m_direction = QStringLiteral("out");
    // Empty for a clock-out without a shift, which makes the greeting leave out its shift row.
    m_activeShift = shift ? shift->getActiveShift() : QString();
    co_return true;
}

QCoro::Task<bool> ClockIOPage::_clockOutWithOpenOrderCheck(Staff staff, QString clockOutType,
                                                           std::optional<Attendance> attendance)
{
    // Stays empty unless tips are shared by hand; `transferTo` likewise stays empty unless a
    // colleague is picked below. Both go to _clockOut() as they are.
    QList<TipDistribution> lines;
    std::optional<int> transferTo;
    const DateTime clockedIn = attendance && attendance->start ? *attendance->start : Clock::current().now();
    auto finding = _getOpenOrderIdsForStaff(staff.nickName, clockedIn);
    const QList<QString> open = co_await guarded(finding);
    if (!open.isEmpty()) {
        const QString title = text(QStringLiteral("clockInOut.openOrdersTransferTitle"));
        auto* question = new NoticeDialog(context(), title,
                                          text(QStringLiteral("clockInOut.openOrdersTransferMessage"))
                                              .replace(QStringLiteral("{count}"), QString::number(open.size())),
                                          QStringLiteral("No"), QStringLiteral("Yes"));
        question->setDismissible(false);
        auto asking = question->ask();
        const std::optional<bool> transfer = co_await guarded(asking);
        // "Yes" leads to picking a colleague. Any other outcome needs a second confirmation, so
        // open orders are not left behind by a single tap.
        if (transfer && *transfer) {
            auto loading = m_api.getClockedInStaff();
            QList<ClockedInResponse> others = co_await guarded(loading);
            // The member is still clocked in at this point and may be in the list; removing them
            // prevents a handover to themselves.
            others.removeIf([&](const ClockedInResponse& c) { return c.staffId == staff.id.value_or(0); });
            // The names keep the order of `others`, so the index chosen in the picker leads
            // straight back to the staff id.
            QStringList names;
            for (const auto& c : others) names << c.staffName;
            auto* picker = new SelectionDialog(context(), text(QStringLiteral("clockInOut.transferToStaff")), names);
            auto picking = picker->ask();
            const std::optional<int> chosen = co_await guarded(picking);
            // Backing out of the picker abandons the whole clock-out, not just the transfer.
            if (!chosen || *chosen < 0 || *chosen >= others.size()) co_return false;
            transferTo = others[*chosen].staffId;
        } else {
            auto* confirm =
                new NoticeDialog(context(), title, text(QStringLiteral("clockInOut.continueClockOutWithoutTransfer")),
                                 QStringLiteral("No"), QStringLiteral("Yes"));
            confirm->setDismissible(false);
            auto confirming = confirm->ask();
            const std::optional<bool> goOn = co_await guarded(confirming);
            if (!goOn || !*goOn) co_return false;
        }
    }
    if (sharesTipsByHand(storeData())) {
        auto gathering = _getTipDistributions(staff, attendance);
        const std::optional<QList<TipDistribution>> shared = co_await guarded(gathering);
        // No value means the sharing was cancelled or its figures could not be loaded, and ends
        // the clock-out. An empty list is a valid answer: nothing is shared and the clock-out goes
        // on.
        if (!shared) co_return false;
        lines = *shared;
    }
    auto clocking = _clockOut(staff.id.value_or(0), clockOutType, lines, transferTo);
    co_return co_await guarded(clocking);
}

QCoro::Task<QList<QString>> ClockIOPage::_getOpenOrderIdsForStaff(QString nickName, DateTime start)
{
    QList<QString> ids;
    try {
        // The search runs from the clock-in to one day past now: for a clock-in at 09:00 and a
        // look-up at 17:00, it ends at 17:00 the next day.
        const DateTime end = Clock::current().now().addSeconds(kDaySeconds);
        auto fetching = ApiService().order().getOrdersByDate(start.toIso8601String(), end.toIso8601String(), QString());
        const QList<SimpleOrder> orders = co_await guarded(fetching);
        // Orders without an id are skipped. The caller uses the result for its count and to see
        // whether it is empty.
        for (const SimpleOrder& o : orders)
            if (o.serverName == nickName && orderStatusOf(o) == OrderStatus::Open && !o.id.isEmpty()) ids.append(o.id);
    } catch (const std::exception& e) {
        // Counts as no open orders.
        LogService::info(QStringLiteral("Time clock - open orders look-up failed: ") + exceptionText(e));
        ids.clear();
    }
    co_return ids;
}

QCoro::Task<std::optional<QList<TipDistribution>>> ClockIOPage::_getTipDistributions(
    Staff staff, std::optional<Attendance> attendance)
{
    const int id = staff.id.value_or(0);
    // Held while the requests below run and released on both paths before a dialog appears, which
    // would otherwise wait for the member with the busy state still on.
    auto busy = overlays().holdBusy();
    double total = 0;
    QList<TipDistribution> staffLines;
    QList<TipDistribution> poolLines;
    try {
        auto last = m_api.getLastShift(id);
        const std::optional<Attendance> previous = co_await guarded(last);
        const DateTime clockedIn = attendance && attendance->start ? *attendance->start : Clock::current().now();
        // Tips count from the end of the previous shift, so those earned between two shifts are
        // included. Without one, a clock-in at 10:00 makes the search start at 04:00.
        const DateTime from = previous && previous->end ? *previous->end : clockedIn.addSeconds(-kTipsWindowSeconds);
        auto fetching = ApiService().order().getOrdersByDate(from.toIso8601String(),
                                                             Clock::current().now().toIso8601String(), QString());
        const QList<SimpleOrder> orders = co_await guarded(fetching);
        total = tipsDeclared(orders, staff.nickName);
        auto working = m_api.getWorkingStaff();
        const QList<Staff> colleagues = co_await guarded(working);
        // The member cannot be a recipient of their own tips; the dialog also gets their id, to
        // keep them out of the employees that can be added.
        for (const Staff& s : colleagues)
            if (s.id != staff.id) staffLines.append(TipDistribution::forStaff(s));
        TipPoolApi pools;
        auto listing = pools.getTipPools();
        const QList<TipPool> all = co_await guarded(listing);
        for (const TipPool& p : all)
            if (p.enabled) poolLines.append(TipDistribution::forPool(p));
    } catch (const std::exception& e) {
        busy.release();
        LogService::info(
            QStringLiteral("Time clock - tip figures failed for staff %1: %2").arg(id).arg(exceptionText(e)));
        failed(QStringLiteral("clockInOut.tipFiguresFailed"));
        // Unlike the open-order look-up, a failure here stops the clock-out: going on would send
        // it without the tip shares.
        co_return std::nullopt;
    }
    busy.release();
    auto* dialog = new ClockOutTipDistributionDialog(context(), staff.getFullName(), id, total, staffLines, poolLines);
    auto asking = dialog->ask();
    const std::optional<QList<TipDistribution>> lines = co_await guarded(asking);
    co_return lines;
}

QCoro::Task<bool> ClockIOPage::_clockOut(int staffId, QString clockOutType, QList<TipDistribution> tipDistributions,
                                         std::optional<int> transferOrdersToStaffID)
{
    auto clocking = m_api.clockout(staffId, tipDistributions, transferOrdersToStaffID, clockOutType);
    const std::optional<ShiftResponse> answer = co_await guarded(clocking);
    // No answer means the clock-out did not succeed, so nothing is printed and the greeting is not
    // shown.
    if (!answer) {
        failed(QStringLiteral("clockInOut.clockOutFailed"));
        co_return false;
    }
    // An empty text makes the greeting show the present time instead.
    m_clockIO = answer->attendance ? answer->attendance->getClockIO() : QString();
    if (printReportAtClockOut(storeData())) {
        // The member is already clocked out here, so a printer error is logged and the step still
        // returns true; returning false would close the page as if nothing had happened.
        try {
            auto printing = PrinterService::printAttendance(*answer);
            co_await guarded(printing);
        } catch (const std::exception& e) {
            LogService::info(QStringLiteral("Time clock - clock-out report not printed: ") + exceptionText(e));
        }
        // Needs the report setting too, as it sits inside that branch. The job is handed to
        // runFor() with the container and not awaited, so the greeting does not wait for this
        // printout.
        if (!tipDistributions.isEmpty())
            runFor(&container(),
                   PrinterService::printTipShares(staffId, answer->tipShare.value_or(QList<TipSharingResponse>())));
    }
    co_return true;
}

// Turns the invisible page into a visible card. The view takes copies of the results, so they must
// be final by now.
void ClockIOPage::showGreeting()
{
    m_view = new ClockIOView(
        m_staff.getFullName(), m_direction, m_activeShift, m_clockIO, [this] { finish(); }, this);
    layout()->addWidget(m_view);
    // The view's constructor sets neither its label texts nor its icon; these two calls fill them
    // in.
    m_view->retranslate();
    m_view->applyTheme(theme());
    setKind(this, "card8");
    setBarrierColor(kit::black54);
    // Nothing is left to interrupt, so a tap outside may now close the page just as the OK button
    // does.
    setDismissible(true);
    // sizeHint() changes from 0 by 0 to the card's size once m_view is set; this tells the layout
    // system to ask again.
    updateGeometry();
    if (parentWidget()) parentWidget()->update();
}
