/*
 * Turns a guest's choice into an order through a form with a sign-up and a sign-in mode. One state
 * struct holds the mode, whether the input panel is open and whether the phone field was tapped
 * last; taps change it, and retranslate() and redrawPanel() bring the widgets in line. A debounced
 * confirm starts signUp() or signIn(), while skip() bypasses the form. Unless they stop early, all
 * three end in createOrder(), which opens the menu only for an order with an id. phoneRegistered
 * must be set or reset before validate(), because the form reads it to choose the phone message.
 */
#include "ui/general/portrait_kiosk/pages/membership_page/kiosk_membership_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "services/cloud/cloud_service.h"
#include "services/orvo/order_service.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_strips.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "ui/shared_widgets/input/virtual_keyboard.h"
#include "ui/shared_widgets/self_order_answer.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/guest_text.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

const QString kConfirmTag = QStringLiteral("confirm");
const QString kRequired = QStringLiteral("kiosk.memberJoinCreate.reuiredField");

QString translated(const QString& key)
{
    return Translator::tr(key);
}

// The width arrives already scaled, while the height is scaled here, so callers pass a kit::w()
// value.
QLineEdit* membershipField(QWidget* parent, const char* name, int width)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setFixedSize(width, kit::h(70));
    // The kiosk's own pad and keyboard type here; the system's keyboard never opens.
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    setKind(field, "outlinedField");
    setTextSize(field, 30);
    return field;
}

}  // namespace

// ---- form

KioskMembershipPageForm::KioskMembershipPageForm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KioskMembershipPageForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::h(10));
    // The order must follow the Field enum: field() and failure() use the enum's value as the
    // index into the arrays filled from these names.
    static const char* const names[4] = {"KioskMembershipFirstName", "KioskMembershipLastName", "KioskMembershipPhone",
                                         "KioskMembershipEmail"};
    // Two name fields and the gap between them are as wide as one full row: 440 + 24 + 440 = 904.
    // Change one of these numbers and the edges no longer line up.
    static const int widths[4] = {440, 440, 904, 904};
    // Builds one field with its failure line below it and stores both under the same index, so a
    // message set for index 2 appears under the phone field.
    auto boxed = [this](int i, QWidget* parent) {
        auto* box = new QWidget(parent);
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(kit::h(4));
        m_fields[i] = membershipField(box, names[i], kit::w(widths[i]));
        // The filter is how the form learns of a tap on a field; eventFilter() turns it into
        // tapped().
        m_fields[i]->installEventFilter(this);
        inner->addWidget(m_fields[i]);
        m_failures[i] =
            kiosklook::label(box, QLatin1String(names[i]) + QStringLiteral("Failure"), 22, QFont::Normal, kit::red);
        setKind(m_failures[i], "errorText");
        inner->addWidget(m_failures[i]);
        return box;
    };
    m_names = new QWidget(this);
    auto* names2 = new QHBoxLayout(m_names);
    names2->setContentsMargins(0, 0, 0, 0);
    names2->setSpacing(kit::w(24));
    names2->addWidget(boxed(0, m_names));
    names2->addWidget(boxed(1, m_names));
    column->addWidget(m_names, 0, Qt::AlignHCenter);
    column->addWidget(boxed(2, this), 0, Qt::AlignHCenter);
    m_emailBox = boxed(3, this);
    column->addWidget(m_emailBox, 0, Qt::AlignHCenter);
    // textEdited fires for the user's typing but not for setText(), so the correction made in
    // phoneTyped() does not call it again.
    connect(m_fields[2], &QLineEdit::textEdited, this, &KioskMembershipPageForm::phoneTyped);
}

QLineEdit* KioskMembershipPageForm::field(Field f) const
{
    return m_fields[static_cast<int>(f)];
}

QString KioskMembershipPageForm::failure(Field f) const
{
    return m_failures[static_cast<int>(f)]->text();
}

void KioskMembershipPageForm::clearFailures()
{
    for (QLabel* l : m_failures) l->clear();
}

void KioskMembershipPageForm::phoneTyped(const QString& typed)
{
    // What a hardware keyboard types is filtered and shaped; the page's pad sets the text itself.
    if (const std::optional<QString> shaped = guest_text::shapedPhone(typed)) m_acceptedPhone = *shaped;
    // Text that shaping turns down is replaced by the last accepted text. The comparison avoids a
    // needless setText(), which would move the cursor to the end.
    if (m_fields[2]->text() != m_acceptedPhone) m_fields[2]->setText(m_acceptedPhone);
}

// Checks every field instead of stopping at the first failure, because &= still calls show() when
// ok is already false. A sign-up with all four fields empty therefore shows three "required"
// messages, leaves the optional email without one and returns false.
bool KioskMembershipPageForm::validate(const KioskMembershipState& state)
{
    // An empty key means the check passed; it also wipes the message left by an earlier confirm.
    auto show = [this](Field f, const QString& key) {
        m_failures[static_cast<int>(f)]->setText(key.isEmpty() ? QString() : translated(key));
        return key.isEmpty();
    };
    bool ok = true;
    if (state.signUp) {
        ok &= show(Field::FirstName, field(Field::FirstName)->text().isEmpty() ? kRequired : QString());
        ok &= show(Field::LastName, field(Field::LastName)->text().isEmpty() ? kRequired : QString());
    } else {
        // Names and email don't count when signing in, but messages from an earlier sign-up
        // attempt are still cleared, and the result is ignored.
        show(Field::FirstName, {});
        show(Field::LastName, {});
    }
    // At most one message is shown for the phone, and an empty field takes precedence. A
    // phoneRegistered without a value counts as not registered.
    QString phoneKey;
    if (field(Field::Phone)->text().isEmpty())
        phoneKey = kRequired;
    else if (state.phoneRegistered.value_or(false))
        phoneKey = QStringLiteral("kiosk.memberJoinCreate.phoneNumberExisted");
    ok &= show(Field::Phone, phoneKey);
    const QString mail = field(Field::Email)->text();
    if (state.signUp)
        ok &= show(Field::Email, !mail.isEmpty() && !guest_text::isEmail(mail)
                                     ? QStringLiteral("kiosk.textEmail.validateYourEmail")
                                     : QString());
    else
        show(Field::Email, {});
    return ok;
}

// Only visibility changes. The hidden fields keep their text, so a guest who switches to sign-in
// and back finds the names and email still there.
void KioskMembershipPageForm::showMode(bool signUp)
{
    m_names->setVisible(signUp);
    m_emailBox->setVisible(signUp);
}

void KioskMembershipPageForm::retranslate()
{
    field(Field::FirstName)->setPlaceholderText(translated(QStringLiteral("kiosk.memberJoinCreate.firstNamehintText")));
    field(Field::LastName)->setPlaceholderText(translated(QStringLiteral("kiosk.memberJoinCreate.lastNamehintText")));
    field(Field::Phone)->setPlaceholderText(translated(QStringLiteral("kiosk.memberJoinCreate.phoneNumberhintText")));
    field(Field::Email)->setPlaceholderText(translated(QStringLiteral("kiosk.memberJoinCreate.emailhintText")));
}

bool KioskMembershipPageForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        for (QLineEdit* f : m_fields)
            if (watched == f) emit tapped(f);
    // The press is only observed, not consumed, so the field still handles it itself and places
    // its cursor.
    return QWidget::eventFilter(watched, event);
}

// ---- buttons

KioskMembershipPageFormButtons::KioskMembershipPageFormButtons(std::function<void()> onSwitch,
                                                               std::function<void()> onConfirm,
                                                               std::function<void()> onSkip, QWidget* parent)
    : QWidget(parent)
{
    // The two rows need 130 + 24 + 130 = 284 of the 300 units of height; a taller button or a
    // wider gap has to fit into the remaining 16.
    setFixedSize(kit::w(904), kit::h(300));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::h(24));
    auto* row = new QHBoxLayout;
    row->setSpacing(kit::w(24));
    // One options object serves two buttons in turn. The switch button is built before color and
    // action are overwritten, so the secondary colour and the confirm action go only to the
    // second.
    ButtonOptions o;
    o.height = kit::h(130);
    o.fontSize = 32;
    o.fontWeight = QFont::Bold;
    o.borderless = true;
    o.action = std::move(onSwitch);
    m_switch = new Button(o, this);
    m_switch->setObjectName(QStringLiteral("KioskMembershipSwitch"));
    o.color = currentTheme().secondary;
    o.action = std::move(onConfirm);
    m_confirm = new Button(o, this);
    m_confirm->setObjectName(QStringLiteral("KioskMembershipConfirm"));
    row->addWidget(m_switch, 1);
    row->addWidget(m_confirm, 1);
    column->addLayout(row);
    m_skip = new Button(kiosklook::outlinedButton(0, kit::h(130), 32, kit::black, std::move(onSkip)), this);
    m_skip->setObjectName(QStringLiteral("KioskMembershipSkip"));
    column->addWidget(m_skip);
}

void KioskMembershipPageFormButtons::showMode(bool signUp, const std::function<QString(const QString&)>& text)
{
    // The switch button names the mode it leads to, not the current one: during sign-up it carries
    // the "haveMember" text.
    m_switch->setLabel(text(signUp ? QStringLiteral("kiosk.memberJoinCreate.haveMember")
                                   : QStringLiteral("kiosk.memberJoinCreate.notAMember")));
    m_confirm->setLabel(text(signUp ? QStringLiteral("kiosk.memberJoinCreate.joinNow") : QStringLiteral("confirm")));
    m_skip->setLabel(text(QStringLiteral("kiosk.memberJoinCreate.skip")));
}

// ---- back button

KioskMembershipPageBackButton::KioskMembershipPageBackButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("KioskMembershipBack"));
    setCursor(Qt::PointingHandCursor);
    setTextSize(this, 36);
}

// QAbstractButton brings no look or text-based size of its own, so both are supplied here. The
// text is drawn centred, which makes the extra 40 and 20 units a margin of 20 at each side and 10
// above and below.
QSize KioskMembershipPageBackButton::sizeHint() const
{
    const QFontMetrics m(font());
    return {m.horizontalAdvance(text()) + kit::w(40), m.height() + kit::h(20)};
}

void KioskMembershipPageBackButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The underline is set on a copy, since changing the widget's own font while painting would
    // ask for another repaint.
    QFont f = font();
    f.setUnderline(true);
    p.setFont(f);
    p.setPen(kit::black87);
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- content

KioskMembershipPageContent::KioskMembershipPageContent(KioskMembershipPageForm* form,
                                                       KioskMembershipPageFormButtons* buttons, QWidget* parent)
    : QWidget(parent)
{
    // The form and the buttons are created by the page, but adding them to this layout makes this
    // widget their parent, so it also deletes them.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::h(24));
    m_title =
        kiosklook::label(this, QStringLiteral("KioskMembershipTitle"), 64, QFont::Bold, kit::black87, Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    m_subtitle = kiosklook::label(this, QStringLiteral("KioskMembershipSubtitle"), 36, QFont::Bold, kit::black87,
                                  Qt::AlignCenter);
    m_subtitle->setWordWrap(true);
    column->addWidget(m_subtitle);
    column->addSpacing(kit::h(20));
    column->addWidget(form, 0, Qt::AlignHCenter);
    column->addWidget(buttons, 0, Qt::AlignHCenter);
    m_back = new KioskMembershipPageBackButton(this);
    column->addWidget(m_back, 0, Qt::AlignHCenter);
}

void KioskMembershipPageContent::showMode(bool signUp, const std::function<QString(const QString&)>& text)
{
    m_title->setText(text(signUp ? QStringLiteral("kiosk.memberJoinCreate.title")
                                 : QStringLiteral("kiosk.memberJoinCreate.welcomeBack")));
    // The theme is read again on each call, so this colour replaces the black87 the label was
    // created with.
    setTextColour(m_title, currentTheme().primary);
    m_subtitle->setText(text(signUp ? QStringLiteral("kiosk.memberJoinCreate.join")
                                    : QStringLiteral("kiosk.memberJoinCreate.enterPhone")));
    m_back->setText(text(QStringLiteral("back")));
}

// ---- page

KioskMembershipPage::KioskMembershipPage(const PageContext& context, QString orderType)
    : Page(context), m_orderType(std::move(orderType))
{
    setObjectName(QStringLiteral("KioskMembershipPage"));
    fillBackground(this, kit::white);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TopAd(storeData().get(), this));
    column->addSpacing(h(350));
    // The form comes first because the content, the buttons' place in it and the keyboard target
    // all build on it.
    m_form = new KioskMembershipPageForm(this);
    connect(m_form, &KioskMembershipPageForm::tapped, this, &KioskMembershipPage::_inputOnTap);
    m_buttons = new KioskMembershipPageFormButtons([this] { _switchMode(); }, [this] { _confirmClick(); },
                                                   [this] { _skipClick(); }, this);
    m_content = new KioskMembershipPageContent(m_form, m_buttons, this);
    connect(m_content->backButton(), &QAbstractButton::clicked, this, &KioskMembershipPage::_backClick);
    column->addWidget(m_content);
    column->addStretch(1);

    m_bottomAd = new BottomAd(storeData().get(), this);
    column->addWidget(m_bottomAd);
    m_pad = new NumberKeyPad([this](const VirtualNumberKey& key) { _onNumberClick(key); }, this);
    m_pad->setObjectName(QStringLiteral("KioskMembershipPad"));
    m_pad->setFixedHeight(h(400));
    column->addWidget(m_pad);
    // The target needs some field from the start. The first name is a placeholder until
    // _inputOnTap() sets the tapped field, and the keyboard stays hidden until then.
    m_target = std::make_unique<VirtualKeyboardTarget>(m_form->field(KioskMembershipPageForm::Field::FirstName));
    m_keyboardPanel = new QWidget(this);
    m_keyboardPanel->setObjectName(QStringLiteral("KioskMembershipKeyboardPanel"));
    fillBackground(m_keyboardPanel, kit::grey200);
    // A fifth of the kiosk's 1920 high screen.
    const int panelHeight = h(384);
    m_keyboardPanel->setFixedHeight(panelHeight);
    auto* panel = new QVBoxLayout(m_keyboardPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    VirtualKeyboardOptions options;
    // The keys take four fifths of the panel and are centred in it: with a panel height of 384,
    // 384 * 0.8 = 307.2 is rounded to 307.
    options.height = qRound(panelHeight * 0.8);
    m_keyboard = new VirtualKeyboard(m_target.get(), options, nullptr, m_keyboardPanel);
    panel->addWidget(m_keyboard, 0, Qt::AlignVCenter);
    column->addWidget(m_keyboardPanel);
    // Sets the first visibility from the default state: inputOpen is false, so the bottom
    // advertisement shows and both input panels are hidden.
    redrawPanel();
}

KioskMembershipPage::~KioskMembershipPage()
{
    // A confirm may still be waiting for its delay, and its callback uses this page, so it must
    // not outlive it.
    Debouncer::cancel(kConfirmTag);
}

QLineEdit* KioskMembershipPage::keyboardTarget() const
{
    return m_target->field();
}

// Besides a language change, _switchMode() relies on this to bring the form, the titles and the
// buttons to the current mode together.
void KioskMembershipPage::retranslate()
{
    m_form->retranslate();
    m_form->showMode(m_state.signUp);
    const auto text = [this](const QString& key) { return this->text(key); };
    m_content->showMode(m_state.signUp, text);
    m_buttons->showMode(m_state.signUp, text);
}

// Exactly one of the advertisement, the pad and the keyboard is visible. With the input open,
// sign-in always gets the pad, as the phone is its only field. Sign-up gets it only after a tap on
// the phone: a tap on the email sets phoneLast to false and brings the keyboard.
void KioskMembershipPage::redrawPanel()
{
    const bool pad = m_state.inputOpen && (!m_state.signUp || m_state.phoneLast);
    const bool keyboard = m_state.inputOpen && !pad;
    m_bottomAd->setVisible(!m_state.inputOpen);
    m_pad->setVisible(pad);
    m_keyboardPanel->setVisible(keyboard);
}

void KioskMembershipPage::_inputOnTap(QLineEdit* field)
{
    m_state.inputOpen = true;
    m_state.phoneLast = field == m_form->field(KioskMembershipPageForm::Field::Phone);
    m_target->setField(field);
    redrawPanel();
}

void KioskMembershipPage::_onNumberClick(const VirtualNumberKey& key)
{
    // The pad writes to the phone field whatever the keyboard target is. This matters after a
    // switch to sign-in with the panel open, when the target may still be a name field that is now
    // hidden.
    QLineEdit* phone = m_form->field(KioskMembershipPageForm::Field::Phone);
    // The pad's digits go in as they are: neither shaped nor limited.
    if (key.keyType == VirtualNumberKeyType::string && key.text) {
        phone->setText(phone->text() + *key.text);
    } else if (key.keyType == VirtualNumberKeyType::action && key.actionResponse == VirtualNumberKeyAction::backspace) {
        QString t = phone->text();
        if (t.isEmpty()) return;
        t.chop(1);
        phone->setText(t);
    }
}

void KioskMembershipPage::_switchMode()
{
    m_state.signUp = !m_state.signUp;
    retranslate();
    // The mode decides between pad and keyboard, so an open panel may have to change: a guest
    // typing a first name who switches to sign-in gets the pad.
    redrawPanel();
}

void KioskMembershipPage::_confirmClick()
{
    // The mode is read inside the callback, not at the tap, so the mode in force when it runs
    // decides which coroutine starts. If that coroutine fails, the handler dismisses the overlay
    // so that the guest can use the form again.
    Debouncer::run(kConfirmTag, kConfirmDebounceMs, this, [this] {
        if (m_state.signUp)
            run([this] { return signUp(); }, {}, [this](const RunFailure&) { overlays().dismiss(); },
                {.what = QStringLiteral("kiosk member sign-up")});
        else
            run([this] { return signIn(); }, {}, [this](const RunFailure&) { overlays().dismiss(); },
                {.what = QStringLiteral("kiosk member sign-in")});
    });
}

void KioskMembershipPage::_skipClick()
{
    m_state.inputOpen = false;
    redrawPanel();
    run([this] { return skip(); }, {}, [this](const RunFailure&) { overlays().dismiss(); },
        {.what = QStringLiteral("kiosk order without a member")});
}

// Returns to the stay-or-to-go page only when the setting is present and true; missing store data,
// a missing setting or an unset flag all lead to the home page.
void KioskMembershipPage::_backClick()
{
    const auto data = storeData();
    const bool stayToGo = data && data->selfOrderSetting && data->selfOrderSetting->showStayToGo.value_or(false);
    if (stayToGo)
        router().popUntil(QStringLiteral("KioskStayTogoRoute"));
    else
        router().replaceAll(kioskroute::kHome);
}

void KioskMembershipPage::saveForm()
{
    using F = KioskMembershipPageForm::Field;
    // All four texts are copied, including those of hidden fields. Sign-in then uses only the
    // phone.
    m_member.fName = m_form->field(F::FirstName)->text();
    m_member.lName = m_form->field(F::LastName)->text();
    m_member.phone = m_form->field(F::Phone)->text();
    m_member.email = m_form->field(F::Email)->text();
}

QCoro::Task<> KioskMembershipPage::signIn()
{
    // A sign-up attempt may have left this true for a known number. Sign-in needs just such a
    // number, and without the reset validate() would refuse it as already existing.
    m_state.phoneRegistered.reset();
    if (!m_form->validate(m_state)) co_return;
    saveForm();
    const QString digits = guest_text::phoneDigits(m_member.phone.value_or(QString()));
    // Held only after validation, so a form with missing entries shows its messages without a busy
    // overlay.
    BusyHold busy = overlays().holdBusy();
    auto signing = selfOrderSignIn(this, digits);
    const std::optional<Customer> found = co_await guarded(signing);
    // Without a customer no order is made, and the page stays with the form as it was.
    if (!found) co_return;
    auto creating = createOrder(membership::guestOf(*found));
    co_await guarded(creating);
}

QCoro::Task<> KioskMembershipPage::signUp()
{
    using F = KioskMembershipPageForm::Field;
    m_form->setFocus();
    const QString digits = guest_text::phoneDigits(m_form->field(F::Phone)->text());
    // The service is a local of the coroutine and so stays alive while the look-up is awaited.
    CloudService cloud;
    auto finding = cloud.findCustomerByPhoneNumber(digits);
    QString existing;
    try {
        existing = co_await guarded(finding);
    } catch (const std::exception& e) {
        // The registration itself still refuses a known number; the guest is not stuck here.
        LogService::info(QStringLiteral("member phone look-up failed: ") + QString::fromUtf8(e.what()));
    }
    // Must come before validate(), which turns true into the "number existed" message. A failed
    // look-up leaves the text empty, giving false, so the sign-up goes on.
    m_state.phoneRegistered = !existing.isEmpty();
    if (!m_form->validate(m_state)) co_return;
    saveForm();
    LogService::info(QStringLiteral("create customer"));
    BusyHold busy = overlays().holdBusy();
    auto registering =
        membership::registerSelfOrderMember(m_member, LocalStorage::companyId(), LocalStorage::branchId());
    const membership::SelfOrderAnswer answer = co_await guarded(registering);
    // A refused registration ends here, before a member is stored or an order is created.
    if (!selfOrderAnswerAccepted(overlays(), answer)) co_return;
    // Anything but a JSON object, null included, is replaced by an empty object, so fromJson()
    // always receives an object.
    const membership::Member member =
        membership::Member::fromJson(answer.data.is_object() ? answer.data : Json::object());
    container().set(membership::memberProvider, member);
    LogService::info(QStringLiteral("member signed up: ") + member.customerID.value_or(QString()));
    auto creating = createOrder(membership::guestOf(member));
    co_await guarded(creating);
}

QCoro::Task<> KioskMembershipPage::skip()
{
    // An empty guest stands for an order without a member; the form is neither validated nor
    // saved.
    auto creating = createOrder({});
    co_await guarded(creating);
}

QCoro::Task<> KioskMembershipPage::createOrder(membership::SelfOrderGuest guest)
{
    auto creating =
        container().notifier(orderServiceProvider)->createOrder(membership::selfOrderRequest(m_orderType, guest));
    const Order created = co_await guarded(creating);
    // Dismissed before the result is examined, so the overlay is gone both when the guest stays
    // here and when the menu opens.
    overlays().dismiss();
    // A refused order was reported by the order-server client; the guest stays and may try again.
    if (created.id.isEmpty()) co_return;
    router().push(kioskroute::kMenu);
}
