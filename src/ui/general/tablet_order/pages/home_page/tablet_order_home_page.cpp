#include "ui/general/tablet_order/pages/home_page/tablet_order_home_page.h"

#include <nlohmann/json.hpp>

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>

#include "constants/order_status.h"
#include "constants/role.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "models/orvo/order_detail/order_detail_req_body.h"
#include "providers/device_mode_providers.h"
#include "providers/selected_order_items.h"
#include "providers/shared_state_providers.h"
#include "services/orvo/data_service.h"
#include "services/orvo/order_service.h"
#include "services/orvo/party_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/tablet_order/tablet_pictures.h"
#include "services/theme/theme_service.h"
#include "ui/general/tablet_order/widgets/header/language_controls.h"
#include "ui/general/tablet_order/widgets/settings/tablet_staff.h"
#include "ui/general/tablet_order/widgets/tables/enter_guest_number.h"
#include "ui/general/tablet_order/widgets/tables/tables_thumbnail.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/load_state.h"
#include "ui/kit/load_state_look.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/card_journal_notice.h"
#include "ui/shared_widgets/network_picture.h"
#include "ui/shell/overlay_host.h"
#include "utils/assets.h"
#include "utils/log_service.h"

namespace {

constexpr int kHomeSettingGlyph = 0xF30D;
constexpr const char* kStarterImage = "assets/images/starter-image.jpg";
const QString kHomeSelfOrderStaff = QStringLiteral("Self order");

// Decoded once: every visit of the home page shows it, and a full-screen JPEG takes longer to
// decode than a frame lasts.
QPixmap starterImage()
{
    static const QPixmap picture(assetPath(QStringLiteral("images/starter-image.jpg")));
    return picture;
}

// The page's ground: the picture filling the page (on `under`, where the picture lets it through),
// or `fallback` without one, under a black shade darkening downwards. Drawn once per picture,
// size and colours and kept across visits: blending the full-screen shade on every paint took
// most of the page's frame.
QPixmap shadedGround(const QPixmap& background, QSize size, const QColor& fallback, const QColor& under)
{
    struct Kept {
        qint64 from = 0;
        QSize size;
        QRgb fallback = 0;
        QRgb under = 0;
        QPixmap ground;
    };
    static Kept kept;
    if (size.isEmpty()) return {};
    const qint64 from = background.isNull() ? 0 : background.cacheKey();
    if (!kept.ground.isNull() && kept.from == from && kept.size == size && kept.fallback == fallback.rgba() &&
        kept.under == under.rgba())
        return kept.ground;
    QImage ground(size, QImage::Format_RGB32);
    QPainter p(&ground);
    const QRect all(QPoint(), size);
    if (!background.isNull()) {
        if (background.hasAlphaChannel()) p.fillRect(all, under);
        const QPixmap scaled = background.size() == size
                                   ? background
                                   : background.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawPixmap((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    } else {
        p.fillRect(all, fallback);
    }
    QLinearGradient shade(0, 0, 0, size.height());
    QColor top = kit::black, middle = kit::black, bottom = kit::black;
    top.setAlpha(51);
    middle.setAlpha(128);
    bottom.setAlpha(179);
    shade.setColorAt(0, top);
    shade.setColorAt(0.5, middle);
    shade.setColorAt(1, bottom);
    p.fillRect(all, shade);
    p.end();
    kept = {from, size, fallback.rgba(), under.rgba(), QPixmap::fromImage(std::move(ground))};
    return kept.ground;
}

// Decoded once, like the starter picture: the page is made again on every visit.
QPixmap placeholderLogo()
{
    static const QPixmap picture(assetPath(QStringLiteral("icons/temp-home-icon.png")));
    return picture;
}

// The logo in a white circle of `size`. The last one is kept: a visit shows the same logo as
// the one before, and scaling it smoothly and clipping it is most of the page's making.
QPixmap logoInCircle(const QPixmap& logo, int size)
{
    struct Kept {
        qint64 from = -1;
        int size = 0;
        QPixmap circle;
    };
    static Kept kept;
    const qint64 from = logo.isNull() ? 0 : logo.cacheKey();
    if (!kept.circle.isNull() && kept.from == from && kept.size == size) return kept.circle;
    QPixmap circle(size, size);
    circle.fill(kit::transparent);
    QPainter p(&circle);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, size, size));
    p.fillPath(clip, kit::white);
    p.setClipPath(clip);
    if (!logo.isNull()) {
        const QPixmap scaled = logo.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    }
    p.end();
    kept = {from, size, circle};
    return circle;
}

// The maker's mark beside "Powered By", scaled once per size.
QPixmap makersMark(QSize size)
{
    static QSize keptSize;
    static QPixmap kept;
    if (kept.isNull() || keptSize != size) {
        kept = QPixmap(assetPath(QStringLiteral("images/logo-topleft.png")))
                   .scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        keptSize = size;
    }
    return kept;
}

bool canTakeOrders(const Staff& staff)
{
    for (const StaffStaffType& entry : staff.permissionsList)
        if (entry.staffType && entry.staffType->takeOrder) return true;
    return false;
}

}  // namespace

// ---- HomePageTableOccupiedDialog ----

HomePageTableOccupiedDialog::HomePageTableOccupiedDialog(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("HomePageTableOccupiedDialog"));
    auto* column = cardColumn({w(40), h(60), w(40), h(50)}, h(50));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("HomePageTableOccupiedText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    setTextSize(m_text, 42, QFont::Medium);
    setTextColour(m_text, currentTheme().textSelection);
    column->addWidget(m_text);
    ButtonOptions ok;
    ok.width = w(400);
    ok.height = h(120);
    ok.radius = 60;
    ok.color = currentTheme().primaryDark;
    ok.borderColor = currentTheme().primaryDark;
    ok.fontSize = 35;
    ok.fontWeight = QFont::Bold;
    ok.action = [this] { finish(); };
    m_ok = new Button(ok, this);
    m_ok->setObjectName(QStringLiteral("HomePageTableOccupiedOk"));
    column->addWidget(m_ok, 0, Qt::AlignHCenter);
}

QSize HomePageTableOccupiedDialog::sizeHint() const
{
    return sizeForWidth(w(800));
}

void HomePageTableOccupiedDialog::retranslate()
{
    m_text->setText(text(QStringLiteral("kiosk.tableOccupy")));
    m_ok->setLabel(text(QStringLiteral("ok")));
}

// ---- TabletOrderHomePage ----

TabletOrderHomePage::TabletOrderHomePage(const PageContext& context) : Page(context)
{
    // Card money an earlier run left unrecorded: staff see it where the guests start.
    CardJournalNotice::showOnStart(context);
    setObjectName(QStringLiteral("TabletOrderHomePage"));
    // The page's ground covers it: nothing under it needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_background = starterImage();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);

    auto* screen = new QWidget(this);
    screen->setObjectName(QStringLiteral("TabletOrderHomeScreen"));
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(w(46), h(280), w(46), 0);
    column->setSpacing(0);
    m_logoView = new QLabel(screen);
    m_logoView->setObjectName(QStringLiteral("TabletOrderHomeLogo"));
    m_logoView->setFixedSize(r(350), r(350));
    m_logoView->setAlignment(Qt::AlignCenter);
    column->addWidget(m_logoView, 0, Qt::AlignHCenter);
    column->addSpacing(h(96));
    auto* languageBox = new QWidget(screen);
    languageBox->setObjectName(QStringLiteral("TabletOrderHomeLanguageBox"));
    setKind(languageBox, "card");
    languageBox->setFixedSize(w(680), h(160));
    auto* languageRow = new QVBoxLayout(languageBox);
    languageRow->setContentsMargins(w(20), 0, w(20), 0);
    languageRow->addWidget(new HomePageLanguageDropdown(languageBox));
    column->addWidget(languageBox, 0, Qt::AlignHCenter);
    column->addSpacing(h(48));
    ButtonOptions startLook;
    startLook.width = w(680);
    startLook.height = h(120);
    startLook.fontSize = 48;
    startLook.action = [this] {
        if (m_press.held()) return;
        run([this] { return start(); });
    };
    m_start = new Button(startLook, screen);
    m_start->setObjectName(QStringLiteral("TabletOrderHomeStart"));
    column->addWidget(m_start, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto* bottom = new QHBoxLayout;
    KORIconTextButtonIcon gearLook;
    QColor gearColour = kit::white;
    gearColour.setAlpha(230);
    gearLook.iconColor = gearColour;
    gearLook.iconFontSize = 72;
    gearLook.borderColor = kit::transparent;
    // Below the load state, not in its content: staff reach the settings also when the load failed.
    auto* gear = new KORIconTextButton(
        kHomeSettingGlyph, [this] { openSettingsGate(); }, gearLook, this);
    gear->setObjectName(QStringLiteral("TabletOrderHomeGear"));
    bottom->addSpacing(w(18));
    bottom->addWidget(gear, 0, Qt::AlignBottom);
    bottom->addStretch(1);
    auto* mark = new QLabel(this);
    mark->setPixmap(makersMark(QSize(w(64), h(38))));
    bottom->addWidget(mark, 0, Qt::AlignBottom);
    bottom->addSpacing(w(24));
    m_powered = new QLabel(QStringLiteral("Powered By KORVESSA"), this);
    m_powered->setObjectName(QStringLiteral("TabletOrderHomePowered"));
    setTextSize(m_powered, 32);
    setTextColour(m_powered, kit::white);
    bottom->addWidget(m_powered, 0, Qt::AlignBottom);
    bottom->setContentsMargins(w(46), 0, w(46), h(50));
    m_load = loadStateLooking(screen, this, QStringLiteral("TabletOrderHomeLoad"), r(80), kit::white);
    loadStateOnDark(m_load);
    sizeLoadStateTexts(m_load, 28, QSizeF(280, 80), 28);  // as large as the start screen's own texts
    m_load->setRetry([this] { load(); });
    page->addWidget(m_load, 1);
    page->addLayout(bottom);

    // The start label follows the language refresh key.
    watch(languageRefreshKeyProvider, [this](const AsyncValue<QString>&) { retranslate(); });
    load();
}

void TabletOrderHomePage::load()
{
    m_load->begin();
    run([this] { return init(); }, [this](bool fetched) { showStartScreen(fetched); },
        [this](const RunFailure&) { showStartScreen(false); });
}

void TabletOrderHomePage::showStartScreen(bool fetched)
{
    m_initDone = true;
    m_backgroundUrl = backgroundSource();
    if (m_backgroundUrl == QLatin1String(kStarterImage)) m_backgroundUrl.clear();
    m_load->finish();
    if (!fetched) m_load->fail();
    update();
}

QString TabletOrderHomePage::homeLogoUrl() const
{
    return tablet_pictures::logoUrl(storeData().get(), QStringLiteral("homepage-logo.png"));
}

QString TabletOrderHomePage::backgroundSource() const
{
    const auto data = storeDataOf(container());
    if (data && data->selfOrderSetting && data->selfOrderSetting->imageID)
        for (const Image& image : data->images)
            if (image.id == data->selfOrderSetting->imageID && image.imageUrl)
                return QString(*image.imageUrl).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QString::fromLatin1(kStarterImage);
}

QPixmap TabletOrderHomePage::shownBackground()
{
    if (!m_backgroundUrl.isEmpty()) {
        // The store's picture once the picture cache has it; the starter image until then, and
        // for good when it cannot be had.
        const QPixmap picture = networkpicture::pictureFor(m_backgroundUrl, this);
        if (!picture.isNull()) return picture;
    }
    return m_background;
}

QCoro::Task<bool> TabletOrderHomePage::init()
{
    if (roleFromMode(LocalStorage::posMode()) != Role::TabletOrder) LocalStorage::setPosMode(modeOf(Role::TabletOrder));
    run(container().notifier(themeServiceProvider)->setThemeSetting());
    if (!LocalStorage::enableLocalServer()) co_return true;
    auto fetching = container().notifier(dataServiceProvider)->getDataFromPos();
    const bool fetched = co_await guarded(fetching);
    if (!fetched) co_return false;
    try {
        TabletOrderSetting setting = container().read(tabletOrderModeProvider);
        container().notifier(selectedOrderDetailsProvider)->resetOrderDetails();
        const auto data = storeData();
        if (!data) throw std::runtime_error("no store configuration");
        std::optional<Staff> staff;
        bool save = true;
        if (setting.tableSideMode() == TableSideMode::StaffOrder) {
            if (setting.staffId) {
                staff = tablet_staff::soleStaffWithId(data.get(), setting.staffId);
                save = false;
            } else {
                for (const Staff& s : data->staffs)
                    if (canTakeOrders(s)) {
                        staff = s;
                        break;
                    }
            }
        } else {
            for (const Staff& s : data->staffs)
                if (s.nickName == kHomeSelfOrderStaff) {
                    staff = s;
                    break;
                }
        }
        auto signingIn = container().notifier(staffServiceProvider)->setStaff(staff);
        co_await guarded(signingIn);
        if (save) {
            setting.staffId = staff ? staff->id : std::nullopt;
            container().notifier(tabletOrderModeProvider)->setSetting(setting);
        }
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("tablet home: ") + QString::fromUtf8(e.what()));
        overlays().showMessage(QStringLiteral("Please set local server first."), ToastPosition::Center);
        container().notifier(selectedOrderDetailsProvider)->resetOrderDetails();
    }
    auto probing = probeLogo();
    co_await guarded(probing);
    co_return true;
}

QCoro::Task<> TabletOrderHomePage::probeLogo()
{
    auto fetching = tablet_pictures::fetch(homeLogoUrl());
    const std::optional<QByteArray> body = co_await guarded(fetching);
    m_hasHomeLogo = body.has_value();
    QPixmap logo;
    if (body) logo.loadFromData(*body);
    m_logo = logo;
    applyTheme(theme());
}

QCoro::Task<> TabletOrderHomePage::start()
{
    // One start at a time, from the tap to the menu: a second would make a second order.
    const std::optional<PressGuard::Hold> press = m_press.take();
    if (!press) co_return;
    const auto data = storeData();
    if (!data) {
        overlays().showMessage(QStringLiteral("Please check your network."), ToastPosition::Center);
        co_return;
    }
    const TabletOrderSetting setting = container().read(tabletOrderModeProvider);
    if (setting.tableSideMode() == TableSideMode::SelfOrder) {
        auto orders = container().notifier(orderServiceProvider);
        const auto& self = data->selfOrderSetting;
        const bool choices = orders->offersGuestChoices() && self;
        if (choices && self->showStayToGo.value_or(false)) {
            router().push(QStringLiteral("/stay-togo"));
            co_return;
        }
        if (choices && self->enableRewards.value_or(false)) {
            router().push(TabletOrderMembershipRoute(QStringLiteral("to go")));
            co_return;
        }
        {
            auto creating = orders->startSelfOrder();
            // Busy only while the order is being made elsewhere (the order server's).
            BusyHold busy;
            if (!creating.isReady()) busy = overlays().holdBusy();
            co_await guarded(creating);
        }
        router().push(QStringLiteral("/menu"));
    } else if (setting.tableSideMode() == TableSideMode::StaffOrder) {
        LogService::info(QStringLiteral("start new table order -- Staff Ordering Mode"));
        if (setting.lockTable && setting.lockedTableSection) {
            auto ordering = orderByTableName(setting.lockedTableSection->name.value_or(QString()));
            co_await guarded(ordering);
        } else {
            auto picking = pickTable();
            co_await guarded(picking);
        }
    } else if (setting.tableSideMode() == TableSideMode::UseTableSide) {
        if (setting.userLockedTableSection) {
            auto ordering = orderByTableName(setting.userLockedTableSection->name.value_or(QString()));
            co_await guarded(ordering);
        }
    } else if (setting.tableSideMode() == TableSideMode::DigitalMenu) {
        router().push(QStringLiteral("/menu"));
    }
}

QCoro::Task<> TabletOrderHomePage::pickTable()
{
    auto chosen = std::make_shared<QString>();
    auto popup = std::make_shared<QPointer<TablesThumbnailPopup>>();
    TablesThumbnailOptions options;
    options.currentTable = std::make_shared<const FloorSectionTable>();
    ProviderContainer* c = &container();
    options.onSelect = [c, chosen, popup](const FloorSectionTable& table) {
        TabletOrderSetting next = c->read(tabletOrderModeProvider);
        next.selectedTableSection = std::make_shared<FloorSectionTable>(table);
        c->notifier(tabletOrderModeProvider)->setSetting(next);
        *chosen = table.name.value_or(QString());
        if (*popup) (*popup)->close(true);
    };
    options.onClose = [popup] {
        if (*popup) (*popup)->close(false);
    };
    auto* picker = new TablesThumbnailPopup(context(), std::move(options));
    *popup = picker;
    auto asking = picker->ask();
    const std::optional<bool> picked = co_await guarded(asking);
    if (!picked || !*picked) co_return;
    auto ordering = orderByTableName(*chosen);
    co_await guarded(ordering);
}

QCoro::Task<> TabletOrderHomePage::orderByTableName(QString tableName)
{
    auto finding = container().notifier(partyServiceProvider)->getPartiesByTableName(tableName);
    const QList<Party> parties = co_await guarded(finding);
    if (parties.size() == 1 && parties.first().orders.size() == 1) {
        const QString orderId = parties.first().orders.first().orderID.value_or(QString());
        auto fetching = container().notifier(orderServiceProvider)->getOrderById(orderId);
        const std::optional<Order> order = co_await guarded(fetching);
        if (order && orderStatusOf(*order) == OrderStatus::Open) {
            router().push(QStringLiteral("/menu"));
        } else {
            overlays().open(new HomePageTableOccupiedDialog(context()));
        }
        co_return;
    }
    // No party, several, one with several orders, or one without an order: a new order for the
    // table once the guests are counted.
    auto* guests = new EnterGuestNumber(context());
    auto asking = guests->ask();
    const std::optional<QString> typed = co_await guarded(asking);
    bool ok = false;
    const int count = typed ? typed->toInt(&ok) : 0;
    if (!ok || count <= 0) co_return;
    CreateOrderRequest request;
    request.orderType = QStringLiteral("stay");
    request.guests = count;
    request.tableName = tableName;
    request.deliveryFee = 0;
    const BusyHold busy = overlays().holdBusy();
    auto creating = container().notifier(orderServiceProvider)->createOrder(request);
    co_await guarded(creating);
    router().push(QStringLiteral("/menu"));
}

void TabletOrderHomePage::openSettingsGate()
{
    QPointer<TabletOrderHomePage> self(this);
    router().push(PasscodeRoute([self](QLineEdit* entry) {
        if (self) self->checkSettingsPasscode(entry);
    }));
}

void TabletOrderHomePage::checkSettingsPasscode(QLineEdit* entry)
{
    const QString typed = entry ? entry->text() : QString();
    if (tablet_staff::isMasterPasscode(typed)) {
        router().push(QStringLiteral("/setting"));
        return;
    }
    const auto data = storeData();
    const std::optional<Staff> holder = tablet_staff::soleHolderOfPin(data.get(), typed);
    if (holder && StaffService::hasPermission(holder, StaffPermission::terminalSetting)) {
        router().push(QStringLiteral("/setting"));
        return;
    }
    overlays().showMessage(text(QStringLiteral("noPermission")), ToastPosition::Top);
}

void TabletOrderHomePage::retranslate()
{
    const AsyncValue<QString> key = container().read(languageRefreshKeyProvider);
    m_start->setLabel(key.hasError() ? QString() : text(QStringLiteral("kiosk.startPage.start")));
}

void TabletOrderHomePage::applyTheme(const AppTheme&)
{
    const QPixmap logo = m_hasHomeLogo && !m_logo.isNull() ? m_logo : placeholderLogo();
    m_logoView->setPixmap(logoInCircle(logo, m_logoView->width()));
}

void TabletOrderHomePage::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QPixmap ground =
        shadedGround(shownBackground(), size(), theme().primaryDark, palette().color(QPalette::Window));
    // Only what is exposed: the parts under opaque children are left out of the region.
    for (const QRect& part : event->region()) p.drawPixmap(part, ground, part);
}
