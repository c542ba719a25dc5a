/*
 * Records cash paid out of the store and lists, edits, voids and prints earlier payouts. The page
 * owns one `PayoutPageState`, holding the tab and the id being edited, and lends it by reference
 * to whichever view is showing. A view changes that state and then calls its callback, upon which
 * the page throws the view away and builds the one the state asks for. The form therefore learns
 * whether it creates or edits from `editingId` at construction. Server calls and dialogs are
 * coroutines, and the requests that record, change or void a payout go through `PayoutPosting`.
 */
#include "ui/general/landscape_pos/pages/payout_page/payout_page.h"

#include <nlohmann/json.hpp>

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/general/payout_category/payout_category.h"
#include "models/orvo/data/data.h"
#include "platform/ui_feedback.h"
#include "providers/shared_state_providers.h"
#include "services/flows/payout_posting.h"
#include "services/http/api_service/payout_api/payout_api.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/report_table.h"
#include "ui/kit/debounce.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/custom_dropdown_overlay.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_of.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"
#include "utils/payment_type_utils.h"

namespace {

constexpr int kEditGlyph = 0xF2F3;
constexpr int kPrintGlyph = 0xF2D5;
constexpr int kCloseGlyph = 0xF2BA;
// In seconds, 180 * 86,400, because it is used with `addSecs`.
constexpr qint64 k180Days = 15'552'000;

QDateTime now()
{
    return Clock::current().now().toLocal().toQDateTime();
}

QLabel* plain(const QString& text, QWidget* parent, double size, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    // Names and other stored texts are shown literally, never parsed as rich text.
    l->setTextFormat(Qt::PlainText);
    setTextSize(l, size, bold ? QFont::Bold : -1);
    return l;
}

// The menu of one history row.
class RowMenu : public OverlayOf<int, AnchoredDropdown> {
public:
    // Answers with the index of the pressed entry. The glyphs and object names run parallel to
    // `labels`, so the caller must pass at most three, in the order edit, void, print; `openMenu`
    // reads the index in that same order.
    RowMenu(QWidget* anchor, const QStringList& labels) : OverlayOf(anchor)
    {
        setObjectName(QStringLiteral("PayoutHistoryMenu"));
        setAttribute(Qt::WA_StyledBackground);
        auto* column = cardColumn({kit::r(4), kit::r(4), kit::r(4), kit::r(4)});
        const int glyphs[] = {kEditGlyph, kCloseGlyph, kPrintGlyph};
        const char* names[] = {"PayoutHistoryEdit", "PayoutHistoryVoid", "PayoutHistoryPrint"};
        for (int i = 0; i < labels.size(); ++i) {
            KORIconTextButton::Icon icon;
            icon.text = labels[i];
            icon.textFontSize = 18;
            icon.iconFontSize = 22;
            icon.direction = Qt::Horizontal;
            icon.spacing = kit::r(10);
            icon.height = kit::r(48);
            icon.width = kit::r(200);
            icon.borderColor = kit::transparent;
            auto* entry = new KORIconTextButton(
                glyphs[i], [this, i] { answer(i); }, icon, this);
            entry->setObjectName(QString::fromLatin1(names[i]));
            column->addWidget(entry);
        }
    }
};

class DayCalendar : public OverlayOf<QDate, AnchoredDropdown> {
public:
    DayCalendar(QWidget* anchor, QDate selected, QDate first, QDate last) : OverlayOf(anchor)
    {
        setObjectName(QStringLiteral("PayoutHistoryCalendar"));
        setKind(this, "card");
        setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(this);
        auto* calendar = new QCalendarWidget(this);
        calendar->setObjectName(QStringLiteral("PayoutHistoryCalendarMonth"));
        // The limits are set before the selection, and `pick` checks the chosen day against the
        // range again.
        calendar->setMinimumDate(first);
        calendar->setMaximumDate(last);
        calendar->setSelectedDate(selected);
        connect(calendar, &QCalendarWidget::clicked, this, [this](QDate d) { answer(d); });
        column->addWidget(calendar);
        setFixedSize(kit::r(420), kit::r(340));
    }
};

}  // namespace

// ---- texts ----

QString payouttext::getDisplayText(const QString& value)
{
    return PaymentTypeUtils::getPaymentType(value);
}

QStringList payouttext::paymentTypes()
{
    // These are the values stored in the payout; `getDisplayText` turns them into what the user
    // reads.
    return {"cash", "credit", "gift card", "coupon", "house comp", "voucher", "certificate"};
}

// Drops repeated names and keeps the order of first appearance: Food, Tips, Food becomes Food,
// Tips. `newPayout` uses the first entry as its default.
QStringList payouttext::categories(const QList<QString>& names)
{
    QStringList out;
    for (const QString& n : names)
        if (!out.contains(n)) out << n;
    return out;
}

// ---- the form ----

PayoutPagePayout::PayoutPagePayout(const PageContext& context, PayoutPageState& state,
                                   std::function<void()> onStateChanged, QWidget* parent)
    : Page(context, parent), m_state(state), m_onStateChanged(std::move(onStateChanged))
{
    setObjectName(QStringLiteral("PayoutPagePayout"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(80), h(24), w(80), h(24));
    column->setSpacing(h(24));
    m_heading = plain(QString(), this, 28, true);
    m_heading->setObjectName(QStringLiteral("PayoutFormHeading"));
    column->addWidget(m_heading);
    m_inputs = new QWidget(this);
    // Stays hidden until `drawInputs` has a payout to show, so a form whose payout can't be found
    // never shows empty fields.
    m_inputs->hide();
    column->addWidget(m_inputs);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const AppTheme& theme = currentTheme();
    // Captures the constructor's locals by reference, so it may be used only in here; the action
    // it is given is moved into the button.
    const auto make = [&](const char* key, const char* name, bool filled, std::function<void()> action) {
        Button::Options o;
        o.label = text(QString::fromLatin1(key));
        o.height = h(64);
        o.fontSize = 22;
        o.color = filled ? theme.primary : kit::white;
        o.textColor = filled ? kit::white : theme.primary;
        o.borderColor = theme.primary;
        o.action = std::move(action);
        auto* b = new Button(o, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumWidth(w(240));
        buttons->addWidget(b);
        return b;
    };
    // One set of buttons is made, never both. The pointers of the other set stay unset, which
    // `refreshButtons` allows for.
    if (m_state.editingId) {
        m_heading->setText(text(QStringLiteral("pos.payoutPage.payout.editHistory")));
        m_doneButton = make("pos.payoutPage.payout.doneButton", "PayoutDoneButton", true, [this] { onDone(); });
        m_cancelButton =
            make("pos.payoutPage.payout.cancelButton", "PayoutCancelButton", false, [this] { onCancel(); });
    } else {
        m_heading->setText(text(QStringLiteral("pos.payoutPage.payout.title")));
        m_payoutButton = make("pos.payoutPage.payout.payoutButton", "PayoutButton", true, [this] { onTapPayout(); });
    }
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);
    run([this] { return load(); }, {}, {}, {.what = QStringLiteral("payout form")});
}

QString PayoutPagePayout::nick() const
{
    const auto staff = container().notifier(staffServiceProvider)->currentStaff();
    return staff ? staff->nickName : QString();
}

// Starting values of a new payout. The recipient is filled in, so the form passes the empty
// recipient check from the start, but the amount is zero and has to be entered before
// `onTapPayout` accepts it.
Payout PayoutPagePayout::newPayout() const
{
    Payout p;
    p.payoutBy = nick();
    p.payoutTime = Clock::current().now().toLocal();
    p.paymentType = QStringLiteral("cash");
    QList<QString> names;
    // Store data may not be there yet; the category list is then empty and the fallback below
    // applies.
    if (const auto data = storeData())
        for (const PayoutCategory& c : data->payoutCategories) names << c.name.value_or(QString());
    const QStringList categories = payouttext::categories(names);
    // A store without categories gets an empty one; the form still opens.
    p.payoutCategory = categories.isEmpty() ? QString() : categories.first();
    p.payoutTo = QStringLiteral("waiters");
    p.amount = 0.0;
    p.terminal = LocalStorage::terminalName();
    p.isDeleted = false;
    return p;
}

QCoro::Task<> PayoutPagePayout::load()
{
    if (!m_state.editingId) {
        // In a later turn of the event loop, as the form is first drawn.
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0);
        co_await guarded(turn);
        setPayout(newPayout());
        co_return;
    }
    auto fetching = PayoutApi().getPayoutById(*m_state.editingId);
    const std::optional<Payout> loaded = co_await guarded(fetching);
    // `setPayout` isn't called, so `m_payout` stays empty: the inputs remain hidden and `onDone`
    // returns at its first check. Only the heading tells the user.
    if (!loaded) {
        m_heading->setText(text(QStringLiteral("pos.payoutPage.payout.editHistory")) + QStringLiteral(" - ") +
                           text(QStringLiteral("pos.payoutPage.payout.notFound")));
        co_return;
    }
    setPayout(*loaded);
}

// The edit handlers and `load` all come through here, which keeps the amount text and the state of
// the buttons in step with `m_payout`.
void PayoutPagePayout::setPayout(std::optional<Payout> payout)
{
    // The inputs are drawn for the first payout only. A second call would try to put another
    // layout on `m_inputs`, which Qt refuses.
    const bool first = !m_payout.has_value();
    m_payout = std::move(payout);
    if (first) drawInputs();
    // The amount is the one input whose text is set from here; the others already show what the
    // user typed or chose.
    if (m_amount && m_payout) m_amount->setText(MathUtils::currencyFormat(m_payout->amount.value_or(0)));
    // Checked 100 ms after the last change, so a burst of changes leads to one check. An empty
    // recipient turns the buttons off.
    Debouncer::run(QStringLiteral("checkPayoutDisable"), 100, this, [this] {
        m_buttonsDisabled = !m_payout || m_payout->payoutTo.value_or(QString()).isEmpty();
        refreshButtons();
    });
}

// Cancel isn't in the list, so leaving the edit stays possible while the other buttons are off.
void PayoutPagePayout::refreshButtons()
{
    for (Button* b : {m_payoutButton, m_doneButton})
        if (b) b->setEnabled(!buttonsDisabled());
}

void PayoutPagePayout::drawInputs()
{
    if (!m_payout) return;
    auto* grid = new QGridLayout(m_inputs);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(w(24));
    grid->setVerticalSpacing(h(20));
    // Puts a label and its field side by side in one grid cell; the common minimum width lines the
    // fields up.
    const auto row = [&](int r, int c, const char* key, QWidget* field) {
        auto* box = new QHBoxLayout;
        auto* label = plain(text(QString::fromLatin1(key)), m_inputs, 20, true);
        label->setMinimumWidth(w(180));
        box->addWidget(label);
        box->addWidget(field, 1);
        grid->addLayout(box, r, c);
    };
    const auto readOnly = [&](const QString& value, const char* name) {
        auto* field = new QLineEdit(value, m_inputs);
        field->setObjectName(QString::fromLatin1(name));
        field->setReadOnly(true);
        field->setEnabled(false);
        field->setAlignment(Qt::AlignCenter);
        field->setMinimumHeight(h(60));
        setTextSize(field, 20);
        return field;
    };
    // Fixed to US English, so the time reads AM or PM in whatever language the page runs.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    row(0, 0, "pos.payoutPage.payout.payoutBy", readOnly(m_payout->payoutBy.value_or(QString()), "PayoutPayoutBy"));
    row(0, 1, "pos.payoutPage.payout.time",
        readOnly(m_payout->payoutTime ? english.toString(m_payout->payoutTime->toLocal().toQDateTime(),
                                                         QStringLiteral("MM/dd/yy hh:mm AP"))
                                      : QString(),
                 "PayoutTime"));
    const auto dropdown = [&](const QStringList& values, const QString& current, const char* name,
                              std::function<void(const QString&)> onChange) {
        auto* combo = new QComboBox(m_inputs);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setMinimumHeight(h(60));
        setTextSize(combo, 20);
        // The item shows the translated name and carries the stored value as its data, so a
        // translation never ends up in the payout.
        for (const QString& v : values) combo->addItem(payouttext::getDisplayText(v), v);
        // A value that is no longer offered shows nothing and is kept until another is chosen.
        combo->setCurrentIndex(int(values.indexOf(current)));
        // `activated` fires on a user's choice but not on `setCurrentIndex`, so drawing the form
        // doesn't alter the payout.
        connect(combo, &QComboBox::activated, this,
                [combo, onChange](int i) { onChange(combo->itemData(i).toString()); });
        return combo;
    };
    QList<QString> names;
    if (const auto data = storeData())
        for (const PayoutCategory& c : data->payoutCategories) names << c.name.value_or(QString());
    m_category = dropdown(payouttext::categories(names), m_payout->payoutCategory.value_or(QString()), "PayoutCategory",
                          [this](const QString& v) { onPayoutCategoryChange(v); });
    row(1, 0, "pos.payoutPage.payout.category", m_category);
    m_paymentType = dropdown(payouttext::paymentTypes(), m_payout->paymentType.value_or(QString()), "PayoutPaymentType",
                             [this](const QString& v) { onPaymentTypeChange(v); });
    row(1, 1, "pos.payoutPage.payout.paymentType", m_paymentType);
    m_payTo = new QLineEdit(m_payout->payoutTo.value_or(QString()), m_inputs);
    m_payTo->setObjectName(QStringLiteral("PayoutPayTo"));
    m_payTo->setAlignment(Qt::AlignCenter);
    m_payTo->setMinimumHeight(h(60));
    m_payTo->setClearButtonEnabled(true);
    setTextSize(m_payTo, 20);
    // The translated label doubles as the debounce tag; the handlers below capture this same
    // string so that a cancel reaches the pending run.
    const QString tag = text(QStringLiteral("pos.payoutPage.payout.payoutTo"));
    connect(m_payTo, &QLineEdit::textEdited, this, [this, tag](const QString& typed) {
        // The typed text is taken half a second after the last key; the clear icon at once.
        if (typed.isEmpty()) {
            // Without the cancel, text typed less than half a second ago would be written back
            // after the field was emptied.
            Debouncer::cancel(tag);
            onPayToChange(typed);
            return;
        }
        Debouncer::run(tag, 500, this, [this, typed] { onPayToChange(typed); });
    });
    // Unlike `textEdited`, this signal also fires when the text is changed by code. The handler
    // acts only on a field that is empty and not marked as modified, and leaves ordinary typing to
    // the handler above.
    connect(m_payTo, &QLineEdit::textChanged, this, [this, tag](const QString& now) {
        if (now.isEmpty() && !m_payTo->isModified()) {
            Debouncer::cancel(tag);
            onPayToChange(now);
        }
    });
    row(2, 0, "pos.payoutPage.payout.payoutTo", m_payTo);
    SimpleButton::Options look;
    look.borderColor = currentTheme().primary;
    look.borderRadius = 6;
    look.fontSize = 22;
    look.foregroundColor = kit::black87;
    look.height = h(60);
    m_amount = new SimpleButton(
        MathUtils::currencyFormat(m_payout->amount.value_or(0)), [this] { run([this] { return onTapAmount(); }); },
        look, m_inputs);
    m_amount->setObjectName(QStringLiteral("PayoutAmount"));
    auto* amountBox = new QHBoxLayout;
    auto* amountLabel = plain(QStringLiteral("Amount"), m_inputs, 20, true);
    amountLabel->setMinimumWidth(w(180));
    amountBox->addWidget(amountLabel);
    amountBox->addWidget(m_amount, 1);
    grid->addLayout(amountBox, 2, 1);
    m_inputs->show();
}

// Works on a copy and hands it to `setPayout`, so that the button check is scheduled again;
// writing into `m_payout` directly would skip it. The two handlers below follow the same pattern.
void PayoutPagePayout::onPayToChange(const QString& text)
{
    if (!m_payout) return;
    Payout next = *m_payout;
    next.payoutTo = text;
    setPayout(next);
}

void PayoutPagePayout::onPaymentTypeChange(const QString& value)
{
    if (!m_payout) return;
    Payout next = *m_payout;
    next.paymentType = value;
    setPayout(next);
}

void PayoutPagePayout::onPayoutCategoryChange(const QString& value)
{
    if (!m_payout) return;
    Payout next = *m_payout;
    next.payoutCategory = value;
    setPayout(next);
}

QCoro::Task<> PayoutPagePayout::onTapAmount()
{
    if (!m_payout) co_return;
    NumberInputPopup::Options options;
    options.initValue = m_payout->amount.value_or(0);
    options.keyboard = true;
    auto* popup =
        new NumberInputPopup(context(), QStringLiteral("Payout Amount"), NumberInputPopup::Kind::Money, options);
    // A tap outside must not close the amount entry; it has to be ended through the popup itself.
    popup->setDismissible(false);
    auto asking = popup->ask();
    const std::optional<NumberInputEntry> entry = co_await guarded(asking);
    // Leaving without an entry keeps the old amount.
    if (!entry || !m_payout) co_return;
    // The copy is taken after the wait, not before: a recipient typed just before the popup opened
    // may be stored while it is up, and an older copy would undo that.
    Payout next = *m_payout;
    next.amount = entry->number;
    setPayout(next);
}

void PayoutPagePayout::onTapPayout()
{
    if (!m_payout || buttonsDisabled()) return;
    // Written as "not greater than zero" so that a missing, zero, negative or not-a-number amount
    // is refused alike.
    if (!(m_payout->amount.value_or(0) > 0)) {
        InfoAlert::show(context(), QStringLiteral("Please add an amount."));
        return;
    }
    // The amount goes into the question at the moment of the press, not when the dialog opens 300
    // ms later.
    const QString question = QStringLiteral("Do you want to make a payout of ") +
                             MathUtils::currencyFormat(m_payout->amount.value_or(0)) + QStringLiteral("?");
    // Runs that share a tag replace each other, so several quick presses open one dialog.
    Debouncer::run(QStringLiteral("payout"), 300, this, [this, question] {
        run([this, question] { return confirm(question, QStringLiteral("sendPayoutRequest"), false); });
    });
}

void PayoutPagePayout::onDone()
{
    if (!m_payout || buttonsDisabled()) return;
    if (!(m_payout->amount.value_or(0) > 0)) {
        InfoAlert::show(context(), QStringLiteral("Please add an amount."));
        return;
    }
    // Shares the tag "payout" with `onTapPayout`; a form has only one of the two buttons, so they
    // don't collide.
    Debouncer::run(QStringLiteral("payout"), 300, this, [this] {
        run([this] {
            return confirm(QStringLiteral("Are you sure you want to save?"), QStringLiteral("updatePayout"), true);
        });
    });
}

// Takes its strings by value, because a coroutine outlives the call that started it and references
// could dangle across the wait. `isUpdate` is passed on to choose between saving a change and
// creating a payout.
QCoro::Task<> PayoutPagePayout::confirm(QString question, QString sendTag, bool isUpdate)
{
    auto* alert = new ConfirmAlert(context(), question);
    auto asking = alert->ask();
    const std::optional<bool> yes = co_await guarded(asking);
    // Closing the dialog counts as a no.
    if (!yes || !*yes) co_return;
    // The buttons stay off from "Yes" until the answer is in.
    m_sending = m_press.take();
    // The guard is already held by an earlier press, so this one ends without sending anything.
    if (!m_sending) co_return;
    refreshButtons();
    // No coroutine runs during this half second, which is why the hold is parked in the member
    // `m_sending` until `sendRequest` takes it over.
    Debouncer::run(sendTag, 500, this, [this, isUpdate] {
        run([this, isUpdate] { return sendRequest(isUpdate); }, {}, {}, {.what = QStringLiteral("payout send")});
    });
}

// Sends the payout, then prints it, then resets the page. The three outcomes part ways in the
// middle: a recorded payout goes on to the printer, an unknown one leaves a message, and a failed
// one simply keeps the form filled.
QCoro::Task<> PayoutPagePayout::sendRequest(bool isUpdate)
{
    // Held until this ends, whichever way.
    std::optional<PressGuard::Hold> hold = std::move(m_sending);
    // Moving out of an optional leaves it holding a moved-from value, so it has to be emptied
    // explicitly.
    m_sending.reset();
    const QString staff = nick();
    if (!m_payout) co_return;
    // The request and the printed slip both use this copy, so an edit made while the request is
    // under way can't make them differ.
    Payout sent = *m_payout;
    bool done = false;
    std::optional<MoneyPosting::Result> posted;
    try {
        if (isUpdate) {
            sent.modifiedBy = staff;
            // The form keeps the editor's name as well, so a repeated save starts from the same
            // record.
            m_payout = sent;
            auto updating = PayoutPosting::update(sent, staff);
            done = co_await guarded(updating) == MoneyPosting::Outcome::Done;
        } else {
            // Once: a lost answer is looked up in the day's payouts before it is sent again.
            auto creating = PayoutPosting::create(sent, container().read(uiFeedbackProvider));
            posted = co_await guarded(creating);
            done = posted->done();
        }
    } catch (const OwnerGone&) {
        throw;
    } catch (const std::exception&) {
        // Reported by the order-server client; the form keeps its values.
    }
    // Let go before the refresh, so that the buttons can come back on now that the answer is in.
    hold.reset();
    refreshButtons();
    // `posted` is set only when creating, so an update never takes this branch.
    if (posted && posted->outcome == MoneyPosting::Outcome::NotKnown) {
        // The form keeps the payout, and its next press checks it first.
        FailedAlert::show(context(), MoneyPosting::notKnownMessage(*posted));
        co_return;
    }
    // Without a confirmed result nothing is printed and the edit isn't closed; the user can press
    // again.
    if (!done) co_return;
    // The record prints "Last Modified" for an edit, so the printed copy carries the time.
    Payout printed = sent;
    if (isUpdate && !printed.lastModified) printed.lastModified = Clock::current().now().toLocal();
    try {
        auto printing = PrinterService::printPayout(printed);
        co_await guarded(printing);
    } catch (const OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        // The payout is recorded: the form moves on, or the next press would record it again.
        LogService::error(QStringLiteral("Payout print failed: ") + exceptionText(e));
    }
    SuccessfulAlert::show(context(), QStringLiteral("Payout Complete"));
    // With the id cleared and the tab unchanged, the page builds an empty form for the next
    // payout.
    m_state.editingId.reset();
    if (m_onStateChanged) m_onStateChanged();
}

// Sends nothing; unsaved changes vanish with the form when the page replaces it.
void PayoutPagePayout::onCancel()
{
    m_state.editingId.reset();
    if (m_onStateChanged) m_onStateChanged();
}

// ---- the history ----

bool PayoutPageHistory::isMinDate(const QDateTime& date, const QDateTime& now)
{
    // Compares calendar days and ignores the time, so a moment late on the earliest day still
    // counts as that day.
    return date.date() == now.addSecs(-k180Days).date();
}

bool PayoutPageHistory::isMaxDate(const QDateTime& date, const QDateTime& now)
{
    return date.date() == now.date();
}

// Made from the id, so pressing void again for the same payout replaces the pending run. A payout
// without an id gets the bare prefix.
QString PayoutPageHistory::voidTag(const Payout& payout)
{
    return QStringLiteral("voidPayout-") + payout.id.value_or(QString());
}

PayoutPageHistory::PayoutPageHistory(const PageContext& context, PayoutPageState& state,
                                     std::function<void()> onStateChanged, QWidget* parent)
    : Page(context, parent), m_state(state), m_onStateChanged(std::move(onStateChanged)), m_date(now())
{
    setObjectName(QStringLiteral("PayoutPageHistory"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(40), h(16), w(40), h(16));
    column->setSpacing(h(16));
    auto* dateRow = new QHBoxLayout;
    dateRow->addStretch(1);
    m_back = new GlyphButton(
        QStringLiteral("icons/chevron_left.svg"), kit::r(36), [this] { stepBack(); }, this);
    m_back->setObjectName(QStringLiteral("PayoutHistoryBack"));
    SimpleButton::Options look;
    look.fontSize = 22;
    look.foregroundColor = kit::black87;
    look.height = h(56);
    look.width = w(200);
    m_dateText = new SimpleButton(
        QString(), [this] { run([this] { return openCalendar(); }); }, look, this);
    m_dateText->setObjectName(QStringLiteral("PayoutHistoryDate"));
    m_forward = new GlyphButton(
        QStringLiteral("icons/chevron_right.svg"), kit::r(36), [this] { stepForward(); }, this);
    m_forward->setObjectName(QStringLiteral("PayoutHistoryForward"));
    dateRow->addWidget(m_back);
    dateRow->addWidget(m_dateText);
    dateRow->addWidget(m_forward);
    column->addLayout(dateRow);
    QStringList headers;
    // These seven headings and the blank one after them must keep the order of the cells in
    // `redraw`. The blank one is column 7, the menu column that the tap handler and `openMenu`
    // refer to by number.
    for (const char* key : {"payoutTime", "payoutCategory", "payoutTo", "paymentType", "amount", "payoutBy", "status"})
        headers << text(QStringLiteral("pos.payoutPage.history.") + QString::fromLatin1(key));
    headers << QString();
    m_table = new ReportTable(headers, ReportTable::Widths::Equal, this);
    m_table->setObjectName(QStringLiteral("PayoutHistoryTable"));
    m_table->onTap = [this](int row, int column) {
        // Guards the index before it is used on `m_payouts`, whose length changes with the day.
        if (row < 0 || row >= m_payouts.size()) return;
        // Remembers the payout itself rather than its row number, so the highlight can follow it
        // when a reload moves it.
        m_selected = m_payouts[row];
        redraw();
        // A tap elsewhere in the row only selects it.
        if (column == 7) run([this, row] { return openMenu(row); });
    };
    m_load = new LoadState(m_table, this);
    m_load->setObjectName(QStringLiteral("PayoutHistoryLoad"));
    m_load->setSpinnerColor(currentTheme().primary);
    m_load->setRetry([this] { run([this] { return load(); }); });
    column->addWidget(m_load, 1);
    // An invisible one pixel widget that `openMenu` places under the tapped row, because the menu
    // needs a widget to hang from and table cells aren't widgets.
    m_menuAnchor = new QWidget(m_table->viewport());
    m_menuAnchor->setFixedSize(1, 1);
    m_menuAnchor->hide();
    // `renewRefreshKey` changes this key after a void, and that is what brings the list up to
    // date.
    watch(commonRefreshKeyProvider, [this](const QString&) { run([this] { return load(); }); });
    // Fills in the date and the arrow colours at once, before the first answer arrives.
    redraw();
    run([this] { return load(); }, {}, {}, {.what = QStringLiteral("payout history")});
}

void PayoutPageHistory::stepBack()
{
    // On the earliest day `redraw` greys this arrow without disabling it, so this check is what
    // stops the step.
    if (isMinDate(m_date, now())) return;
    m_date = m_date.addSecs(-86400);
    redraw();
    run([this] { return load(); });
}

void PayoutPageHistory::stepForward()
{
    if (isMaxDate(m_date, now())) return;
    // The new date is drawn before the load starts, so the header answers the press even when the
    // server is slow.
    m_date = m_date.addSecs(86400);
    redraw();
    run([this] { return load(); });
}

void PayoutPageHistory::pick(const QDate& day)
{
    // Read once, so both limits are measured from the same moment.
    const QDateTime n = now();
    // A day outside the range is ignored and the shown date stays.
    if (day < n.addSecs(-k180Days).date() || day > n.date()) return;
    // Replaces the day and keeps the time of day, which `load` sends along with the date.
    m_date = QDateTime(day, m_date.time());
    redraw();
    run([this] { return load(); });
}

QCoro::Task<> PayoutPageHistory::openCalendar()
{
    // Gives the calendar the same 180 day window that `pick` enforces.
    const QDateTime n = now();
    auto* calendar = new DayCalendar(m_dateText, m_date.date(), n.addSecs(-k180Days).date(), n.date());
    auto asking = calendar->ask();
    const std::optional<QDate> day = co_await guarded(asking);
    if (day) pick(*day);
}

// Several loads can overlap when the user steps quickly through the days. The newest attempt
// number decides which answer counts: if a second load starts while the first is waiting, the
// first finds 1 against 2 and drops its rows.
QCoro::Task<> PayoutPageHistory::load()
{
    const int attempt = m_load->begin();
    m_attempt = attempt;
    // Copied before the wait, because `m_date` may have moved on by the time the answer is
    // handled.
    const QDateTime day = m_date;
    const QString date = day.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    QList<Payout> list;
    // The failure is kept and dealt with after the attempt check, so an outdated request can't
    // show its error over a newer day.
    std::exception_ptr failed;
    try {
        auto fetching = PayoutApi().payouts(date);
        list = co_await guarded(fetching);
    } catch (const OwnerGone&) {
        throw;
    } catch (const std::exception&) {
        failed = std::current_exception();
    }
    if (attempt != m_attempt) co_return;  // a later date was chosen meanwhile
    m_loaded = true;
    if (failed) {
        // Another day's rows would pass for this one's: only the same day's stay under the strip.
        if (m_shownDay != day.date()) m_payouts.clear();
        redraw();
        m_load->fail(failed, attempt);
        co_return;
    }
    m_payouts = list;
    // Set on success only, so it names the day the rows really belong to; the failure branch
    // relies on that.
    m_shownDay = day.date();
    redraw();
    m_load->finish(false, attempt);
}

void PayoutPageHistory::redraw()
{
    // One reading of the clock serves both arrows, so they can't disagree around midnight.
    const QDateTime n = now();
    m_dateText->setText(m_date.toString(QStringLiteral("MM/dd/yyyy")));
    m_forward->setColor(isMaxDate(m_date, n) ? kit::grey400 : kit::black87);
    m_forward->setEnabled(!isMaxDate(m_date, n));
    m_back->setColor(isMinDate(m_date, n) ? kit::grey400 : kit::black87);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QList<ReportRow> rows;
    for (const Payout& p : m_payouts) {
        ReportRow row;
        row.cells = {
            ReportCell{p.payoutTime
                           ? english.toString(p.payoutTime->toLocal().toQDateTime().time(), QStringLiteral("hh:mm AP"))
                           : QString()},
            ReportCell{p.payoutCategory.value_or(QString())},
            ReportCell{p.payoutTo.value_or(QString())},
            ReportCell{payouttext::getDisplayText(p.paymentType.value_or(QString()))},
            ReportCell{MathUtils::currencyFormat(p.amount.value_or(0))},
            ReportCell{p.payoutBy.value_or(QString())},
            ReportCell{p.isDeleted ? QStringLiteral("Void") : QString()},
            ReportCell{QStringLiteral("⋮"), false, false, text(QStringLiteral("pos.payoutPage.history.seeMore"))}};
        // Compared by value: once a reload brings back the payout with different contents, it no
        // longer matches and the highlight goes.
        row.selected = m_selected && *m_selected == p;
        rows.append(std::move(row));
    }
    m_table->setHighlight(currentTheme().primaryLight);
    m_table->setRows(std::move(rows));
}

QCoro::Task<> PayoutPageHistory::openMenu(int row)
{
    // Copied, because a reload while the menu is open may replace the list and leave `row`
    // pointing at another payout or past the end.
    const Payout payout = m_payouts[row];
    const QPoint at = m_table->cellCenter(row, 7);
    // Centred on the menu column at the lower edge of the row, so the menu opens beneath the
    // tapped cell.
    m_menuAnchor->move(at.x(), m_table->rowRect(row).bottom());
    m_menuAnchor->show();
    auto* menu = new RowMenu(m_menuAnchor, {text(QStringLiteral("pos.payoutPage.history.edit")),
                                            text(QStringLiteral("pos.payoutPage.history.void")),
                                            text(QStringLiteral("pos.payoutPage.history.print"))});
    auto asking = menu->ask();
    const std::optional<int> chosen = co_await guarded(asking);
    // Hidden before the answer is looked at, so the anchor also disappears when the menu is closed
    // without a choice.
    m_menuAnchor->hide();
    if (!chosen) co_return;
    if (*chosen == 0)
        onEdit(payout);
    else if (*chosen == 1)
        onVoid(payout);
    else
        onPrint(payout);
}

// Asks for a staff member with the permission to modify payouts and reports whether one came back.
// Editing and voiding both wait for it before doing anything else.
QCoro::Task<bool> PayoutPageHistory::gate()
{
    PosStaffPasscode::Options options;
    options.permissions = {StaffPermission::modifyPayout};
    options.checkCurrentStaff = true;
    auto asking = PosStaffPasscode::ask(context(), options, true);
    const std::optional<Staff> staff = co_await guarded(asking);
    co_return staff.has_value();
}

void PayoutPageHistory::onEdit(const Payout& payout)
{
    run([this, payout] { return edit(payout); }, {}, {}, {.what = QStringLiteral("payout edit")});
}

QCoro::Task<> PayoutPageHistory::edit(Payout payout)
{
    auto gating = gate();
    if (!co_await guarded(gating)) co_return;
    // A voided payout can't be edited. The flag is that of the row as it was when the menu opened.
    if (payout.isDeleted) {
        FailedAlert::show(context(), QStringLiteral("Payout has been void"));
        co_return;
    }
    // Only the id is handed over: the form fetches the payout again and so starts from the
    // server's values, not from this row. The tab and the id must both be set before the callback,
    // since the page reads them when it rebuilds.
    m_state.editingId = payout.id;
    m_state.tab = PayoutTab::payout;
    if (m_onStateChanged) m_onStateChanged();
}

void PayoutPageHistory::onVoid(const Payout& payout)
{
    run([this, payout] { return voidAsked(payout); }, {}, {}, {.what = QStringLiteral("payout void")});
}

// The order is permission, then the voided check, then the question, so a payout that is already
// void never reaches the dialog.
QCoro::Task<> PayoutPageHistory::voidAsked(Payout payout)
{
    auto gating = gate();
    if (!co_await guarded(gating)) co_return;
    if (payout.isDeleted) {
        FailedAlert::show(context(), QStringLiteral("Payout has been void"));
        co_return;
    }
    auto* alert = new ConfirmAlert(context(), QStringLiteral("Are you sure you want void this?"));
    auto asking = alert->ask();
    const std::optional<bool> yes = co_await guarded(asking);
    if (!yes || !*yes) {
        // Answering no still reloads the list through the shared key.
        renewRefreshKey();
        co_return;
    }
    // Each payout has its own tag: a second payout's void does not replace the first.
    Debouncer::run(voidTag(payout), 500, this, [this, payout] {
        run([this, payout] { return voidPayout(payout); }, {}, {}, {.what = QStringLiteral("payout void")});
    });
}

// Voids the payout, reloads the list and prints a slip of the result. If the void isn't confirmed
// as done, it stops before the reload and the print.
QCoro::Task<> PayoutPageHistory::voidPayout(Payout payout)
{
    const auto staff = container().notifier(staffServiceProvider)->currentStaff();
    auto voiding = PayoutPosting::voidPayout(payout.id.value_or(QString()), staff ? staff->nickName : QString());
    if (co_await guarded(voiding) != MoneyPosting::Outcome::Done) co_return;
    renewRefreshKey();
    // Read back from the server, so the slip shows the payout as it is recorded after the void
    // rather than the row's older copy.
    auto fetching = PayoutApi().getPayoutById(payout.id.value_or(QString()));
    std::optional<Payout> voided = co_await guarded(fetching);
    if (!voided) co_return;
    // Times are converted to local for the slip, and a record without a modification time takes
    // the current one.
    if (voided->payoutTime) voided->payoutTime = voided->payoutTime->toLocal();
    voided->lastModified = voided->lastModified ? voided->lastModified->toLocal() : Clock::current().now().toLocal();
    // Owned by the container rather than the page, so leaving the history doesn't cut the print
    // short.
    runFor(&container(), PrinterService::printPayout(*voided), {}, {}, {.what = QStringLiteral("payout print")});
}

// Prints the row as listed, without a passcode, since it doesn't change the payout.
void PayoutPageHistory::onPrint(const Payout& payout)
{
    run(PrinterService::printPayout(payout), {}, {}, {.what = QStringLiteral("payout print")});
}

// The key is shared through the container, so other views that watch it reload too.
void PayoutPageHistory::renewRefreshKey()
{
    container().notifier(commonRefreshKeyProvider)->setState(newRefreshKey());
}

// ---- the page ----

PayoutPage::PayoutPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("PayoutPage"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(w(24), h(16), w(24), h(16));
    auto* tabs = new QHBoxLayout;
    tabs->addStretch(1);
    m_payoutTab =
        new ReportTab(text(QStringLiteral("pos.payoutPage.payout.title")), currentTheme().primaryDark, 24, body);
    m_payoutTab->setObjectName(QStringLiteral("PayoutTab_payout"));
    m_payoutTab->setFixedSize(w(260), h(64));
    connect(m_payoutTab, &QAbstractButton::clicked, this, [this] { selectTab(PayoutTab::payout); });
    m_historyTab =
        new ReportTab(text(QStringLiteral("pos.payoutPage.history.title")), currentTheme().primaryDark, 24, body);
    m_historyTab->setObjectName(QStringLiteral("PayoutTab_history"));
    m_historyTab->setFixedSize(w(260), h(64));
    connect(m_historyTab, &QAbstractButton::clicked, this, [this] { selectTab(PayoutTab::history); });
    tabs->addWidget(m_payoutTab);
    tabs->addSpacing(w(16));
    tabs->addWidget(m_historyTab);
    tabs->addStretch(1);
    column->addLayout(tabs);
    m_body = new QVBoxLayout;
    column->addLayout(m_body, 1);
    PosMainContent::Options frame;
    frame.body = body;
    frame.backgroundColor = kit::white;
    frame.resizeForKeyboard = true;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
    // Comes last because it needs the tab buttons and `m_body` to exist.
    showTab();
}

// `editingId` is left alone, so switching to the history and back during an edit reopens the same
// payout, fetched anew and without the unsaved changes.
void PayoutPage::selectTab(PayoutTab tab)
{
    m_state.tab = tab;
    showTab();
}

void PayoutPage::showTab()
{
    m_payoutTab->setSelected(m_state.tab == PayoutTab::payout);
    m_historyTab->setSelected(m_state.tab == PayoutTab::history);
    // Each showing of a tab makes its view afresh; so does a change of the payout being edited.
    for (QWidget* old : {static_cast<QWidget*>(m_form), static_cast<QWidget*>(m_history)})
        if (old) {
            // Deletion waits for the event loop, so the old view is hidden now; otherwise both
            // would be visible for a moment.
            old->hide();
            old->deleteLater();
        }
    // Cleared first, so the view that isn't rebuilt doesn't leave a pointer to a widget awaiting
    // deletion.
    m_form = nullptr;
    m_history = nullptr;
    // The callback is run by the very view that is about to be replaced, often from inside one of
    // its coroutines. Queuing the rebuild lets that code finish first, and with the page as
    // context the call is dropped if the page has gone.
    const auto changed = [this] {
        QMetaObject::invokeMethod(
            this, [this] { showTab(); }, Qt::QueuedConnection);
    };
    if (m_state.tab == PayoutTab::payout) {
        m_form = new PayoutPagePayout(context(), m_state, changed);
        m_body->addWidget(m_form);
    } else {
        m_history = new PayoutPageHistory(context(), m_state, changed);
        m_body->addWidget(m_history);
    }
}
