/*
 * Shows one reservation with the actions its state allows, asks for the details of a cancellation,
 * and shows the reservation's history as a time line. An action runs as a coroutine: the buttons
 * lock, a busy overlay is held, a notifier is called, and then the dialog either answers with the
 * changed reservation or stays open with an alert. Cancelling is the long path: the prompt's
 * reason and withheld amount go into a deposit refund flow, which may ask staff what the card
 * terminal did before it goes on. The history dialog loads its records itself, groups them and
 * rebuilds its list after a successful load.
 */
#include "ui/general/landscape_pos/pages/reservation_page/reservation_preview_dialog.h"

#include <algorithm>

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>

#include <nlohmann/json.hpp>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "providers/reservations.h"
#include "providers/shared_state_providers.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/transaction_service.h"
#include "ui/general/landscape_pos/widgets/dialog_button_row.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"

namespace {

// The locale is fixed to English, so month names and AM/PM do not follow the language of the
// interface or the system.
const QLocale& previewEnglish()
{
    static const QLocale l(QLocale::English);
    return l;
}

// The time is converted to local time before it is formatted, so the text shows the clock of this
// machine and not the zone the value was stored in.
QString longTime(const DateTime& t)
{
    return previewEnglish().toString(t.toLocal().toQDateTime(), QStringLiteral("MMM dd, yyyy hh:mm AP"));
}

QLabel* previewPlain(const QString& t, QWidget* parent, double size = 18, int weight = -1,
                     const QColor& colour = kit::black)
{
    auto* l = new QLabel(t, parent);
    // Names, notes and audit values are free text. With plain format a value such as "<b>Ann</b>"
    // shows as typed, where QLabel's automatic detection would render it as markup.
    l->setTextFormat(Qt::PlainText);
    setTextSize(l, size, weight);
    setTextColour(l, colour);
    return l;
}

// Missing settings and an empty terminal type both come out as "none", so the refund flow is
// handed a non-empty type in either case.
QString deviceTerminalType()
{
    const std::optional<PosTerminalSetting> setting = LocalStorage::posTerminalSetting();
    return setting && !setting->paymentSetting.terminalType.isEmpty() ? setting->paymentSetting.terminalType
                                                                      : QStringLiteral("none");
}

}  // namespace

// ---- CancelReservationDialog ----

const QList<int>& CancelReservationDialog::percentages()
{
    // Built on first use and kept for the life of the program, so the returned reference stays
    // valid. It runs 0, 5, 10 and so on up to and including 100, which makes 21 entries.
    static const QList<int> all = [] {
        QList<int> out;
        for (int p = 0; p <= 100; p += 5) out << p;
        return out;
    }();
    return all;
}

// Shows the percentage with the money it stands for: a deposit of 50 at 20 percent gives "20% ("
// followed by the formatted share of 10 and a closing bracket. The share comes from the same
// function as the amount finally withheld, so the text and the result agree.
QString CancelReservationDialog::itemText(double deposit, int percentage)
{
    return QString::number(percentage) + QStringLiteral("% (") +
           MathUtils::currencyFormat(Cents::shareOfAmount(deposit, percentage)) + QStringLiteral(")");
}

// Rounded once, to the cent: the rest that goes back is the deposit less this share.
double CancelReservationDialog::_withheldAmount() const
{
    return Cents::shareOfAmount(m_deposit, m_percentage);
}

CancelReservationDialog::CancelReservationDialog(const PageContext& context, double deposit)
    : OverlayOf(context), m_deposit(deposit)
{
    setObjectName(QStringLiteral("CancelReservationDialog"));
    m_header = new DialogHeader(
        objectName(), {h(70), 22, QFont::DemiBold, 30}, [this] { finish(); }, this);
    m_header->setTitle(text(QStringLiteral("reservationPage.cancelReservation")));
    m_reason = new QLineEdit(this);
    m_reason->setObjectName(QStringLiteral("CancelReservationReason"));
    m_reason->setPlaceholderText(text(QStringLiteral("reservationPage.cancelReasonHint")));
    setKind(m_reason, "entryField");
    setTextSize(m_reason, 18);
    m_reason->setFixedHeight(h(56));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(w(24), 0, w(24), 0);
    grid->setHorizontalSpacing(w(16));
    grid->setVerticalSpacing(h(16));
    grid->addWidget(previewPlain(text(QStringLiteral("reservationPage.cancelReason")) + QStringLiteral(":"), this), 0,
                    0);
    grid->addWidget(m_reason, 0, 1);
    // Without a deposit there is nothing to withhold, so the combo box is not built; code that
    // uses it later has to check the pointer first.
    if (_hasDeposit()) {
        m_withheld = new QComboBox(this);
        m_withheld->setObjectName(QStringLiteral("CancelReservationWithheld"));
        m_withheld->setFixedHeight(h(56));
        setTextSize(m_withheld, 18);
        // Each item carries its bare percentage as data, which the handler and choosePercentage
        // read instead of parsing the text. The items go in before the signal is connected, so the
        // automatic selection of the first one does not reach the handler, and m_percentage keeps
        // its initial value until the selection changes.
        for (int p : percentages()) m_withheld->addItem(itemText(m_deposit, p), p);
        connect(m_withheld, &QComboBox::currentIndexChanged, this, [this](int i) {
            // Qt reports index -1 when nothing is selected; there is no item data to read then, so
            // the last percentage stands.
            if (i >= 0) m_percentage = m_withheld->itemData(i).toInt();
        });
        grid->addWidget(
            previewPlain(text(QStringLiteral("reservationPage.depositWithheld")) + QStringLiteral(":"), this), 1, 0);
        grid->addWidget(m_withheld, 1, 1);
    }
    ButtonOptions o;
    o.label = text(QStringLiteral("reservationPage.completeCancellation"));
    o.height = h(60);
    o.fontSize = 20;
    m_complete = new Button(o, this);
    m_complete->setObjectName(QStringLiteral("CancelReservationComplete"));
    // The action is set again on each edit, so clearing the reason takes it away after it was once
    // given. Text of spaces alone counts as blank because it is trimmed first.
    connect(m_reason, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Only a reason that is not blank completes the cancellation.
        if (t.trimmed().isEmpty())
            m_complete->setAction({});
        else
            m_complete->setAction([this] {
                // Both values are read when the button is pressed, not when the action is set, so
                // a percentage chosen after the reason was typed still counts.
                answer(CancelReservationResult{m_reason->text().trimmed(), _withheldAmount()});
            });
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(24));
    column->setSpacing(h(20));
    column->addWidget(m_header);
    column->addLayout(grid);
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(w(24), 0, w(24), 0);
    foot->addWidget(m_complete);
    column->addLayout(foot);
    m_reason->setFocus();
}

// Selects through the combo box and not by writing m_percentage, so the box and the stored value
// change together through the signal. A value that is not in the list, such as 12, is ignored, and
// so is the call when there is no deposit.
void CancelReservationDialog::choosePercentage(int percentage)
{
    if (!m_withheld) return;
    const int i = m_withheld->findData(percentage);
    if (i >= 0) m_withheld->setCurrentIndex(i);
}

QSize CancelReservationDialog::sizeHint() const
{
    return sizeForWidth(w(680));
}
void CancelReservationDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    paintDialogWhite(this);
}

// ---- ReservationPreviewDialog ----

QString ReservationPreviewDialog::_idValue(const Reservation& r)
{
    // The status is added in brackets only when there is one, so a reservation without a status
    // shows the bare short id and no empty brackets.
    const QString id = ReservationDisplayX::shortId(r);
    const QString status = r.status.value_or(QString());
    return status.isEmpty() ? id : id + QStringLiteral(" (") + status + QStringLiteral(")");
}

// Joins who took the reservation and when, as "name (time)". With just one of the two known it
// shows that one without brackets, and with neither it is empty.
QString ReservationPreviewDialog::_receivedValue(const Reservation& r)
{
    const QString s = r.staffName.value_or(QString());
    const QString t = r.created ? longTime(*r.created) : QString();
    if (s.isEmpty()) return t;
    if (t.isEmpty()) return s;
    return s + QStringLiteral(" (") + t + QStringLiteral(")");
}

// The first of each pair is a translation key, the second the finished text. The part of the key
// after the dot also ends up in the object name of the value's label, so renaming a key renames
// that widget.
QList<std::pair<QString, QString>> ReservationPreviewDialog::detailsOf(const Reservation& r)
{
    return {{"reservationPage.columnId", _idValue(r)},
            {"reservationPage.reservationDate", longTime(r.reservationTime)},
            {"reservationPage.phone", r.customerPhone.value_or(QString())},
            {"reservationPage.email", r.customerEmail.value_or(QString())},
            {"reservationPage.deposit", MathUtils::currencyFormat(r.deposit)},
            {"reservationPage.received", _receivedValue(r)}};
}

bool ReservationPreviewDialog::_showMarkComplete(const Reservation& r)
{
    // Written as "not greater than zero", so zero, a negative amount and NaN all count as no
    // deposit. A reservation that holds a deposit is not offered this action.
    return !(r.deposit > 0) && !ReservationDisplayX::isCancelled(r) && !ReservationDisplayX::isCompleted(r);
}

bool ReservationPreviewDialog::_hasCreditDeposit(const Reservation& r)
{
    return r.deposit > 0 && r.paymentType.value_or(QString()) == QLatin1String("credit");
}

// The order here is the order of the buttons. An open reservation without a deposit gets cancel,
// print and mark complete; with a deposit of 50 it gets cancel and print; a completed one with an
// order id gets print and remove from order. One that is cancelled and not completed gets print
// alone.
QStringList ReservationPreviewDialog::actionKeysOf(const Reservation& r)
{
    QStringList out;
    if (!ReservationDisplayX::isCancelled(r) && !ReservationDisplayX::isCompleted(r))
        out << "reservationPage.cancelReservation";
    out << "reservationPage.print";
    if (_showMarkComplete(r)) out << "reservationPage.markComplete";
    if (ReservationDisplayX::isCompleted(r) && r.orderId && !r.orderId->isEmpty())
        out << "reservationPage.removeFromOrder";
    return out;
}

ReservationPreviewDialog::ReservationPreviewDialog(const PageContext& context, Reservation reservation)
    : OverlayOf(context), m_reservation(std::move(reservation))
{
    setObjectName(QStringLiteral("ReservationPreviewDialog"));
    m_header = new DialogHeader(
        objectName(), {h(72), 24, QFont::DemiBold, 30},
        [this] {
            // While an action runs the header's close button does nothing, so the dialog is not
            // closed that way under a running request.
            if (!m_busy) finish();
        },
        this);
    m_header->setTitle(m_reservation.name.value_or(QString()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(24));
    column->setSpacing(h(10));
    column->addWidget(m_header);
    auto* rows = new QVBoxLayout;
    rows->setContentsMargins(w(28), h(8), w(28), 0);
    rows->setSpacing(h(10));
    for (const auto& [key, value] : detailsOf(m_reservation)) {
        auto* row = new QHBoxLayout;
        row->addWidget(previewPlain(text(key), this, 18, QFont::DemiBold, kit::grey700));
        row->addStretch(1);
        auto* v = previewPlain(value, this, 18);
        v->setObjectName(QStringLiteral("ReservationPreviewValue_") + key.mid(key.indexOf('.') + 1));
        v->setAlignment(Qt::AlignRight);
        row->addWidget(v);
        rows->addLayout(row);
    }
    rows->addWidget(
        previewPlain(text(QStringLiteral("reservationPage.remarks")), this, 18, QFont::DemiBold, kit::grey700));
    auto* note = previewPlain(m_reservation.note.value_or(QString()), this, 18);
    note->setObjectName(QStringLiteral("ReservationPreviewNote"));
    note->setWordWrap(true);
    note->setMinimumHeight(h(80));
    note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    note->setContentsMargins(w(12), h(8), w(12), h(8));
    fillBackground(note, kit::grey100);
    rows->addWidget(note);
    column->addLayout(rows);
    // Has to come after the column layout is installed and filled, since it appends its row to
    // that layout.
    buildActions();
}

void ReservationPreviewDialog::buildActions()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(w(28), h(12), w(28), 0);
    row->setSpacing(w(12));
    const QColor primary = currentTheme().primary;
    ButtonOptions history;
    history.label = QStringLiteral("\u27F2");
    history.width = h(64);
    history.height = h(64);
    history.fontSize = 30;
    history.color = kit::white;
    history.borderColor = primary;
    history.textColor = primary;
    // The outer lambda starts the coroutine through run, and the inner one creates it, so pressing
    // the button is what begins the work; building the row starts nothing.
    history.action = [this] { run([this] { return _onAudit(); }); };
    auto* audit = new Button(history, this);
    audit->setObjectName(QStringLiteral("ReservationPreviewAudit"));
    row->addWidget(audit);
    m_buttons << audit;
    // The last branch below takes whatever key the earlier ones did not match and wires it to the
    // removal from the order. A key added to actionKeysOf therefore needs a branch of its own
    // here, or its button would run that removal.
    for (const QString& key : actionKeysOf(m_reservation)) {
        ButtonOptions o;
        o.label = text(key);
        o.height = h(64);
        o.fontSize = 18;
        o.fontWeight = QFont::DemiBold;
        if (key == QLatin1String("reservationPage.cancelReservation")) {
            o.color = kit::grey600;
            o.borderColor = kit::grey600;
            o.action = [this] { run([this] { return _onCancel(); }); };
        } else if (key == QLatin1String("reservationPage.print")) {
            o.action = [this] { run([this] { return _onPrint(); }); };
        } else if (key == QLatin1String("reservationPage.markComplete")) {
            o.color = currentTheme().primaryDark;
            o.borderColor = currentTheme().primaryDark;
            o.action = [this] { run([this] { return _onMarkComplete(); }); };
        } else {
            o.color = currentTheme().primaryDark;
            o.borderColor = currentTheme().primaryDark;
            o.action = [this] { run([this] { return _onRemoveFromOrder(); }); };
        }
        auto* b = new Button(o, this);
        // Turns the key into a widget name: "reservationPage.markComplete" becomes "MarkComplete"
        // and the button "ReservationPreviewMarkComplete". This relies on the key having at least
        // one character after the dot.
        QString name = key.mid(key.indexOf('.') + 1);
        name[0] = name[0].toUpper();
        b->setObjectName(QStringLiteral("ReservationPreview") + name);
        row->addWidget(b, 1);
        m_buttons << b;
    }
    // The cast is unchecked and holds because the constructor gave this dialog a QVBoxLayout;
    // another kind of layout there would need a change here too.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// The flag and the buttons change together: the flag blocks closing from the header, the disabled
// buttons keep a second action from starting. Calls do not nest, so the first setBusy(false)
// unlocks the dialog.
void ReservationPreviewDialog::setBusy(bool busy)
{
    m_busy = busy;
    for (QWidget* b : m_buttons) b->setEnabled(!busy);
}

QSize ReservationPreviewDialog::sizeHint() const
{
    return sizeForWidth(w(820));
}
void ReservationPreviewDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    paintDialogWhite(this);
}

// Tells the user itself when no staff name is available, so callers just stop on an empty result
// and do not show a second alert. They call it before they prompt or send a request.
std::optional<QString> ReservationPreviewDialog::staffName()
{
    const auto name =
        ReservationsNotifier::reservationStaffName(container().notifier(staffServiceProvider)->currentStaff());
    if (!name) FailedAlert::show(context(), text(QStringLiteral("reservationPage.noStaff")));
    return name;
}

QCoro::Task<> ReservationPreviewDialog::_onAudit()
{
    auto* audit = new ReservationAuditDialog(context(), m_reservation);
    audit->setDismissible(true);
    // A QCoro task cannot be copied, so guarded works on this local itself, which has to live
    // until the await ends. The other awaits in these dialogs name their task first for the same
    // reason.
    auto asking = audit->ask();
    co_await guarded(asking);
}

// Prints from a copy, so dropping the payment id for a reservation without a card deposit leaves
// the reservation shown here as it was.
QCoro::Task<> ReservationPreviewDialog::_onPrint()
{
    setBusy(true);
    auto busy = overlays().holdBusy({text(QStringLiteral("pleaseWait")), LoadingMask::None, std::nullopt});
    bool failed = false;
    try {
        Reservation copy = m_reservation;
        // Only a card deposit prints its transaction.
        if (!_hasCreditDeposit(copy)) copy.creditPaymentId.reset();
        auto printing = printReservationReceiptOf(container(), copy);
        co_await guarded(printing);
    } catch (const OwnerGone&) {
        // Passed on at once, so the lines after the try, which use this dialog, do not run when
        // its owner is gone. Handlers are tried in order, so this one has to stay ahead of the
        // broader one.
        throw;
    } catch (const std::exception&) {
        // The failure is only noted here, so that the overlay is released and the buttons come
        // back on both paths before the alert is shown.
        failed = true;
    }
    busy.release();
    setBusy(false);
    if (failed) FailedAlert::show(context(), text(QStringLiteral("reservationPage.printFailed")));
}

// Runs an action with the dialog locked and turns a thrown error into an empty result, so the
// caller must keep "it threw" apart from "it returned a negative answer". For a bool action, empty
// means it threw, false means it was refused and true means it worked.
template <class T>
QCoro::Task<std::optional<T>> ReservationPreviewDialog::busyWhile(QCoro::Task<T> action)
{
    setBusy(true);
    auto busy = overlays().holdBusy({text(QStringLiteral("pleaseWait")), LoadingMask::None, std::nullopt});
    std::optional<T> done;
    try {
        done = co_await guarded(action);
    } catch (const OwnerGone&) {
        throw;
    } catch (const std::exception&) {
        done.reset();
    }
    busy.release();
    setBusy(false);
    co_return done;
}

// For actions that give back the changed reservation; on success the dialog answers with it, so
// whoever opened the preview receives the new state.
QCoro::Task<> ReservationPreviewDialog::_run(QCoro::Task<std::optional<Reservation>> action)
{
    auto running = busyWhile(std::move(action));
    // The two levels mean different things: an empty outer optional says the action threw, a
    // filled outer one with an empty inner one says it ended without a reservation. Flattening
    // them would show the failure alert for thrown errors as well.
    const std::optional<std::optional<Reservation>> done = co_await guarded(running);
    if (!done) co_return;  // an error: no message
    if (!*done) {
        FailedAlert::show(context(), text(QStringLiteral("reservationPage.actionFailed")));
        co_return;
    }
    answer(**done);
}

// The counterpart of _run for actions that report success alone. There is no changed reservation
// to hand over, so the dialog finishes without an answer.
QCoro::Task<> ReservationPreviewDialog::_runBool(QCoro::Task<bool> action)
{
    auto running = busyWhile(std::move(action));
    const std::optional<bool> done = co_await guarded(running);
    if (!done) co_return;
    if (!*done) {
        FailedAlert::show(context(), text(QStringLiteral("reservationPage.actionFailed")));
        co_return;
    }
    finish();
}

QCoro::Task<> ReservationPreviewDialog::_onMarkComplete()
{
    const auto staff = staffName();
    if (!staff) co_return;
    auto notifier = container().notifier(reservationsProvider);
    auto running =
        _run(notifier->completeReservation(m_reservation.id.value_or(QString()), CompleteReservationRequest{*staff}));
    co_await guarded(running);
}

QCoro::Task<> ReservationPreviewDialog::_onRemoveFromOrder()
{
    const auto staff = staffName();
    if (!staff) co_return;
    auto notifier = container().notifier(reservationsProvider);
    auto running = _runBool(
        notifier->unassignReservation(m_reservation.id.value_or(QString()), CompleteReservationRequest{*staff}));
    co_await guarded(running);
}

QCoro::Task<std::optional<CancelReservationResult>> ReservationPreviewDialog::_promptCancellation(double deposit)
{
    auto* prompt = new CancelReservationDialog(context(), deposit);
    auto asking = prompt->ask();
    co_return co_await guarded(asking);
}

// The steps are ordered so that nothing has been sent if staff are missing, the prompt is closed
// or the reason is empty. From then on the refund flow decides what happens, and this method steps
// in again only when the result of a card return is unknown.
QCoro::Task<> ReservationPreviewDialog::_onCancel()
{
    const auto staff = staffName();
    if (!staff) co_return;
    auto prompting = _promptCancellation(m_reservation.deposit);
    const std::optional<CancelReservationResult> result = co_await guarded(prompting);
    if (!result || result->reason.isEmpty()) co_return;
    // The flow keeps what moved in the card journal, so a retry from any preview sends only
    // what is left, with the first withheld share.
    auto flow = std::make_shared<DepositRefund>(m_reservation, deviceTerminalType());
    auto transactions = container().notifier(transactionServiceProvider);
    auto reservations = container().notifier(reservationsProvider);
    auto overlay = container().notifier(overlayProvider);
    const QString id = m_reservation.id.value_or(QString());
    // Looked up now and captured as plain text, so the terminal callback does not need the dialog
    // to show its message.
    const QString onDevice = text(QStringLiteral("pos.paymentPage.completePaymentOnDevice"));
    // The three callbacks below hold notifiers, text and this weak pointer, and none of them
    // captures the dialog directly. They can therefore still be called after the preview is
    // closed, when the pointer reads as null.
    QPointer<ReservationPreviewDialog> self(this);
    auto read = [transactions](std::optional<QString> transactionId) {
        return transactions->getTransaction(transactionId);
    };
    auto cancel = [self, reservations, id](CancelReservationRequest request) {
        return cancelWhileBusy(self, reservations->cancelReservation(id, std::move(request)));
    };
    auto onTerminal = [overlay, onDevice](bool on) {
        if (on)
            overlay->setState(KORIconWidget::request(KORIconWidget::kCardGlyph, onDevice));
        else
            overlay->clear();
    };
    // Staff, reason and withheld amount are fixed by value here, so each further run uses what was
    // first confirmed. The amount becomes whole cents: 12.50 is passed on as 1250.
    auto runFlow = [=, staff = *staff, reason = result->reason, withheld = Cents::fromAmount(result->withheld)] {
        return whileKept<DepositRefund::Outcome>(
            flow, [=](DepositRefund& f) { return f.run(staff, reason, withheld, read, cancel, onTerminal); });
    };
    auto running = runFlow();
    DepositRefund::Outcome outcome = co_await guarded(running);
    // A return the terminal never answered: staff check the terminal and say how it went, then
    // the cancellation goes on from there. Closed unanswered, it stays kept and listed.
    while (outcome.stage == DepositRefund::Stage::CardUnknown) {
        auto checking = returnCheckedOnTerminal(outcome);
        const std::optional<bool> wentBack = co_await guarded(checking);
        // Stops without an alert when staff closed the question or the flow does not accept the
        // answer. Otherwise the flow is run again, and the question is repeated if the result is
        // still unknown.
        if (!wentBack || !flow->returnChecked(*wentBack)) co_return;
        auto again = runFlow();
        outcome = co_await guarded(again);
    }
    tellCancelled(outcome);
}

// Gives three results: choice 1 becomes true, meaning the money went back, another choice becomes
// false, and a dialog closed without a choice gives an empty optional. The caller must not treat
// empty as false, since that would record an answer nobody gave.
QCoro::Task<std::optional<bool>> ReservationPreviewDialog::returnCheckedOnTerminal(DepositRefund::Outcome outcome)
{
    const QString amount = MathUtils::currencyFormat(Cents::toAmount(outcome.returnedCents));
    TwoChoiceDialog::Options options;
    options.title = text(QStringLiteral("reservationPage.cancelReservation"));
    options.message = text(QStringLiteral("reservationPage.returnUnknown")).replace(QStringLiteral("{amount}"), amount);
    options.first = text(QStringLiteral("reservationPage.returnWentBack"));
    options.second = text(QStringLiteral("reservationPage.returnNotBack"));
    auto* dialog = new TwoChoiceDialog(context(), options);
    auto asking = dialog->ask();
    const std::optional<int> choice = co_await guarded(asking);
    if (!choice) co_return std::nullopt;
    co_return *choice == 1;
}

QCoro::Task<std::optional<Reservation>> ReservationPreviewDialog::cancelWhileBusy(
    QPointer<ReservationPreviewDialog> self, QCoro::Task<std::optional<Reservation>> cancel)
{
    // Starts out holding nothing, so the release further down is also valid when the preview was
    // already gone and no overlay was taken.
    BusyHold busy;
    if (self) {
        self->setBusy(true);
        busy = self->overlays().holdBusy({self->text(QStringLiteral("pleaseWait")), LoadingMask::None, std::nullopt});
    }
    std::exception_ptr error;
    std::optional<Reservation> done;
    try {
        done = co_await cancel;  // unguarded: through a pointer; the preview is reached only through self, and the
                                 // cancellation outlives it
    } catch (...) {
        // Whatever is thrown is kept until the overlay is released and the buttons are back, then
        // thrown again, so the refund flow still sees the original error.
        error = std::current_exception();
    }
    busy.release();
    // Checked again and not remembered from above, since the preview may have been destroyed while
    // the cancellation was awaited.
    if (self) self->setBusy(false);
    if (error) std::rethrow_exception(error);
    co_return done;
}

// Turns the end of the refund flow into a message. Only the finished stage can answer and so close
// the preview; the other cases show an alert and leave it open, so staff can try again.
void ReservationPreviewDialog::tellCancelled(const DepositRefund::Outcome& outcome)
{
    using Stage = DepositRefund::Stage;
    const QString returned = MathUtils::currencyFormat(Cents::toAmount(outcome.returnedCents));
    const QString withheld = MathUtils::currencyFormat(Cents::toAmount(outcome.withheldCents));
    // Fills both placeholders in whichever text is asked for; a text that lacks one of them is
    // left unchanged by that replacement.
    auto say = [&](const char* key) {
        return text(QString::fromLatin1(key))
            .replace(QStringLiteral("{amount}"), returned)
            .replace(QStringLiteral("{withheld}"), withheld);
    };
    switch (outcome.stage) {
        case Stage::Done: {
            if (outcome.byHand) {
                // The amount to hand back, worked out in whole cents to avoid floating-point
                // remainders: a deposit of 50.00 with 10.00 withheld is 5000 - 1000 = 4000 cents,
                // shown as 40.00.
                const qint64 rest = Cents::fromAmount(m_reservation.deposit) - outcome.withheldCents;
                InfoAlert::show(context(), text(QStringLiteral("reservationPage.returnByHand"))
                                               .replace(QStringLiteral("{amount}"),
                                                        MathUtils::currencyFormat(Cents::toAmount(rest))));
            }
            if (outcome.reservation) answer(*outcome.reservation);
            return;
        }
        case Stage::NoDeposit:
            FailedAlert::show(context(), text(QStringLiteral("alert.voidFailed")));
            return;
        case Stage::CardRefused:
            // A message that came with the refusal is preferred, as it is more specific; the
            // general text is used when there is none.
            FailedAlert::show(context(),
                              outcome.message.isEmpty() ? text(QStringLiteral("alert.voidFailed")) : outcome.message);
            return;
        case Stage::CardUnknown:
            FailedAlert::show(context(), say("reservationPage.returnUnknown"));
            return;
        case Stage::NotRecorded:
            FailedAlert::show(context(), say("reservationPage.adjustmentNotRecorded"));
            return;
        case Stage::CancelRefused:
            // If money has already gone back, the message has to say so, because the reservation
            // still stands while the deposit was returned at least in part.
            FailedAlert::show(context(), outcome.returnedCents > 0
                                             ? say("reservationPage.cancelRefusedAfterReturn")
                                             : text(QStringLiteral("reservationPage.actionFailed")));
            return;
        case Stage::CancelUnknown:
            FailedAlert::show(context(), say(outcome.returnedCents > 0 ? "reservationPage.cancelUnknownAfterReturn"
                                                                       : "reservationPage.cancelUnknown"));
            return;
    }
}

// ---- ReservationAuditDialog ----

namespace {

// The time line's gutter: a dot, with lines joining it to the entries above and below.
class AuditGutter : public QWidget {
public:
    AuditGutter(bool first, bool last, QWidget* parent) : QWidget(parent), m_first(first), m_last(last)
    {
        setFixedWidth(qRound(kit::wf(40)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = currentTheme().primary;
        const int x = width() / 2;
        const int dotY = qRound(kit::hf(18));
        const int radius = qRound(kit::rf(7));
        p.setPen(QPen(kit::grey400, 2));
        // The first entry has no line above its dot and the last none below, so a single entry
        // shows just the dot. Both lines stop at the edge of the dot, and its distance from the
        // top is fixed, which keeps it near the heading however tall the entry grows.
        if (!m_first) p.drawLine(x, 0, x, dotY - radius);
        if (!m_last) p.drawLine(x, dotY + radius, x, height());
        p.setPen(Qt::NoPen);
        p.setBrush(primary);
        p.drawEllipse(QPoint(x, dotY), radius, radius);
    }

private:
    bool m_first;
    bool m_last;
};

}  // namespace

ReservationAuditDialog::ReservationAuditDialog(const PageContext& context, Reservation reservation)
    : OverlayOf(context), m_reservation(std::move(reservation))
{
    setObjectName(QStringLiteral("ReservationAuditDialog"));
    m_header = new DialogHeader(
        objectName(), {h(72), 24, QFont::DemiBold, 30}, [this] { finish(); }, this);
    m_header->setTitle(text(QStringLiteral("reservationPage.audit")));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    setKind(inner, "transparent");
    m_list = new QVBoxLayout(inner);
    m_list->setContentsMargins(w(20), h(12), w(20), h(12));
    // With no spacing the gutter lines of neighbouring entries meet and read as one line. The
    // visible gaps come from the margins inside each entry, so spacing added here would break the
    // line.
    m_list->setSpacing(0);
    scroll->setWidget(inner);
    // The history loads where it shows: none says so, a failure says so with Retry.
    m_load = new LoadState(scroll, this);
    m_load->setObjectName(QStringLiteral("ReservationAuditLoad"));
    m_load->setSpinnerColor(currentTheme().primary);
    m_load->setEmptyText(text(QStringLiteral("reservationPage.auditEmpty")));
    m_load->emptyLabel()->setObjectName(QStringLiteral("ReservationAuditEmpty"));
    m_load->setRetry(
        [this] { run([this] { return load(); }, {}, {}, {.what = QStringLiteral("reservation history")}); });
    QWidget* area = m_load;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header);
    column->addWidget(area, 1);
    // Started last, because load uses both the list layout and the load state created above. Retry
    // runs the same method.
    run([this] { return load(); }, {}, {}, {.what = QStringLiteral("reservation history")});
}

QSize ReservationAuditDialog::sizeHint() const
{
    return {w(760), h(900)};
}
void ReservationAuditDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    paintDialogWhite(this);
}

// Asks for the reservation afresh, since the one passed in may hold older records or none. The
// passed records are used when there is no id, no reservation comes back or it carries no record
// list; a fresh but empty list is returned as it is. An error is not caught here, so load shows it
// as a failure.
QCoro::Task<QList<AuditRecord>> ReservationAuditDialog::_loadRecords()
{
    if (m_reservation.id && !m_reservation.id->isEmpty()) {
        auto api = container().read(reservationApiProvider);
        auto reading = api->getReservation(*m_reservation.id);
        const std::optional<Reservation> fresh = co_await guarded(reading);
        if (fresh && fresh->auditRecords) co_return *fresh->auditRecords;
    }
    co_return m_reservation.auditRecords.value_or(QList<AuditRecord>{});
}

QCoro::Task<> ReservationAuditDialog::load()
{
    // The number identifies this attempt and is handed back with its failure or its finish, which
    // ties the outcome to the load it belongs to.
    const int attempt = m_load->begin();
    QList<AuditRecord> records;
    try {
        auto loading = _loadRecords();
        records = co_await guarded(loading);
    } catch (const OwnerGone&) {
        throw;
    } catch (const std::exception&) {
        m_load->fail(std::current_exception(), attempt);
        co_return;
    }
    m_groups = _group(records);
    m_loaded = true;
    // The entries are rebuilt before the load state is told it has finished, so its content is
    // ready by then. A failed load returns earlier and leaves the previous groups untouched.
    present();
    m_load->finish(m_groups.isEmpty(), attempt);
}

// Gathers the records one person made within the same minute into one entry. Records by Ann at
// 14:05:10 and 14:05:50 share an entry, one at 14:06:00 starts another, and it does not matter
// whether they are adjacent in the input. Records without a time are grouped by person alone.
QList<ReservationAuditDialog::Group> ReservationAuditDialog::_group(const QList<AuditRecord>& records)
{
    // QHash has no dependable order, so the keys are listed separately in the order they are first
    // met.
    QList<QString> order;
    QHash<QString, Group> groups;
    for (const AuditRecord& r : records) {
        QString key = r.performedBy.value_or(QString()) + QLatin1Char('|');
        if (r.created) {
            const DateTime& t = *r.created;
            // The parts are not padded, so the dashes are needed: without them month 1, day 11 and
            // month 11, day 1 would both read "111".
            key += QStringLiteral("%1-%2-%3-%4-%5")
                       .arg(t.year())
                       .arg(t.month())
                       .arg(t.day())
                       .arg(t.hour())
                       .arg(t.minute());
        }
        auto it = groups.find(key);
        if (it == groups.end()) {
            order << key;
            // The entry takes its time from the first record met, seconds included; later records
            // of that minute do not change it.
            it = groups.insert(key, Group{r.performedBy, r.created, {}});
        }
        it->records << r;
    }
    QList<Group> out;
    for (const QString& key : order) out << groups.value(key);
    // Newest first; an entry without a time goes last.
    const DateTime never = *DateTime::fromParts(0, 1, 1);
    // A stable sort keeps entries with equal times, and those without a time, in the order they
    // were first met. Inside an entry the records stay in the order they arrived.
    std::stable_sort(out.begin(), out.end(), [&](const Group& a, const Group& b) {
        return a.time.value_or(never).microsecondsSinceEpoch() > b.time.value_or(never).microsecondsSinceEpoch();
    });
    return out;
}

// Action "changed" with field "phone" gives "changed phone:", where the colon leads on to the
// values. Without a field the action stands alone, and without an action the trim removes the
// leading space and leaves "phone:".
QString ReservationAuditDialog::_label(const AuditRecord& r)
{
    const QString action = r.action.value_or(QString());
    if (r.field && !r.field->isEmpty()) return (action + QLatin1Char(' ') + *r.field + QLatin1Char(':')).trimmed();
    return action;
}

// Null, a missing value and an empty string all come out as no value, so no blank chip is drawn
// for them.
std::optional<QString> ReservationAuditDialog::_stringValue(const std::optional<Json>& value)
{
    if (!value || value->is_null()) return std::nullopt;
    QString t;
    // A JSON string is taken as its content, because dump would put quotes around it. Other kinds
    // use their JSON text, such as 12.5 or true.
    if (value->is_string())
        t = QString::fromStdString(value->get<std::string>());
    else
        t = QString::fromStdString(value->dump());
    if (t.isEmpty()) return std::nullopt;
    return t;
}

QString ReservationAuditDialog::_formatTime(const std::optional<DateTime>& time)
{
    return time ? longTime(*time) : QString();
}

void ReservationAuditDialog::present()
{
    // Clears what an earlier load left. takeAt hands over the layout item but not its widget, so
    // both are deleted; the closing stretch has no widget, and deleting null does nothing. The
    // loop ends when takeAt returns null for an empty layout.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_groups.isEmpty()) return;
    QColor tint = currentTheme().primary;
    // An alpha of 40 out of 255 is roughly 16 percent, so the chips carry a faint tint of the
    // theme colour and their black text stays readable.
    tint.setAlpha(40);
    for (int i = 0; i < m_groups.size(); ++i) {
        const Group& g = m_groups[i];
        // Created without a parent; adding it to the list layout gives it one. Its labels are
        // children of the entry, so deleting the entry on the next load removes them too.
        auto* entry = new QWidget;
        entry->setObjectName(QStringLiteral("ReservationAuditEntry"));
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(w(8));
        row->addWidget(new AuditGutter(i == 0, i == m_groups.size() - 1, entry));
        auto* content = new QVBoxLayout;
        content->setContentsMargins(0, h(6), 0, h(18));
        content->setSpacing(h(6));
        auto* who = previewPlain(g.performer.value_or(QString()) + QStringLiteral("   ") + _formatTime(g.time), entry,
                                 18, QFont::Bold);
        who->setObjectName(QStringLiteral("ReservationAuditWho"));
        content->addWidget(who);
        for (const AuditRecord& record : g.records) {
            auto* label = previewPlain(_label(record), entry, 17);
            label->setObjectName(QStringLiteral("ReservationAuditLabel"));
            content->addWidget(label);
            const auto before = _stringValue(record.oldValue);
            const auto after = _stringValue(record.newValue);
            // A record without an old or a new value, such as a plain action, shows its label and
            // no arrow.
            if (!before && !after) continue;
            auto* change = new QHBoxLayout;
            change->setSpacing(w(8));
            auto chip = [&](const QString& value) {
                auto* c = previewPlain(value, entry, 16);
                c->setObjectName(QStringLiteral("ReservationAuditChip"));
                // The font is copied from the label after its size was set, so turning it italic
                // keeps that size.
                QFont f = c->font();
                f.setItalic(true);
                c->setFont(f);
                c->setWordWrap(true);
                c->setContentsMargins(w(8), h(2), w(8), h(2));
                fillBackground(c, tint);
                change->addWidget(c);
            };
            if (before) chip(*before);
            // The arrow is drawn even if one side is missing, which keeps the direction clear: "→
            // 5" is a value that was added, "5 →" one that was removed.
            change->addWidget(previewPlain(QStringLiteral("\u2192"), entry, 18));
            if (after) chip(*after);
            change->addStretch(1);
            content->addLayout(change);
        }
        row->addLayout(content, 1);
        m_list->addWidget(entry);
    }
    // Takes up the spare height, so a short history stays at the top instead of being spread over
    // the whole area.
    m_list->addStretch(1);
}
