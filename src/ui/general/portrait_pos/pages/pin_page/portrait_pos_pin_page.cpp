/*
 * Asks for a staff PIN and reports who was authorised, either by popping the route with that
 * member or by running the callback it was opened with. A check queued at construction waits for
 * the staff service and closes the page when the signed-in member already has the permissions;
 * otherwise the entry appears. A confirmed PIN is matched against the store's staff. With nobody
 * signed in, the match can be signed in and clocked in; with someone signed in, it authorises
 * without replacing them. The language button at the top switches between English and the store's
 * second language.
 */
#include "ui/general/portrait_pos/pages/pin_page/portrait_pos_pin_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "constants/enum_names.h"
#include "local_storage/local_storage.h"
#include "models/general/setting/attendance_setting.h"
#include "models/general/terminal/handpos_setting.h"
#include "models/orvo/data/data.h"
#include "providers/shared_state_providers.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/staff_api/staff_api.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/portrait_pos/widgets/handpos_header_bar.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/number_pads.h"
#include "ui/general/portrait_pos/widgets/pin_gate.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/language_switch.h"
#include "ui/shared_widgets/shift_selection_view.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

// The handheld setting's switch; a stored text "true" counts as on too.
bool autoClockInOn()
{
    const Json& flag = LocalStorage::handposSetting().allowAutoClockInOnLogin;
    if (flag.is_boolean()) return flag.get<bool>();
    // Another kind of value counts as off, and so does other text: "True" or "1" does not switch
    // it on.
    return flag.is_string() && flag.get<std::string>() == "true";
}

QString fullName(const Staff& s)
{
    // A missing name leaves its side of the space empty: with just the last name "Lee" the result
    // is " Lee".
    return s.firstName.value_or(QString()) + QLatin1Char(' ') + s.lastName.value_or(QString());
}

}  // namespace

// ---- the language button ----

PortraitPosPinLanguageButton::PortraitPosPinLanguageButton(PageContext context, QWidget* parent)
    : QAbstractButton(parent), m_context(context)
{
    setObjectName(QStringLiteral("PortraitPosPinLanguageButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    QFont f = font();
    // Kept at 1 or more because Qt refuses a pixel size of zero or less.
    f.setPixelSize(std::max(1, handpos::sp(dpText(12))));
    f.setBold(true);
    setFont(f);
    connect(this, &QAbstractButton::clicked, this, &PortraitPosPinLanguageButton::toggle);
}

// Names the language in use, not the one a tap leads to. A second language other than es-MX, an
// empty one included, reads as Chinese.
QString PortraitPosPinLanguageButton::labelFor(const QString& languageCode, const QString& secondLanguage)
{
    if (languageCode == QLatin1String("en")) return QStringLiteral("EN");
    if (secondLanguage == QLatin1String("es-MX")) return QStringLiteral("ES");
    return QStringLiteral("中文");
}

QString PortraitPosPinLanguageButton::secondLanguage() const
{
    const auto data = storeDataOf(*m_context.container);
    // Empty when the store data or its display setting is not there; labelFor and toggle then both
    // fall back to Chinese.
    return data && data->posDisplaySetting ? data->posDisplaySetting->secondLanguage.value_or(QString()) : QString();
}

QString PortraitPosPinLanguageButton::label() const
{
    // The first two letters are enough: "en_US" becomes "en".
    return labelFor(Translator::language().left(2).toLower(), secondLanguage());
}

QSize PortraitPosPinLanguageButton::sizeHint() const
{
    const int textWidth = QFontMetrics(font()).horizontalAdvance(label());
    // The left inset, icon, gap and right inset around the text. paintEvent places the icon and
    // label by the same numbers, so change them together.
    return {px(12) + px(18) + px(6) + textWidth + px(14), px(36)};
}

void PortraitPosPinLanguageButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Capped at half the height, which gives fully round ends: a pill 35 high gets 17.5 rather
    // than 24.
    const double radius = std::min<double>(px(24), pill.height() / 2);
    p.setPen(QPen(kit::keyOutline, 1));
    p.setBrush(isDown() ? kit::grey100 : kit::white);
    p.drawRoundedRect(pill, radius, radius);
    const int icon = px(18);
    const QColor ink = handpos::withOpacity(kit::black, 0.87);
    p.drawPixmap(px(12), (height() - icon) / 2, icons::tinted(QStringLiteral("icons/handpos/language.svg"), icon, ink));
    p.setPen(ink);
    p.setFont(font());
    p.drawText(QRect(px(12) + icon + px(6), 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, label());
}

void PortraitPosPinLanguageButton::toggle()
{
    // The index tells which of the two languages is chosen, 1 for English and 2 for the second
    // one, while target is the locale to load. From "en_US" with es-MX configured, a tap stores 2
    // and loads "es-MX"; the next tap stores 1 and loads "en_US".
    const bool english = Translator::language().left(2).toLower() == QLatin1String("en");
    QString target = QStringLiteral("en_US");
    int index = 1;
    if (english) {
        target = secondLanguage().isEmpty() ? QStringLiteral("zh-Hant") : secondLanguage();
        index = 2;
    }
    LocalStorage::setCurrentLanguage(index);
    m_context.container->notifier(languageCodeProvider)->setLanguageCode(index);
    LogService::info(QStringLiteral("handpos - language changed to ") + target);
    switchInterfaceLanguage(window(), target);
    update();
}

// ---- the page ----

PortraitPosPinPage::PortraitPosPinPage(const PageContext& context, PortraitPosPinRouteArgs args)
    : Page(context), m_args(std::move(args))
{
    setObjectName(QStringLiteral("PortraitPosPinPage"));
    setKind(this, "hhPage");
    m_entry = new QWidget(this);
    m_entry->setObjectName(QStringLiteral("PortraitPosPinEntry"));
    auto* column = new QVBoxLayout(m_entry);
    column->setContentsMargins(0, px(16), 0, px(36));
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(px(16), 0, px(16), 0);
    // Opened as a gate over another page: a member without the permission can step back to it.
    if (!m_args.callback) {
        auto* back = new HandposHeaderBarBack(
            [this] {
                // At the bottom of the stack there is no page to return to, so the tap does
                // nothing. An empty result tells the opener that nobody was authorised.
                if (router().depth() > 1) closeWith(std::nullopt);
            },
            m_entry);
        back->setObjectName(QStringLiteral("PortraitPosPinBack"));
        top->addWidget(back);
    }
    if (m_args.showLanguage) {
        m_language = new PortraitPosPinLanguageButton(context, m_entry);
        top->addWidget(m_language);
    }
    top->addStretch(1);
    column->addLayout(top);
    // Spare height is shared 2 to 1 with the stretch below the stars: of 30 pixels, 20 go above
    // the title and 10 below.
    column->addStretch(2);
    m_title = handpos::label(m_entry, QStringLiteral("PortraitPosPinTitle"), dpText(24), QFont::Medium);
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    column->addSpacing(px(16));
    m_masked = handpos::label(m_entry, QStringLiteral("PortraitPosPinMasked"), dpText(28), QFont::Bold);
    m_masked->setAlignment(Qt::AlignCenter);
    // Holds the row open while no digit is entered, so the title does not move at the first one.
    m_masked->setMinimumHeight(px(40));
    column->addWidget(m_masked);
    column->addStretch(1);

    ConfirmNumberPad::Options pad;
    pad.height = px(400);
    pad.onDigit = [this](const QString& digit) { onDigit(digit); };
    pad.onAction = [this] { onBackspace(); };
    pad.onConfirm = [this] { onConfirm(); };
    m_pad = new ConfirmNumberPad(pad, m_entry);
    auto* padRow = new QHBoxLayout;
    padRow->setContentsMargins(px(36), 0, px(36), 0);
    padRow->addWidget(m_pad);
    column->addLayout(padRow);
    // The entry shows once the signed-in staff member is known.
    m_load = handpos::loadStateColumn(m_entry, this, QStringLiteral("PortraitPosPinLoad"));
    m_load->setRetry([this] {
        m_load->begin();
        run([this] { return openingCheck(); }, {}, {}, {.what = QStringLiteral("pin check")});
    });
    // Started before the queued check, so the entry stays covered until showEntry or closeWith
    // finishes the load.
    m_load->begin();

    // After the route has put the page up: the check may close it at once.
    QMetaObject::invokeMethod(
        this, [this] { run([this] { return openingCheck(); }, {}, {}, {.what = QStringLiteral("pin check")}); },
        Qt::QueuedConnection);
}

QCoro::Task<bool> PortraitPosPinPage::checkPermission(PageContext context, QList<StaffPermission> permissions,
                                                      bool skipPopup)
{
    return handpos::checkPermission(context, std::move(permissions), skipPopup);
}

QString PortraitPosPinPage::masked(const QString& pin)
{
    // One star for each digit with spaces between, so "1234" shows as "* * * *" and an empty PIN
    // as nothing.
    QStringList stars;
    for (qsizetype i = 0; i < pin.size(); ++i) stars << QStringLiteral("*");
    return stars.join(QLatin1Char(' '));
}

QString PortraitPosPinPage::supervisorLine(const Staff& supervisor, const Staff& current,
                                           const QList<StaffPermission>& permissions)
{
    QString line =
        QStringLiteral("handpos - Supervisor - %1, id - %2, Current staff - %3, id - %4, Required permission:")
            .arg(fullName(supervisor))
            .arg(supervisor.id.value_or(0))
            .arg(fullName(current))
            .arg(current.id.value_or(0));
    for (StaffPermission permission : permissions) line += QLatin1Char(' ') + enumName(permission);
    return line;
}

// The title gets its text here, not in the constructor. The language button's width depends on its
// label, so the layout has to ask for its size again.
void PortraitPosPinPage::retranslate()
{
    m_title->setText(text(QStringLiteral("handpos.pinPage.enterPin")));
    m_pad->setConfirmLabel(text(QStringLiteral("handpos.pinPage.enter")));
    if (m_language) {
        m_language->updateGeometry();
        m_language->update();
    }
}

bool PortraitPosPinPage::holdsAll(const std::optional<Staff>& staff) const
{
    for (StaffPermission permission : m_args.staffPermissions)
        if (!StaffService::hasPermission(staff, permission)) return false;
    // With no permissions required the loop passes for anyone, and this alone decides: a staff
    // member must be present.
    return staff.has_value();
}

QCoro::Task<> PortraitPosPinPage::openingCheck()
{
    auto service = container().notifier(staffServiceProvider);
    auto pending = service->future();
    // currentStaff is read after this wait, so a service still loading is not mistaken for nobody
    // signed in.
    co_await guarded(pending);
    const std::optional<Staff> current = container().notifier(staffServiceProvider)->currentStaff();
    std::optional<Staff> result;
    if (current && holdsAll(current))
        result = current;
    else if (current)
        m_supervisor = true;
    // With skipPopup the page closes even when the check failed, handing back an empty result
    // instead of showing the entry.
    if (m_args.skipPopup || result) {
        closeWith(result);
        co_return;
    }
    showEntry();
}

void PortraitPosPinPage::showEntry()
{
    m_load->finish();
}

void PortraitPosPinPage::setPin(QString pin)
{
    // The PIN and its stars change together here; set m_pin through this method.
    m_pin = std::move(pin);
    m_masked->setText(masked(m_pin));
}

void PortraitPosPinPage::onDigit(const QString& digit)
{
    setPin(m_pin + digit);
}

void PortraitPosPinPage::onBackspace()
{
    // The guard is needed because chopped must not be asked to remove more than the string holds.
    if (!m_pin.isEmpty()) setPin(m_pin.chopped(1));
}

void PortraitPosPinPage::onConfirm()
{
    // Debounced under one tag, since two checks running at once could both sign in and clock in
    // the same member. checkPin reads m_pin when it starts, not at the tap.
    Debouncer::run(kDebounceTag, kDebounceMs, this, [this] {
        run([this] { return checkPin(); }, [this] { ++m_checksDone; }, {}, {.what = QStringLiteral("pin check")});
    });
}

QCoro::Task<> PortraitPosPinPage::checkPin()
{
    // A delayed confirm can still arrive after closeWith has taken effect.
    if (m_closing) co_return;
    const auto data = storeData();
    // No configuration loaded: there is nobody to match, as for a wrong PIN.
    const Staff* found = data ? Staff::findByPin(data->staffs, m_pin) : nullptr;
    if (!found) {
        overlays().showMessage(text(QStringLiteral("noPermission")), ToastPosition::Center);
        setPin({});
        co_return;
    }
    // Copied because found points into the store data, and the steps below suspend.
    const Staff staff = *found;
    auto service = container().notifier(staffServiceProvider);
    const std::optional<Staff> current = service->currentStaff();
    if (!current) {
        // With an empty permission list nobody is signed in or clocked in here; holdsAll passes
        // and the member goes straight to authorised.
        if (!m_args.staffPermissions.isEmpty()) {
            auto signingIn = service->setStaff(staff);
            co_await guarded(signingIn);
            auto clocking = autoClockIn(staff);
            co_await guarded(clocking);
        }
        if (!holdsAll(staff)) {
            // Signed in, but not enough: the next PIN may authorise as a supervisor.
            setPin({});
            // The member stays signed in, so the next PIN takes the path below. If A lacks the
            // permission and B then enters a PIN that has it, B authorises and is logged as
            // supervisor while A remains the current staff.
            m_supervisor = true;
            co_return;
        }
        authorised(staff);
        co_return;
    }
    if (!holdsAll(staff)) {
        overlays().showMessage(text(QStringLiteral("noPermission")), ToastPosition::Center);
        co_return;
    }
    if (m_supervisor) LogService::info(supervisorLine(staff, *current, m_args.staffPermissions));
    authorised(staff);
}

void PortraitPosPinPage::authorised(const Staff& staff)
{
    // With a callback the page is not popped here; without one, the opener receives the member as
    // the route's result.
    if (m_args.callback) {
        m_args.callback();  // it navigates
        return;
    }
    closeWith(staff);
}

void PortraitPosPinPage::closeWith(std::optional<Staff> staff)
{
    if (m_closing) return;
    // Only while this page is the one shown.
    if (router().currentPage() != this) return;
    m_closing = true;
    // Finishing the load brings the entry out, so it is hidden right after; otherwise it could
    // flash up when the opening check closes the page.
    m_load->finish();
    m_entry->hide();
    router().pop(staff ? RouteResult(QVariant::fromValue(*staff)) : RouteResult(std::nullopt));
}

// Takes the staff by value, so that it stays valid while the coroutine is suspended. Failures are
// logged and not passed on: checkPin carries on with the sign-in whether or not the clock-in
// worked.
QCoro::Task<> PortraitPosPinPage::autoClockIn(Staff staff)
{
    if (!autoClockInOn()) co_return;
    const int id = staff.id.value_or(0);
    try {
        StaffApi api = ApiService().staff();
        auto looking = api.getShift(QString::number(id));
        const ShiftLookup open = co_await guarded(looking);
        // Already on an open shift, so there is nothing to start.
        if (open.status == ShiftLookup::Status::Found) co_return;
        // Not knowing is not "no open shift": no second clock-in on an unreachable server.
        if (open.status == ShiftLookup::Status::Failed) throw std::runtime_error(open.error.toStdString());
        auto listing = api.getAvailableShift(id);
        const QList<Shift> shifts = co_await guarded(listing);
        if (shifts.size() > 1) {
            // The choice is offered just while this page is in front. Leaving here, or closing the
            // choice without a pick, skips the clock-in but keeps the sign-in.
            if (router().currentPage() != this) co_return;
            auto choosing = ShiftSelectionView::show(context(), shifts);
            const std::optional<Shift> chosen = co_await guarded(choosing);
            if (!chosen) co_return;
            auto clocking = api.clockin(id, chosen->id);
            co_await guarded(clocking);
        } else if (shifts.size() == 1) {
            // A single available shift is taken without asking.
            auto clocking = api.clockin(id, shifts.first().id);
            co_await guarded(clocking);
        } else {
            const auto data = storeData();
            // With no shift available, the store must have allowed clocking in without one; a
            // missing setting counts as no.
            const bool withoutShift =
                data && data->clockInOutSettings && data->clockInOutSettings->clockInWithoutShift.value_or(false);
            if (!withoutShift) co_return;
            auto clocking = api.clockin(id);
            co_await guarded(clocking);
        }
    } catch (const std::exception& e) {
        LogService::info(
            QStringLiteral("handpos - auto clock in failed for staff %1: %2\n").arg(id).arg(exceptionText(e)));
    }
}
