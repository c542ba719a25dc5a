/*
 * Signs a table's guests in, or lets them go on without membership, and then creates the table's
 * order and opens the menu. The page shows a guest count first and the sign-in panel second; a
 * count passed to the constructor starts it at the second. Both ways out, login and skip, are
 * debounced and end in createOrder, which swaps the navigation stack on success and reports false
 * otherwise, so that failed can free the page for another try. The creating flag, the busy mask
 * and the shared QR login flag tie these steps together, and each exit has to leave them cleared.
 * The welcome side is decoration, and turns in one flavour.
 */
#include "ui/general/tablet_order/pages/emenu_membership_page/emenu_membership_page.h"

#include <algorithm>

#include <QBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>

#include <nlohmann/json.hpp>

#include "models/orvo/data/data.h"
#include "providers/device_mode_providers.h"
#include "providers/event_clock.h"
#include "providers/shared_state_providers.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "services/tablet_order/e_menu_flavor_utils.h"
#include "ui/general/tablet_order/widgets/emenu/table_dialogs.h"
#include "ui/general/tablet_order/widgets/header/language_controls.h"
#include "ui/general/tablet_order/widgets/membership/membership_auth.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/report_toast.h"
#include "ui/shell/overlay_host.h"
#include "utils/assets.h"
#include "utils/log_service.h"

namespace {

constexpr int kTurnMs = 20000;
constexpr int kPictureSize = 800;  // decoded at most this big, whatever the file holds

// An asset that cannot be read gives a null image and so a null pixmap, which the widget's
// paintEvent skips; nothing is reported here.
QPixmap welcomePicture(const QString& asset)
{
    QImageReader reader(assetPath(asset));
    reader.setScaledSize(QSize(kPictureSize, kPictureSize));
    return QPixmap::fromImage(reader.read());
}

// The welcome picture, standing still or turning clockwise once every 20 seconds.
class WelcomePicture : public QWidget {
public:
    WelcomePicture(QPixmap picture, bool turning, QWidget* parent) : QWidget(parent), m_picture(std::move(picture))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        if (!turning) return;
        // The callback holds a guarded pointer, so a tick that arrives once the widget is gone
        // does nothing. A still picture returns before this point and leaves m_timer null, which
        // paintEvent and the destructor both test.
        QPointer<WelcomePicture> self(this);
        m_timer = uiClock()->start("welcomePicture", 50, true, [self] {
            if (self) self->update();
        });
    }
    ~WelcomePicture() override
    {
        if (m_timer) m_timer->cancel();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_picture.isNull()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const int side = std::min(width(), height());
        // The square is centred on the origin because the painter is moved to the widget's middle,
        // which makes the rotation turn about the picture's centre. A 600 by 400 widget gives side
        // 400, a box from -200 to 200, and an origin at (300, 200).
        const QRectF box(-side / 2.0, -side / 2.0, side, side);
        p.translate(width() / 2.0, height() / 2.0);
        // The angle comes from the clock and not from counted ticks, so late or dropped repaints
        // don't slow the turn. With the clock 5000 ms into a turn the angle is 360 * 5000 / 20000
        // = 90 degrees; at 20000 the remainder is 0 and the turn starts over without a jump.
        if (m_timer) p.rotate(360.0 * double(uiClock()->nowMs() % kTurnMs) / kTurnMs);
        p.drawPixmap(box, m_picture, QRectF(m_picture.rect()));
    }

private:
    QPixmap m_picture;
    std::shared_ptr<EventTimer> m_timer;
};

}  // namespace

// A given guest count sets m_step to 1, so the guest input is built but not shown first. With no
// count the page starts at step 0.
EMenuV1TabletOrderMembershipPage::EMenuV1TabletOrderMembershipPage(const PageContext& context,
                                                                   std::optional<int> numOfGuestInput)
    : Page(context), m_numOfGuestInput(numOfGuestInput), m_step(numOfGuestInput ? 1 : 0)
{
    setObjectName(QStringLiteral("EMenuV1TabletOrderMembershipPage"));
    setKind(this, "page");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(40), h(30), w(40), h(30));
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* icon = new QLabel(this);
    icon->setPixmap(
        icons::tinted(QStringLiteral("images/em_v1_tablet_order/language.png"), r(36), currentTheme().primary));
    top->addWidget(icon, 0, Qt::AlignVCenter);
    auto* language = new LanguageDropdown(21, kit::black, kit::black, this);
    language->setObjectName(QStringLiteral("EMenuMembershipLanguage"));
    top->addWidget(language, 0, Qt::AlignVCenter);
    column->addLayout(top);

    auto* body = new QHBoxLayout;
    body->setSpacing(w(40));
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("EMenuV1TabletOrderMembershipPageLeft"));
    left->setFixedHeight(h(1536 - 188));
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, h(40), 0, 0);
    leftColumn->setSpacing(h(24));
    m_title = new QLabel(left);
    m_title->setObjectName(QStringLiteral("EMenuMembershipWelcome"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    setTextSize(m_title, 44, QFont::Bold);
    setTextColour(m_title, currentTheme().primary);
    leftColumn->addWidget(m_title);
    // PelMora's panel is its own: a hint and its picture turning.
    const bool pelMora = EMenuFlavorUtils::isPelMora();
    if (pelMora) {
        m_hint = new QLabel(left);
        m_hint->setObjectName(QStringLiteral("EMenuMembershipWelcomeHint"));
        m_hint->setTextFormat(Qt::PlainText);
        m_hint->setAlignment(Qt::AlignCenter);
        m_hint->setWordWrap(true);
        setTextSize(m_hint, 26);
        leftColumn->addWidget(m_hint);
    }
    const QString picture = pelMora ? QStringLiteral("images/em_v1_tablet_order/membership_page_left.png")
                                    : EMenuFlavorUtils::assetFile(QStringLiteral("membership_page_left.png"));
    auto* welcome = new WelcomePicture(welcomePicture(picture), pelMora, left);
    welcome->setObjectName(pelMora ? QStringLiteral("EMenuMembershipTurningPicture")
                                   : QStringLiteral("EMenuMembershipPicture"));
    leftColumn->addWidget(welcome, 1);
    body->addWidget(left, 1);

    auto* right = new QWidget(this);
    // The order of the addWidget calls matters: the guest input becomes index 0 and the sign-in
    // panel index 1, and showStep picks them by those numbers.
    m_right = new QStackedLayout(right);
    auto* guestSlot = new QWidget(right);
    auto* guestColumn = new QVBoxLayout(guestSlot);
    // m_guests is handed to the input and read back in guestsOfOrder, so the page needs no
    // separate signal for the chosen count.
    m_guestInput = new TabletOrderGuestInput(
        m_guests, [this] { onConfirmGuests(); }, guestSlot);
    m_guestInput->setObjectName(QStringLiteral("EMenuMembershipGuests"));
    guestColumn->addWidget(m_guestInput, 0, Qt::AlignCenter);
    m_right->addWidget(guestSlot);
    MembershipAuthOptions options;
    // The sign-in callbacks go through a guarded pointer, so a call that comes after the page is
    // destroyed is dropped.
    QPointer<EMenuV1TabletOrderMembershipPage> self(this);
    options.onLogin = [self](const QString& id, bool isQRCode) {
        if (self) self->onLogin(id, isQRCode);
    };
    options.onSkip = [self] {
        if (self) self->onSkip();
    };
    options.initialIsLogin = true;
    options.inDialog = false;
    options.borderedFields = false;
    m_auth = new MembershipAuth(context, std::move(options), right);
    m_auth->setObjectName(QStringLiteral("EMenuMembershipAuth"));
    m_right->addWidget(m_auth);
    body->addWidget(right, 1);
    column->addLayout(body, 1);

    watch(languageRefreshKeyProvider, [this](const AsyncValue<QString>&) { retranslate(); });
    showStep();
}

void EMenuV1TabletOrderMembershipPage::showStep()
{
    m_right->setCurrentIndex(m_step == 0 ? 0 : 1);
}

// m_hint is created for one flavour only, hence the check. The company name is put in after
// translation, so each language can place {companyName} where its sentence needs it.
void EMenuV1TabletOrderMembershipPage::retranslate()
{
    m_title->setText(text(QStringLiteral("tabletOrder.EMenuV1MembershipPage.welcome"))
                         .replace(QStringLiteral("{companyName}"), EMenuFlavorUtils::getCompanyName()));
    if (m_hint) m_hint->setText(text(QStringLiteral("tabletOrder.EMenuV1MembershipPage.welcomeHint")));
    m_guestInput->retranslate();
}

// In staff ordering the locked table wins, but only when locking is on and a locked table is set;
// otherwise the selected one is used. Other modes take the user's locked table. No table and a
// table without a name both give an empty string.
QString EMenuV1TabletOrderMembershipPage::tableName() const
{
    const TabletOrderSetting setting = container().read(tabletOrderModeProvider);
    std::shared_ptr<FloorSectionTable> table;
    if (setting.tableSideMode() == TableSideMode::StaffOrder)
        table =
            setting.lockTable && setting.lockedTableSection ? setting.lockedTableSection : setting.selectedTableSection;
    else
        table = setting.userLockedTableSection;
    return table ? table->name.value_or(QString()) : QString();
}

// The count given to the constructor wins over the input's. value_or evaluates its argument either
// way, so m_guests must be non-null even when a count was given.
int EMenuV1TabletOrderMembershipPage::guestsOfOrder() const
{
    return m_numOfGuestInput.value_or(*m_guests);
}

void EMenuV1TabletOrderMembershipPage::onConfirmGuests()
{
    const auto data = storeData();
    // Missing store data, missing self-order settings and an unset flag all count as rewards being
    // off. The sign-in step is then passed over and the order is created as for a skip.
    const bool rewards = data && data->selfOrderSetting && data->selfOrderSetting->enableRewards.value_or(false);
    if (!rewards) {
        onSkip();
        return;
    }
    m_step += 1;
    showStep();
}

void EMenuV1TabletOrderMembershipPage::onLogin(const QString& customerId, bool isQRCode)
{
    // This stops new taps while an order is being created. completeLogin tests the flag again
    // because creation may have begun during the debounce delay.
    if (m_creating) return;
    if (isQRCode)
        container().notifier(isTabletQRCodeLoginProvider)->setState(true);
    else
        m_busy = overlays().holdBusy(LoadingRequest{std::nullopt, LoadingMask::Black, currentTheme().primary});
    Debouncer::run(QStringLiteral("login"), kDebounceMs, this, [this, customerId, isQRCode] {
        run([this, customerId, isQRCode] { return completeLogin(customerId, isQRCode); });
    });
}

void EMenuV1TabletOrderMembershipPage::onSkip()
{
    if (m_creating) return;
    m_busy = overlays().holdBusy(LoadingRequest{std::nullopt, LoadingMask::Black, currentTheme().primary});
    Debouncer::run(QStringLiteral("skip"), kDebounceMs, this, [this] { run([this] { return completeSkip(); }); });
}

// The id is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first suspension.
QCoro::Task<> EMenuV1TabletOrderMembershipPage::completeLogin(QString customerId, bool isQRCode)
{
    if (m_creating) co_return;
    std::optional<Customer> customer;
    try {
        auto fetching = membership::CustomerService::getCustomer(customerId);
        customer = co_await guarded(fetching);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("e-menu sign-in: ") + QString::fromUtf8(e.what()));
    }
    // A lookup that threw and one that found nobody end here alike. The mask and the QR flag are
    // cleared, no order is made, and the guest stays on the sign-in panel.
    if (!customer) {
        m_busy.release();
        showFailureToast(overlays(), QStringLiteral("Can not find the customer. Please check the phone number."),
                         ToastPosition::Center);
        container().notifier(isTabletQRCodeLoginProvider)->setState(false);
        co_return;
    }
    // The customer is stored and awaited before the order is created, so creation starts only once
    // that step has finished.
    auto setting = container().notifier(membership::customerServiceProvider)->setCustomer(customer);
    co_await guarded(setting);
    CreateOrderArgs args;
    args.guests = guestsOfOrder();
    args.tableName = tableName();
    args.customerId = customerId;
    args.customerName = customer->getFullName();
    auto creating = createOrder(std::move(args));
    // After a true result the page may already be gone, so nothing here touches a member on
    // success.
    if (!co_await guarded(creating)) failed(isQRCode);
}

// Same path as a login but with the customer fields left unset, so the order carries only the
// guest count and the table name.
QCoro::Task<> EMenuV1TabletOrderMembershipPage::completeSkip()
{
    if (m_creating) co_return;
    CreateOrderArgs args;
    args.guests = guestsOfOrder();
    args.tableName = tableName();
    auto creating = createOrder(std::move(args));
    if (!co_await guarded(creating)) failed(false);
}

// Returns false both when creation throws a standard exception and when it yields a null order.
// m_creating is reset before either result is handled, so a retry isn't blocked; the mask and QR
// flag are left for failed to clear.
QCoro::Task<bool> EMenuV1TabletOrderMembershipPage::createOrder(CreateOrderArgs args)
{
    m_creating = true;
    OrderPtr order;
    try {
        auto creating = container().notifier(takingOrderProvider)->createOrder(QStringLiteral("stay"), std::move(args));
        order = co_await guarded(creating);
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("e-menu: the table's order was not created: ") + QString::fromUtf8(e.what()));
    }
    m_creating = false;
    if (!order) co_return false;
    // This page goes with the stack; what follows touches only the window's parts.
    ProviderContainer* c = &container();
    OverlayHost* host = &overlays();
    Router* r = &router();
    // The mask handle is a member, so it has to be released before replaceAll can destroy the
    // page. Pushing the menu on top of the fresh home route means that going back from the menu
    // lands on the start screen.
    m_busy.release();
    r->replaceAll(QStringLiteral("/em-v1-home"));
    r->push(QStringLiteral("/em-v1-menu"));
    host->dismiss();
    c->notifier(isTabletQRCodeLoginProvider)->setState(false);
    co_return true;
}

// The argument is ignored: both kinds of login and a skip are undone the same way, and resetting a
// QR flag that was never set does no harm.
void EMenuV1TabletOrderMembershipPage::failed(bool)
{
    // Nothing was created: the guest can try again.
    container().notifier(isTabletQRCodeLoginProvider)->setState(false);
    m_busy.release();
    showFailureToast(overlays(), text(QStringLiteral("tabletOrder.EMenuV1MembershipPage.orderFailed")),
                     ToastPosition::Center);
}
