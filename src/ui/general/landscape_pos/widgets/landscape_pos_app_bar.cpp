/*
 * Builds the counter bar and carries out what its buttons ask for, acting on the page stack, the
 * held order and the interface language. The buttons sit in a row layout, while the staff chip
 * floats above that row and is centred by hand. Home and back are coroutines that open with the
 * same steps: the page on top may refuse, then an empty dine-in order may be voided, and only
 * after that does navigation start. The widgets that start such work can be destroyed while it
 * waits, so code after a `co_await` leans on copies, guarded pointers or objects that belong to
 * the window.
 */
#include "ui/general/landscape_pos/widgets/landscape_pos_app_bar.h"

#include <algorithm>

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "providers/event_clock.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/theme_service.h"
#include "ui/general/landscape_pos/widgets/notification_container.h"
#include "ui/general/landscape_pos/widgets/pos_frame_actions.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/text_look.h"
#include "ui/kit/asks_before_leaving.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/language_switch.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

const QString kAppBarIcons = QStringLiteral("icons/pos_app_bar/");

// The new language and the theme, a moment after the tap.
QCoro::Task<> changeLanguageLater(QPointer<ProviderContainer> container, QPointer<QWidget> window, QString language)
{
    // The arguments are taken by value, so they live in the coroutine's own frame while it sleeps.
    // The guarded pointers turn null if the container or the window is destroyed in the meantime.
    auto waiting = sleepOn(uiClock(), "languageToggle", 250);
    co_await waiting;  // unguarded: not a member; a free function; touches only its arguments
    switchInterfaceLanguage(window, language);
    // Only the theme refresh needs the container, so the language has already been switched when
    // this ends the work early.
    if (!container) co_return;
    auto theme = container->notifier(posThemeServiceProvider);
    auto refreshing = theme->refreshTheme();
    co_await refreshing;  // unguarded: not a member; a free function; touches only its arguments
}

}  // namespace

// ---- leading ----

AppBarLeading::AppBarLeading(bool showBack, std::function<void()> onHome, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AppBarLeading"));
    setFixedWidth(kit::r(200));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kit::r(28), 0, 0, 0);
    row->setSpacing(kit::r(16));
    auto* home = new GlyphButton(
        kHomeGlyph, kit::r(40),
        [showBack, onHome] {
            // The home button is shown in either case, but a press does something only where the
            // back button is shown too.
            if (showBack && onHome) onHome();
        },
        this);
    home->setObjectName(QStringLiteral("AppBarHomeButton"));
    row->addWidget(home);
    if (showBack) {
        // Back presses pass through the debouncer with a span of 200 ms, while home calls its
        // callback directly.
        auto* back = new GlyphButton(
            kAppBarIcons + QStringLiteral("back-icon.svg"), kit::r(32),
            [this, onBack] { Debouncer::run(kBackDebounceTag, kBackDebounceMs, this, onBack); }, this);
        back->setObjectName(QStringLiteral("AppBarBackButton"));
        row->addWidget(back);
    } else {
        row->addSpacing(kit::r(32));
    }
    row->addStretch(1);
}

// ---- title ----

AppBarTitle::AppBarTitle(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("AppBarTitle"));
    // Keeps a stylesheet background off the title itself, so the bar's painted colour shows around
    // the chip.
    setAttribute(Qt::WA_StyledBackground, false);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(kit::r(12), kit::r(4), kit::r(12), kit::r(4));
    m_chip = new QWidget(this);
    m_chip->setObjectName(QStringLiteral("AppBarStaffChip"));
    setKind(m_chip, "staffChip");
    m_chip->setFixedHeight(kit::r(40));
    outer->addWidget(m_chip);
    auto* row = new QHBoxLayout(m_chip);
    row->setContentsMargins(kit::r(16), 0, kit::r(16), 0);
    row->setSpacing(kit::r(8));
    // Three equal stretches, before the icon, between name and clock and after the clock, share
    // out the chip's spare width.
    row->addStretch(1);
    m_staffIcon = new QLabel(m_chip);
    m_staffIcon->setPixmap(icons::tinted(kAppBarIcons + QStringLiteral("staff-icon.svg"), kit::r(22), kit::white));
    row->addWidget(m_staffIcon);
    // The row already puts r(8) between icon and name, so adding the difference brings the whole
    // gap to exactly r(20).
    row->addSpacing(kit::r(20) - kit::r(8));
    m_name = new QLabel(m_chip);
    m_name->setObjectName(QStringLiteral("AppBarStaffName"));
    // A nickname is data: as plain text, any markup in it is shown as typed instead of being
    // rendered.
    m_name->setTextFormat(Qt::PlainText);
    setTextLook(m_name, kit::white, chipTextSize(), QFont::Bold);
    row->addWidget(m_name);
    row->addStretch(1);
    m_clock = new QLabel(m_chip);
    m_clock->setObjectName(QStringLiteral("AppBarClock"));
    m_clock->setTextFormat(Qt::PlainText);
    setTextSize(m_clock, chipTextSize(), QFont::Medium);
    row->addWidget(m_clock);
    row->addStretch(1);

    m_tick = new QTimer(this);
    // The clock shows minutes, not seconds, but with a tick every second a new minute appears at
    // most about a second late.
    m_tick->setInterval(1000);
    connect(m_tick, &QTimer::timeout, this, [this] { m_clock->setText(clockText(QDateTime::currentDateTime())); });
    m_tick->start();
    // The value handed to the callback is ignored because `redraw` reads the provider itself. That
    // lets the direct call below fill the chip for the first time in the same way.
    watch(staffServiceProvider, [this](const AsyncValue<std::optional<Staff>>&) { redraw(); });
    redraw();
}

double AppBarTitle::chipTextSize()
{
    // Scaled down to a small terminal the 16 was 8 pixels high: there it keeps twelve.
    return std::max(16.0, kit::atLeastPixels(12));
}

// An empty nickname gives the bare 300 and one of five characters gives 333.5. The size counts
// UTF-16 units, so a character outside the basic plane, such as an emoji, counts twice.
double AppBarTitle::chipWidth(const QString& nickName)
{
    return 300 + (nickName.isEmpty() ? 0 : 6.7 * nickName.size());
}

// The AP in the pattern turns h into a 12-hour value, so 15:05 reads 3:05 PM in English. The day
// name and the AM/PM marker follow the translator's locale, not the system's.
QString AppBarTitle::clockText(const QDateTime& time)
{
    return Translator::locale().toString(time, QStringLiteral("MM/dd/yyyy ddd h:mm AP"));
}

// The day name and the AM/PM marker depend on the language, so the clock is rewritten at once
// instead of at the next tick. The nickname is data and stays as it is.
void AppBarTitle::retranslate()
{
    m_clock->setText(clockText(QDateTime::currentDateTime()));
}

// `redraw` fixes the chip's width, which also sets its minimum width, so it can be read here at
// any time. The r(24) is the two side margins of 12, and 48 is the chip's 40 with 4 above and
// below.
QSize AppBarTitle::sizeHint() const
{
    // The chip's fixed width, also before the layout has given it its geometry.
    return {m_chip->minimumWidth() + kit::r(24), kit::r(48)};
}

void AppBarTitle::redraw()
{
    const AsyncValue<std::optional<Staff>> staff = container().read(staffServiceProvider);
    // A provider without data is treated like nobody signed in: the icon and name are hidden and
    // only the clock remains.
    const std::optional<Staff> current = staff.hasData() ? staff.requireValue() : std::nullopt;
    m_signedIn = current.has_value();
    m_staffIcon->setVisible(m_signedIn);
    m_name->setVisible(m_signedIn);
    m_name->setText(m_signedIn ? current->nickName : QString());
    m_clock->setText(clockText(QDateTime::currentDateTime()));
    // Must follow the update of `m_signedIn`, which picks the colours, and come before the
    // measuring below, so the width is taken from the finished labels.
    applyTheme(theme());
    // The set width, or wider where this terminal's font needs it to show the whole time.
    m_chip->layout()->invalidate();
    // The larger of two widths wins: the design width for this nickname, or what the layout needs
    // for the texts just set. Without the invalidation before it, the layout could answer with a
    // size cached for the previous texts.
    m_chip->setFixedWidth(
        std::max(kit::r(chipWidth(m_signedIn ? current->nickName : QString())), m_chip->layout()->sizeHint().width()));
    updateGeometry();
    // The bar keeps the title outside its layout, so a geometry update alone would not centre it
    // again. The callback is still empty during the constructor's own `redraw`, hence the test.
    if (m_onResize) m_onResize();
}

void AppBarTitle::applyTheme(const AppTheme& theme)
{
    setLookState(m_chip, m_signedIn ? "signedIn" : "");
    // White belongs to the signed-in look whatever the theme is; only the signed-out clock takes
    // its colour from the theme.
    setTextLook(m_clock, m_signedIn ? kit::white : theme.textSelection);
}

// ---- right-hand buttons ----

AppBarTopRightButton::AppBarTopRightButton(const QString& name, const QString& iconPath,
                                           std::function<void()> onPressed, QWidget* parent)
    : GlyphButton(iconPath, kit::r(32), std::move(onPressed), parent)
{
    setObjectName(QStringLiteral("HeaderBarButton-") + name);
    setPadding(kit::r(10), kit::r(10));
}

// The base class gets an empty press callback because the press is handled by the `clicked`
// connection below, which works with this button's own state.
AppBarDtwButton::AppBarDtwButton(const PageContext& context, QWidget* parent)
    : AppBarTopRightButton(QStringLiteral("dtw"), kAppBarIcons + QStringLiteral("dtw-icon.svg"), {}, parent),
      m_context(context)
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        // `m_busy` is set while the passcode question is open, so a second tap cannot put another
        // question on top of it.
        if (m_busy || !isVisible()) return;
        const auto current = m_context.router->current();
        // On the overview already, there is nowhere to go and so no reason to ask for a passcode.
        if (current && current->path == QLatin1String("/orders-overview")) return;
        runFor(this, open(), {}, {}, {.what = QStringLiteral("orders overview")});
    });
}

QCoro::Task<> AppBarDtwButton::open()
{
    QPointer<AppBarDtwButton> self(this);
    // The context is copied into the coroutine because `m_context` goes with the button, and the
    // navigation must still work after that.
    const PageContext context = m_context;
    m_busy = true;
    PosStaffPasscode::Options options;
    options.permissions = {StaffPermission::accessOrderPage};
    auto asking = PosStaffPasscode::ask(context, options, false);
    const std::optional<Staff> staff =
        co_await asking;  // unguarded: through a pointer; the window navigates once the button went (self)
    // Cleared before the answer is looked at, so the button can be used again after a refused
    // question too.
    if (self) self->m_busy = false;
    if (!staff) co_return;
    // Comes after the staff check, so a question that ends without a staff member leaves the order
    // and the page as they were.
    posframe::releaseHeldOrder(*context.container, false);
    // An overview that is already in the stack is returned to, instead of opening a second one
    // above it.
    if (posframe::stackHasPath(*context.router, "/orders-overview"))
        context.router->popUntil(QStringLiteral("OrdersOverviewRoute"));
    else
        context.router->push(QStringLiteral("/orders-overview"));
}

// ---- the bar ----

LandscapePOSAppBar::LandscapePOSAppBar(const PageContext& context, bool showBack, bool showCustomerButton,
                                       std::function<void()> onNotificationTap, QWidget* parent)
    : Page(context, parent), m_showBack(showBack)
{
    setObjectName(QStringLiteral("LandscapePOSAppBar"));
    setFixedHeight(kit::r(kHeight));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, kit::r(8), 0);
    row->setSpacing(0);
    row->addWidget(new AppBarLeading(
        showBack,
        [this] { run([this] { return _iconOnClicked(); }, {}, {}, {.what = QStringLiteral("app bar home")}); },
        [this] { run([this] { return _backOnClicked(); }, {}, {}, {.what = QStringLiteral("app bar back")}); }, this));
    row->addStretch(1);
    // A child of the bar but not part of its row: in the row, the uneven button groups left and
    // right would push it off centre.
    m_title = new AppBarTitle(context, this);
    m_title->setOnResize([this] { placeTitle(); });

    // Notifications, the waiting list and the customer and more menus are the order server's.
    if (container().notifier(takingOrderProvider)->offersOrderActions()) {
        row->addWidget(new NotificationIconBadge(context, std::move(onNotificationTap), this));
        row->addWidget(new AppBarDtwButton(context, this));
        if (showCustomerButton) {
            row->addWidget(new AppBarTopRightButton(
                QStringLiteral("customer"), kAppBarIcons + QStringLiteral("customer-icon.svg"),
                [this] { openCustomerInfo(); }, this));
        } else {
            // This button only flips a shared flag. `_backOnClicked` sets the same flag to false
            // once its navigation is done.
            row->addWidget(new AppBarTopRightButton(
                QStringLiteral("more"), kAppBarIcons + QStringLiteral("more-icon.svg"),
                [this] { container().set(toggleMoreSettingsProvider, !container().read(toggleMoreSettingsProvider)); },
                this));
        }
    }
    // Stands outside the condition above, so the language can be switched with or without the
    // order actions.
    row->addWidget(new AppBarTopRightButton(
        QStringLiteral("language"), kAppBarIcons + QStringLiteral("language-icon.svg"), [this] { toggleLanguage(); },
        this));
}

void LandscapePOSAppBar::resizeEvent(QResizeEvent* event)
{
    // No layout manages the title, so without the placing below it would stay where the old bar
    // size had put it.
    Page::resizeEvent(event);
    placeTitle();
}

void LandscapePOSAppBar::placeTitle()
{
    // The staff chip stays in the middle of the whole bar, whatever stands left and right.
    const QSize hint = m_title->sizeHint();
    // At a scale of one, a bar 1280 wide and a hint of 324 by 48 give x = 478 and, with the bar's
    // height of 64, y = 8.
    m_title->setGeometry((width() - hint.width()) / 2, (height() - hint.height()) / 2, hint.width(), hint.height());
}

void LandscapePOSAppBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kit::r(12), kit::r(12));
    // The base class does not paint here, so this fill is the whole background. The corners
    // outside the rounding are left untouched.
    p.fillPath(path, theme().primary);
}

// `paintEvent` reads the primary colour each time it runs, so a new theme needs no more than a
// repaint.
void LandscapePOSAppBar::applyTheme(const AppTheme&)
{
    update();
}

bool LandscapePOSAppBar::emptyOrderTest() const
{
    const auto current = router().current();
    if (!current || current->path != QLatin1String("/taking-order")) return false;
    const OrderPtr order = container().read(takingOrderProvider);
    // An order without details but with a positive paid amount does not count as empty, so voiding
    // it is never offered here.
    return order && order->getOrderType() == QLatin1String("dinein") && !order->hasDetails() && order->paidAmount <= 0;
}

QCoro::Task<bool> LandscapePOSAppBar::_checkPermission(QList<StaffPermission> permissions)
{
    return PosStaffPasscode::checkPermission(context(), std::move(permissions));
}

// The outcome lets the callers differ: back stops at `Refused` and goes on after the other three,
// while home ignores it altogether.
QCoro::Task<LandscapePOSAppBar::EmptyOrderOutcome> LandscapePOSAppBar::offerToVoidEmptyOrder(bool voidFirst)
{
    if (!emptyOrderTest()) co_return EmptyOrderOutcome::NotAsked;
    const QString voidText = text(QStringLiteral("void"));
    const QString keepText = text(QStringLiteral("pos.navigation.keep"));
    auto* dialog = new NoticeDialog(context(), text(QStringLiteral("pos.navigation.orderEmpty")),
                                    text(QStringLiteral("pos.navigation.voidEmptyOrder")),
                                    voidFirst ? voidText : keepText, voidFirst ? keepText : voidText);
    // The user is meant to pick one of the two buttons. If the question still ends without an
    // answer, that counts as keeping the order.
    dialog->setDismissible(false);
    auto asking = dialog->ask();
    const auto answer = co_await guarded(asking);
    // The void button answers false when it comes first, true when second.
    const bool wantsVoid = answer && *answer != voidFirst;
    if (!wantsVoid) co_return EmptyOrderOutcome::Kept;
    // Permission is asked for only after the choice to void, so keeping the order takes no
    // passcode.
    auto checking = _checkPermission({StaffPermission::voidOrders});
    const bool granted = co_await guarded(checking);
    if (!granted) co_return EmptyOrderOutcome::Refused;
    auto order = container().notifier(takingOrderProvider);
    auto voiding = order->voidOrder(QStringLiteral("Empty Order"));
    co_await guarded(voiding);
    co_return EmptyOrderOutcome::Voided;
}

QCoro::Task<bool> LandscapePOSAppBar::topMayLeave()
{
    // A page opts in by also deriving from `AsksBeforeLeaving`. For other pages, and when there is
    // no page, the cast gives null and leaving is allowed without a question.
    auto* top = dynamic_cast<AsksBeforeLeaving*>(router().currentPage());
    if (!top) co_return true;
    auto asking = top->askToLeave();
    co_return co_await guarded(asking);
}

QCoro::Task<> LandscapePOSAppBar::_backOnClicked()
{
    // The page is asked before the void offer, so an order is not voided for a page that then
    // stays open.
    auto leaving = topMayLeave();
    if (!co_await guarded(leaving)) co_return;
    auto offering = offerToVoidEmptyOrder(true);
    const EmptyOrderOutcome outcome = co_await guarded(offering);
    // A refused void keeps the user on the order.
    if (outcome == EmptyOrderOutcome::Refused) co_return;

    // The bar goes with its page as pages are popped: work on the window's own objects only.
    ProviderContainer& container = this->container();
    Router& router = this->router();
    // With nothing below the top page, or just the root path, going back is the same as going
    // home, so the stack is replaced instead of popped.
    if (router.depth() == 1 || posframe::pathBelowTopIs(router, "/")) {
        posframe::releaseHeldOrder(container, true);
        router.replaceAll(QStringLiteral("/"));
    } else {
        const auto current = router.current();
        // The name is copied before the loop because the current route changes with each pop.
        const QString currentName = current ? current->name : QString();
        static const QStringList alwaysPopped{"CardOrderMembershipRoute", "OrderHistoryRoute", "SplitCheckRoute2"};
        static const QStringList orderPages{"TakingOrderRoute", "CustomerInfoRoute", "PaymentRoute"};
        // From `PaymentRoute` above `TakingOrderRoute` with an order held, the first pass pops the
        // payment page as the current one and the second stops at the order page. With no order
        // held, the order page is popped as well. The last page in the stack is never popped here.
        while (router.depth() > 1) {
            const QString top = router.current()->name;
            // Read again on each pass, so a change to the held order while a page was popped is
            // noticed.
            const bool held = container.read(takingOrderProvider) != nullptr;
            bool pop = top == currentName || alwaysPopped.contains(top);
            if (!pop && orderPages.contains(top)) {
                if (held) break;
                pop = true;
            }
            if (!pop) {
                // A page in neither list ends the way back. It is not an order page, so the order
                // is released here, unlike at the break above, which returns to an order still
                // being worked on.
                posframe::releaseHeldOrder(container, false);
                break;
            }
            router.pop();
        }
    }
    // Reached by both branches. It uses the local reference because the bar may be gone by now.
    container.set(toggleMoreSettingsProvider, false);
}

QCoro::Task<> LandscapePOSAppBar::_iconOnClicked()
{
    auto leaving = topMayLeave();
    if (!co_await guarded(leaving)) co_return;
    // Home goes on whatever the answer, also after a refused void.
    auto offering = offerToVoidEmptyOrder(false);
    co_await guarded(offering);
    posframe::releaseHeldOrder(container(), true);
    // Must stay last: replacing the stack can destroy this bar, and both this line and the one
    // before it reach their objects through the bar.
    router().replaceAll(QStringLiteral("/"));
}

void LandscapePOSAppBar::openCustomerInfo()
{
    const auto current = router().current();
    // Another press on the customer page would otherwise push a second copy of it.
    if (current && current->name == QLatin1String("CustomerInfoRoute")) return;
    // The on-screen keyboard goes first; ours is a widget, so taking the focus away hides it.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    if (!router().push(QStringLiteral("/customer-info")))
        qDebug().noquote() << "[AppBarCustomerButton] pushNamed failed: route /customer-info not opened";
}

void LandscapePOSAppBar::toggleLanguage()
{
    ProviderContainer* container = &this->container();
    QPointer<QWidget> window = this->window();
    // Only the first two letters count, in either case, so en, en_US and EN_GB are all English.
    // From any other language the switch goes to en_US.
    const bool english = Translator::language().left(2).compare(QLatin1String("en"), Qt::CaseInsensitive) == 0;
    QString target = QStringLiteral("en_US");
    if (english) {
        const auto data = storeData();
        // Missing store data, a missing display setting and an unset second language all end up as
        // no value here.
        const std::optional<QString> second =
            data && data->posDisplaySetting ? data->posDisplaySetting->secondLanguage : std::nullopt;
        // Without a store configuration naming a second language there is nothing to switch to:
        // the bar stays in English and keeps the stored choice.
        if (!second || second->isEmpty()) {
            LogService::info(QStringLiteral("changeLocale to 2nd languageCode: none configured"));
            return;
        }
        // The stored number is a slot, 1 for the primary and 2 for the second language, while the
        // code itself travels in `target`. Storage and provider are set together so that they
        // agree.
        LocalStorage::setCurrentLanguage(2);
        container->notifier(languageCodeProvider)->setLanguageCode(2);
        LogService::info(QStringLiteral("changeLocale to 2nd languageCode: ") + *second);
        target = *second;
    } else {
        LocalStorage::setCurrentLanguage(1);
        container->notifier(languageCodeProvider)->setLanguageCode(1);
        LogService::info(QStringLiteral("changeLocale to primary languageCode: en_us"));
    }
    // Run for the container and not for the bar, since the work waits a moment first and needs
    // nothing from the bar by then.
    runFor(container, changeLanguageLater(container, window, target), {}, {},
           {.what = QStringLiteral("language toggle")});
}
