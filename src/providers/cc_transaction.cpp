/*
 * Loads card transactions for one day or for the open batch, narrows them to what the staff member
 * may see, and runs tip adjusts, batch closes and voids on them. A load fills m_loaded with all
 * rows, then m_published with the visible ones, and the notifier's state holds what a search
 * leaves of those. Tips are posted to the server first and sent to the terminals afterwards from a
 * fresh load of unbatched rows. A batch close captures the magtek rows, batches the terminals,
 * records the closed addresses and returns a summary. Members set by getTransactions steer later
 * reloads and getSummary, so it has to run before them.
 */
#include "providers/cc_transaction.h"

#include <stdexcept>
#include <vector>

#include "extensions/double_extension.h"
#include "platform/ui_feedback.h"
#include "providers/payment_clock.h"
#include "services/flows/card_batch.h"
#include "services/flows/card_tip_adjust.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/cardconnect_terminal_api/cardconnect_terminal_api.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "services/http/api_service/magtek_api/magtek_api.h"
#include "services/http/api_service/report_api/report_api.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

// Statuses are compared as exact, case-sensitive text. Only a row with this one is sent to a
// terminal by _processingAdjustTip.
const QString kPendingAdjust = QStringLiteral("Pending Adjust");
const QString kVoid = QStringLiteral("Void");

double round2(double x)
{
    return DoubleExtension::roundToPrecision(x);
}

QString addressOf(const CcTransactionResponse& t)
{
    return t.terminalIP.value_or(QString());
}
QString typeOf(const CcTransactionResponse& t)
{
    return t.creditTerminalType.value_or(QString());
}

// The list split by a key, groups and their members in order of first appearance.
template <class Key>
QList<std::pair<QString, QList<CcTransactionResponse>>> groupBy(const QList<CcTransactionResponse>& list, Key key)
{
    // A linear search instead of a map keeps first-appearance order. Keys B, A, B give the groups
    // B with two rows, then A with one.
    QList<std::pair<QString, QList<CcTransactionResponse>>> groups;
    for (const auto& t : list) {
        const QString k = key(t);
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == k; });
        if (it == groups.end()) {
            groups.append({k, {}});
            // The append may reallocate the list and invalidate the iterator, so it is taken again
            // from the end.
            it = groups.end() - 1;
        }
        it->second.append(t);
    }
    return groups;
}

// Copies each row into an object of its own, so later edits of the list do not reach the summary
// built from them.
QList<std::shared_ptr<const CcTransactionResponse>> shared(const QList<CcTransactionResponse>& list)
{
    QList<std::shared_ptr<const CcTransactionResponse>> out;
    for (const auto& t : list) out.append(std::make_shared<const CcTransactionResponse>(t));
    return out;
}

// The match is exact and lower case. For a type that is not listed, such as "magtek" or
// "cardconnect", _processingBatchClose reports success without contacting a terminal.
bool batchesOnTerminal(const QString& type)
{
    static const QStringList kTypes = {"pax", "dejavoo", "sunmi", "spin", "codepay"};
    return kTypes.contains(type);
}

// Turns a Task<bool> into a Task<> by dropping its result, so that _captureMagtek can detach the
// call that marks a row batched.
QCoro::Task<> discard(QCoro::Task<bool> call)
{
    auto running = std::move(call);
    co_await running;
}

// The handle is taken by value, so the coroutine's own frame holds it until the reload has
// finished, even when the task is detached.
QCoro::Task<> reloadInBackground(NotifierHandle<CcTransaction> holder)
{
    auto reload = holder->reloadTransactions();
    co_await reload;
}

// Goes to the print port, unlike the default-constructed ApiService used for the transaction
// calls.
CardconnectTerminalApi cardconnect()
{
    return ApiService(orderserver::kPrintPort).cardconnectTerminal();
}

}  // namespace

// The selected record carries the tip as entered, while m_loaded keeps the last known one.
// tipChanged compares the two to decide whether there is anything to post.
const StateProvider<std::optional<CcTransactionResponse>> selectedCcTransactionProvider(
    QStringLiteral("selectedCcTransactionProvider"), std::optional<CcTransactionResponse>());
const NotifierProvider<CcTransaction> ccTransactionProvider(QStringLiteral("ccTransactionProvider"));

QList<CcTransactionResponse> CcTransaction::build()
{
    m_day = Clock::current().now();
    return {};
}

// Falls back to a default CardTerminalOperations when the provider holds none, so callers here use
// the result without a null check.
std::shared_ptr<CardTerminalOperations> CcTransaction::terminals() const
{
    auto ops = ref().container().read(cardTerminalOperationsProvider);
    return ops ? ops : std::make_shared<CardTerminalOperations>();
}

std::optional<CcTransactionResponse> CcTransaction::selected() const
{
    return ref().container().read(selectedCcTransactionProvider);
}

// Empty when nobody is signed in. batchClose and recordBatchClose treat that as a reason not to
// record.
QString CcTransaction::staffName() const
{
    const auto staff = ref().container().notifier(staffServiceProvider)->currentStaff();
    return staff ? staff->nickName : QString();
}

QCoro::Task<QList<CcTransactionResponse>> CcTransaction::getTransactions(std::optional<DateTime> day)
{
    const auto alive = keepAlive();
    // With a day given, this and later reloads show that day; without one they show the unbatched
    // rows, and m_day keeps its earlier value unused.
    m_dayMode = day.has_value();
    if (day) m_day = *day;
    const auto staff = ref().container().notifier(staffServiceProvider)->currentStaff();
    const StaffType* type = staff ? staff->firstStaffType() : nullptr;
    // The right is read here and reused by later reloads. With no staff member or no staff type it
    // is false, so only rows under the own nickname show.
    m_viewAll = type && type->viewAllTransactions;
    auto reload = reloadTransactions();
    co_return co_await reload;
}

// Repeats the last kind of load and replaces all three lists. The new state is the whole visible
// list, so a search that was narrowing it no longer applies afterwards.
QCoro::Task<QList<CcTransactionResponse>> CcTransaction::reloadTransactions()
{
    const auto alive = keepAlive();
    auto load = m_dayMode ? _getTransactions(m_day) : _getUnbatched();
    const QList<CcTransactionResponse> loaded = co_await load;
    // Keeps the rows of all staff members, before the visibility filter, because tipChanged looks
    // up its reference tip here.
    m_loaded = loaded;
    QList<CcTransactionResponse> visible;
    if (m_viewAll) {
        visible = loaded;
    } else {
        const QString nickName = staffName();
        for (const auto& t : loaded)
            if (t.serverName.value_or(QString()) == nickName) visible.append(t);
    }
    m_published = visible;
    setState(visible);
    co_return visible;
}

QCoro::Task<QList<CcTransactionResponse>> CcTransaction::_getUnbatched()
{
    auto call = ApiService().ccTransaction().getUnbatched();
    co_return co_await call;
}

QCoro::Task<QList<CcTransactionResponse>> CcTransaction::_getTransactions(DateTime day)
{
    auto call = ApiService().ccTransaction().getTransactions(day);
    co_return co_await call;
}

// Each search starts from m_published and not from the rows now shown, so shortening the text from
// "123" to "12" brings rows back. Empty text restores the full visible list.
void CcTransaction::searchByInvoiceNumber(const QString& text)
{
    if (text.isEmpty()) {
        setState(m_published);
        return;
    }
    QList<CcTransactionResponse> found;
    for (const auto& t : m_published)
        if (!t.invoiceNumber.isEmpty() && t.invoiceNumber.contains(text, Qt::CaseSensitive)) found.append(t);
    setState(found);
}

// Posts the tip of the selected record and throws unless the posting is done, so callers that go
// on to the terminals stop at the co_await.
QCoro::Task<> CcTransaction::setTipAmount(double tip, bool refresh)
{
    const auto alive = keepAlive();
    const auto current = selected();
    const QString reference = current ? current->posReferenceNumber : QString();
    // A slot shared with the adjust, which can fill it with the server's record. It stays empty
    // when the posting was settled without one.
    auto answer = std::make_shared<std::optional<CcTransactionResponse>>();
    auto adjusting = CardTipAdjust::adjust(reference, tip, ref().container().read(uiFeedbackProvider), answer);
    const MoneyPosting::Result result = co_await adjusting;
    // Reported already (by the order-server client, or a lost answer kept for its look-up): what
    // waits on this tip stops here.
    if (!result.done()) throw std::runtime_error("tip adjust not done");
    CcTransactionResponse record;
    if (*answer) {
        record = **answer;
    } else {
        // Found by a look-up: the payment holds the tip sent.
        record = current.value_or(CcTransactionResponse{});
        record.tipAmount = tip;
    }
    // Storing the posted record here makes tipChanged false for the same tip, so a second press
    // does not post it again. This happens even with refresh off, when the published list and the
    // state are left alone.
    for (auto& t : m_loaded)
        if (!record.posReferenceNumber.isEmpty() && t.posReferenceNumber == record.posReferenceNumber) t = record;
    if (refresh) setTransaction(record);
}

// A closed batch, a return, a void or a refund rules out a tip change. A record in "Pending
// Adjust" still passes, so its tip can be corrected before it goes out.
bool CcTransaction::isAdjustable(const CcTransactionResponse& record)
{
    if (record.isBatchClosed || record.isReturned.value_or(false)) return false;
    return record.status != kVoid && record.status != QLatin1String("Refund") &&
           record.status != QLatin1String("Return");
}

bool CcTransaction::tipChanged(const CcTransactionResponse& record) const
{
    // Both sides are rounded, so a tiny floating-point difference does not count as a new tip. A
    // record that is not among the loaded rows counts as changed.
    for (const auto& t : m_loaded)
        if (t.posReferenceNumber == record.posReferenceNumber)
            return DoubleExtension::roundToPrecision(t.tipAmount) !=
                   DoubleExtension::roundToPrecision(record.tipAmount);
    return true;
}

// Posts the selected tip only when it can be adjusted and differs from the loaded one. There is no
// check for a tip above zero, so a tip taken back to 0 is posted here, whereas tipAdjust and
// handleTipAdjustBeforeBatchClose pass over it.
QCoro::Task<> CcTransaction::recordPendingTip(bool refresh)
{
    const auto alive = keepAlive();
    const auto current = selected();
    if (!current || !isAdjustable(*current) || !tipChanged(*current)) co_return;
    auto record = setTipAmount(current->tipAmount, refresh);
    co_await record;
}

// Replaces the row with the same reference number in the visible list and in the rows shown; a
// record found in neither is not added. setTipAmount updates m_loaded itself.
void CcTransaction::setTransaction(const CcTransactionResponse& record)
{
    const auto replaceIn = [&](QList<CcTransactionResponse>& list) {
        bool found = false;
        for (auto& t : list)
            if (t.posReferenceNumber == record.posReferenceNumber) {
                t = record;
                found = true;
            }
        return found;
    };
    // Done even if a search hides the row at the moment, so that clearing the search shows the new
    // record and not the old one.
    replaceIn(m_published);
    QList<CcTransactionResponse> next = state();
    // The state is set only when a shown row was replaced, so listeners are not notified for a
    // record outside the current search.
    if (replaceIn(next)) setState(next);
}

// Sums the rows shown, so an active search narrows the summary too. Day mode takes its period from
// the business day; otherwise it runs from the oldest row to now.
BatchSummary CcTransaction::getSummary() const
{
    BatchSummary summary;
    summary.details = BatchSummary::detailsByCardType(shared(state()));
    const DateTime now = Clock::current().now();
    if (m_dayMode) {
        const auto [start, end] = CcTransactionApi::businessDay(m_day);
        summary.from = start;
        summary.to = end;
    } else {
        // Rows without a time are passed over. Times of 18:05, none and 17:40 give a start of
        // 17:40; with no time at all the period starts and ends at now.
        std::optional<DateTime> oldest;
        for (const auto& t : state())
            if (t.transactionTime && (!oldest || t.transactionTime->isBefore(*oldest))) oldest = t.transactionTime;
        summary.from = oldest ? oldest->toLocal() : now;
        summary.to = now;
    }
    summary.isBatch = false;
    return summary;
}

// Sends one pending tip to its terminal, then marks it adjusted on the server. An empty optional
// means done or nothing to do, a text says what failed. kTipSaveFailedText differs from
// kTipAdjustFailedText in that the terminal has already taken the tip and only the mark was
// refused.
QCoro::Task<std::optional<QString>> CcTransaction::_processingAdjustTip(CcTransactionResponse record)
{
    if (record.status != kPendingAdjust) co_return std::nullopt;
    const auto ops = terminals();
    try {
        bool adjusted = false;
        // This type has no tip adjust here: the payment is captured with its total amount through
        // the service on the print port.
        if (typeOf(record) == QLatin1String("cardconnect")) {
            CardconnectRequest request;
            request.amount = record.totalAmount;
            request.transactionID = record.refNum.value_or(QStringLiteral("0"));
            auto capture = cardconnect().capture(request);
            adjusted = co_await capture;
        } else {
            auto adjust =
                ops->tipAdjust(typeOf(record), addressOf(record), record.posReferenceNumber,
                               record.refNum.value_or(QString()), round2(record.tipAmount), round2(record.totalAmount));
            adjusted = co_await adjust;
        }
        if (!adjusted) co_return kTipAdjustFailedText;
        auto mark = ApiService().ccTransaction().markTipAdjusted(record.posReferenceNumber);
        if (!co_await mark) co_return kTipSaveFailedText;
    } catch (const std::exception& e) {
        co_return exceptionText(e);
    }
    co_return std::nullopt;
}

// Works through the rows strictly one after another and returns how many failed. A failure is
// logged and counted, and the remaining rows are still tried.
QCoro::Task<int> CcTransaction::_initialTipAdjust(QList<CcTransactionResponse> transactions)
{
    const auto alive = keepAlive();
    int failures = 0;
    for (const auto& t : transactions) {
        auto adjust = _processingAdjustTip(t);
        const std::optional<QString> failure = co_await adjust;
        if (failure && !failure->isEmpty()) {
            LogService::info(
                QStringLiteral("tip adjust failed - posReferenceNumber: %1, %2").arg(t.posReferenceNumber, *failure));
            ++failures;
        }
        // Terminals take one request at a time.
        auto pause = paymentPause(ref().container(), "tip adjust spacing", kTipAdjustSpacingMs);
        co_await pause;
    }
    co_return failures;
}

// Loads the unbatched rows afresh, so it covers the tips of all staff members whatever day or
// filter the page shows.
QCoro::Task<int> CcTransaction::adjustPendingTips()
{
    const auto alive = keepAlive();
    auto load = _getUnbatched();
    const QList<CcTransactionResponse> unbatched = co_await load;
    int failures = 0;
    // The groups live until the loop ends, so the references stay valid across the co_await.
    // Terminals are served in turn, and rows without an address are skipped.
    for (const auto& [address, group] : groupBy(unbatched, addressOf)) {
        if (address.isEmpty()) continue;
        auto adjust = _initialTipAdjust(group);
        failures += co_await adjust;
    }
    co_return failures;
}

QCoro::Task<int> CcTransaction::tipAdjust()
{
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    // The entered tip has to reach the server first, because adjustPendingTips works from a fresh
    // load and would not see it otherwise. A failed posting throws before the loading mask is up,
    // so nothing needs dismissing.
    if (const auto current = selected();
        current && current->tipAmount > 0 && isAdjustable(*current) && tipChanged(*current)) {
        auto record = setTipAmount(current->tipAmount, true);
        co_await record;
    }
    const auto ui = window.read(uiFeedbackProvider);
    if (ui) {
        auto show = ui->showLoading(LoadingRequest{kWaitingText, LoadingMask::Black, std::nullopt});
        co_await show;
    }
    int failures = 0;
    try {
        auto adjust = adjustPendingTips();
        failures = co_await adjust;
    } catch (...) {
        // The mask must come down before the exception leaves, or it would stay over the page.
        if (ui) ui->dismiss();
        throw;
    }
    if (ui) ui->dismiss();
    // The result is returned without waiting for the list to load again.
    detachTask(reloadInBackground(window.notifier(ccTransactionProvider)), "card transactions reload");
    co_return failures;
}

// Does the work of tipAdjust without the loading mask and the reload. A selected record already in
// "Pending Adjust" is not posted again but left to adjustPendingTips.
QCoro::Task<int> CcTransaction::handleTipAdjustBeforeBatchClose()
{
    const auto alive = keepAlive();
    if (const auto current = selected(); current && current->status != kPendingAdjust && current->tipAmount > 0 &&
                                         isAdjustable(*current) && tipChanged(*current)) {
        auto record = setTipAmount(current->tipAmount, true);
        co_await record;
    }
    auto adjust = adjustPendingTips();
    co_return co_await adjust;
}

// Captures the open magtek payments and returns how many failed; batchClose goes no further unless
// that is 0.
QCoro::Task<int> CcTransaction::_captureMagtek()
{
    const auto alive = keepAlive();
    auto load = _getUnbatched();
    const QList<CcTransactionResponse> unbatched = co_await load;
    QList<CcTransactionResponse> captures;
    for (const auto& t : unbatched)
        if (typeOf(t) == QLatin1String("magtek") && t.status != kVoid && t.status != QLatin1String("Refund"))
            captures.append(t);
    const auto ops = terminals();
    int failed = 0;
    // With a slice of 10, say, 23 captures would run as 10, 10 and 3, since mid() stops at the end
    // of the list.
    for (qsizetype from = 0; from < captures.size(); from += kMagtekSlice) {
        const QList<CcTransactionResponse> slice = captures.mid(from, kMagtekSlice);
        // The captures of a slice run together; the next slice waits for all of them.
        std::vector<QCoro::Task<bool>> running;
        for (const auto& t : slice) {
            MagtekReferenceTransactionRequest request;
            request.referenceMagTranID = t.refNum.value_or(QString());
            request.amount = round2(t.totalAmount);
            // A QCoro task starts running when it is called, so filling the vector already sets
            // the whole slice going.
            running.push_back(ops->captureMagtek(request));
        }
        for (qsizetype i = 0; i < slice.size(); ++i) {
            bool captured = false;
            // The try is inside the loop so that one failed capture is counted and the others of
            // the slice are still awaited.
            try {
                captured = co_await running[std::size_t(i)];
            } catch (const std::exception& e) {
                LogService::info(QStringLiteral("magtek capture failed: ") + exceptionText(e));
            }
            // The mark on the server is not waited for, and its answer does not change the count
            // of failures.
            if (captured)
                detachTask(discard(ApiService().ccTransaction().markBatched(slice[i].posReferenceNumber)),
                           "mark batched");
            else
                ++failed;
        }
    }
    co_return failed;
}

// The texts are taken by value because batchClose starts many of these before awaiting them, and
// the groups they come from are gone by then. A standard exception becomes the response's message,
// so one failing terminal does not end the wait for the others.
QCoro::Task<BatchCloseResponse> CcTransaction::_processingBatchClose(QString type, QString address,
                                                                     QString additionalInfo, bool skipTerminalBatch)
{
    BatchCloseResponse response;
    response.terminalIP = address;
    if (skipTerminalBatch || !batchesOnTerminal(type)) {
        response.isSuccessful = true;
        co_return response;
    }
    const auto ops = terminals();
    try {
        auto batch = ops->doBatch(type, address, additionalInfo);
        response.isSuccessful = co_await batch;
    } catch (const std::exception& e) {
        response.message = exceptionText(e);
    }
    co_return response;
}

// Closes the batch on the terminals and returns the summary, or nothing when a capture failed or
// nobody is signed in. A refused recording still yields a summary, with the closed addresses kept
// for recordBatchClose.
QCoro::Task<std::optional<BatchSummary>> CcTransaction::batchClose(bool skipTerminalBatch)
{
    const auto alive = keepAlive();
    ProviderContainer& window = ref().container();
    const auto ui = window.read(uiFeedbackProvider);
    const auto toast = [ui](const QString& text) {
        if (ui) ui->showMessage(text);
    };
    // Loaded before the captures, which mark magtek rows as batched. The grouping and the summary
    // below both use this one list, so those rows stay in it.
    auto load = _getUnbatched();
    const QList<CcTransactionResponse> unbatched = co_await load;

    auto capture = _captureMagtek();
    const int failedCaptures = co_await capture;
    if (failedCaptures > 0) {
        toast(QString::number(failedCaptures) + kCaptureFailedText);
        co_return std::nullopt;
    }
    auto pause = paymentPause(window, "batch close pause", kBatchPauseMs);
    co_await pause;

    // One batch per terminal, all terminals at once.
    std::vector<QCoro::Task<BatchCloseResponse>> running;
    // Rows pax at A, pax at B and pax at A again give two tasks, one for A and one for B. The
    // additional info is that of the group's first row.
    for (const auto& [type, byType] : groupBy(unbatched, typeOf))
        for (const auto& [address, group] : groupBy(byType, addressOf))
            running.push_back(_processingBatchClose(type, address, group.first().additionalInfo.value_or(QString()),
                                                    skipTerminalBatch));
    QList<BatchCloseResponse> results;
    // The tasks are all running already; awaiting them in turn only collects the answers in the
    // order they were started.
    for (auto& task : running) results.append(co_await task);

    QList<QString> closed;
    for (const auto& r : results)
        if (r.isSuccessful) closed.append(r.terminalIP);
    const auto ops = terminals();
    for (const auto& r : results) {
        if (r.isSuccessful) continue;
        const auto first = std::find_if(unbatched.begin(), unbatched.end(),
                                        [&](const CcTransactionResponse& t) { return addressOf(t) == r.terminalIP; });
        if (first == unbatched.end()) continue;
        // A terminal whose batch failed but holds nothing open counts as closed.
        auto report = ops->getSummary(typeOf(*first), r.terminalIP);
        const std::optional<CreditCardSummary> open = co_await report;
        // Without a report the terminal stays unclosed. A count of 0 adds it to the closed ones, a
        // count of 3 does not.
        if (open && open->count < 1) closed.append(r.terminalIP);
    }

    const QString staff = staffName();
    if (staff.isEmpty()) {
        LogService::info(QStringLiteral("batch close needs a signed-in staff member"));
        toast(kUpdateFailedText);
        co_return std::nullopt;
    }
    // A failure is reported by the order-server client; the terminals stay closed.
    auto update = CardBatch::record(closed, staff);
    const bool recorded = co_await update == MoneyPosting::Outcome::Done;
    // The terminals are closed whatever the server said: the summary is still printed and shown,
    // and the page offers to post the list again.
    if (!recorded) toast(kUpdateFailedText);
    // Only rows of closed terminals enter the summary; those of a terminal that stayed open are
    // left out.
    QList<CcTransactionResponse> batched;
    for (const auto& t : unbatched)
        if (closed.contains(addressOf(t))) batched.append(t);
    BatchSummary summary;
    summary.details = BatchSummary::detailsByCardType(shared(batched));
    auto lastCloseOut = ApiService().report().lastCloseOutTime();
    const QString lastCloseOutText = co_await lastCloseOut;
    summary.from = DateTime::parse(lastCloseOutText);
    summary.to = Clock::current().now();
    summary.isBatch = true;
    // Remembers the addresses and whether the server took them, so that the same list can be
    // posted again without another batch on the terminals.
    m_lastBatchClose = BatchCloseRecord{closed, recorded};
    co_return summary;
}

// Posts the closed addresses again without contacting a terminal. It returns false at once when
// nobody is signed in.
QCoro::Task<bool> CcTransaction::recordBatchClose(QList<QString> terminals)
{
    const auto alive = keepAlive();
    const QString staff = staffName();
    if (staff.isEmpty()) co_return false;
    auto update = CardBatch::record(terminals, staff);
    const bool recorded = co_await update == MoneyPosting::Outcome::Done;
    // The flag changes only if this is the list of the last close, with the same addresses in the
    // same order; another list leaves it alone.
    if (recorded && m_lastBatchClose.closedTerminals == terminals) m_lastBatchClose.recorded = true;
    co_return recorded;
}

// ---- voids of the listed transactions ----

namespace {

// The outcome is taken by reference, so a caller has to keep it alive until this is awaited, as
// both callers below do with a local.
QCoro::Task<> showVoided(QPointer<ProviderContainer> window, const Reversal::Outcome& outcome)
{
    if (!outcome.record) co_return;
    // The server is told of the record voided on the terminal, whatever the page has selected.
    auto slip = PrinterService::printCreditCardTransaction(*outcome.record);
    co_await slip;
    // The window can be destroyed while the slip prints, so the pointer is checked again after the
    // co_await.
    if (window) window->notifier(ccTransactionProvider)->setTransaction(*outcome.record);
}

}  // namespace

// Works through the window passed in and touches no member. A missing window or an empty reference
// number ends it before anything is sent to the terminal or the server.
QCoro::Task<Reversal::Outcome> CcTransaction::voidListed(QPointer<ProviderContainer> window,
                                                         CcTransactionResponse record)
{
    if (!window) co_return Reversal::Outcome{Reversal::End::Unknown, Reversal::Step::CardTerminal};
    if (record.posReferenceNumber.isEmpty()) {
        if (const auto ui = window->read(uiFeedbackProvider)) ui->showMessage(kNoReferenceText);
        co_return Reversal::Outcome{Reversal::End::Refused, Reversal::Step::None};
    }
    const std::optional<Staff> staff = window->notifier(staffServiceProvider)->currentStaff();
    auto ops = window->read(cardTerminalOperationsProvider);
    // A void the terminal made on an earlier press is only recorded again.
    auto voiding = Reversal().voidCard(record, staff ? staff->nickName : QString(), record.orderID.value_or(QString()),
                                       Reversal::terminalVoid(ops, record));
    const Reversal::Outcome outcome = co_await voiding;
    auto showing = showVoided(window, outcome);
    co_await showing;
    co_return outcome;
}

// The window serves only to update the list at the end, so the recording goes ahead and the slip
// is printed even when it is gone.
QCoro::Task<Reversal::Outcome> CcTransaction::recordListedAgain(QPointer<ProviderContainer> window, QString reference)
{
    auto recording = Reversal().recordAgain(reference);
    const Reversal::Outcome outcome = co_await recording;
    auto showing = showVoided(window, outcome);
    co_await showing;
    co_return outcome;
}
