/*
 * Draws the sign-in form and carries a sign-in from its two fields to the next route. The log-in
 * button and Enter in the password field both reach logIn(), which checks the fields, holds back a
 * second request with m_busy and starts signIn() through run(). signIn() chooses by role and user
 * name between mobileLogin() and the kiosk pre-login. A cloud mobile sign-in stores its login
 * result before the router moves to "/start-up", while the shipped store opens "/" instead. A
 * failure handed to logIn()'s callback frees m_busy and shows a message.
 */
#include "ui/shared_pages/login_page.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "services/cloud/cloud_service.h"
#include "services/orvo/data_service.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/start_up_background.h"
#include "ui/shared_widgets/windows_hide_keyboard_button.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/assets.h"

namespace {

constexpr int kFieldWidth = 840;
constexpr int kExitGlyph = 62138;

// The fields' width: laid out for the counter's wide design, and kept inside a narrow screen
// (the handheld's 720) with a margin at each side.
int fieldWidth()
{
    const int screen = qRound(kit::screenSize().width());
    // The 96 covers both margins together, 48 a side, as the form centres the fields. Where wf()
    // leaves lengths unscaled, a 720 screen gives min(840, 720 - 96) = 624 and a 1920 one gives
    // 840. The floor of 1 keeps the width positive on a tiny screen.
    return std::max(1, std::min(qRound(kit::wf(kFieldWidth)), screen - qRound(kit::wf(96))));
}

// Reads a string member without throwing: a non-object, a missing key and a value of another type,
// such as a number, all give an empty string.
QString textOf(const Json& object, const char* key)
{
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The login result of a mobile sign-in: every branch with its company, and the first company.
Json loginResultOf(const Json& data)
{
    // Starts as an array, not as a null value, so an answer without branches still gives an empty
    // list.
    Json branches = Json::array();
    QString company;
    const auto list = data.is_object() ? data.find("branches") : data.end();
    // The object test comes first because `list` is a real search result only for an object.
    // Without a branch array the loop is skipped and the company stays empty.
    if (data.is_object() && list != data.end() && list->is_array()) {
        for (const auto& branch : *list) {
            if (!branch.is_object()) continue;
            Json row = Json::object();
            // A missing field becomes null, so each row has the same three keys. The cloud's
            // "companyId" is stored as "companyID".
            row["id"] = branch.contains("id") ? branch["id"] : Json();
            row["name"] = branch.contains("name") ? branch["name"] : Json();
            row["companyID"] = branch.contains("companyId") ? branch["companyId"] : Json();
            // Empty means no company found yet, so the first non-empty string wins: ids "", "c1",
            // "c2" give "c1". A numeric id is copied into its row but reads as empty here.
            if (company.isEmpty()) company = textOf(branch, "companyId");
            branches.push_back(std::move(row));
        }
    }
    return Json{{"availableBranches", std::move(branches)}, {"companyID", company.toStdString()}};
}

}  // namespace

// ---- LoginField ----

LoginField::LoginField(const QString& name, const QString& iconAsset, bool secret, QWidget* parent)
    : QWidget(parent), m_iconAsset(iconAsset)
{
    setObjectName(name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("LoginFieldBox"));
    setKind(box, "fieldBox");
    auto* row = new QHBoxLayout(box);
    m_icon = new QLabel(box);
    row->addWidget(m_icon);
    m_edit = new QLineEdit(box);
    // The child names derive from the field's: "LoginUserField" holds "LoginUserFieldEdit" and
    // "LoginUserFieldError".
    m_edit->setObjectName(name + QStringLiteral("Edit"));
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setFrame(false);
    setKind(m_edit, "loginEdit");
    if (secret) m_edit->setEchoMode(QLineEdit::Password);
    row->addWidget(m_edit, 1);
    column->addWidget(box);
    m_error = new QLabel(this);
    m_error->setObjectName(name + QStringLiteral("Error"));
    m_error->setTextFormat(Qt::PlainText);
    setTextColour(m_error, kit::lightRed);
    m_error->hide();
    column->addWidget(m_error);
}

QString LoginField::text() const
{
    return m_edit->text();
}
void LoginField::setHint(const QString& hint)
{
    m_edit->setPlaceholderText(hint);
}

// Text and visibility change together; error() relies on this, as it reads the text only while the
// label is visible.
void LoginField::setError(const QString& error)
{
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
}

QString LoginField::error() const
{
    // isVisible() also depends on the parents, so a field on a page that is not on screen reports
    // no error, even after setError().
    return m_error->isVisible() ? m_error->text() : QString();
}

void LoginField::applyTheme(const AppTheme& theme, int width)
{
    const int iconSize = qRound(kit::spf(36));
    // The pixmap has the theme's colour and the scaled size baked in, so it must be made again for
    // a new theme or scaling.
    m_icon->setPixmap(icons::tinted(m_iconAsset, iconSize, theme.primary));
    setFixedWidth(width);
    setTextSize(m_edit, 32);
    setTextSize(m_error, 22);
}

// ---- LoginPage ----

LoginPage::LoginPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("LoginPage"));
    CloudService::setDeviceName(QStringLiteral("Windows"));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("LoginScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area and the form are both see-through, so the background drawn by paintEvent()
    // shows behind the fields.
    setKind(m_scroll, "transparent");
    // Made without a parent: setWidget() below hands it to the scroll area, which then owns it.
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("LoginForm"));
    setKind(form, "transparent");
    auto* column = new QVBoxLayout(form);
    column->setAlignment(Qt::AlignHCenter);
    const bool handheld = context.role == Role::HandPos;
    // Plain pixels, not scaled. The label limit below takes it off twice: a 720 screen leaves 720
    // - 2 * 8 = 704 for the titles.
    const int padding = handheld ? 8 : 0;
    column->setContentsMargins(padding, h(120), padding, h(40));
    column->setSpacing(h(36));

    m_title = new QLabel(form);
    m_title->setObjectName(QStringLiteral("LoginTitle"));
    m_subtitle = new QLabel(form);
    m_subtitle->setObjectName(QStringLiteral("LoginSubtitle"));
    for (QLabel* label : {m_title, m_subtitle}) {
        setTextColour(label, kit::white);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        if (handheld) {
            // Wrapped within the narrow screen, over the form's whole width: one long line would
            // make the form wider than the handheld.
            label->setWordWrap(true);
            label->setMaximumWidth(qRound(kit::screenSize().width()) - 2 * padding);
            column->addWidget(label);
        } else {
            column->addWidget(label, 0, Qt::AlignHCenter);
        }
    }
    m_user = new LoginField(QStringLiteral("LoginUserField"), QStringLiteral("icons/email.svg"), false, form);
    m_password = new LoginField(QStringLiteral("LoginPasswordField"), QStringLiteral("icons/key.svg"), true, form);
    column->addWidget(m_user, 0, Qt::AlignHCenter);
    column->addWidget(m_password, 0, Qt::AlignHCenter);
    // Enter walks through the form: from the user name to the password, and from there to the
    // sign-in.
    connect(m_user->edit(), &QLineEdit::returnPressed, this, [this] { m_password->edit()->setFocus(); });
    connect(m_password->edit(), &QLineEdit::returnPressed, this, &LoginPage::logIn);

    ButtonOptions logIn;
    logIn.width = fieldWidth();
    logIn.height = h(110);
    logIn.fontSize = 36;
    logIn.radius = h(55);
    // `this->` is needed, since the local options object is also called logIn and hides the
    // method.
    logIn.action = [this] { this->logIn(); };
    m_logIn = new Button(logIn, form);
    m_logIn->setObjectName(QStringLiteral("LoginButton"));
    column->addWidget(m_logIn, 0, Qt::AlignHCenter);

    column->addSpacing(h(handheld ? 110 : 280));
    auto* powered = new QHBoxLayout;
    powered->setAlignment(Qt::AlignCenter);
    m_logo = new QLabel(form);
    m_logo->setObjectName(QStringLiteral("LoginLogo"));
    m_logo->setPixmap(QPixmap(assetPath(QStringLiteral("images/logo-topleft.png")))
                          .scaled(r(64), r(64), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_poweredBy = new QLabel(form);
    m_poweredBy->setObjectName(QStringLiteral("LoginPoweredBy"));
    setTextColour(m_poweredBy, kit::white);
    powered->addWidget(m_logo);
    powered->addWidget(m_poweredBy);
    column->addLayout(powered);
    m_version = new QLabel(form);
    m_version->setObjectName(QStringLiteral("LoginVersion"));
    setTextColour(m_version, kit::white);
    m_version->setAlignment(Qt::AlignCenter);
    column->addWidget(m_version, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_scroll->setWidget(form);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    KORIconTextButton::Icon exit;
    exit.iconColor = kit::white;
    exit.iconFontSize = 40;
    exit.hoverColor = kit::transparent;
    exit.borderColor = kit::transparent;
    // A child of the page and in no layout, so it does not scroll with the form. paintEvent()
    // gives it its place.
    m_exit = new KORIconTextButton(
        kExitGlyph, [] { QCoreApplication::exit(0); }, exit, this);
    m_exit->setObjectName(QStringLiteral("LoginExitButton"));

    // Keeps the system's touch keyboard from opening by itself when the page opens.
    auto* focus = new WindowsHideKeyboardInvisibleButton(this);
    focus->move(0, 0);
}

void LoginPage::retranslate()
{
    // The sign-in texts are the product's own and stand in English in every language.
    m_title->setText(QStringLiteral("KORVESSA"));
    m_subtitle->setText(QStringLiteral("Please log in with your KORVESSA account"));
    m_user->setHint(QStringLiteral("Username / Email"));
    m_password->setHint(QStringLiteral("Password"));
    m_logIn->setLabel(QStringLiteral("Log In"));
    m_poweredBy->setText(QStringLiteral("Powered By KORVESSA"));
    m_version->setText(QStringLiteral("V ") + QCoreApplication::applicationVersion());
}

void LoginPage::applyTheme(const AppTheme& theme)
{
    setTextSize(m_title, 60, QFont::Bold);
    setTextSize(m_subtitle, 32, QFont::Bold);
    setTextSize(m_poweredBy, 30);
    setTextSize(m_version, 30);
    m_user->applyTheme(theme, fieldWidth());
    m_password->applyTheme(theme, fieldWidth());
    // No layout sizes this button, and paintEvent() counts its width back from the right edge, so
    // the size is settled here.
    m_exit->adjustSize();
}

void LoginPage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    StartUpBackground::paint(p, rect());
    // Placed here because the page's width is known and a resize paints again. With w(24) = 24, a
    // 100 wide button on a 1920 page lands at x = 1920 - 100 - 24 = 1796. Once it is there, the
    // move changes nothing.
    m_exit->move(width() - m_exit->width() - w(24), h(24));
    // Keeps the button above the scroll area, which fills the whole page and would otherwise take
    // its taps.
    m_exit->raise();
}

void LoginPage::mousePressEvent(QMouseEvent* event)
{
    // A tap outside the fields takes the focus away from them.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    Page::mousePressEvent(event);
}

// Sets both errors before answering, so two empty fields are both marked and a filled one loses
// its old text. Input is not trimmed: a single space counts as filled in.
bool LoginPage::validate()
{
    m_user->setError(m_user->text().isEmpty() ? QStringLiteral("UserName can not be null!") : QString());
    m_password->setError(m_password->text().isEmpty() ? QStringLiteral("Password can not be  null!") : QString());
    return !m_user->text().isEmpty() && !m_password->text().isEmpty();
}

void LoginPage::logIn()
{
    // validate() runs first, so the error texts are brought up to date even while a request is
    // under way; m_busy then stops a second one.
    if (!validate() || m_busy) return;
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    m_busy = true;
    // The texts are copied now, so later typing does not change the request. Both callbacks clear
    // m_busy; a path that left it set would make the log-in button do nothing from then on.
    run([this, user = m_user->text(), password = m_password->text()] { return signIn(user, password); },
        [this] { m_busy = false; },
        [this](const RunFailure&) {
            m_busy = false;
            overlays().showMessage(QStringLiteral("Please check your network."));
        },
        {.what = QStringLiteral("sign-in")});
}

// The page may close while a request runs: after every wait it is looked at through `self` only.
QCoro::Task<> LoginPage::signIn(QString userName, QString password)
{
    const Role role = context().role;
    // The shipped store's user takes the mobile path in every role, since the check that opens
    // that store is in mobileLogin().
    if (role == Role::HandPos || role == Role::Pos || userName == DataService::kShippedStoreUser) {
        auto signingIn = mobileLogin(userName, password);
        co_await guarded(signingIn);
        co_return;
    }
    CloudService cloud(container().read(uiFeedbackProvider));
    auto preLogin = cloud.kioskPreLogin(userName, password);
    const bool ok = co_await guarded(preLogin);
    // A refused pre-login ends the task normally: the page stays, and no message is shown from
    // here.
    if (!ok) co_return;
    router().replace(QStringLiteral("/start-up"));
}

QCoro::Task<> LoginPage::mobileLogin(QString userName, QString password)
{
    // Both must match exactly. The same user name with another password goes on to the cloud like
    // any account.
    if (userName == DataService::kShippedStoreUser && password == DataService::shippedStorePassword()) {
        auto opening = container().notifier(dataServiceProvider)->signInToShippedStore();
        co_await guarded(opening);
        router().replace(QStringLiteral("/"));
        co_return;
    }
    CloudService cloud(container().read(uiFeedbackProvider));
    auto signingIn = cloud.mobileLogin(userName, password);
    const std::optional<Json> answer = co_await guarded(signingIn);
    // No answer is a failure, not a refusal: throwing keeps it apart from a reply that carries the
    // cloud's own message.
    if (!answer) throw std::runtime_error("no answer from the cloud sign-in");
    // A real sign-in ends demo mode (the cloud service does that).
    if (CloudService::isSignedIn(*answer)) {
        // Stored before the route changes, so the result is in place when "/start-up" opens. at()
        // throws if the reply has no "data", and then neither the result nor the route changes.
        CloudService::setLoginResult(loginResultOf(answer->at("data")));
        router().replace(QStringLiteral("/start-up"));
    } else {
        // Refused: the cloud's own words are shown and the page stays for another try. A reply
        // without a string "message" gives an empty text.
        overlays().showMessage(textOf(*answer, "message"));
    }
}
