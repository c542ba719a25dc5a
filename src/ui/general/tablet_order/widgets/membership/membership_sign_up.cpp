/*
 * Builds the sign-up form in the constructor and keeps the state of its fields by name in
 * m_fields, where the edits, checks and translations meet. Typing stores the text at once; a typed
 * phone number also starts a delayed look-up whose answer lands in m_exists. onSignUp then runs
 * checkFields, asks for a refusal reason, sends the form and hands the new customer id to the
 * login callback. A busy hold covers the request and has to be released or handed over when it
 * ends. Failure messages are kept as translation keys, so a language change can redo them.
 */
#include "ui/general/tablet_order/widgets/membership/membership_sign_up.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "hooks/keyboard_visible.h"
#include "local_storage/local_storage.h"
#include "platform/run_for.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "services/customer_service/customer_service/self_order_members.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/text_formatters.h"
#include "ui/shared_widgets/pickers/date_picker.h"
#include "ui/shared_widgets/report_toast.h"
#include "ui/shared_widgets/self_order_answer.h"
#include "ui/shared_widgets/widget_basics.h"
#include "ui/shell/overlay_host.h"
#include "utils/date_time.h"
#include "utils/guest_text.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

QString str(const QString& key)
{
    return Translator::tr(key);
}
// The prefix is joined to a short key, so "title" becomes
// "tabletOrder.EMenuV1MembershipPage.signUp.title".
QString signUpKey(const char* key)
{
    return QStringLiteral("tabletOrder.EMenuV1MembershipPage.signUp.") + QLatin1String(key);
}

// One tag for the whole file: a new look-up takes the place of a waiting one, and the destructor
// cancels by the same tag.
const QString kLookUpTag = QStringLiteral("phoneVerify");
constexpr double kFieldText = 26;
constexpr double kLabelText = 22;
// Sizes here are unscaled; they go through kit::r() or kit::spf() where they are used.
constexpr int kFieldWidth = 720;
constexpr int kFieldHeight = 72;

// Takes the day from the application's current clock instead of asking Qt for the system date, so
// the birthday range follows whatever clock is set.
QDate today()
{
    return Clock::current().now().toQDateTime().date();
}

QLabel* plainLabel(QWidget* parent, const QString& name, double size, const char* kind)
{
    return basics::label(parent, name, size, -1, kind);
}

}  // namespace

// The order of building matters: addField() creates the m_fields entries, and retranslate() at the
// end writes to each label and both buttons, so it can run only once they exist.
MembershipSignUp::MembershipSignUp(PageContext context, std::function<void(bool)> setLogin, OnLogin onLogin,
                                   bool borderedFields, bool inDialog, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_setLogin(std::move(setLogin)),
      m_onLogin(std::move(onLogin)),
      m_bordered(borderedFields),
      m_inDialog(inDialog)
{
    setObjectName(QStringLiteral("MembershipSignUp"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("MembershipSignUpScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setKind(m_scroll, "transparent");
    m_content = new QWidget;
    setKind(m_content, "transparent");
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(kit::r(40), kit::r(20), kit::r(40), kit::r(20));
    column->setSpacing(kit::r(10));

    m_title = plainLabel(m_content, QStringLiteral("MembershipSignUpTitle"), 36, "primaryText");
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    column->addWidget(m_title, 0, Qt::AlignHCenter);

    // Makes a text entry that writes into m_fields under its name. textEdited fires for the
    // guest's own edits and not for setText(), so a field the guest has not touched keeps `typed`
    // at none. The key is captured as a QString copy because the connection outlives this call.
    const auto textEntry = [this](const char* name, TextFormatters formatters = {}) {
        auto* edit = new FormattedLineEdit(std::move(formatters));
        edit->setObjectName(QStringLiteral("MembershipSignUpField-") + QLatin1String(name));
        setKind(edit, "bareField");
        setTextSize(edit, kFieldText);
        connect(edit, &QLineEdit::textEdited, this, [this, key = QString::fromLatin1(name)](const QString& typed) {
            m_fields[key].typed = typed;
            if (key == QLatin1String(kPhoneNumber)) phoneEdited();
        });
        return edit;
    };
    // Digits only, shown as xxx-xxx-xxxx.
    auto* phone = textEntry(kPhoneNumber, {digitMask(QStringLiteral("###-###-####"))});
    phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    column->addWidget(addField(kPhoneNumber, true, phone));
    column->addWidget(addField(kFirstName, true, textEntry(kFirstName)));
    column->addWidget(addField(kLastName, true, textEntry(kLastName)));
    auto* email = textEntry(kEmail);
    email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    column->addWidget(addField(kEmail, false, email));

    auto* birthdayRow = new QWidget;
    auto* birthdayLine = new QHBoxLayout(birthdayRow);
    birthdayLine->setContentsMargins(0, 0, 0, 0);
    PopOverDatePicker::Options dates;
    // The box is 720 wide with margins of 14 and 8, leaving 698. The picker takes 720 - 90 = 630
    // and the clear button 60, which leaves 8 for the gap between them. In height, 72 less the two
    // margins of 4 gives the 64 used below.
    dates.width = kit::r(kFieldWidth - 90);
    dates.height = kit::r(kFieldHeight - 8);
    dates.fontSize = kit::spf(kFieldText);
    dates.fontWeight = QFont::Normal;
    dates.placeholder = QString();
    dates.displayFormat = QStringLiteral("MMM dd, yyyy");
    dates.framed = false;  // the field's box is the frame, as for the other fields
    // The range is worked out once, when the panel is built, and is not renewed while the panel
    // stays open.
    dates.minDate = QDateTime(earliestBirthday(), QTime(0, 0));
    dates.maxDate = QDateTime(latestBirthday(today()), QTime(0, 0));
    dates.openOn = openingBirthday(today());
    m_birthdayPicker = new PopOverDatePicker(
        std::nullopt,
        [this](std::optional<QDateTime> day) { setBirthday(day ? std::optional(day->date()) : std::nullopt); }, dates,
        birthdayRow);
    m_birthdayPicker->setObjectName(QStringLiteral("MembershipSignUpBirthday"));
    birthdayLine->addWidget(m_birthdayPicker, 1);
    SimpleButtonOptions cross;
    cross.fontSize = 30;
    cross.foregroundColor = kit::grey600;
    cross.width = kit::r(60);
    cross.height = kit::r(60);
    // Clears through the picker rather than through m_birthday, so the picker does not go on
    // showing a day the form has dropped. The button starts hidden because no birthday is set yet;
    // setBirthday() shows it.
    m_clearBirthday = new SimpleButton(
        QStringLiteral("✕"), [this] { m_birthdayPicker->clear(); }, cross, birthdayRow);
    m_clearBirthday->setObjectName(QStringLiteral("MembershipSignUpBirthdayClear"));
    m_clearBirthday->setCursor(Qt::PointingHandCursor);
    m_clearBirthday->hide();
    birthdayLine->addWidget(m_clearBirthday);
    column->addWidget(addField(kBirthday, false, birthdayRow));
    column->addWidget(addField(kReferral, false, textEntry(kReferral)));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(kit::r(30));
    ButtonOptions look;
    look.height = kit::r(80);
    look.fontSize = 28;
    look.color = kit::white;
    look.textColor = currentTheme().primary;
    look.borderColor = currentTheme().primary;
    // Back does not touch the form; it passes true to the owner's setLogin callback and leaves the
    // switch to the owner.
    look.action = [this] {
        if (m_setLogin) m_setLogin(true);
    };
    m_back = new Button(look, m_content);
    m_back->setObjectName(QStringLiteral("MembershipSignUpBack"));
    buttons->addWidget(m_back, 1);
    ButtonOptions filled;
    filled.height = kit::r(80);
    filled.fontSize = 28;
    filled.action = [this] { onSignUp(); };
    m_signUp = new Button(filled, m_content);
    m_signUp->setObjectName(QStringLiteral("MembershipSignUpSubmit"));
    buttons->addWidget(m_signUp, 1);
    column->addSpacing(kit::r(20));
    column->addLayout(buttons);
    // Room to scroll the lowest field above the on-screen keyboard.
    m_keyboardSpace = new QWidget(m_content);
    m_keyboardSpace->setFixedHeight(0);
    column->addWidget(m_keyboardSpace);
    column->addStretch(1);

    m_scroll->setWidget(m_content);
    // As tall as the form where the window allows; it scrolls beyond that.
    m_scroll->setMinimumHeight(std::min(m_content->sizeHint().height(), kit::r(1100)));
    outer->addWidget(m_scroll);
    // Keyboard changes are followed only in a dialog; elsewhere m_keyboardSpace keeps its height
    // of 0.
    if (m_inDialog) {
        auto* keyboard = useKeyboardVisible(this);
        connect(keyboard, &KeyboardVisibility::changed, this, &MembershipSignUp::keyboardChanged);
    }
    retranslate();
}

// Drops a look-up still waiting for its pause, since its callback would write to m_exists of a
// panel that is gone.
MembershipSignUp::~MembershipSignUp()
{
    Debouncer::cancel(kLookUpTag);
}

QDate MembershipSignUp::earliestBirthday()
{
    return QDate(1900, 1, 1);
}

QDate MembershipSignUp::latestBirthday(const QDate& today)
{
    return today;
}

// Goes back 18 * 365 = 6570 days. Leap days are not counted, so the result usually falls four or
// five days after the same calendar day eighteen years ago. It only decides where the calendar
// opens and sets no birthday.
QDate MembershipSignUp::openingBirthday(const QDate& today)
{
    return today.addDays(-18 * 365);
}

// Builds one block of label, framed box and hidden failure text around `entry`, which becomes a
// child of the box. The widgets are recorded in m_fields under `name`, so checkFields() and
// retranslate() can reach them. The caller still has to add the returned block to a layout.
QWidget* MembershipSignUp::addField(const char* name, bool required, QWidget* entry)
{
    const QString key = QString::fromLatin1(name);
    // operator[] creates the entry on first use. A std::map does not move its elements, so this
    // reference stays valid.
    Field& field = m_fields[key];
    auto* block = new QWidget(m_content);
    block->setObjectName(QStringLiteral("MembershipSignUpBlock-") + key);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::r(4));
    auto* labelRow = new QHBoxLayout;
    labelRow->setSpacing(0);
    field.label = plainLabel(block, QStringLiteral("MembershipSignUpLabel-") + key, kLabelText, "mutedText");
    labelRow->addWidget(field.label);
    if (required) {
        field.mark = plainLabel(block, QStringLiteral("MembershipSignUpRequired-") + key, kLabelText, "errorText");
        field.mark->setText(QStringLiteral(" *"));
        labelRow->addWidget(field.mark);
    }
    labelRow->addStretch(1);
    column->addLayout(labelRow);

    auto* box = new QWidget(block);
    box->setObjectName(QStringLiteral("MembershipSignUpBox-") + key);
    // A plain QWidget does not paint a style sheet background without this attribute, so the frame
    // would be missing.
    box->setAttribute(Qt::WA_StyledBackground);
    setKind(box, m_bordered ? "outlinedBox" : "fieldBox");
    box->setFixedSize(kit::r(kFieldWidth), kit::r(kFieldHeight));
    auto* inside = new QHBoxLayout(box);
    inside->setContentsMargins(kit::r(14), kit::r(4), kit::r(8), kit::r(4));
    entry->setParent(box);
    inside->addWidget(entry);
    // The birthday entry is a plain row and not a line edit, so the cast gives null and its `edit`
    // stays null.
    field.edit = qobject_cast<FormattedLineEdit*>(entry);
    column->addWidget(box);

    field.failure = plainLabel(block, QStringLiteral("MembershipSignUpFailure-") + key, 20, "errorText");
    field.failure->hide();
    column->addWidget(field.failure);
    return block;
}

// Uses find() so that asking for an unknown name gives an empty text and does not add an entry.
// The text is translated at the time of the call.
QString MembershipSignUp::failure(const QString& field) const
{
    const auto it = m_fields.find(field);
    return it == m_fields.end() || it->second.failureKey.isEmpty() ? QString() : str(it->second.failureKey);
}

// Waits until typing has paused for kLookUpMs, 500 ms, before asking, so a number typed quickly
// costs one request. The digits are taken now and captured by value; the mask's dashes are
// stripped first.
void MembershipSignUp::phoneEdited()
{
    const QString digits =
        guest_text::phoneDigits(m_fields[QString::fromLatin1(kPhoneNumber)].typed.value_or(QString()));
    Debouncer::run(kLookUpTag, kLookUpMs, this, [this, digits] {
        // Clears the answer for the previous number before the new request, so that a look-up that
        // fails or gives no answer leaves none here.
        m_exists.reset();
        // Where no member can be looked up, Sign Up says why.
        if (digits.isEmpty()) return;
        // An empty result means the look-up could not tell, and m_exists stays none. checkFields()
        // reads none as not registered, so a failed look-up does not block the sign-up.
        runFor(
            this, [digits] { return membership::phoneRegistered(digits); },
            [this](std::optional<bool> registered) {
                if (registered) m_exists = *registered;
            },
            {}, {.what = QStringLiteral("sign-up phone look-up")});
    });
}

// Called by the picker for a chosen day and for none. It uses m_clearBirthday, so it must not run
// before the constructor has made that button.
void MembershipSignUp::setBirthday(std::optional<QDate> day)
{
    m_birthday = day;
    m_clearBirthday->setVisible(day.has_value());
}

// Runs every check without stopping at the first failure, so the guest sees the messages of all
// failing fields at once. A passing field gets an empty key, which also removes the message left
// by an earlier attempt. Birthday and referral code are not checked.
bool MembershipSignUp::checkFields()
{
    const auto typed = [this](const char* name) {
        return m_fields[QString::fromLatin1(name)].typed.value_or(QString());
    };
    const QString email = typed(kEmail);
    QString phoneKey;
    // An empty number is reported first; the message for a registered number can appear only when
    // there is a number. An untouched field reads as empty here.
    if (typed(kPhoneNumber).isEmpty())
        phoneKey = QStringLiteral("kiosk.memberJoinCreate.phoneNumberNotNull");
    else if (m_exists.value_or(false))
        phoneKey = QStringLiteral("kiosk.memberJoinCreate.phoneNumberExisted");
    const std::pair<const char*, QString> checks[] = {
        {kPhoneNumber, phoneKey},
        {kFirstName,
         typed(kFirstName).isEmpty() ? QStringLiteral("kiosk.memberJoinCreate.firstNameNotNull") : QString()},
        {kLastName, typed(kLastName).isEmpty() ? QStringLiteral("kiosk.memberJoinCreate.lastNameNotNull") : QString()},
        {kEmail,
         !email.isEmpty() && !guest_text::isEmail(email) ? QStringLiteral("kiosk.receiptEmail.emailCheck") : QString()},
    };
    bool ok = true;
    for (const auto& [name, key] : checks) {
        Field& field = m_fields[QString::fromLatin1(name)];
        field.failureKey = key;
        field.failure->setText(key.isEmpty() ? QString() : str(key));
        field.failure->setVisible(!key.isEmpty());
        ok &= key.isEmpty();
    }
    return ok;
}

// Works in a fixed order: the local checks, then the refusal reason, then the request. The first
// two return before a busy hold is taken, so those early returns have nothing to release.
void MembershipSignUp::onSignUp()
{
    if (!checkFields()) return;
    if (const std::optional<QString> refusal = membership::signInRefusal()) {
        if (m_context.overlays) showFailureToast(*m_context.overlays, *refusal, ToastPosition::Center);
        return;
    }
    membership::SelfOrderSignUp form;
    form.firstName = m_fields[QString::fromLatin1(kFirstName)].typed.value_or(QString());
    form.lastName = m_fields[QString::fromLatin1(kLastName)].typed.value_or(QString());
    // Email and referral code are passed as optionals, so a field never touched stays none and
    // differs from one that was typed in and emptied again. The names and the phone turn none into
    // an empty text instead.
    form.email = m_fields[QString::fromLatin1(kEmail)].typed;
    form.birthday = m_birthday;
    form.referralCode = m_fields[QString::fromLatin1(kReferral)].typed;
    form.phone = guest_text::phoneDigits(m_fields[QString::fromLatin1(kPhoneNumber)].typed.value_or(QString()));
    // Both ids are read at the press and captured by value with the form, so later changes do not
    // reach a request already under way.
    const QString branchId = LocalStorage::branchId();
    const QString companyId = LocalStorage::companyId();
    LogService::info(QStringLiteral("create customer"));
    OverlayHost* overlays = m_context.overlays;
    // Shared by the success and failure callbacks, since either may be the one to end it. It is
    // set exactly when there is an overlay host.
    std::shared_ptr<BusyHold> busy;
    if (overlays) {
        LoadingRequest black;
        black.mask = LoadingMask::Black;
        black.indicatorColor = currentTheme().primary;
        busy = std::make_shared<BusyHold>(overlays->holdBusy(black));
    }
    runFor(
        this, [form, companyId, branchId] { return membership::registerSelfOrderSignUp(form, companyId, branchId); },
        // The sign-in that follows holds a mask of its own.
        [this, overlays, busy](membership::SelfOrderAnswer answer) {
            // Past this line `overlays` is set, and so is `busy`, which is why it is used below
            // without a check.
            if (!overlays) return;
            // A refusal shows the cloud's message; no answer only closes the overlay.
            if (!selfOrderAnswerAccepted(*overlays, answer)) return;
            const membership::Member member =
                membership::Member::fromJson(answer.data.is_object() ? answer.data : Json::object());
            const QString id = member.customerID.value_or(QString());
            // Data that is not an object was replaced by an empty one above, so an accepted answer
            // without a customer id also ends here: the mask goes and no login is reported.
            if (id.isEmpty()) {
                busy->release();
                return;
            }
            // The host closes the overlay once it has signed the member in.
            busy->handOver();
            // The false says that the id did not come from a QR code.
            if (m_onLogin) m_onLogin(id, false);
        },
        [busy](const RunFailure&) {
            if (busy) busy->release();
        },
        {.what = QStringLiteral("member sign-up")});
}

// Adds an empty strip of 40% of the window's height below the buttons: 400 for a window 1000 high.
// The strip goes back to 0 when the keyboard hides.
void MembershipSignUp::keyboardChanged(bool visible)
{
    const int screenHeight = window() ? window()->height() : 0;
    m_keyboardSpace->setFixedHeight(visible ? qRound(screenHeight * 0.4) : 0);
}

void MembershipSignUp::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

// Sets each text anew from its key. Failure texts showing at the time are redone from the stored
// failureKey, which is why checkFields() keeps the key and not just the text.
void MembershipSignUp::retranslate()
{
    m_title->setText(str(signUpKey("title")));
    const std::pair<const char*, const char*> labels[] = {{kPhoneNumber, "phone"}, {kFirstName, "firstName"},
                                                          {kLastName, "lastName"}, {kEmail, "email"},
                                                          {kBirthday, "birthday"}, {kReferral, "referral"}};
    for (const auto& [name, key] : labels) {
        Field& field = m_fields[QString::fromLatin1(name)];
        field.label->setText(str(signUpKey(key)));
        if (!field.failureKey.isEmpty()) field.failure->setText(str(field.failureKey));
    }
    m_back->setLabel(str(signUpKey("back")));
    m_signUp->setLabel(str(signUpKey("signUp")));
}
