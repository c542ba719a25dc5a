/*
 * Runs the action buttons beside the card transaction list, the tip keypad under them and the
 * batch summary dialog. A button tap goes through _actionOnClicked, which starts a coroutine;
 * these work on the transaction held in selectedCcTransactionProvider or on the
 * ccTransactionProvider notifier, ask for passcode and confirmation where money is touched, and
 * tell the result in an alert or dialog. Void and refund share one press guard and, when the card
 * step went through but its record did not, the recordUntilHeld loop. References from that loop
 * stay in m_keptReferences, which askToLeave checks against the card journal before the page may
 * close. Batch close ends in BatchSummaryView, which can send an unrecorded terminal list again.
 */
#include "ui/general/landscape_pos/pages/cc_transaction_page/cc_transaction_action.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "models/general/pos_setting/pos_other_setting.h"
#include "models/orvo/data/data.h"
#include "providers/cc_transaction.h"
#include "services/flows/reversal_message.h"
#include "services/http/api_service/payment_terminal_api/payment_terminal_api.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/customer_facing_display_relay.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "services/print_service/print_service.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/unrecorded_money_prompt.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/loading_widget.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/math_utils.h"

namespace {

// As an amount this is 999,999,999,999.99. The count of cents stays far below 2^53, so the casts
// to double in tipAfterKeypad and _onDeleteClick start from an exact whole number.
constexpr qint64 kMaxTipCents = 99'999'999'999'999LL;  // twelve whole digits
constexpr int kCloseGlyph = 0xF2BA;

// The busy look of a terminal step, gone however the step ends.
struct LoadingShown {
    explicit LoadingShown(std::optional<QString> message = std::nullopt)
        : hold(LoadingWidget::holdBusy(std::nullopt, LoadingMask::Black, std::move(message)))
    {
    }
    // The look lasts as long as this member. Keep the object in a block that closes before an
    // alert or question is shown, as voidTransaction and the loop of recordUntilHeld do, or the
    // busy layer is still held while staff should answer.
    BusyHold hold;
};

QLabel* plain(const QString& text, QWidget* parent, double size, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    // QLabel guesses the format by default, so a name or value that happens to look like markup
    // would be rendered as rich text instead of shown as it is.
    l->setTextFormat(Qt::PlainText);
    setTextSize(l, size, bold ? QFont::Bold : -1);
    return l;
}

}  // namespace

// ---- the panel ----

QString CcTransactionAction::nameOf(_ActionButton button)
{
    // The returned word is both the end of the translation key ("ccTransactionPage.print") and the
    // end of the button's object name ("CcTransactionAction_print"). Changing one here changes
    // both look-ups.
    switch (button) {
        case _ActionButton::delete_:
            return QStringLiteral("delete");
        case _ActionButton::refund:
            return QStringLiteral("refund");
        case _ActionButton::summary:
            return QStringLiteral("summary");
        case _ActionButton::print:
            return QStringLiteral("print");
        case _ActionButton::tipAdjust:
            return QStringLiteral("tipAdjust");
        case _ActionButton::batch:
            return QStringLiteral("batch");
    }
    return {};
}

QList<_ActionButton> CcTransactionAction::buttons()
{
    // The order is the order on the panel, from top to bottom. An action left out of this list
    // gets no button, even if _actionOnClicked handles it.
    return {_ActionButton::delete_, _ActionButton::refund,    _ActionButton::summary,
            _ActionButton::print,   _ActionButton::tipAdjust, _ActionButton::batch};
}

std::optional<double> CcTransactionAction::tipAfterKeypad(double tip, const QString& key)
{
    const qint64 cents = Cents::fromAmount(tip);
    const qint64 next = cents_entry::append(cents, key, kMaxTipCents, cents_entry::Overflow::Ignore);
    // A digit that changes nothing counts as not taken, and _onNumberClick then writes nothing.
    // "0" and "00" are the exception: if they leave a tip of 0.00 at 0.00, the result is 0.0
    // rather than none, so the tip is still written to the transaction.
    if (next == cents && key != QLatin1String("0") && key != QLatin1String("00")) return std::nullopt;
    return double(next) / 100;
}

CcTransactionAction::CcTransactionAction(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("CcTransactionAction"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(h(12));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Created without a parent because setWidget below gives it to the scroll area, which owns it
    // from then on. Its layout is set before that call, as QScrollArea needs for the content to
    // show.
    auto* list = new QWidget;
    setKind(list, "transparent");
    auto* buttons = new QVBoxLayout(list);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(h(12));
    const AppTheme& t = currentTheme();
    for (const _ActionButton b : CcTransactionAction::buttons()) {
        Button::Options o;
        o.label = text(QStringLiteral("ccTransactionPage.") + nameOf(b));
        o.height = h(72);
        o.fontSize = 24;
        o.color = b == _ActionButton::batch ? t.primaryDark : t.primary;
        o.borderColor = o.color;
        // The button value is captured by copy, since the loop variable is gone by the time of the
        // tap.
        o.action = [this, b] { _actionOnClicked(b); };
        auto* button = new Button(o, list);
        button->setObjectName(QStringLiteral("CcTransactionAction_") + nameOf(b));
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    scroll->setWidget(list);
    fillBackground(scroll->viewport(), kit::white);
    column->addWidget(scroll, 1);

    // The keypad follows the signed-in staff member as the panel is built.
    const auto staff = container().notifier(staffServiceProvider)->currentStaff();
    // A null type covers both nobody signed in and a member without a staff type; either way the
    // panel gets no keypad. The staff value stays in a named local because the pointer may point
    // into it.
    const StaffType* type = staff ? staff->firstStaffType() : nullptr;
    if (type && type->tipAdjust) {
        auto* keypad = new Keypad([this] { _onDeleteClick(); }, [this](const QString& key) { _onNumberClick(key); },
                                  1.4, w(8), this);
        keypad->setObjectName(QStringLiteral("CcTransactionKeypad"));
        column->addWidget(keypad);
        m_keypad = keypad;
    }
}

QString CcTransactionAction::staffNick() const
{
    // Gives an empty name when nobody is signed in. The name is compared with a transaction's
    // server, passed along with a refund and shown on the batch summary, so callers need no check
    // of their own.
    const auto staff = container().notifier(staffServiceProvider)->currentStaff();
    return staff ? staff->nickName : QString();
}

void CcTransactionAction::_actionOnClicked(_ActionButton button)
{
    // The lambdas passed to run are not coroutines themselves: they return the member's task,
    // whose own frame holds `this`. Nothing captured by a lambda is needed after it has returned.
    switch (button) {
        case _ActionButton::delete_:
            run([this] { return _deleteTransaction(); }, {}, {}, {.what = QStringLiteral("card void")});
            break;
        case _ActionButton::refund:
            run([this] { return _refundTransaction(); }, {}, {}, {.what = QStringLiteral("card refund")});
            break;
        case _ActionButton::summary:
            run([this] { return _getSummary(); }, {}, {}, {.what = QStringLiteral("card summary")});
            break;
        case _ActionButton::print:
            // Printing works on the selected transaction and asks for no passcode. Without a
            // selection the tap does nothing.
            if (const auto selected = container().read(selectedCcTransactionProvider))
                run(PrinterService::printCreditCardTransaction(*selected, true, true), {}, {},
                    {.what = QStringLiteral("card slip")});
            break;
        case _ActionButton::tipAdjust:
            run([this] { return _tipAdjust(); }, {}, {}, {.what = QStringLiteral("tip adjust")});
            break;
        case _ActionButton::batch:
            run([this] { return _batchClose(); }, {}, {}, {.what = QStringLiteral("batch close")});
            break;
    }
}

QCoro::Task<std::optional<Staff>> CcTransactionAction::checkPermission(QList<StaffPermission> permissions)
{
    PosStaffPasscode::Options options;
    options.permissions = std::move(permissions);
    options.checkCurrentStaff = true;
    options.skipPopup = false;
    // The task is kept in a local and guarded gets it by name, so it lives in this coroutine's
    // frame for the whole wait. The other waits here follow the same pattern. An empty result
    // means no staff member was approved, and callers stop on it.
    auto asking = PosStaffPasscode::ask(context(), options, true);
    co_return co_await guarded(asking);
}

QCoro::Task<> CcTransactionAction::_deleteTransaction()
{
    const auto selected = container().read(selectedCcTransactionProvider);
    if (!selected) co_return;
    // Checked before the passcode, so nobody is asked to approve a void that cannot go on. A
    // closed batch, a voided or a returned transaction ends here without a message; an unset
    // isReturned counts as not returned.
    if (selected->isBatchClosed || selected->status == QLatin1String("Void") || selected->isReturned.value_or(false))
        co_return;
    QList<StaffPermission> permissions{StaffPermission::voidTransactions};
    // A transaction rung up under another name also puts fullAccessOrder in the request. With
    // server "A" and "B" signed in, both permissions are passed; with "A" signed in,
    // voidTransactions alone. A transaction without a server name counts as another's for any
    // member with a nickname.
    if (selected->serverName.value_or(QString()) != staffNick())
        permissions = {StaffPermission::fullAccessOrder, StaffPermission::voidTransactions};
    auto gate = checkPermission(permissions);
    const std::optional<Staff> staff = co_await guarded(gate);
    if (!staff) co_return;
    auto voiding = voidTransaction(*selected);
    co_await guarded(voiding);
}

QCoro::Task<> CcTransactionAction::voidTransaction(CcTransactionResponse record)
{
    // The invoice number carries this fixed text for payments of card orders. Those are turned
    // away with a message, while an "ebt" transaction below ends without one.
    if (record.invoiceNumber == QLatin1String("Card Order")) {
        InfoAlert::show(context(), QStringLiteral("Card order must be voided first"));
        co_return;
    }
    if (record.transactionType.value_or(QString()) == QLatin1String("ebt")) co_return;
    // Taken before the question is shown and held until the coroutine ends, on whichever path.
    // _refundTransaction takes the same guard, so a void and a refund from this panel cannot
    // overlap, and a second tap cannot open a second question.
    const std::optional<PressGuard::Hold> busy = m_reversing.take();
    if (!busy) co_return;
    auto* dialog = new ConfirmDialog(context(), text(QStringLiteral("ccTransactionPage.notice")),
                                     text(QStringLiteral("ccTransactionPage.deleteTransaction")));
    dialog->setDismissible(false);
    auto asking = dialog->ask();
    const std::optional<bool> yes = co_await guarded(asking);
    if (!yes || !*yes) co_return;
    // Declared outside the block so that it outlives the busy look: the block's end takes the look
    // away before any alert or question about the outcome appears.
    Reversal::Outcome outcome;
    {
        const LoadingShown loading;
        auto voiding = CcTransaction::voidListed(&container(), record);
        outcome = co_await guarded(voiding);
    }
    if (record.posReferenceNumber.isEmpty()) co_return;  // said by the flow
    // The card is already voided on its terminal here and the server's record is what lacks, so
    // the void must not be sent to the terminal again. recordUntilHeld repeats just the recording
    // and tells the final outcome itself, hence the return before told.
    if (outcome.stoppedAt == Reversal::Step::CardRecord) {
        auto recording = recordUntilHeld(outcome, record.posReferenceNumber, false);
        co_await guarded(recording);
        co_return;
    }
    told(outcome, false);
}

void CcTransactionAction::told(const Reversal::Outcome& outcome, bool refund)
{
    // The success message takes its amount from the record, so a finished outcome that came
    // without one is not announced as a success.
    if (outcome.done() && outcome.record) {
        const QString key = refund ? QStringLiteral("ccTransactionPage.refundSuccess")
                                   : QStringLiteral("ccTransactionPage.voidSuccess");
        SuccessfulAlert::show(
            context(), text(key) + QStringLiteral(" : ") + MathUtils::currencyFormat(outcome.record->totalAmount));
    } else if (outcome.stoppedAt == Reversal::Step::CardTerminal && outcome.end == Reversal::End::Refused) {
        // The terminal's own words say why; a gateway that gave none gets the page's.
        FailedAlert::show(context(), !outcome.message.isEmpty() ? outcome.message
                                     : refund                   ? reversalMessage(outcome)
                                                                : text(QStringLiteral("ccTransactionPage.voidFailed")));
    } else if (!outcome.done()) {
        FailedAlert::show(context(), reversalMessage(outcome));
    }
}

QCoro::Task<> CcTransactionAction::recordUntilHeld(Reversal::Outcome outcome, QString reference, bool refund)
{
    // The card went back on its terminal; the journal keeps it until the server has its record.
    if (outcome.stoppedAt == Reversal::Step::CardRecord && !reference.isEmpty() &&
        !m_keptReferences.contains(reference))
        m_keptReferences.append(reference);
    // An outcome that did not stop at the record skips the loop and goes straight to told.
    // _refundTransaction relies on this and passes every refund outcome here, successful or
    // refused. Each failed try replaces the outcome, so the next question speaks of the latest
    // one.
    while (outcome.stoppedAt == Reversal::Step::CardRecord) {
        const QString question = refund ? text(QStringLiteral("ccTransactionPage.refundNotRecorded"))
                                        : reversalMessage(outcome) + QLatin1Char('\n') +
                                              text(QStringLiteral("ccTransactionPage.recordVoidAgain"));
        auto* again = new ConfirmDialog(context(), text(QStringLiteral("ccTransactionPage.notice")), question);
        FailedAlert::toldByDialog(again);
        again->setDismissible(false);
        auto asking = again->ask();
        const std::optional<bool> yes = co_await guarded(asking);
        // Declining ends without an alert, since the question already said what is unrecorded. The
        // reference stays in m_keptReferences, so askToLeave raises it again when the page is
        // about to close.
        if (!yes || !*yes) co_return;
        // Lives for one pass of the loop, so it is gone before the next question is shown.
        const LoadingShown loading;
        if (refund) {
            auto recording = Reversal().recordAgain(reference);
            outcome = co_await guarded(recording);
        } else {
            auto recording = CcTransaction::recordListedAgain(&container(), reference);
            outcome = co_await guarded(recording);
        }
    }
    told(outcome, refund);
    // From here on it concerns a recorded refund: its slip is printed and the list loaded again.
    // The slip is started through run and not awaited, so the reload does not wait for the
    // printer.
    if (!refund || !outcome.done() || !outcome.record) co_return;
    run(PrinterService::printCreditCardTransaction(*outcome.record), {}, {}, {.what = QStringLiteral("refund slip")});
    auto holder = container().notifier(ccTransactionProvider);
    auto reload = holder->reloadTransactions();
    co_await guarded(reload);
}

QList<CardJournal::Entry> CcTransactionAction::keptHere() const
{
    // The panel remembers references, not whether each was a void or a refund, so both kinds are
    // looked up. References are not removed once recorded; the journal's answer decides what is
    // still open. With two remembered and one since recorded, one entry comes back.
    QList<CardJournal::Entry> kept;
    const std::shared_ptr<CardJournal> journal = CardJournal::shared();
    for (const QString& reference : m_keptReferences)
        for (const CardJournal::Kind kind : {CardJournal::Kind::Voided, CardJournal::Kind::Refunded})
            kept += journal->reversalsOf(kind, reference);
    return kept;
}

QCoro::Task<bool> CcTransactionAction::askToLeave()
{
    const QList<CardJournal::Entry> kept = keptHere();
    // True lets the page close. With nothing open there is no question at all.
    if (kept.isEmpty()) co_return true;
    // This outcome stands for no real reversal: it gathers the money moved by the kept entries so
    // that reversalMessage can word them as one text.
    Reversal::Outcome unrecorded;
    for (const CardJournal::Entry& entry : kept) unrecorded.moved.append(Reversal::movedOf(entry));
    auto asking = unrecordedmoney::askBeforeClosing(
        this, context(), reversalMessage(unrecorded, text(QStringLiteral("ccTransactionPage.unrecordedOnLeave"))),
        text(QStringLiteral("ccTransactionPage.stay")), text(QStringLiteral("ccTransactionPage.recordAndLeave")),
        [this, kept] { return recordKeptBeforeLeaving(kept); });
    co_return co_await guarded(asking);
}

QCoro::Task<> CcTransactionAction::recordKeptBeforeLeaving(QList<CardJournal::Entry> kept)
{
    // Collects the failures of the whole run. When every entry is recorded it stays as
    // constructed, which must count as done for the check after the loop.
    Reversal::Outcome left;
    {
        const LoadingShown loading;
        for (const CardJournal::Entry& entry : kept) {
            Reversal::Outcome one;
            if (entry.kind == CardJournal::Kind::Voided) {
                auto recording = CcTransaction::recordListedAgain(&container(), entry.reference);
                one = co_await guarded(recording);
            } else {
                auto recording = Reversal().recordAgain(entry.reference);
                one = co_await guarded(recording);
            }
            // One failure does not stop the rest. Of three entries with the last two failing,
            // `moved` holds the money of both, while `end` and `stoppedAt` are those of the third.
            if (one.done()) continue;
            left.moved += one.moved;
            left.end = one.end;
            left.stoppedAt = one.stoppedAt;
        }
    }
    // Not recorded: it stays in the card journal, listed for staff, and the page goes. Said once
    // it went, since leaving closes what is open over the page.
    if (left.done()) co_return;
    // The context and the message are copied because the page may be gone when the timer fires;
    // the lambda must not use `this`. With the overlay host as the timer's context object, Qt
    // drops the call if that host is destroyed first.
    const PageContext window = context();
    const QString message = reversalMessage(left, text(QStringLiteral("ccTransactionPage.keptOnLeave")));
    QTimer::singleShot(0, window.overlays, [window, message] { FailedAlert::show(window, message); });
}

QCoro::Task<> CcTransactionAction::_refundTransaction()
{
    // Taken before the checks and dialogs, so a second tap during the passcode or the amount entry
    // is ignored, and a void cannot start meanwhile.
    const std::optional<PressGuard::Hold> busy = m_reversing.take();
    if (!busy) co_return;
    const QString type = PaymentTerminalService::configuredTerminalType();
    const auto selected = container().read(selectedCcTransactionProvider);
    // This terminal type needs a chosen transaction. For other types the selection is optional,
    // and the refund goes out with an empty reference number when there is none.
    if (type == QLatin1String("magtek") && !selected) {
        InfoAlert::show(context(), QStringLiteral("Please select a transaction that you want to refund."));
        co_return;
    }
    // Without a terminal nothing can be refunded: said before anything is asked.
    if (type.isEmpty()) {
        FailedAlert::show(context(), PaymentTerminalApi::kNotSetUpText);
        co_return;
    }
    auto gate = checkPermission({StaffPermission::tipAdjustRefund});
    const std::optional<Staff> staff = co_await guarded(gate);
    if (!staff) co_return;
    NumberInputPopup::Options options;
    // Makes a cancelled entry come back as no value, which the check below takes as giving up the
    // refund rather than as an amount.
    options.cancelGivesNone = true;
    options.keyboard = true;
    auto* popup =
        new NumberInputPopup(context(), QStringLiteral("Refund Amount"), NumberInputPopup::Kind::Money, options);
    auto asking = popup->ask();
    const std::optional<NumberInputEntry> amount = co_await guarded(asking);
    if (!amount) co_return;

    Reversal::Outcome outcome;
    {
        const LoadingShown loading(text(QStringLiteral("kiosk.creditCard.insertCard")));
        const auto relay = container().read(customerFacingDisplayRelayProvider);
        if (relay) relay->showSwipeCardOnSecondDisplay();
        auto refunding = Reversal().refundCard(container().read(cardTerminalOperationsProvider), type,
                                               selected ? selected->refNum.value_or(QString()) : QString(),
                                               Cents::fromAmount(amount->number), staffNick());
        // The customer's display shows the card prompt from here on, so it is reset on failure as
        // well as on success; otherwise an exception would leave the prompt standing.
        try {
            outcome = co_await guarded(refunding);
        } catch (...) {
            if (relay) relay->resetSecondDisplay();
            throw;
        }
        if (relay) relay->resetSecondDisplay();
    }
    // The refund's reference is not known before the terminal has answered, so it is read back
    // from the last refund entry in the journal. It stays empty for any outcome that did not stop
    // at the record.
    QString reference;
    if (!outcome.moved.isEmpty() && outcome.stoppedAt == Reversal::Step::CardRecord) {
        // The kept refund, by the reference the terminal gave it.
        const QList<CardJournal::Entry> kept = CardJournal::shared()->reversalsOf(CardJournal::Kind::Refunded);
        if (!kept.isEmpty()) reference = kept.last().reference;
    }
    auto recording = recordUntilHeld(outcome, reference, true);
    co_await guarded(recording);
}

QCoro::Task<> CcTransactionAction::_tipAdjust()
{
    auto gate = checkPermission({StaffPermission::tipAdjustBatchClose});
    const std::optional<Staff> staff = co_await guarded(gate);
    if (!staff) co_return;
    auto holder = container().notifier(ccTransactionProvider);
    auto adjusting = holder->tipAdjust();
    const int failures = co_await guarded(adjusting);
    // The selection is dropped whatever the number of failures. Until a transaction is chosen
    // again, the keypad, the void and the slip button do nothing.
    container().set(selectedCcTransactionProvider, std::optional<CcTransactionResponse>());
    if (failures == 0)
        SuccessfulAlert::show(context(), text(QStringLiteral("ccTransactionPage.tipAdjustSuccess")));
    else
        FailedAlert::show(context(), QString::number(failures) + QStringLiteral(" ") +
                                         text(QStringLiteral("ccTransactionPage.tipAdjustFailed")));
}

QCoro::Task<> CcTransactionAction::_getSummary()
{
    auto holder = container().notifier(ccTransactionProvider);
    // Built from the notifier's present figures, without a passcode and without closing anything.
    auto* view = new BatchSummaryView(context(), staffNick(), holder->getSummary());
    view->setDismissible(true);
    auto showing = view->ask();
    co_await guarded(showing);
}

QCoro::Task<> CcTransactionAction::_batchClose()
{
    // A guard of its own, apart from the one for void and refund. It is held until the summary
    // dialog is closed and the list loaded again, so a second batch close cannot start in between.
    const std::optional<PressGuard::Hold> hold = m_batchPress.take();
    if (!hold) co_return;
    auto gate = checkPermission({StaffPermission::tipAdjustBatchClose});
    const std::optional<Staff> staff = co_await guarded(gate);
    if (!staff) co_return;
    // Read once, so the printed summary and the dialog bear the same name even if another member
    // signs in during the waits that follow.
    const QString nick = staffNick();
    auto* confirm = new ConfirmDialog(context(), text(QStringLiteral("ccTransactionPage.notice")),
                                      text(QStringLiteral("ccTransactionPage.sureBatchClose")));
    confirm->setDismissible(false);
    auto asking = confirm->ask();
    const std::optional<bool> yes = co_await guarded(asking);
    if (!yes || !*yes) co_return;

    auto holder = container().notifier(ccTransactionProvider);
    // A bare hold instead of LoadingShown, because it has to be released for a question and taken
    // again in the middle of the work.
    auto busy = LoadingWidget::holdBusy(std::nullopt, LoadingMask::Black);
    std::optional<BatchSummary> summary;
    try {
        // Pending tips go out before the batch is closed. If some fail, staff decide whether to go
        // on; declining leaves the batch open, while tips that went through are not taken back.
        auto tips = holder->handleTipAdjustBeforeBatchClose();
        const int failures = co_await guarded(tips);
        if (failures > 0) {
            // The question must be answerable: the busy layer goes while it is asked.
            busy.release();
            auto* goOn = new ConfirmDialog(context(), text(QStringLiteral("notice")),
                                           text(QStringLiteral("continueBatchClose")));
            goOn->setDismissible(false);
            auto continuing = goOn->ask();
            const std::optional<bool> answer = co_await guarded(continuing);
            if (!answer || !*answer) co_return;
            busy = LoadingWidget::holdBusy(std::nullopt, LoadingMask::Black);
        }
        const auto data = storeData();
        // True for the setting "follow" and nothing else; absent store data, an absent settings
        // block or an unset value gives false. The notifier gets the opposite: "follow" calls
        // batchClose(false), anything else batchClose(true).
        const bool follow =
            data && data->posOtherSetting &&
            data->posOtherSetting->creditCardDeviceBatchCloseSetting.value_or(QString()) == QLatin1String("follow");
        auto closing = holder->batchClose(!follow);
        summary = co_await guarded(closing);
    } catch (...) {
        busy.release();
        throw;
    }
    // No summary: the notifier's message has taken the busy layer's place.
    if (!summary) co_return;
    // Printed at once, before the dialog opens, so the paper does not depend on anyone pressing
    // the dialog's print button.
    PrintService::printCreditCardTransactionSummary(summary->details, summary->from.value_or(DateTime()),
                                                    summary->isBatch, nick, summary->to.value_or(DateTime()));
    // A refused terminal list leaves its message up in place of the busy layer; the hold's end
    // leaves the message to its time.
    const auto record = holder->lastBatchClose();
    busy.release();
    // The dialog looks at whether a list is present, not at its length: an unrecorded close with
    // an empty list still shows the warning, and a recorded one must pass no list.
    std::optional<QList<QString>> unrecorded;
    if (!record.recorded) unrecorded = record.closedTerminals;
    auto* view = new BatchSummaryView(context(), nick, *summary, unrecorded);
    auto showing = view->ask();
    co_await guarded(showing);
    // The list is loaded again after the dialog is closed, so it then shows the transactions as
    // they stand after the batch.
    auto reload = holder->getTransactions(std::nullopt);
    co_await guarded(reload);
}

void CcTransactionAction::writeTip(double tip)
{
    // A copy is changed and then written to both places. The selection must be updated because the
    // next key starts from its tip, and the notifier must be updated so that its own transaction
    // has the same tip.
    auto selected = container().read(selectedCcTransactionProvider);
    if (!selected) return;
    selected->tipAmount = tip;
    container().set(selectedCcTransactionProvider, selected);
    container().notifier(ccTransactionProvider)->setTransaction(*selected);
}

void CcTransactionAction::_onNumberClick(const QString& key)
{
    const auto selected = container().read(selectedCcTransactionProvider);
    if (!selected) return;
    if (const auto tip = tipAfterKeypad(selected->tipAmount, key)) writeTip(*tip);
}

void CcTransactionAction::_onDeleteClick()
{
    const auto selected = container().read(selectedCcTransactionProvider);
    if (!selected) return;
    // The cast comes before the division on purpose: 1234 cents must give 12.34, while
    // whole-number division would give 12 and lose the cents.
    writeTip(double(cents_entry::backspace(Cents::fromAmount(selected->tipAmount))) / 100);
}

// ---- the summary dialog ----

QList<QStringList> BatchSummaryView::breakdown(const BatchSummary& summary)
{
    // Seven cells in the order of the headings set in retranslate. The last is sale plus tip less
    // return: a sale of 100, a tip of 15 and a return of 20 give 95, and a fee of 3 is shown in
    // its own column without lowering it.
    QList<QStringList> rows;
    for (const BatchSummaryDetail& d : summary.details)
        rows << QStringList{d.name,
                            QString::number(d.count),
                            MathUtils::currencyFormat(d.saleAmount),
                            MathUtils::currencyFormat(d.tipAmount),
                            MathUtils::currencyFormat(d.returnAmount),
                            MathUtils::currencyFormat(d.feeAmount),
                            MathUtils::currencyFormat(d.saleAmount + d.tipAmount - d.returnAmount)};
    return rows;
}

QStringList BatchSummaryView::totals(const BatchSummary& summary)
{
    // Gives six values, one fewer than a breakdown row, because the dialog puts its own label in
    // the first column. Amounts are added first and formatted afterwards, so the text of the rows
    // plays no part in the sums. An empty summary gives zeros.
    int count = 0;
    double sales = 0, tips = 0, returns = 0, fees = 0;
    for (const BatchSummaryDetail& d : summary.details) {
        count += d.count;
        sales += d.saleAmount;
        tips += d.tipAmount;
        returns += d.returnAmount;
        fees += d.feeAmount;
    }
    // Fees are shown but are no part of the total.
    return {QString::number(count),          MathUtils::currencyFormat(sales),
            MathUtils::currencyFormat(tips), MathUtils::currencyFormat(returns),
            MathUtils::currencyFormat(fees), MathUtils::currencyFormat(sales + tips - returns)};
}

QString BatchSummaryView::periodText(const BatchSummary& summary)
{
    // English is fixed here, so month names do not follow the language of the screen. A start of 5
    // March at 14:07 local time with no end reads "March 05, 2:07 PM - "; the dash stays even when
    // both ends are absent.
    const QLocale english(QLocale::English);
    const auto format = [&](const std::optional<DateTime>& at) {
        return at ? english.toString(at->toLocal().toQDateTime(), QStringLiteral("MMMM dd, h:mm AP")) : QString();
    };
    return format(summary.from) + QStringLiteral(" - ") + format(summary.to);
}

BatchSummaryView::BatchSummaryView(const PageContext& context, QString staffName, BatchSummary summary,
                                   std::optional<QList<QString>> unrecordedTerminals)
    : OverlayOf<void>(context),
      m_staffName(std::move(staffName)),
      m_summary(std::move(summary)),
      m_unrecorded(std::move(unrecordedTerminals))
{
    setObjectName(QStringLiteral("BatchSummaryView"));
    setKind(this, "dialog");
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(32), h(24), w(32), h(24));
    column->setSpacing(h(16));

    auto* head = new QHBoxLayout;
    // Created empty, as are the headings, the total label and the warning: retranslate fills them
    // at the end of the constructor and again on a change of language.
    m_title = plain(QString(), this, 26, true);
    head->addWidget(m_title);
    head->addSpacing(w(16));
    auto* period = plain(periodText(m_summary), this, 20);
    period->setObjectName(QStringLiteral("BatchSummaryPeriod"));
    head->addWidget(period);
    head->addStretch(1);
    auto* close = new GlyphButton(
        kCloseGlyph, r(32), [this] { finish(); }, this);
    close->setColor(kit::black87);
    close->setObjectName(QStringLiteral("BatchSummaryClose"));
    head->addWidget(close);
    column->addLayout(head);

    auto* table = new QWidget(this);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(w(8));
    grid->setVerticalSpacing(h(12));
    const AppTheme& theme = currentTheme();
    for (int c = 0; c < 7; ++c) {
        auto* label = plain(QString(), table, 20, true);
        setTextColour(label, theme.primary);
        // Headings, breakdown and totals sit in three separate layouts. They line up because they
        // share this cell width and the same horizontal spacing, so a change to one must be made
        // in all three.
        label->setFixedWidth(w(150));
        grid->addWidget(label, 0, c);
        m_headers << label;
    }
    auto* breakdownBox = new QWidget(table);
    breakdownBox->setObjectName(QStringLiteral("SummaryBreakdown"));
    auto* breakdownGrid = new QGridLayout(breakdownBox);
    breakdownGrid->setContentsMargins(0, 0, 0, 0);
    breakdownGrid->setHorizontalSpacing(w(8));
    breakdownGrid->setVerticalSpacing(h(8));
    const QList<QStringList> rows = breakdown(m_summary);
    // Inside this loop `r` is the row number and hides the r() sizing function used for the close
    // button above.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            auto* cell = plain(rows[r][c], breakdownBox, 20);
            cell->setObjectName(QStringLiteral("SummaryBreakdownCell"));
            cell->setFixedWidth(w(150));
            breakdownGrid->addWidget(cell, r, c);
        }
    grid->addWidget(breakdownBox, 1, 0, 1, 7);
    auto* totalBox = new QWidget(table);
    totalBox->setObjectName(QStringLiteral("SummaryTotal"));
    auto* totalRow = new QHBoxLayout(totalBox);
    totalRow->setContentsMargins(0, 0, 0, 0);
    totalRow->setSpacing(w(8));
    auto* totalLabel = plain(QString(), totalBox, 20, true);
    totalLabel->setObjectName(QStringLiteral("SummaryTotalTitle"));
    totalLabel->setFixedWidth(w(150));
    totalRow->addWidget(totalLabel);
    for (const QString& value : totals(m_summary)) {
        auto* cell = plain(value, totalBox, 20, true);
        cell->setObjectName(QStringLiteral("SummaryTotalCell"));
        cell->setFixedWidth(w(150));
        totalRow->addWidget(cell);
    }
    totalRow->addStretch(1);
    grid->addWidget(totalBox, 2, 0, 1, 7);
    column->addWidget(table);

    auto* foot = new QHBoxLayout;
    // Without an unrecorded list neither the warning nor the retry button is created, so
    // retranslate and retryRecord test both before use.
    if (m_unrecorded) {
        // The terminals closed but the server did not take the list: say so, and let it be sent again.
        m_warning = plain(QString(), this, 20, true);
        m_warning->setObjectName(QStringLiteral("BatchSummaryWarning"));
        m_warning->setWordWrap(true);
        setTextColour(m_warning, kit::red700);
        foot->addWidget(m_warning, 1);
        Button::Options retry;
        retry.height = h(56);
        retry.fontSize = 20;
        retry.color = kit::red700;
        retry.borderColor = kit::red700;
        retry.action = [this] {
            run([this] { return retryRecord(); }, {}, {}, {.what = QStringLiteral("batch record")});
        };
        m_retry = new Button(retry, this);
        m_retry->setObjectName(QStringLiteral("BatchSummaryRetry"));
        m_retry->setMinimumWidth(w(220));
        foot->addWidget(m_retry);
    } else {
        foot->addStretch(1);
    }
    Button::Options printing;
    printing.height = h(56);
    printing.fontSize = 20;
    printing.action = [this] { print(); };
    m_print = new Button(printing, this);
    m_print->setObjectName(QStringLiteral("BatchSummaryPrint"));
    m_print->setMinimumWidth(w(180));
    foot->addWidget(m_print);
    column->addLayout(foot);
    m_labelsTotal = totalLabel;
    // Must stay last: retranslate uses the title and the print button without a check, and sets
    // the total label through the pointer stored just above.
    retranslate();
}

QSize BatchSummaryView::sizeHint() const
{
    // Seven columns of 150 with six gaps of 8 make 1098, and the side margins of 32 each bring it
    // to 1162, so the table fits within 1200. A wider cell or an eighth column needs this raised
    // too.
    return sizeForWidth(w(1200));
}

void BatchSummaryView::retranslate()
{
    m_title->setText(text(QStringLiteral("ccTransactionPage.batchSummary")));
    // In column order, with one key for each of the seven headings. The loop runs over the labels,
    // so adding a heading in the constructor without a key here would read past the array.
    const char* keys[] = {"cardType", "count", "sales", "tip", "return", "fees", "total"};
    for (int i = 0; i < m_headers.size(); ++i)
        m_headers[i]->setText(text(QStringLiteral("ccTransactionPage.") + QString::fromLatin1(keys[i])));
    if (m_labelsTotal) m_labelsTotal->setText(text(QStringLiteral("ccTransactionPage.total")));
    m_print->setLabel(text(QStringLiteral("ccTransactionPage.print")));
    if (m_warning) m_warning->setText(text(QStringLiteral("ccTransactionPage.batchNotRecorded")));
    if (m_retry) m_retry->setLabel(text(QStringLiteral("ccTransactionPage.retryBatchRecord")));
}

void BatchSummaryView::print() const
{
    // Prints from the dialog's own copy of the summary, with the same arguments as the automatic
    // print in _batchClose, so both papers carry the same figures. An absent start or end is
    // passed as a default DateTime.
    PrintService::printCreditCardTransactionSummary(m_summary.details, m_summary.from.value_or(DateTime()),
                                                    m_summary.isBatch, m_staffName, m_summary.to.value_or(DateTime()));
}

QCoro::Task<> BatchSummaryView::retryRecord()
{
    auto holder = container().notifier(ccTransactionProvider);
    if (!m_unrecorded) co_return;
    // Sends just the list of closed terminals; the batch itself is not closed a second time.
    auto posting = holder->recordBatchClose(*m_unrecorded);
    const bool recorded = co_await guarded(posting);
    // After another failure the warning and the button stay as they are, so staff can try again as
    // long as the dialog is open. They are hidden once the server has taken the list.
    if (!recorded) co_return;
    if (m_warning) m_warning->hide();
    if (m_retry) m_retry->hide();
}
