/*
 * Lets a guest at the table join the membership, sign in or go on without either, then creates the
 * self order and opens the menu. One form serves both modes: flip() changes m_mode and wipes the
 * entries, and retranslate() shows or hides the parts that belong to joining. Typing a phone
 * number goes through phoneEdited(), which shapes the text and, after a pause, starts lookUp(),
 * whose answer waits in m_exists for checkFields(). confirm() leads to signIn() or signUp(),
 * skip() goes straight on, and all three routes end in createOrder(). The constructor sets no
 * wording, so the labels stay blank until retranslate() has run.
 */
#include "ui/general/tablet_order/pages/membership_page/tablet_order_membership_page.h"

#include <nlohmann/json.hpp>

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVariantAnimation>

#include "local_storage/local_storage.h"
#include "models/general/customer/customer.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "services/customer_service/customer_service/self_order_members.h"
#include "services/orvo/order_service.h"
#include "ui/general/tablet_order/widgets/header/language_controls.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/report_toast.h"
#include "ui/shared_widgets/self_order_answer.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/assets.h"
#include "utils/guest_text.h"
#include "utils/log_service.h"

namespace {

constexpr int kHomeGlyph = 0xF358;
// One key for both confirm() and skip(), so a tap on either also holds off the other within the
// window and two orders aren't started by quick taps on both.
const QString kThrottle = QStringLiteral("tabletOrderMembership");

// The primary-coloured bar: the home icon at its left, the title in its middle.
class MembershipHeader : public QWidget {
public:
    // `title` is an out parameter: the label is created here and handed back through the
    // reference, so the page can set its text later. The header owns the label as its parent.
    MembershipHeader(QLabel*& title, std::function<void()> home, QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(kit::h(120));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kit::w(40), 0, kit::w(40), 0);
        ButtonOptions o;
        o.child = new QLabel;
        static_cast<QLabel*>(o.child)->setPixmap(icons::korGlyph(kHomeGlyph, qRound(kit::rf(64)), kit::white));
        o.borderless = true;
        o.color = kit::transparent;
        o.width = 90;
        o.height = 90;
        o.action = std::move(home);
        auto* button = new Button(o, this);
        button->setObjectName(QStringLiteral("MembershipHome"));
        row->addWidget(button, 0, Qt::AlignVCenter);
        title = new QLabel(this);
        title->setObjectName(QStringLiteral("MembershipTitle"));
        title->setAlignment(Qt::AlignCenter);
        title->setTextFormat(Qt::PlainText);
        QFont f = title->font();
        f.setPixelSize(kit::sp(44));
        f.setBold(true);
        title->setFont(f);
        setKind(title, "hhWhiteText");
        row->addWidget(title, 1);
        // Mirrors the button's width of 90 on the right, so the title is centred on the whole bar
        // and not on the space left beside the button.
        row->addSpacing(kit::w(90));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The colour is read at each paint, so a changed theme shows with the next repaint and
        // nothing has to be stored here.
        QPainter p(this);
        p.fillRect(rect(), currentTheme().primary);
    }
};

// The rewards picture, growing from nothing to its full size.
class GrowingPicture : public QWidget {
public:
    // The widget takes its full size at once and only the drawing grows, so the layout around it
    // doesn't move during the animation.
    GrowingPicture(int full, QWidget* parent) : QWidget(parent), m_full(full)
    {
        setObjectName(QStringLiteral("MembershipPicture"));
        setFixedSize(full, full);
        m_picture.load(assetPath(QStringLiteral("images/loyalty.png")));
        auto* grow = new QVariantAnimation(this);
        grow->setStartValue(0.0);
        grow->setEndValue(1.0);
        grow->setDuration(1000);
        // OutElastic swings past its end value before settling, so m_scale goes above 1.0 for a
        // moment.
        grow->setEasingCurve(QEasingCurve::OutElastic);
        connect(grow, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_scale = v.toDouble();
            update();
        });
        // `grow` is the timer's context object and a child of this widget: if the page goes away
        // within the half second, the call is dropped and doesn't reach a deleted animation.
        QTimer::singleShot(500, grow, [grow] { grow->start(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // m_scale is 0 until the animation starts, so the widget stays blank for the first 500 ms,
        // as it does when the picture couldn't be loaded.
        if (m_picture.isNull() || m_scale <= 0) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Keeps the picture centred at any scale. With m_full 580 and m_scale 0.5 the side is 290
        // and the box starts at 145; at 1.1 the side is 638 and the box starts at -29, so the
        // overshoot is cut at the widget's edge.
        const double side = m_full * m_scale;
        const QRectF box((m_full - side) / 2, (m_full - side) / 2, side, side);
        p.drawPixmap(box, m_picture, QRectF(m_picture.rect()));
    }

private:
    int m_full;
    double m_scale = 0;
    QPixmap m_picture;
};

// `name` becomes the object name and `kind` selects the styling. PlainText keeps Qt from reading
// markup into a text that happens to look like it.
QLabel* formText(QWidget* parent, const char* name, double size, bool bold, const char* kind)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setPixelSize(kit::sp(size));
    f.setBold(bold);
    label->setFont(f);
    setKind(label, kind);
    return label;
}

QLineEdit* formField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setMinimumHeight(kit::h(80));
    QFont f = field->font();
    f.setPixelSize(kit::sp(30));
    field->setFont(f);
    setKind(field, "textField");
    return field;
}

// The field and its failure line under it.
QWidget* withFailure(QWidget* parent, QLineEdit* field, QLabel*& failure, const char* name)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::h(4));
    // The field moves from the parent it was created with into the box. retranslate() relies on
    // this: it hides m_email->parentWidget(), which takes the field and its failure line away
    // together.
    field->setParent(box);
    column->addWidget(field);
    // Hands the new label back through the reference. It starts empty, which is also how "no
    // failure" is shown later.
    failure = formText(box, name, 22, false, "errorText");
    column->addWidget(failure);
    return box;
}

// Shared shape of the three form buttons. The flag is turned round on its way into the options:
// `bordered` true means `borderless` false. Without a colour, the option is passed on unset.
ButtonOptions formButton(std::optional<QColor> color, bool bordered, std::function<void()> action)
{
    ButtonOptions o;
    o.width = 560;
    o.height = 80;
    o.fontSize = 30;
    o.color = color;
    o.borderless = !bordered;
    o.action = std::move(action);
    return o;
}

}  // namespace

TabletOrderMembershipPage::TabletOrderMembershipPage(const PageContext& context, QString orderType)
    : Page(context), m_orderType(std::move(orderType))
{
    setObjectName(QStringLiteral("TabletOrderMembershipPage"));
    setKind(this, "page");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MembershipHeader(
        m_title, [this] { router().replaceAll(QStringLiteral("/home")); }, this));

    auto* body = new QHBoxLayout;
    body->setContentsMargins(w(120), h(60), w(120), h(60));
    body->setSpacing(0);
    auto* form = new QVBoxLayout;
    form->setSpacing(h(20));
    m_points = formText(this, "MembershipPoints", 40, true, "primaryText");
    form->addWidget(m_points);
    m_join = formText(this, "MembershipJoin", 34, true, "hhDarkText");
    form->addWidget(m_join);

    // Both name fields sit in one widget, so a single setVisible() in retranslate() removes the
    // whole row when signing in.
    m_names = new QWidget(this);
    auto* names = new QHBoxLayout(m_names);
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(w(20));
    m_firstName = formField(this, "MembershipFirstName");
    m_lastName = formField(this, "MembershipLastName");
    names->addWidget(withFailure(m_names, m_firstName, m_firstNameFailure, "MembershipFirstNameFailure"));
    names->addWidget(withFailure(m_names, m_lastName, m_lastNameFailure, "MembershipLastNameFailure"));
    form->addWidget(m_names);

    m_phone = formField(this, "MembershipPhone");
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // textEdited fires for the user's typing but not for setText() or clear(). phoneEdited()
    // writes back into the same field, so with textChanged it would call itself again.
    connect(m_phone, &QLineEdit::textEdited, this, &TabletOrderMembershipPage::phoneEdited);
    form->addWidget(withFailure(this, m_phone, m_phoneFailure, "MembershipPhoneFailure"));
    m_email = formField(this, "MembershipEmail");
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    form->addWidget(withFailure(this, m_email, m_emailFailure, "MembershipEmailFailure"));
    m_required = formText(this, "MembershipRequired", 24, false, "mutedText");
    form->addWidget(m_required);
    m_agree = formText(this, "MembershipAgree", 24, false, "mutedText");
    form->addWidget(m_agree);

    m_confirm = new Button(formButton(std::nullopt, true, [this] { confirm(); }), this);
    m_confirm->setObjectName(QStringLiteral("MembershipConfirm"));
    form->addWidget(m_confirm);
    m_switch = new Button(formButton(currentTheme().primaryDark, false, [this] { flip(); }), this);
    m_switch->setObjectName(QStringLiteral("MembershipSwitch"));
    form->addWidget(m_switch);
    m_skip = new Button(formButton(kit::grey500, false, [this] { skip(); }), this);
    m_skip->setObjectName(QStringLiteral("MembershipSkip"));
    form->addWidget(m_skip);
    form->addStretch(1);
    body->addLayout(form, 1);

    // The gap beside the picture is chosen once, while the page is built: 137 when the store's
    // second language is es-MX, otherwise 150.
    const bool spanish = tablet_language::storeSecond() == QLatin1String("es-MX");
    body->addSpacing(w(spanish ? 137 : 150));
    body->addWidget(new GrowingPicture(w(580), this), 0, Qt::AlignVCenter);
    column->addLayout(body, 1);
}

// Reads the message straight from the label, so it returns what the guest sees now. An empty
// string means no failure, or a field name that isn't one of these four.
QString TabletOrderMembershipPage::failure(const QString& field) const
{
    if (field == QLatin1String("firstName")) return m_firstNameFailure->text();
    if (field == QLatin1String("lastName")) return m_lastNameFailure->text();
    if (field == QLatin1String("phone")) return m_phoneFailure->text();
    if (field == QLatin1String("email")) return m_emailFailure->text();
    return {};
}

void TabletOrderMembershipPage::flip()
{
    m_mode = m_mode == Mode::CreateAccount ? Mode::SignIn : Mode::CreateAccount;
    for (QLineEdit* field : {m_firstName, m_lastName, m_phone, m_email}) field->clear();
    for (QLabel* failure : {m_firstNameFailure, m_lastNameFailure, m_phoneFailure, m_emailFailure}) failure->clear();
    // clear() on the field doesn't emit textEdited, so phoneEdited() won't reset this. Left alone,
    // the next rejected keystroke would bring the old number back into the emptied field.
    m_acceptedPhone.clear();
    retranslate();
}

void TabletOrderMembershipPage::phoneEdited(const QString& typed)
{
    // No value means the typed text was rejected. m_acceptedPhone then keeps its last good value,
    // and the comparison below puts that back into the field.
    const std::optional<QString> next = guest_text::shapedPhone(typed);
    if (next) m_acceptedPhone = *next;
    if (m_phone->text() != m_acceptedPhone) m_phone->setText(m_acceptedPhone);
    const QString digits = guest_text::phoneDigits(m_acceptedPhone);
    // Each edit replaces the pending call under this key, so the look-up starts once typing has
    // paused. The empty check sits inside the callback on purpose: emptying the field still
    // displaces a look-up waiting for the earlier digits.
    Debouncer::run(QStringLiteral("phoneVerify"), 500, this, [this, digits] {
        if (digits.isEmpty()) return;
        run([this, digits] { return lookUp(digits); }, {}, {}, {.what = QStringLiteral("member phone look-up")});
    });
}

QCoro::Task<> TabletOrderMembershipPage::lookUp(QString digits)
{
    auto finding = membership::phoneRegistered(digits);
    const std::optional<bool> registered = co_await guarded(finding);
    // An empty result isn't taken as "not registered"; m_exists then stays as it was.
    if (registered) m_exists = *registered;
}

bool TabletOrderMembershipPage::checkFields()
{
    const bool creating = m_mode == Mode::CreateAccount;
    // An empty key means the field passed, and it also wipes a message left by an earlier attempt.
    // That is why each check is run on success too.
    auto check = [](QLabel* failure, const QString& key) {
        failure->setText(key.isEmpty() ? QString() : text(key));
        return key.isEmpty();
    };
    // `&=` doesn't short-circuit as `&&` would, so all failure lines are refreshed in one go. When
    // joining with no first name, last name "Lee" and no phone, the first and phone lines fill,
    // the last name line clears and the result is false.
    bool ok = true;
    if (creating) {
        ok &= check(m_firstNameFailure, m_firstName->text().isEmpty()
                                            ? QStringLiteral("kiosk.memberJoinCreate.firstNameNotNull")
                                            : QString());
        ok &=
            check(m_lastNameFailure,
                  m_lastName->text().isEmpty() ? QStringLiteral("kiosk.memberJoinCreate.lastNameNotNull") : QString());
    }
    // An empty field is reported before a registered number. If no look-up has answered yet,
    // value_or(false) treats the number as new, so a slow or failed look-up doesn't hold the guest
    // up.
    QString phoneKey;
    if (m_phone->text().isEmpty())
        phoneKey = QStringLiteral("kiosk.memberJoinCreate.phoneNumberNotNull");
    else if (m_exists.value_or(false))
        phoneKey = QStringLiteral("kiosk.memberJoinCreate.phoneNumberExisted");
    ok &= check(m_phoneFailure, phoneKey);
    if (creating) {
        const QString mail = m_email->text();
        // The address is optional: an empty one passes, and the format is checked once something
        // has been typed.
        ok &= check(m_emailFailure, !mail.isEmpty() && !guest_text::isEmail(mail)
                                        ? QStringLiteral("kiosk.receiptEmail.emailCheck")
                                        : QString());
    }
    return ok;
}

// Copies the form as it stands at the tap. The phone keeps its shaped text here; signIn() reduces
// it to digits itself.
void TabletOrderMembershipPage::saveForm()
{
    m_member.fName = m_firstName->text();
    m_member.lName = m_lastName->text();
    m_member.phone = m_phone->text();
    m_member.email = m_email->text();
}

void TabletOrderMembershipPage::confirm()
{
    // Comes before every other check, so repeated taps don't stack up refusal toasts either.
    if (!Throttle::allow(kThrottle, 1000)) return;
    if (const std::optional<QString> refusal = membership::signInRefusal()) {
        showFailureToast(overlays(), *refusal, ToastPosition::Center);
        return;
    }
    // m_exists is reset for signing in because checkFields() would otherwise refuse a registered
    // number with the "existed" message, which is meant for joining.
    if (m_mode == Mode::SignIn) {
        // A known number is what signing in needs.
        m_exists = false;
        if (!checkFields()) return;
        run([this] { return signIn(); }, {}, [this](const RunFailure&) { failed(); },
            {.what = QStringLiteral("member sign-in")});
    } else {
        if (!checkFields()) return;
        run([this] { return signUp(); }, {}, [this](const RunFailure&) { failed(); },
            {.what = QStringLiteral("member sign-up")});
    }
}

// Orders with an empty guest. Neither the sign-in refusal nor the form fields are looked at, so
// half-typed entries don't stand in the way.
void TabletOrderMembershipPage::skip()
{
    if (!Throttle::allow(kThrottle, 1000)) return;
    run([this] { return createOrder({}); }, {}, [this](const RunFailure&) { failed(); },
        {.what = QStringLiteral("self order without a member")});
}

// Failure handler shared by the sign-in, sign-up and skip runs. It stays on this page with the
// entries untouched, so the guest can try again.
void TabletOrderMembershipPage::failed()
{
    overlays().dismiss();
}

QCoro::Task<> TabletOrderMembershipPage::signIn()
{
    LoadingRequest black;
    black.mask = LoadingMask::Black;
    // A local of the coroutine, so it lives across both awaits, the sign-in and the order, and
    // ends on every way out, including the early co_return.
    BusyHold busy = overlays().holdBusy(black);
    saveForm();
    const QString digits = guest_text::phoneDigits(m_member.phone.value_or(QString()));
    auto signing = selfOrderSignIn(this, digits);
    const std::optional<Customer> found = co_await guarded(signing);
    // Without a customer no order is made and the form stays as it is.
    if (!found) co_return;
    auto creating = createOrder(membership::guestOf(*found));
    co_await guarded(creating);
}

QCoro::Task<> TabletOrderMembershipPage::signUp()
{
    LoadingRequest black;
    black.mask = LoadingMask::Black;
    BusyHold busy = overlays().holdBusy(black);
    saveForm();
    LogService::info(QStringLiteral("create customer"));
    auto asking = membership::registerSelfOrderMember(m_member, LocalStorage::companyId(), LocalStorage::branchId());
    const membership::SelfOrderAnswer answer = co_await guarded(asking);
    // An answer that isn't accepted ends here, before a member is stored or an order created.
    if (!selfOrderAnswerAccepted(overlays(), answer)) co_return;
    // fromJson() is given an object in every case: data that is null, a list or a plain value is
    // replaced by an empty one.
    const membership::Member member =
        membership::Member::fromJson(answer.data.is_object() ? answer.data : Json::object());
    // Set before the order is created, and not taken back here if creating it fails.
    container().set(membership::memberProvider, member);
    LogService::info(QStringLiteral("member signed up: ") + member.customerID.value_or(QString()));
    auto creating = createOrder(membership::guestOf(member));
    co_await guarded(creating);
}

QCoro::Task<> TabletOrderMembershipPage::createOrder(membership::SelfOrderGuest guest)
{
    auto creating =
        container().notifier(orderServiceProvider)->createOrder(membership::selfOrderRequest(m_orderType, guest));
    co_await guarded(creating);
    // Runs after the order call has come back, so the menu isn't opened ahead of it. The menu is
    // pushed on top of this page, while the header's home button replaces the whole stack.
    overlays().dismiss();
    router().push(QStringLiteral("/menu"));
}

// Applies the mode as well as the language, which is why flip() calls it. The phone field, points
// line and skip button stay visible in both modes.
void TabletOrderMembershipPage::retranslate()
{
    const bool creating = m_mode == Mode::CreateAccount;
    m_title->setText(
        text(creating ? QStringLiteral("kiosk.memberJoinCreate.title") : QStringLiteral("kiosk.memberJoin.title")));
    m_points->setText(text(QStringLiteral("kiosk.memberJoinCreate.points")));
    m_join->setText(
        text(creating ? QStringLiteral("kiosk.memberJoinCreate.join") : QStringLiteral("kiosk.memberJoin.enter")));
    m_names->setVisible(creating);
    m_firstName->setPlaceholderText(text(QStringLiteral("kiosk.memberJoinCreate.firstNamehintText")));
    m_lastName->setPlaceholderText(text(QStringLiteral("kiosk.memberJoinCreate.lastNamehintText")));
    m_phone->setPlaceholderText(text(QStringLiteral("kiosk.memberJoinCreate.phoneNumberhintText")));
    m_email->parentWidget()->setVisible(creating);
    m_email->setPlaceholderText(text(QStringLiteral("kiosk.memberJoinCreate.hintText")));
    m_required->setVisible(creating);
    m_required->setText(text(QStringLiteral("kiosk.memberJoinCreate.reuiredField")));
    m_agree->setVisible(creating);
    m_agree->setText(text(QStringLiteral("kiosk.memberJoinCreate.agree")));
    m_confirm->setLabel(
        text(creating ? QStringLiteral("kiosk.memberJoinCreate.joinNow") : QStringLiteral("kiosk.memberJoin.confirm")));
    m_switch->setLabel(text(creating ? QStringLiteral("kiosk.memberJoinCreate.haveMember")
                                     : QStringLiteral("kiosk.memberJoin.tapToJoin")));
    m_skip->setLabel(text(QStringLiteral("kiosk.memberJoinCreate.skip")));
}
