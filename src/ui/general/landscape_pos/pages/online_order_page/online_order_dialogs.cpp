/*
 * Builds four overlay dialogs in which the user picks a preparation time, a new due time, a reject
 * reason or a quick-mark choice. Each constructor creates its controls, sets them from its
 * arguments and, except for quick mark, connects their signals so that members hold the current
 * choice. The confirm handlers pass that choice to answer(), while Cancel calls finish() without a
 * value; the reject dialog differs and answers on both buttons. Texts are looked up while a dialog
 * is being built, and applyTheme() recolours the header afterwards.
 */
#include "ui/general/landscape_pos/pages/online_order_page/online_order_dialogs.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "extensions/string_extension.h"
#include "ui/general/landscape_pos/widgets/dialog_button_row.h"
#include "ui/general/landscape_pos/widgets/pickers/time_picker.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/pickers/date_picker.h"
#include "utils/date_time.h"
#include "utils/translator.h"

namespace {

// Plain text format matters here because the reject dialog passes the customer's name and phone
// through this helper: characters such as < and & appear as typed instead of being read as rich
// text.
QLabel* dialogLabel(const QString& text, QWidget* parent, double size = 18, int weight = -1)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    setTextSize(label, size, weight);
    setTextColour(label, kit::black);
    return label;
}

DialogHeader* header(const QString& prefix, QWidget* parent, int height)
{
    return new DialogHeader(prefix, {height, 22, QFont::DemiBold, std::nullopt}, {}, parent);
}

// The reject dialog uses this instead of cancelConfirmRow because its two buttons need their own
// fill and text colours.
Button* footButton(const QString& label, const QString& name, std::optional<QColor> fill, QColor textColour,
                   std::function<void()> action, int height, QWidget* parent)
{
    ButtonOptions o;
    o.label = label;
    o.height = height;
    o.fontSize = 20;
    o.color = fill;
    o.textColor = textColour;
    o.action = std::move(action);
    auto* b = new Button(o, parent);
    b->setObjectName(name);
    return b;
}

// Cancel and confirm side by side, named "<prefix>Cancel" and "<prefix>Confirm".
QHBoxLayout* cancelConfirmRow(QWidget* owner, const QString& prefix, std::function<void()> onCancel,
                              std::function<void()> onConfirm)
{
    // Each caller passes the dialog as owner and then adds the returned layout to its own column.
    // The confirm handler runs on the click, so it can read the dialog's members as they stand at
    // that moment.
    DialogButtonRow buttons;
    buttons.cancelText = Translator::tr(QStringLiteral("onlineOrderPage.cancel"));
    buttons.confirmText = Translator::tr(QStringLiteral("onlineOrderPage.confirm"));
    buttons.cancelName = prefix + QStringLiteral("Cancel");
    buttons.confirmName = prefix + QStringLiteral("Confirm");
    buttons.onCancel = std::move(onCancel);
    buttons.onConfirm = std::move(onConfirm);
    buttons.height = qRound(kit::hf(60));
    return buttons.build(owner);
}

}  // namespace

// ---- OnlineOrderPrepTimeDialog ----

QList<int> OnlineOrderPrepTimeDialog::choices()
{
    QList<int> out;
    // Both ends are included, which gives twelve values.
    for (int m = 5; m <= 60; m += 5) out << m;
    return out;
}

OnlineOrderPrepTimeDialog::OnlineOrderPrepTimeDialog(const PageContext& context, int defaultMinutes)
    : OverlayOf(context), m_minutes(defaultMinutes)
{
    // The name has to be set first, since header() on the next line takes objectName() as its
    // prefix. The other three dialogs keep the same order.
    setObjectName(QStringLiteral("OnlineOrderPrepTimeDialog"));
    m_header = header(objectName(), this, h(70));
    m_header->setTitle(text(QStringLiteral("onlineOrderPage.ept")));
    m_dropdown = new QComboBox(this);
    m_dropdown->setObjectName(QStringLiteral("OnlineOrderPrepTimeDropdown"));
    setTextSize(m_dropdown, 20);
    m_dropdown->setMinimumHeight(h(56));
    QList<int> values = choices();
    // A store default off the steps is offered first, so it shows as chosen.
    if (!values.contains(defaultMinutes)) values.prepend(defaultMinutes);
    // The number itself is stored as item data beside the " mins" text, so reading a choice and
    // finding one in choose() never parse the label.
    for (int m : values) m_dropdown->addItem(QString::number(m) + QStringLiteral(" mins"), m);
    // A default of 20 is at index 3 of the steps. A default of 17 was put in front, so it is at
    // index 0 and the 5 follows it.
    m_dropdown->setCurrentIndex(int(values.indexOf(defaultMinutes)));
    // An index of -1 means that nothing is selected; m_minutes then keeps its last value. It
    // starts as the default, so confirming an untouched dialog answers with the default.
    connect(m_dropdown, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) m_minutes = m_dropdown->itemData(index).toInt();
    });
    QHBoxLayout* buttons = cancelConfirmRow(
        this, QStringLiteral("OnlineOrderPrepTime"), [this] { finish(); }, [this] { answer(m_minutes); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(24));
    column->setSpacing(h(24));
    column->addWidget(m_header);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(w(24), 0, w(24), 0);
    middle->addWidget(m_dropdown);
    column->addLayout(middle);
    column->addLayout(buttons);
}

// Goes through the combo box, so the shown entry and m_minutes change together by way of the
// signal. Minutes that are not on offer are ignored: with a default of 20, choose(7) finds no item
// and leaves 20 selected.
void OnlineOrderPrepTimeDialog::choose(int minutes)
{
    const int index = m_dropdown->findData(minutes);
    if (index >= 0) m_dropdown->setCurrentIndex(index);
}

QSize OnlineOrderPrepTimeDialog::sizeHint() const
{
    return sizeForWidth(w(520));
}
void OnlineOrderPrepTimeDialog::retranslate() {}
void OnlineOrderPrepTimeDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    paintDialogWhite(this);
}

// ---- OnlineOrderEditTimeDialog ----

OnlineOrderEditTimeDialog::OnlineOrderEditTimeDialog(const PageContext& context, QDateTime due, int defaultMinutes)
    : OverlayOf(context), m_due(std::move(due)), m_minutes(defaultMinutes)
{
    setObjectName(QStringLiteral("OnlineOrderEditTimeDialog"));
    m_header = header(objectName(), this, h(70));
    m_header->setTitle(text(QStringLiteral("onlineOrderPage.timeDue")));
    m_dateLabel = dialogLabel(text(QStringLiteral("onlineOrderPage.date")) + QStringLiteral(":"), this);
    m_timeLabel = dialogLabel(text(QStringLiteral("onlineOrderPage.time")) + QStringLiteral(":"), this);
    m_prepLabel = dialogLabel(text(QStringLiteral("onlineOrderPage.prepTime")) + QStringLiteral(":"), this);

    PopOverDatePicker::Options dateOptions;
    // The clock is read once, so both limits are counted from the same moment. They are kept in
    // members as well, because dateRange() reports them after the options have gone.
    const QDateTime now = Clock::current().now().toQDateTime();
    m_first = now;
    m_last = now.addDays(365);
    dateOptions.minDate = m_first;
    dateOptions.maxDate = m_last;
    dateOptions.height = h(48);
    dateOptions.width = w(300);
    dateOptions.fontSize = 18;
    dateOptions.backgroundColor = kit::white;
    m_date = new PopOverDatePicker(
        m_due,
        [this](std::optional<QDateTime> day) {
            // The picker may report no day, and the due time then stays as it was. Only the date
            // part is taken from what it reports; the time of day belongs to the time picker.
            if (day) chooseDate(day->date());
        },
        dateOptions, this);
    m_date->setObjectName(QStringLiteral("PrepTimeDatePicker"));
    auto* time = new ThreeSectionTimePicker([this](QTime t) { chooseTime(t); }, h(48), 1, m_due, this);
    time->setObjectName(QStringLiteral("PrepTimeTimePicker"));
    m_prep = new QLineEdit(QString::number(defaultMinutes), this);
    m_prep->setObjectName(QStringLiteral("PrepTimeTextField"));
    // The validator matches the whole text, so signs, letters and decimal points cannot be typed.
    // An empty field is still accepted, which lets the user clear it before typing a new number.
    m_prep->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_prep));
    setKind(m_prep, "outlinedField");
    setTextSize(m_prep, 18);
    m_prep->setFixedHeight(h(48));
    // textEdited fires for typing but not for setText(), so text set from code would not reach
    // m_minutes. The initial text needs no signal, as m_minutes was set from the same default.
    connect(m_prep, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_minutes = int(StringExtension::toInt(t)); });
    auto* mins = dialogLabel(QStringLiteral("Mins"), this);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(w(24), 0, w(24), 0);
    grid->setHorizontalSpacing(w(16));
    grid->setVerticalSpacing(h(16));
    grid->addWidget(m_dateLabel, 0, 0);
    // The date and time pickers span two columns, while the minutes field takes one and leaves the
    // last for its unit label.
    grid->addWidget(m_date, 0, 1, 1, 2);
    grid->addWidget(m_timeLabel, 1, 0);
    grid->addWidget(time, 1, 1, 1, 2);
    grid->addWidget(m_prepLabel, 2, 0);
    grid->addWidget(m_prep, 2, 1);
    grid->addWidget(mins, 2, 2);

    QHBoxLayout* buttons = cancelConfirmRow(
        this, QStringLiteral("OnlineOrderEditTime"), [this] { finish(); },
        [this] {
            // The lambda captures this, so it reads the due time and minutes at the click and
            // includes every earlier pick.
            answer(TimeEditEventArgs{DateTime::fromQDateTime(m_due), m_minutes});
        });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(24));
    column->setSpacing(h(24));
    column->addWidget(m_header);
    column->addLayout(grid);
    column->addLayout(buttons);
}

// Replaces only the date half of m_due, as chooseTime() replaces only the time half, so the two
// pickers can be used in either order. A due time at 18:30 stays at 18:30 on the new day. The
// QDateTime built here is in local time, so the due time given to the dialog is expected to be
// local too.
void OnlineOrderEditTimeDialog::chooseDate(const QDate& day)
{
    m_due = QDateTime(day, m_due.time());
}

void OnlineOrderEditTimeDialog::chooseTime(const QTime& time)
{
    m_due = QDateTime(m_due.date(), QTime(time.hour(), time.minute()));
}

QSize OnlineOrderEditTimeDialog::sizeHint() const
{
    return sizeForWidth(w(640));
}
void OnlineOrderEditTimeDialog::retranslate() {}
void OnlineOrderEditTimeDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    paintDialogWhite(this);
}

// ---- OnlineOrderRejectDialog ----

const QList<OnlineOrderRejectDialog::Reason>& OnlineOrderRejectDialog::reasons()
{
    // The code goes into the answer and the label key is only for display. The first code is also
    // the initial value of m_reason, which is how that radio button starts checked; if it is
    // renamed here, the initial value has to follow or no button starts checked. The order here is
    // the order on screen.
    static const QList<Reason> all{{"ITEM_AVAILABILITY", "onlineOrderPage.86"},
                                   {"CAPACITY", "onlineOrderPage.busy"},
                                   {"STORE_CLOSED", "onlineOrderPage.closed"},
                                   {"SPECIAL_INSTRUCTIONS", "onlineOrderPage.badInstructions"},
                                   {"OTHER", "onlineOrderPage.other"}};
    return all;
}

OnlineOrderRejectDialog::OnlineOrderRejectDialog(const PageContext& context, Order order)
    : OverlayOf(context), m_order(std::move(order))
{
    setObjectName(QStringLiteral("OnlineOrderRejectDialog"));
    m_header = header(objectName(), this, h(70));
    m_header->setTitle(text(QStringLiteral("onlineOrderPage.rejectOrder")));
    // An order may lack a name or phone; value_or turns that into a blank label, where reading an
    // empty optional would be undefined.
    auto* name = dialogLabel(m_order.customerName.value_or(QString()), this, 18, QFont::DemiBold);
    name->setObjectName(QStringLiteral("OnlineOrderRejectCustomer"));
    auto* phone = dialogLabel(m_order.customerPhone.value_or(QString()), this);
    m_placed = dialogLabel(
        text(QStringLiteral("onlineOrderPage.placedOn")) + QStringLiteral(" : ") + m_order.getCreatedString(), this);
    for (auto* l : {name, phone, m_placed}) l->setAlignment(Qt::AlignRight);
    m_reasonTitle = dialogLabel(text(QStringLiteral("onlineOrderPage.rejectReason")), this, 18, QFont::DemiBold);
    // The group is exclusive by default, so checking one reason unchecks the previous one.
    auto* group = new QButtonGroup(this);
    for (const Reason& r : reasons()) {
        auto* choice = new QRadioButton(text(QString::fromLatin1(r.labelKey)), this);
        choice->setObjectName(QStringLiteral("OnlineOrderRejectReason_") + QString::fromLatin1(r.code));
        setTextSize(choice, 18);
        choice->setChecked(m_reason == QLatin1String(r.code));
        group->addButton(choice);
        const QString code = QString::fromLatin1(r.code);
        // A change of reason fires toggled twice, off for the old button and on for the new one.
        // Only the "on" call may write m_reason, so the result does not depend on which comes
        // first.
        connect(choice, &QRadioButton::toggled, this, [this, code](bool on) {
            if (on) m_reason = code;
        });
        m_choices << choice;
    }
    m_commentsTitle = dialogLabel(text(QStringLiteral("onlineOrderPage.comments")), this, 18, QFont::DemiBold);
    m_commentsEdit = new QPlainTextEdit(this);
    m_commentsEdit->setObjectName(QStringLiteral("OnlineOrderRejectComments"));
    setKind(m_commentsEdit, "outlinedField");
    setTextSize(m_commentsEdit, 18);
    // Room for four lines plus a margin, measured after the text size is set because it reads the
    // widget's font. With a line spacing of 24 and a margin of 16 the height is 112.
    m_commentsEdit->setFixedHeight(QFontMetrics(m_commentsEdit->font()).lineSpacing() * 4 + h(16));
    // This signal carries no text, so the content is read back from the editor.
    connect(m_commentsEdit, &QPlainTextEdit::textChanged, this, [this] { m_comments = m_commentsEdit->toPlainText(); });

    // Cancel answers with a default-constructed value instead of calling finish(), so the caller
    // receives an answer from both buttons and tells them apart by the first field, which the
    // reject button sets to true.
    m_cancel = footButton(
        text(QStringLiteral("onlineOrderPage.cancel")), QStringLiteral("OnlineOrderRejectCancel"), kit::white,
        currentTheme().primary, [this] { answer(RejectOrderEventArgs{}); }, h(56), this);
    m_reject = footButton(
        text(QStringLiteral("onlineOrderPage.reject")), QStringLiteral("OnlineOrderRejectConfirm"), kit::red,
        kit::white,
        [this] {
            // m_reason holds one of the codes from reasons(), as nothing else is assigned to it.
            // The comments may be empty; nothing here requires them.
            answer(RejectOrderEventArgs{true, m_reason, m_comments});
        },
        h(56), this);
    m_cancel->setFixedWidth(w(180));
    m_reject->setFixedWidth(w(180));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(20));
    column->setSpacing(h(12));
    column->addWidget(m_header);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(w(24), 0, w(24), 0);
    body->setSpacing(h(8));
    body->addWidget(name);
    body->addWidget(phone);
    body->addWidget(m_placed);
    body->addWidget(m_reasonTitle);
    for (auto* c : m_choices) body->addWidget(c);
    body->addWidget(m_commentsTitle);
    body->addWidget(m_commentsEdit);
    column->addLayout(body);
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(w(24), h(8), w(24), 0);
    foot->addStretch(1);
    foot->addWidget(m_cancel);
    foot->addSpacing(w(12));
    foot->addWidget(m_reject);
    column->addLayout(foot);
}

QSize OnlineOrderRejectDialog::sizeHint() const
{
    return sizeForWidth(w(680));
}
void OnlineOrderRejectDialog::retranslate() {}
void OnlineOrderRejectDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    paintDialogWhite(this);
}

// ---- OnlineOrderQuickMarkDialog ----

OnlineOrderQuickMarkDialog::OnlineOrderQuickMarkDialog(const PageContext& context, QString firstLabelKey,
                                                       QString secondLabelKey, bool secondAllowed)
    : OverlayOf(context), m_firstKey(std::move(firstLabelKey)), m_secondKey(std::move(secondLabelKey))
{
    setObjectName(QStringLiteral("OnlineOrderQuickMarkDialog"));
    m_header = header(objectName(), this, h(70));
    m_header->setTitle(text(QStringLiteral("onlineOrderPage.quickMark")));
    // Reads the member and not the constructor's parameter, which was moved from in the
    // initialiser list and no longer holds the key.
    m_first = new QCheckBox(text(m_firstKey), this);
    m_first->setObjectName(QStringLiteral("OnlineOrderQuickMarkFirst"));
    m_first->setChecked(true);
    m_second = new QCheckBox(text(m_secondKey), this);
    m_second->setObjectName(QStringLiteral("OnlineOrderQuickMarkSecond"));
    m_second->setChecked(false);
    m_second->setEnabled(secondAllowed);
    for (auto* box : {m_first, m_second}) setTextSize(box, 20);
    QHBoxLayout* buttons = cancelConfirmRow(
        this, QStringLiteral("OnlineOrderQuickMark"), [this] { finish(); },
        [this] {
            // The enabled check keeps a disallowed second choice out of the answer even if code
            // ticks the box through second(). With the second box disabled and the first
            // untouched, the answer is true and false. Confirming with both boxes clear still
            // gives an answer, unlike Cancel.
            answer(OnlineOrderQuickMark{m_first->isChecked(), m_second->isEnabled() && m_second->isChecked()});
        });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(24));
    column->setSpacing(h(20));
    column->addWidget(m_header);
    auto* boxes = new QVBoxLayout;
    boxes->setContentsMargins(w(24), 0, w(24), 0);
    boxes->setSpacing(h(16));
    boxes->addWidget(m_first);
    boxes->addWidget(m_second);
    column->addLayout(boxes);
    column->addLayout(buttons);
}

QSize OnlineOrderQuickMarkDialog::sizeHint() const
{
    return sizeForWidth(w(620));
}
void OnlineOrderQuickMarkDialog::retranslate() {}
void OnlineOrderQuickMarkDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    paintDialogWhite(this);
}
