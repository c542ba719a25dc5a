/*
 * Collects a reservation's details, takes a deposit if one is entered, and answers with the saved
 * record. A submit passes _validate and the staff check, then _submitCreate or _submitUpdate; both
 * end in _persist, which holds the busy mask, saves, prints after a create and answers. m_card
 * tracks card money that has no booking yet, and m_collected remembers a deposit already taken, so
 * a retry after a failed save doesn't collect twice. Closing goes through _onClose, which asks
 * first while the card holds money. The picker dialogs only hand a value back to the coroutine
 * that opened them.
 */
#include "ui/general/landscape_pos/pages/reservation_page/reservation_form_dialog.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>

#include <nlohmann/json.hpp>

#include "extensions/cents.h"
#include "local_storage/local_storage.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/orvo/data/data.h"
#include "providers/reservations.h"
#include "providers/shared_state_providers.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/transaction_service.h"
#include "ui/general/landscape_pos/widgets/dialog_button_row.h"
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"
#include "ui/general/landscape_pos/widgets/overlay_widget.h"
#include "ui/general/landscape_pos/widgets/pickers/time_picker.h"
#include "ui/general/landscape_pos/widgets/unrecorded_money_prompt.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "ui/shared_widgets/input/field_keyboard.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"

namespace {

// As money this is $999,999,999.99. It doesn't fit in 32 bits, so the amount has to stay a qint64.
constexpr qint64 kMaxDepositCents = 99999999999;  // 11 digits

// Plain text format keeps QLabel from reading markup in a string that comes from translations or a
// record.
QLabel* formPlain(const QString& t, QWidget* parent, double size = 18, int weight = -1)
{
    auto* l = new QLabel(t, parent);
    l->setTextFormat(Qt::PlainText);
    setTextSize(l, size, weight);
    setTextColour(l, kit::black);
    return l;
}

// A label with a red " *" when it is required.
QWidget* fieldLabel(const QString& t, bool required, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(formPlain(t, row, 18, QFont::DemiBold));
    if (required) {
        auto* star = formPlain(QStringLiteral(" *"), row, 18, QFont::DemiBold);
        setTextColour(star, kit::red);
        line->addWidget(star);
    }
    // The stretch takes the spare width, so the star stays right beside its label.
    line->addStretch(1);
    return row;
}

// A box that shows a value and opens a picker when tapped.
class PickerBox : public QAbstractButton {
public:
    PickerBox(const QString& name, QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(name);
        setMinimumHeight(qRound(kit::hf(56)));
        setCursor(Qt::PointingHandCursor);
    }
    void setHint(const QString& hint) { m_hint = hint; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(hasFocus() ? currentTheme().primary : kit::grey400, 1));
        p.setBrush(kit::grey50);
        // The half-pixel inset keeps the one-pixel outline inside the widget and on pixel centres;
        // without it the edges would look smeared or cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        // Empty text means that nothing is chosen yet, and the hint is painted in grey instead.
        // There is no separate flag, so setting an empty text is enough to bring the hint back.
        p.setPen(text().isEmpty() ? kit::grey500 : kit::black);
        p.setFont(font());
        p.drawText(rect().adjusted(qRound(kit::wf(12)), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   text().isEmpty() ? m_hint : text());
    }

private:
    QString m_hint;
};

// The standard pickers: a month of days between two dates, and a time of day.
class DayPickDialog : public OverlayOf<QDate> {
public:
    DayPickDialog(const PageContext& context, QDate initial, QDate first, QDate last) : OverlayOf(context)
    {
        setObjectName(QStringLiteral("ReservationFormDatePicker"));
        setDismissible(true);
        paintDialogWhite(this);
        auto* column = new QVBoxLayout(this);
        auto* calendar = new QCalendarWidget(this);
        calendar->setObjectName(QStringLiteral("ReservationFormCalendar"));
        setKind(calendar, "reservationCalendar");
        calendar->setMinimumDate(first);
        calendar->setMaximumDate(last);
        calendar->setSelectedDate(initial);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // A single tap on a day answers and ends the dialog, which is why it has no OK button.
        connect(calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) { answer(d); });
        column->addWidget(calendar);
    }
    QSize sizeHint() const override { return {w(520), h(420)}; }
};

class TimePickDialog : public OverlayOf<QTime> {
public:
    // m_time starts as the initial time, so pressing OK without touching the picker answers the
    // time the form already had.
    TimePickDialog(const PageContext& context, QTime initial) : OverlayOf(context), m_time(initial)
    {
        setObjectName(QStringLiteral("ReservationFormTimePicker"));
        setDismissible(true);
        paintDialogWhite(this);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(w(24), h(24), w(24), h(24));
        column->setSpacing(h(20));
        // The picker wants a QDateTime, but only the time of day counts here and the date is just
        // a carrier. Each change is written to m_time alone; the form learns of it when OK
        // answers, and Cancel finishes without a value.
        auto* picker = new ThreeSectionTimePicker([this](QTime t) { m_time = t; }, h(48), 1,
                                                  QDateTime(QDate(2000, 1, 1), initial), this);
        column->addWidget(picker);
        DialogButtonRow buttons;
        buttons.cancelText = text(QStringLiteral("cancel"));
        buttons.confirmText = text(QStringLiteral("reservationPage.ok"));
        buttons.cancelName = QStringLiteral("ReservationFormTimeCancel");
        buttons.confirmName = QStringLiteral("ReservationFormTimeOk");
        buttons.onCancel = [this] { finish(); };
        buttons.onConfirm = [this] { answer(m_time); };
        column->addLayout(buttons.build(this));
    }
    QSize sizeHint() const override { return sizeForWidth(w(480)); }

private:
    QTime m_time;
};

}  // namespace

// ---- DepositEntry ----

DepositEntry::DepositEntry(QWidget* parent) : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("$ 0.00"));
    setInputMethodHints(Qt::ImhDigitsOnly);
    setCents(0);
}

// m_cents is the amount and the text is only derived from it, so nothing here parses the field
// back. Zero leaves the text empty, which lets the "$ 0.00" placeholder show through.
void DepositEntry::setCents(qint64 cents)
{
    m_cents = cents;
    setText(m_cents == 0 ? QString() : cents_entry::moneyText(m_cents, QStringLiteral("$ ")));
}

// Keys change m_cents and the text is then rebuilt, so caret and selection play no part in the
// amount. Tab and Backtab go on to QLineEdit, because otherwise the keyboard could not move the
// focus out of the field.
void DepositEntry::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) return;
    const QString t = event->text();
    if (event->key() == Qt::Key_Backspace) {
        setCents(cents_entry::backspace(m_cents));
        return;
    }
    // A key counts only when it yields exactly one digit. With Overflow::Ignore, a digit that
    // would push the amount past kMaxDepositCents is dropped and the old amount stays.
    if (t.size() == 1 && t[0].isDigit()) {
        setCents(cents_entry::append(m_cents, t, kMaxDepositCents, cents_entry::Overflow::Ignore));
        return;
    }
    // Navigation and the other keys do nothing to the amount.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) QLineEdit::keyPressEvent(event);
}

// ---- ReservationPaymentTypeDialog ----

namespace {

class TenderOption : public QAbstractButton {
public:
    TenderOption(const QString& name, const QString& label, QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(name);
        setText(label);
        setCheckable(true);
        setMinimumHeight(qRound(kit::hf(64)));
        setTextSize(this, 20, QFont::DemiBold);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = currentTheme().primary;
        p.setPen(QPen(isChecked() ? primary : kit::grey400, isChecked() ? 3 : 1));
        p.setBrush(kit::white);
        // The inset is half of the three-pixel outline used when checked, so the thicker stroke
        // still fits inside the widget and the box keeps its place when the choice changes.
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 8, 8);
        p.setPen(isChecked() ? primary : kit::black);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace

ReservationPaymentTypeDialog::ReservationPaymentTypeDialog(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("ReservationPaymentTypeDialog"));
    setDismissible(true);
    m_header = new DialogHeader(
        objectName(), {h(70), 22, QFont::DemiBold, 30}, [this] { finish(); }, this);
    m_header->setTitle(text(QStringLiteral("reservationPage.selectPaymentType")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(24));
    column->setSpacing(h(16));
    column->addWidget(m_header);
    auto* options = new QVBoxLayout;
    options->setContentsMargins(w(24), 0, w(24), 0);
    options->setSpacing(h(12));
    // The arrays below are read with one shared index, and choose compares that same index with
    // int(type). Their order must stay alike and agree with the enum's values, or a tap would mark
    // the wrong option.
    const std::pair<const char*, ReservationPaymentType> all[] = {{"account", ReservationPaymentType::account},
                                                                  {"cash", ReservationPaymentType::cash},
                                                                  {"credit", ReservationPaymentType::credit}};
    const char* keys[] = {"reservationPage.paymentAccount", "reservationPage.paymentCash",
                          "reservationPage.paymentCredit"};
    const char* names[] = {"ReservationPaymentAccount", "ReservationPaymentCash", "ReservationPaymentCredit"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new TenderOption(QString::fromLatin1(names[i]), text(QString::fromLatin1(keys[i])), this);
        // Copied on each pass and captured by value, since the handler runs long after the loop
        // and its array are gone.
        const ReservationPaymentType type = all[i].second;
        connect(b, &QAbstractButton::clicked, this, [this, type] { choose(type); });
        options->addWidget(b);
        m_options << b;
    }
    column->addLayout(options);
    ButtonOptions o;
    o.label = text(QStringLiteral("reservationPage.ok"));
    o.height = h(60);
    o.fontSize = 20;
    // The button is made without an action, so OK answers nothing until choose has given it one.
    m_ok = new Button(o, this);
    m_ok->setObjectName(QStringLiteral("ReservationPaymentOk"));
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(w(24), 0, w(24), 0);
    foot->addWidget(m_ok);
    column->addLayout(foot);
}

// A click already toggles a checkable button, so a second tap on the chosen option would uncheck
// it. Setting every option again leaves exactly the chosen one checked. The action reads m_chosen
// when OK is pressed and so follows a later change of choice.
void ReservationPaymentTypeDialog::choose(ReservationPaymentType type)
{
    m_chosen = type;
    for (int i = 0; i < m_options.size(); ++i) m_options[i]->setChecked(i == int(type));
    m_ok->setAction([this] {
        if (m_chosen) answer(*m_chosen);
    });
}

QSize ReservationPaymentTypeDialog::sizeHint() const
{
    return sizeForWidth(w(520));
}
void ReservationPaymentTypeDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    paintDialogWhite(this);
}

// ---- ReservationFormDialog ----

ReservationFormDialog::ReservationFormDialog(const PageContext& context, std::optional<Reservation> reservation)
    : OverlayOf(context), m_reservation(std::move(reservation))
{
    setObjectName(QStringLiteral("ReservationFormDialog"));
    m_header = new DialogHeader(
        objectName(), {h(72), 24, QFont::DemiBold, 30},
        [this] {
            // While _persist runs, closing is ignored, so the form is still there to report how
            // the save ended.
            if (!m_submitting) run([this] { return _onClose(); });
        },
        this);
    m_header->setTitle(text(isEdit() ? QStringLiteral("reservationPage.updateReservation")
                                     : QStringLiteral("reservationPage.createReservation")));

    // Gives the name, phone and email fields the same look and on-screen keyboard. Capturing by
    // reference is enough because the lambda is called only within this constructor.
    auto field = [&](const QString& name, const QString& hint) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setPlaceholderText(hint);
        setKind(e, "entryField");
        setTextSize(e, 18);
        e->setFixedHeight(h(56));
        FieldKeyboard::ask(e);
        return e;
    };
    m_name = field(QStringLiteral("ReservationFormName"), text(QStringLiteral("reservationPage.name")));
    m_phone = field(QStringLiteral("ReservationFormPhone"), text(QStringLiteral("reservationPage.phone")));
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email = field(QStringLiteral("ReservationFormEmail"), text(QStringLiteral("reservationPage.email")));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    auto* dateBox = new PickerBox(QStringLiteral("ReservationFormDate"), this);
    dateBox->setHint(text(QStringLiteral("reservationPage.reservationDate")));
    setTextSize(dateBox, 18);
    m_dateBox = dateBox;
    connect(m_dateBox, &QAbstractButton::clicked, this, [this] { run([this] { return _pickDate(); }); });
    auto* timeBox = new PickerBox(QStringLiteral("ReservationFormTime"), this);
    setTextSize(timeBox, 18);
    m_timeBox = timeBox;
    connect(m_timeBox, &QAbstractButton::clicked, this, [this] { run([this] { return _pickTime(); }); });
    m_deposit = new DepositEntry(this);
    m_deposit->setObjectName(QStringLiteral("ReservationFormDeposit"));
    setKind(m_deposit, "entryField");
    setTextSize(m_deposit, 18);
    m_deposit->setFixedHeight(h(56));
    m_remarks = new QPlainTextEdit(this);
    m_remarks->setObjectName(QStringLiteral("ReservationFormRemarks"));
    FieldKeyboard::ask(m_remarks);
    setKind(m_remarks, "entryField");
    setTextSize(m_remarks, 18);
    // Room for four lines of text plus a margin: with a line spacing of 22 and h(16) at 16, the
    // box is 104 pixels high.
    m_remarks->setFixedHeight(QFontMetrics(m_remarks->font()).lineSpacing() * 4 + h(16));
    m_nameErrorLabel = formPlain(text(QStringLiteral("reservationPage.nameRequired")), this, 15);
    m_nameErrorLabel->setObjectName(QStringLiteral("ReservationFormNameError"));
    setTextColour(m_nameErrorLabel, kit::red);
    m_dateErrorLabel = formPlain(text(QStringLiteral("reservationPage.dateRequired")), this, 15);
    m_dateErrorLabel->setObjectName(QStringLiteral("ReservationFormDateError"));
    setTextColour(m_dateErrorLabel, kit::red);

    // An edit starts from the record, with absent optional fields shown as empty text. For a new
    // reservation no date is set here, and _validate insists on one later.
    if (m_reservation) {
        m_name->setText(m_reservation->name.value_or(QString()));
        m_phone->setText(m_reservation->customerPhone.value_or(QString()));
        m_email->setText(m_reservation->customerEmail.value_or(QString()));
        m_remarks->setPlainText(m_reservation->note.value_or(QString()));
        // The date and time as the record holds them, in their own zone.
        const QDateTime held = m_reservation->reservationTime.toQDateTime();
        m_date = held.date();
        // Seconds are dropped, as in chooseTime: 18:30:45 becomes 18:30.
        m_time = QTime(held.time().hour(), held.time().minute());
        // The deposit is shown but locked, because _submitUpdate builds its request without an
        // amount and a change made here would go nowhere.
        m_deposit->setCents(Cents::fromAmount(m_reservation->deposit));
        m_deposit->setReadOnly(true);
        m_deposit->setEnabled(false);
    }

    ButtonOptions o;
    o.label = text(isEdit() ? QStringLiteral("reservationPage.update") : QStringLiteral("reservationPage.create"));
    o.height = h(64);
    o.fontSize = 22;
    o.fontWeight = QFont::DemiBold;
    // A tap during _persist is ignored, so the same form is not sent again while its save is still
    // out.
    o.action = [this] {
        if (!m_submitting) run([this] { return _onSubmit(); });
    };
    m_submit = new Button(o, this);
    m_submit->setObjectName(QStringLiteral("ReservationFormSubmit"));

    auto* inner = new QWidget;
    setKind(inner, "transparent");
    auto* form = new QVBoxLayout(inner);
    form->setContentsMargins(w(28), h(16), w(28), h(24));
    form->setSpacing(h(8));
    form->addWidget(fieldLabel(text(QStringLiteral("reservationPage.name")), true, inner));
    form->addWidget(m_name);
    form->addWidget(m_nameErrorLabel);
    form->addWidget(fieldLabel(text(QStringLiteral("reservationPage.phone")), false, inner));
    form->addWidget(m_phone);
    form->addWidget(fieldLabel(text(QStringLiteral("reservationPage.email")), false, inner));
    form->addWidget(m_email);
    form->addWidget(fieldLabel(text(QStringLiteral("reservationPage.reservationDate")), true, inner));
    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(w(12));
    auto* dateColumn = new QVBoxLayout;
    dateColumn->addWidget(m_dateBox);
    dateColumn->addWidget(m_dateErrorLabel);
    dateRow->addLayout(dateColumn, 3);
    // Date and time share the width three to two. Top alignment keeps the time box level with the
    // date box when the error label appears under the date.
    dateRow->addWidget(m_timeBox, 2, Qt::AlignTop);
    form->addLayout(dateRow);
    form->addWidget(fieldLabel(text(QStringLiteral("reservationPage.deposit")), false, inner));
    form->addWidget(m_deposit);
    form->addWidget(fieldLabel(text(QStringLiteral("reservationPage.remarks")), false, inner));
    form->addWidget(m_remarks);
    form->addSpacing(h(12));
    form->addWidget(m_submit);
    // These widgets were created with the dialog as parent, before inner existed. They have to
    // belong to inner to scroll with the form and be deleted with it. A widget added to the form
    // later needs the same parent.
    for (QWidget* child :
         {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_phone), static_cast<QWidget*>(m_email),
          static_cast<QWidget*>(m_nameErrorLabel), static_cast<QWidget*>(m_deposit), static_cast<QWidget*>(m_remarks),
          static_cast<QWidget*>(m_submit), static_cast<QWidget*>(m_dateBox), static_cast<QWidget*>(m_timeBox),
          static_cast<QWidget*>(m_dateErrorLabel)})
        child->setParent(inner);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the form take the width of the dialog and scroll when it is taller than the space under
    // the header. The header sits outside the scroll area and so stays in view.
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(scroll, 1);
    // Comes last, because both calls need the labels and boxes built above as well as the date and
    // time read from the record.
    redrawErrors();
    redrawDateTime();
}

QSize ReservationFormDialog::sizeHint() const
{
    return {w(760), qMin(h(1300), h(1100))};
}

void ReservationFormDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    paintDialogWhite(this);
}

void ReservationFormDialog::redrawErrors()
{
    m_nameErrorLabel->setVisible(m_nameError);
    m_dateErrorLabel->setVisible(m_dateError);
}

// Without a date the text is empty and the box paints its hint. The time is formatted in English
// whatever the system's language, so 18:05 reads as 6:05 PM.
void ReservationFormDialog::redrawDateTime()
{
    m_dateBox->setText(m_date ? m_date->toString(QStringLiteral("M/d/yyyy")) : QString());
    m_timeBox->setText(QLocale(QLocale::English).toString(m_time, QLocale::ShortFormat));
    m_dateBox->update();
    m_timeBox->update();
}

// Picking a day clears the date error at once; a name error stays until _validate runs again.
void ReservationFormDialog::chooseDate(const QDate& day)
{
    m_date = day;
    m_dateError = false;
    redrawErrors();
    redrawDateTime();
}

void ReservationFormDialog::chooseTime(const QTime& time)
{
    m_time = QTime(time.hour(), time.minute());
    redrawDateTime();
}

// Gives nothing while no date is chosen. Both submit methods dereference the result unchecked,
// which holds only because _onSubmit lets them run after _validate has passed.
std::optional<DateTime> ReservationFormDialog::_reservationDateTime() const
{
    if (!m_date) return std::nullopt;
    return DateTime::fromParts(m_date->year(), m_date->month(), m_date->day(), m_time.hour(), m_time.minute());
}

QCoro::Task<> ReservationFormDialog::_pickDate()
{
    // In year Y the calendar runs from January 1 of Y-1 to January 1 of Y+5. It opens on the date
    // already chosen, or on today by the app's own clock.
    const QDate today = Clock::current().now().toLocal().toQDateTime().date();
    auto* picker = new DayPickDialog(context(), m_date.value_or(today), QDate(today.year() - 1, 1, 1),
                                     QDate(today.year() + 5, 1, 1));
    // The task is kept in a named local, so it lives in this coroutine's frame until the await is
    // over. Other awaits in this class follow the same pattern.
    auto asking = picker->ask();
    const std::optional<QDate> day = co_await guarded(asking);
    if (day && day->isValid()) chooseDate(*day);
}

QCoro::Task<> ReservationFormDialog::_pickTime()
{
    auto* picker = new TimePickDialog(context(), m_time);
    auto asking = picker->ask();
    const std::optional<QTime> time = co_await guarded(asking);
    if (time && time->isValid()) chooseTime(*time);
}

// Both fields are checked before returning, so both errors can show at once. A name made up only
// of spaces counts as missing.
bool ReservationFormDialog::_validate()
{
    m_nameError = m_name->text().trimmed().isEmpty();
    m_dateError = !m_date.has_value();
    redrawErrors();
    return !m_nameError && !m_dateError;
}

// The checks come before any money is asked for: with an invalid form or no usable staff name,
// nothing is collected and nothing is sent.
QCoro::Task<> ReservationFormDialog::_onSubmit()
{
    if (!_validate()) co_return;
    const std::optional<QString> staff =
        ReservationsNotifier::reservationStaffName(container().notifier(staffServiceProvider)->currentStaff());
    if (!staff) {
        FailedAlert::show(context(), text(QStringLiteral("reservationPage.noStaff")));
        co_return;
    }
    if (isEdit()) {
        auto updating = _submitUpdate(*staff);
        co_await guarded(updating);
    } else {
        auto creating = _submitCreate(*staff);
        co_await guarded(creating);
    }
}

namespace {

// The saved reservation of a booking, none when it was not taken (the flow says why).
QCoro::Task<std::optional<Reservation>> bookedOrNothing(QCoro::Task<DepositAnswer<Reservation>> booking)
{
    // Reduces the answer to the type that _persist takes. Whether the outcome is unknown is not
    // lost: _persist asks m_card for it afterwards.
    const DepositAnswer<Reservation> answer = co_await booking;  // unguarded: not a member; touches no widget
    co_return answer.value;
}

}  // namespace

// Settles the deposit first and books second, since the request has to carry the payment. An
// amount of zero skips the collecting and is sent without payment details. If the booking then
// fails, m_collected keeps the payment for the next press of the button.
QCoro::Task<> ReservationFormDialog::_submitCreate(QString staff)
{
    const double amount = m_deposit->amount();
    NewReservationRequest request(staff, *_reservationDateTime(), m_name->text(), m_phone->text(), m_email->text(),
                                  m_remarks->toPlainText(), amount);
    if (amount > 0) {
        // Comparing doubles for equality works here because both come from m_deposit->amount(), so
        // an unchanged entry gives the same value again. A 50.00 deposit taken before a failed
        // booking is reused when 50.00 is submitted again.
        if (m_collected && m_collected->amount == amount) {
            // Taken before a booking the server refused: sent again as it was.
            request.paymentType = m_collected->paymentType;
            request.paymentTypeNote = m_collected->paymentTypeNote;
            request.transaction = m_collected->transaction;
        } else {
            // The callee writes the payment into the local request through this pointer. That is
            // valid because the call is awaited here, while the request is still in scope.
            auto collecting = _collectDepositPayment(&request, amount);
            // False ends the submit with nothing sent, and the form stays open for another try.
            if (!co_await guarded(collecting)) co_return;
            m_collected = Collected{amount, request.paymentType, request.paymentTypeNote, request.transaction};
            // The amount taken can no longer change.
            m_deposit->setReadOnly(true);
        }
    }
    auto notifier = container().notifier(reservationsProvider);
    if (m_card->holdsMoney()) {
        // The card's approval leaves the journal only once the reservation holds it.
        auto send = [notifier](NewReservationRequest r) { return notifier->createReservation(std::move(r)); };
        // The request and send are captured by value, so the step doesn't depend on this
        // coroutine's locals. The booking goes through the same DepositCollection that made the
        // charge, because it has to settle its own record of the money.
        auto booking = whileKept<std::optional<Reservation>>(
            m_card, [request, send](DepositCollection& flow) { return bookedOrNothing(flow.book(request, send)); });
        auto persisting = _persist(std::move(booking), true);
        co_await guarded(persisting);
        co_return;
    }
    // Cash, account and deposit-free bookings have no card money to track and go straight to the
    // provider.
    auto persisting = _persist(notifier->createReservation(request), true);
    co_await guarded(persisting);
}

// Sends no deposit and passes false to _persist, so saving an edit prints no receipt.
QCoro::Task<> ReservationFormDialog::_submitUpdate(QString staff)
{
    UpdateReservationRequest request(staff, *_reservationDateTime(), m_name->text(), m_phone->text(), m_email->text(),
                                     m_remarks->toPlainText());
    auto notifier = container().notifier(reservationsProvider);
    auto persisting = _persist(notifier->updateReservation(m_reservation->id.value_or(QString()), request), false);
    co_await guarded(persisting);
}

// The shared end of create and update. A thrown error returns quietly, an empty result shows an
// alert, and a saved record closes the form with an answer. In the first two cases the form stays
// open with its contents, and m_collected is kept for a retry.
QCoro::Task<> ReservationFormDialog::_persist(QCoro::Task<std::optional<Reservation>> save, bool printOnSuccess)
{
    // Set before the first await, so the submit and close handlers already see it when control
    // returns to the event loop.
    m_submitting = true;
    auto busy = overlays().holdBusy({text(QStringLiteral("pleaseWait")), LoadingMask::None, std::nullopt});
    std::optional<Reservation> saved;
    try {
        saved = co_await guarded(save);
    } catch (const OwnerGone&) {
        // Passed on ahead of the general handler: with the owner gone, the lines below must not
        // touch the dialog's members or show an alert for it.
        throw;
    } catch (const std::exception&) {
        // Reported by the order-server client; the form stays as it was.
        busy.release();
        m_submitting = false;
        co_return;
    }
    // The mask stays up while the receipt prints. A printing error is swallowed, because reporting
    // it as a failed save would invite a second booking of the same reservation.
    if (saved && printOnSuccess) {
        try {
            auto printing = printReservationReceiptOf(container(), *saved);
            co_await guarded(printing);
        } catch (const OwnerGone&) {
            throw;
        } catch (const std::exception&) {
            // The booking stands whatever the printers do.
        }
    }
    // Released before any alert or answer, so the mask doesn't lie over what the user has to read
    // next.
    busy.release();
    m_submitting = false;
    // Must come before the general failure below, which would not mention the money.
    // bookingUnknown picks the wording: the booking may exist, or it was not made.
    if (!saved && m_card->holdsMoney()) {
        // Money on the card with no booking: said with what to do next.
        FailedAlert::show(context(),
                          depositText(m_card->bookingUnknown() ? "reservationPage.createUnknownAfterDeposit"
                                                               : "reservationPage.createFailedAfterDeposit"));
        co_return;
    }
    if (!saved) {
        FailedAlert::show(context(), text(isEdit() ? QStringLiteral("reservationPage.updateFailed")
                                                   : QStringLiteral("reservationPage.createFailed")));
        co_return;
    }
    // The deposit now belongs to a saved reservation, so it must not be offered to another
    // request.
    m_collected.reset();
    answer(*saved);
}

// Returns true only once the request carries a payment type. Cash needs nothing more, an account
// adds the name picked as a note, and credit has to pass the terminal first.
QCoro::Task<bool> ReservationFormDialog::_collectDepositPayment(NewReservationRequest* request, double amount)
{
    auto* dialog = new ReservationPaymentTypeDialog(context());
    auto asking = dialog->ask();
    const std::optional<ReservationPaymentType> tender = co_await guarded(asking);
    // Leaving the dialog without choosing takes no payment, so the submit stops there.
    if (!tender) co_return false;
    if (*tender == ReservationPaymentType::credit) {
        auto charging = _collectCreditDeposit(request, amount);
        co_return co_await guarded(charging);
    }
    if (*tender == ReservationPaymentType::cash) {
        request->paymentType = QStringLiteral("cash");
        co_return true;
    }
    // The names come from the store's custom payment types, and without store data the list is
    // empty. The same list later turns the picked index back into a name, so its order must not
    // change in between.
    QStringList names;
    const auto data = storeData();
    if (data)
        for (const CustomPaymentType& t : data->paymentTypesCustom) names << t.name.value_or(QStringLiteral("N/A"));
    auto* picker = new SelectionDialog(context(), MathUtils::currencyFormat(amount), names);
    picker->setDismissible(false);
    auto picking = picker->ask();
    const std::optional<int> picked = co_await guarded(picking);
    // The index is checked against the list before it is used; no choice or one out of range
    // counts as not collected.
    if (!picked || *picked < 0 || *picked >= names.size()) co_return false;
    request->paymentType = QStringLiteral("third party account");
    request->paymentTypeNote = names[*picked];
    co_return true;
}

// Skips the first digit, takes the next twelve and writes them in upper-case hex: 1700000000000000
// gives 700000000000, which becomes A2FB405800. With a 16-digit count the last three digits fall
// away, so two calls within one millisecond yield the same reference. Twelve decimal digits never
// need more than ten hex digits.
QString ReservationFormDialog::referenceFor(qint64 microseconds)
{
    const QString digits = QString::number(microseconds);
    const QString middle = digits.mid(1, 12);
    return QString::number(middle.toLongLong(), 16).toUpper();
}

QString ReservationFormDialog::_terminalReference()
{
    return referenceFor(Clock::current().now().microsecondsSinceEpoch());
}

// Charges the card and fills in the request only when the charge is done and has a transaction.
// Both alert paths return false, so no booking is sent on the strength of an unclear charge.
QCoro::Task<bool> ReservationFormDialog::_collectCreditDeposit(NewReservationRequest* request, double amount)
{
    const std::optional<PosTerminalSetting> setting = LocalStorage::posTerminalSetting();
    // A missing setting and an empty terminal type are treated alike: the charge is asked for with
    // "none".
    const QString type = setting && !setting->paymentSetting.terminalType.isEmpty()
                             ? setting->paymentSetting.terminalType
                             : QStringLiteral("none");
    // Cents, reference and type are worked out once and captured by value, so the charge keeps the
    // same figures however long the terminal takes.
    auto charging = onTerminal(whileKept<DepositCollection::Charge>(
        m_card, [cents = Cents::fromAmount(amount), reference = _terminalReference(), type](DepositCollection& flow) {
            return flow.charge(cents, reference, type);
        }));
    const DepositCollection::Charge charge = co_await guarded(charging);
    if (charge.status == DepositStatus::Done && charge.transaction) {
        request->paymentType = QStringLiteral("credit");
        request->transaction = charge.transaction;
        co_return true;
    }
    // Told apart from a plain failure: the terminal's outcome isn't known, so the message is built
    // by depositText, which can name the amount and reference to look up.
    if (charge.status == DepositStatus::Unknown) {
        FailedAlert::show(context(), depositText("reservationPage.depositUnknown"));
        co_return false;
    }
    FailedAlert::show(
        context(), charge.message.isEmpty() ? text(QStringLiteral("reservationPage.paymentFailed")) : charge.message);
    co_return false;
}

template <class T>
QCoro::Task<T> ReservationFormDialog::onTerminal(QCoro::Task<T> step)
{
    // The card overlay covers the screen from the terminal's start to its answer, whichever way
    // the step ends.
    auto overlay = container().notifier(overlayProvider);
    overlay->setState(KORIconWidget::request(KORIconWidget::kCardGlyph,
                                             text(QStringLiteral("pos.paymentPage.completePaymentOnDevice"))));
    // The destructor takes the overlay down on a normal return and on an exception alike. It uses
    // only the local overlay handle and no member of the dialog, so it also works when the dialog
    // is gone. That handle is declared first and so outlives this object, which keeps the
    // reference valid.
    struct Clear {
        decltype(overlay)& o;
        ~Clear() { o->clear(); }
    } clear{overlay};
    co_return co_await guarded(step);
}

// Fills {amount} and {ref} from m_card rather than from the form, so the message names what the
// card flow holds. A text without these marks comes back unchanged.
QString ReservationFormDialog::depositText(const char* key) const
{
    return text(QString::fromLatin1(key))
        .replace(QStringLiteral("{amount}"), MathUtils::currencyFormat(Cents::toAmount(m_card->cents())))
        .replace(QStringLiteral("{ref}"), m_card->reference());
}

// With no card money outstanding the form closes at once, without an answer. Otherwise staff
// choose between going on with the form and voiding the deposit, and it closes only when the
// prompt returns true.
QCoro::Task<> ReservationFormDialog::_onClose()
{
    if (!m_card->holdsMoney()) {
        finish();
        co_return;
    }
    auto asking = unrecordedmoney::askBeforeClosing(this, context(), depositText("reservationPage.depositNotBooked"),
                                                    text(QStringLiteral("reservationPage.keepEditing")),
                                                    text(QStringLiteral("reservationPage.voidDeposit")),
                                                    [this] { return voidDepositBeforeClosing(); });
    if (co_await guarded(asking)) finish();
}

// Runs as the prompt's void step, under the same terminal overlay as the charge. Only a refused or
// unknown result raises an alert; a completed void is silent.
QCoro::Task<> ReservationFormDialog::voidDepositBeforeClosing()
{
    auto voiding =
        onTerminal(whileKept<DepositStatus>(m_card, [](DepositCollection& flow) { return flow.voidTaken(); }));
    const DepositStatus voided = co_await guarded(voiding);
    // Not voided: the deposit stays in the card journal, listed for staff, and the form closes.
    if (voided == DepositStatus::Refused)
        FailedAlert::show(context(), depositText("reservationPage.depositVoidRefused"));
    if (voided == DepositStatus::Unknown)
        FailedAlert::show(context(), depositText("reservationPage.depositVoidUnknown"));
}

// The reservation is taken by value, so the coroutine keeps its own copy across the awaits. Errors
// from the lookup or the printer reach the caller, and _persist drops them there.
QCoro::Task<> printReservationReceiptOf(ProviderContainer& container, Reservation reservation)
{
    std::optional<CcTransactionResponse> transaction;
    // Only a card deposit with a payment id has a transaction to look up; otherwise the receipt is
    // printed without one. "credit" must match the type that _collectCreditDeposit writes into the
    // request.
    if (reservation.paymentType.value_or(QString()) == QLatin1String("credit") && reservation.creditPaymentId &&
        !reservation.creditPaymentId->isEmpty()) {
        auto service = container.notifier(transactionServiceProvider);
        auto reading = service->getTransaction(reservation.creditPaymentId);
        transaction = co_await reading;  // unguarded: not a member; touches no widget
    }
    auto printing = PrinterService::printReservationReceipt(reservation, transaction);
    co_await printing;  // unguarded: not a member; touches no widget
}
