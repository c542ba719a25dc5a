/*
 * Drives a two-step form through m_step: step 0 takes the phone number, step 1 the texted code. A
 * typed number is looked up after a one-second debounce, the answer lands in m_registered, and
 * redraw() turns m_step, m_registered and m_agreed into what shows and whether Send acts. Send,
 * verify and resend requests go through sendWith() on one shared PhoneSignIn, whose outcome moves
 * the step, calls the login callback or reports a problem. The resend count-down is a separate
 * label that follows verifyCodeRateLimiterProvider, the limiter onResend() also asks. Code that
 * changes one of the three state fields has to call redraw() afterwards.
 */
#include "ui/general/tablet_order/widgets/membership/membership_login_mobile.h"

#include <nlohmann/json.hpp>

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

#include "local_storage/sp_util.h"
#include "platform/run_for.h"
#include "platform/web_view_host.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "services/customer_service/customer_service/phone_sign_in.h"
#include "services/customer_service/customer_service/self_order_members.h"
#include "ui/kit/debounce.h"
#include "ui/kit/overlay.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/report_toast.h"
#include "ui/shell/overlay_host.h"
#include "utils/guest_text.h"
#include "utils/translator.h"

namespace {

// Prefixes the page's translation group, so "verify" looks up
// tabletOrder.EMenuV1MembershipPage.verify.
QString mtr(const char* key)
{
    return Translator::tr(QStringLiteral("tabletOrder.EMenuV1MembershipPage.") + QLatin1String(key));
}

// Where the membership terms are read; a setting, empty until the store has a document.
constexpr auto kTermsAddressKey = "membershipTermsAddress";

QLabel* text(QWidget* parent, const char* name, double size, const char* kind = nullptr)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps Qt from reading markup into translated strings or into a message that came
    // from the service.
    label->setTextFormat(Qt::PlainText);
    setTextSize(label, size);
    if (kind) setKind(label, kind);
    return label;
}

QLineEdit* field(QWidget* parent, const char* name, const QString& hint)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    f->setPlaceholderText(hint);
    // The hint only suggests a keyboard layout and does not filter input; the textEdited handlers
    // of the two fields do that.
    f->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    f->setMinimumHeight(kit::r(70));
    f->setMinimumWidth(kit::r(480));
    setTextSize(f, 28);
    setKind(f, "textField");
    return f;
}

// Builds the link without a label; retranslate() fills it in, and does so again on a language
// change. The underline is put on the button's own font, so the size and weight from the options
// are kept.
SimpleButton* link(QWidget* parent, const char* name, std::function<void()> action)
{
    SimpleButtonOptions o;
    o.fontSize = 22;
    o.fontWeight = QFont::Bold;
    auto* b = new SimpleButton(QString(), std::move(action), o, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    QFont f = b->font();
    f.setUnderline(true);
    b->setFont(f);
    return b;
}

// A refused code: the service's message, closed by a tap outside it.
class MembershipLoginError : public Overlay {
public:
    // The service's message is wrapped inside a card whose size hint is fixed, so a long text
    // grows in lines rather than in width. The :: picks the file's helper whatever names the base
    // class brings.
    MembershipLoginError(const PageContext& context, const QString& message) : Overlay(context)
    {
        setObjectName(QStringLiteral("MembershipLoginError"));
        setDismissible(true);
        setKind(this, "dialogCard");
        auto* column = new QVBoxLayout(this);
        auto* label = ::text(this, "MembershipLoginErrorText", 22);
        label->setText(message);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    QSize sizeHint() const override { return {kit::r(200), kit::r(100)}; }
};

// Picks one of three requests: a resend wins over everything, then a present code means a check,
// and otherwise a first code is sent. An empty but present code still counts as a check. The
// parameters are taken by value so that the coroutine holds its own copies across the await.
QCoro::Task<membership::PhoneSignIn::Outcome> sendWith(std::shared_ptr<membership::PhoneSignIn> signIn, QString phone,
                                                       std::optional<QString> code, bool resend)
{
    // The frame keeps the sign-in alive while its request runs.
    if (resend) {
        auto resending = signIn->resend(phone);
        co_return co_await resending;  // unguarded: not a member; the frame owns the sign-in
    }
    if (code) {
        auto checking = signIn->check(phone, *code);
        co_return co_await checking;  // unguarded: not a member; the frame owns the sign-in
    }
    auto sending = signIn->send(phone, true);
    co_return co_await sending;  // unguarded: not a member; the frame owns the sign-in
}

}  // namespace

MembershipLoginCountDown::MembershipLoginCountDown(PageContext context, QWidget* parent)
    : QLabel(parent), m_context(context)
{
    setObjectName(QStringLiteral("MembershipLoginCountDown"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setTextSize(this, 20);
    setKind(this, "mutedText");
    m_context.container->watch(membership::verifyCodeRateLimiterProvider, this,
                               std::function<void(const std::optional<DateTime>&)>([this](const auto&) { restart(); }));
    // A window may already be running when the panel is built, so the first state is read here and
    // not left to the next provider change.
    restart();
}

MembershipLoginCountDown::~MembershipLoginCountDown()
{
    // The timer's closure captures this, so it must not fire after the label is gone.
    if (m_timer) m_timer->cancel();
}

// Takes the remaining time from the limiter afresh and replaces the running timer, so two timers
// never count the same label down. With no window open m_seconds is 0 and the label hidden; the
// timer still starts, but its first tick cancels it.
void MembershipLoginCountDown::restart()
{
    const auto left = m_context.container->notifier(membership::verifyCodeRateLimiterProvider)->remainingSeconds();
    m_passed = !left;
    // Whole seconds strictly before the limit: a fresh window reads 59 first.
    m_seconds = left ? *left - 1 : 0;
    if (m_timer) m_timer->cancel();
    m_timer = uiClock()->start("membershipResendCountDown", 1000, true, [this] { tick(); });
    redraw();
}

// Zero is shown for a full second before the line goes away. With 3 seconds remaining, restart()
// shows 2, the ticks show 1 and 0, and the third tick stops the timer and hides the label.
void MembershipLoginCountDown::tick()
{
    if (m_seconds < 1) {
        if (m_timer) m_timer->cancel();
        m_passed = true;
    } else {
        --m_seconds;
    }
    redraw();
}

void MembershipLoginCountDown::redraw()
{
    setVisible(!m_passed);
    setText(m_passed ? QString()
                     : mtr("resendCountdown").replace(QStringLiteral("{seconds}"), QString::number(m_seconds)));
}

void MembershipLoginCountDown::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) redraw();
}

// Builds the widgets of both steps once; redraw() later only shows or hides them. The sign-in is
// held by a shared pointer so that a request in flight can keep its own reference to it.
MembershipLoginMobile::MembershipLoginMobile(PageContext context, OnLogin onLogin, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_onLogin(std::move(onLogin)),
      m_signIn(std::make_shared<membership::PhoneSignIn>(*context.container))
{
    setObjectName(QStringLiteral("MembershipLoginMobile"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kit::r(30), 0, kit::r(20));
    column->setSpacing(kit::r(16));
    m_codeHint = text(this, "MembershipLoginMobileCodeHint", 22);
    column->addWidget(m_codeHint, 0, Qt::AlignHCenter);
    m_phoneField = field(this, "MembershipLoginMobilePhone", QStringLiteral("Phone Number"));
    connect(m_phoneField, &QLineEdit::textEdited, this, &MembershipLoginMobile::phoneEdited);
    column->addWidget(m_phoneField, 0, Qt::AlignHCenter);
    m_codeField = field(this, "MembershipLoginMobileCode", QStringLiteral("Enter verify code"));
    // Keeps digits, hyphens and commas, so "12a-3" becomes "12-3". setText() does not emit
    // textEdited, so the handler is not entered again, and it runs only when something was dropped
    // because it moves the cursor to the end.
    connect(m_codeField, &QLineEdit::textEdited, this, [this](const QString& typed) {
        QString kept;
        for (const QChar c : typed)
            if (c.isDigit() || c == u'-' || c == u',') kept += c;
        if (kept != typed) m_codeField->setText(kept);
    });
    column->addWidget(m_codeField, 0, Qt::AlignHCenter);

    m_noRegister = text(this, "MembershipLoginMobileNoRegister", 22, "primaryText");
    column->addWidget(m_noRegister, 0, Qt::AlignHCenter);

    m_agreement = new QWidget(this);
    m_agreement->setObjectName(QStringLiteral("MembershipLoginAgreement"));
    auto* agreeRow = new QHBoxLayout(m_agreement);
    agreeRow->setContentsMargins(0, 0, 0, 0);
    agreeRow->setSpacing(kit::r(6));
    m_agree = new QCheckBox(m_agreement);
    m_agree->setObjectName(QStringLiteral("MembershipLoginAgreementBox"));
    connect(m_agree, &QCheckBox::toggled, this, [this](bool on) {
        m_agreed = on;
        redraw();
    });
    agreeRow->addWidget(m_agree);
    m_agreeText = text(m_agreement, "MembershipLoginAgreementText", 22);
    agreeRow->addWidget(m_agreeText);
    // The address is read at the moment of the tap, so a changed setting takes effect without
    // rebuilding the panel. With no address stored the tap does nothing.
    m_terms = link(m_agreement, "MembershipLoginAgreementTerms", [] {
        const QString address = SpUtil::getString(QLatin1String(kTermsAddressKey));
        const QUrl url(address);
        if (url.isValid() && !address.isEmpty()) WebViewHost::current().open(url);
    });
    agreeRow->addWidget(m_terms);
    agreeRow->addWidget(text(m_agreement, "MembershipLoginAgreementStop", 22));
    // Index 3 is the full stop just added, after the box, the text and the link. Another widget
    // put in front of it in this row shifts the index.
    static_cast<QLabel*>(agreeRow->itemAt(3)->widget())->setText(QStringLiteral("."));
    column->addWidget(m_agreement, 0, Qt::AlignHCenter);

    m_resend = new QWidget(this);
    m_resend->setObjectName(QStringLiteral("MembershipLoginResend"));
    auto* resendRow = new QHBoxLayout(m_resend);
    resendRow->setContentsMargins(0, 0, 0, 0);
    resendRow->setSpacing(kit::r(4));
    m_resend1 = text(m_resend, "MembershipLoginResendPart1", 22);
    m_resend2 = link(m_resend, "MembershipLoginResendLink", [this] { onResend(); });
    m_resend3 = text(m_resend, "MembershipLoginResendPart3", 22);
    resendRow->addWidget(m_resend1);
    resendRow->addWidget(m_resend2);
    resendRow->addWidget(m_resend3);
    column->addWidget(m_resend, 0, Qt::AlignHCenter);

    m_countDown = new MembershipLoginCountDown(m_context, this);
    column->addWidget(m_countDown, 0, Qt::AlignHCenter);

    ButtonOptions send;
    send.width = kit::r(480);
    send.height = kit::r(80);
    send.fontSize = 28;
    m_send = new Button(send, this);
    m_send->setObjectName(QStringLiteral("MembershipLoginMobileSend"));
    column->addWidget(m_send, 0, Qt::AlignHCenter);
    // Set after m_send was built, so only the verify button carries this action; m_send gets its
    // own from redraw(). Passing the field's text, even when empty, is what marks the request as a
    // check.
    send.action = [this] { onSendVerifyRequest(m_codeField->text()); };
    m_verify = new Button(send, this);
    m_verify->setObjectName(QStringLiteral("MembershipLoginMobileVerify"));
    column->addWidget(m_verify, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // Has to come after all widgets exist, since retranslate() and redraw() touch nearly every one
    // of them without null checks.
    retranslate();
    redraw();
}

MembershipLoginMobile::~MembershipLoginMobile()
{
    // A look-up still waiting out its second would otherwise run a closure that captures this
    // panel.
    Debouncer::cancel(QStringLiteral("phoneVerify"));
}

// Masks the number for display only; m_phone keeps it whole. Digits 5550101234 read ******1234,
// and a number of fewer than four digits appears in full behind the asterisks.
QString MembershipLoginMobile::encryptedPhoneNum() const
{
    return QStringLiteral("******") + guest_text::phoneDigits(m_phone).right(4);
}

void MembershipLoginMobile::phoneEdited(const QString& typed)
{
    // When the typed text can't be shaped, m_phone keeps its last accepted value and the next line
    // puts that back in the field. setText() does not emit textEdited, so this does not recurse.
    if (const auto shaped = guest_text::shapedPhone(typed)) m_phone = *shaped;
    if (m_phoneField->text() != m_phone) m_phoneField->setText(m_phone);
    const QString digits = guest_text::phoneDigits(m_phone);
    // Each keystroke passes the same key, so the look-up waits for a pause of 1000 ms. The digits
    // are captured by value and belong to the keystroke that started the wait.
    Debouncer::run(QStringLiteral("phoneVerify"), 1000, this, [this, digits] {
        // Back to unknown before asking: neither the "not registered" line nor the terms show
        // until the answer for this number is in.
        m_registered.reset();
        redraw();
        // Where no member can be looked up, Send says why.
        if (digits.isEmpty()) return;
        runFor(
            this, [digits] { return membership::phoneRegistered(digits); },
            [this](std::optional<bool> registered) {
                // No answer is not the same as "not registered": m_registered stays unset and Send
                // stays without an action.
                if (!registered) return;
                m_registered = *registered;
                redraw();
            },
            {}, {.what = QStringLiteral("member phone look-up")});
    });
}

// Serves both buttons: without a code it asks for one to be texted, with a code it has that code
// checked. The checks run from refusal to empty number to consent, and the busy hold is taken only
// once a request will really start.
void MembershipLoginMobile::onSendVerifyRequest(std::optional<QString> verifyCode)
{
    // Where no code can be texted, Send says why rather than wait for a member look-up.
    if (const std::optional<QString> refusal = membership::signInRefusal()) {
        showFailureToast(*m_context.overlays, *refusal, ToastPosition::Center);
        return;
    }
    const QString digits = guest_text::phoneDigits(m_phone);
    if (digits.isEmpty()) return;
    // Repeats the condition redraw() uses for the button, because this method is public and can be
    // called without it. An unknown registration counts as no. A check skips the condition, as its
    // code was requested under it.
    if (!verifyCode && !(m_agreed && m_registered.value_or(false))) return;
    // Shared because the success and the failure closure both need to release the same hold.
    auto busy = std::make_shared<BusyHold>(m_context.overlays->holdBusy());
    const bool verifying = verifyCode.has_value();
    runFor(
        this, [signIn = m_signIn, digits, verifyCode] { return sendWith(signIn, digits, verifyCode, false); },
        [this, verifying, busy](membership::PhoneSignIn::Outcome out) {
            using Step = membership::PhoneSignIn::Step;
            busy->release();
            switch (out.step) {
                case Step::CodeSent:
                    // The step only ever goes from 0 to 1; nothing in this class sets it back, so
                    // the phone field stays hidden from here on.
                    m_step = 1;
                    break;
                case Step::SignedIn:
                    m_registered = true;
                    // The false tells the host that this was not a QR sign-in. The callback must
                    // not delete the panel on the spot, since redraw() below still uses it.
                    if (m_onLogin) m_onLogin(out.customerId, false);
                    break;
                case Step::NotRegistered:
                    m_registered = false;
                    break;
                case Step::Failed:
                    showFailureToast(*m_context.overlays, out.message, ToastPosition::Center);
                    break;
                default:
                    // When sending, an outcome without a message passes silently; when checking a
                    // code the card opens either way, so the guest's tap gets a reaction.
                    if (!out.message.isEmpty() || verifying) onError(out.message);
                    break;
            }
            redraw();
        },
        [busy](const RunFailure&) { busy->release(); }, {.what = QStringLiteral("phone verification")});
}

// Uses the same sign-in object as the first send but leaves m_step alone, as the link shows only
// in step 1. No redraw() is needed: the count-down watches the limiter itself. A failure becomes a
// toast and a refusal the card; other outcomes show nothing.
void MembershipLoginMobile::onResend()
{
    const QString digits = guest_text::phoneDigits(m_phone);
    if (digits.isEmpty()) return;
    // Inside the window nothing is sent: the count-down says how long is left.
    if (m_context.container->notifier(membership::verifyCodeRateLimiterProvider)->remainingSeconds()) return;
    auto busy = std::make_shared<BusyHold>(m_context.overlays->holdBusy());
    runFor(
        this, [signIn = m_signIn, digits] { return sendWith(signIn, digits, std::nullopt, true); },
        [this, busy](membership::PhoneSignIn::Outcome out) {
            using Step = membership::PhoneSignIn::Step;
            busy->release();
            if (out.step == Step::Failed) {
                showFailureToast(*m_context.overlays, out.message, ToastPosition::Center);
            } else if (out.step == Step::Refused)
                onError(out.message);
        },
        [busy](const RunFailure&) { busy->release(); }, {.what = QStringLiteral("phone code resend")});
}

void MembershipLoginMobile::onError(const QString& message)
{
    m_context.overlays->open(new MembershipLoginError(m_context, message));
}

void MembershipLoginMobile::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

// Ends in redraw() because the code hint is a translated string with the masked number put in, and
// redraw() is what builds it. The count-down handles its own language change.
void MembershipLoginMobile::retranslate()
{
    m_noRegister->setText(mtr("noRegister"));
    m_agreeText->setText(mtr("agreements"));
    m_terms->setText(mtr("terms"));
    m_resend1->setText(mtr("resendVerifyCodeHintPart1"));
    m_resend2->setText(mtr("resendVerifyCodeHintPart2"));
    m_resend3->setText(mtr("resendVerifyCodeHintPart3"));
    m_send->setLabel(mtr("sendVerifyCode"));
    m_verify->setLabel(mtr("verify"));
    redraw();
}

// Derives the whole view from the state fields, so it can be called at any time and in any order.
// An unset m_registered equals neither true nor false, so both the "not registered" line and the
// terms stay hidden while the answer is open.
void MembershipLoginMobile::redraw()
{
    const bool entry = m_step == 0;
    m_codeHint->setVisible(!entry);
    m_codeHint->setText(mtr("verifyCodeHint").replace(QStringLiteral("{phoneNumber}"), encryptedPhoneNum()));
    m_phoneField->setVisible(entry);
    m_codeField->setVisible(!entry);
    m_noRegister->setVisible(entry && m_registered == false);
    m_agreement->setVisible(entry && m_registered == true);
    m_resend->setVisible(!entry);
    m_send->setVisible(entry);
    m_verify->setVisible(!entry);
    // Where no code can be texted Send only says why; there is no member to look up first.
    const bool canSend = membership::signInRefusal() || (m_agreed && m_registered.value_or(false));
    // An empty function leaves Send without an action, and the grey goes with it. A registered
    // number with the box unticked therefore shows the terms with a grey Send, and ticking the box
    // enables it through the toggled handler.
    m_send->setAction(canSend ? std::function<void()>([this] { onSendVerifyRequest(); }) : std::function<void()>());
    m_send->setColor(canSend ? std::nullopt : std::optional<QColor>(kit::grey500));
}
