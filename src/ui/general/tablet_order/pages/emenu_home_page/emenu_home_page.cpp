/*
 * Shows the e-menu's start screen and sends a tap on Start along the path of the tablet's
 * table-side mode. Loading runs init(), which fetches the store, sets the staff member and saves
 * the adjusted setting; the start screen appears when it ends, whatever the outcome. Staff mode
 * passes through staffOrdering and orderAt, a tablet with its own table goes straight to
 * orderByTable, and the digital menu opens directly. Both table paths meet in orderByTable, which
 * joins the table's single open order or leads to the membership page for a new one. The gear
 * reaches the settings through a passcode.
 */
#include "ui/general/tablet_order/pages/emenu_home_page/emenu_home_page.h"

#include <limits>

#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedLayout>

#include "constants/order_status.h"
#include "constants/role.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "providers/device_mode_providers.h"
#include "providers/event_clock.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "services/orvo/data_service.h"
#include "services/orvo/party_service.h"
#include "services/orvo/staff_service.h"
#include "services/tablet_order/e_menu_flavor_utils.h"
#include "services/theme/language_utils.h"
#include "services/theme/theme_service.h"
#include "ui/general/tablet_order/widgets/emenu/table_dialogs.h"
#include "ui/general/tablet_order/widgets/header/language_controls.h"
#include "ui/general/tablet_order/widgets/primary_color_button.h"
#include "ui/general/tablet_order/widgets/settings/tablet_staff.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/load_state_look.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/kit/ui_clock.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "utils/assets.h"
#include "utils/log_service.h"

namespace {

constexpr int kSettingGlyph = 0xF30D;
// Outside staff mode, init() picks the staff member with exactly this nickname.
const QString kSelfOrderStaff = QStringLiteral("Self order");
// These labels are also values: a tapped row's text is handed to tablet_language::choose as it
// stands.
const QString kEnglish = QStringLiteral("English");
const QString kChinese = QStringLiteral("中文");
const QString kSpanish = QStringLiteral("Español");

// A rounded row that paints its own face: the start button and the language rows.
class HomeRow : public QAbstractButton {
public:
    // Start is a white pill with bold text, Language a primary-coloured pill with icon and arrow,
    // and Second a white card with a shadow.
    enum class Face { Start, Language, Second };
    HomeRow(Face face, QWidget* parent) : QAbstractButton(parent), m_face(face) { setCursor(Qt::PointingHandCursor); }
    void setArrow(bool arrow)
    {
        m_arrow = arrow;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor primary = currentTheme().primary;
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath shape;
        const double radius = height() / 2.0;
        if (m_face == Face::Second)
            shape.addRoundedRect(box, kit::w(12), kit::w(12));
        else
            shape.addRoundedRect(box, radius, radius);
        // The shadow is the same shape moved down and painted first, so the card covers all but
        // its lower edge.
        if (m_face == Face::Second) p.fillPath(shape.translated(0, kit::h(6)), kit::black18);
        p.fillPath(shape, m_face == Face::Language ? primary : kit::white);
        QFont f = font();
        f.setPixelSize(kit::sp(m_face == Face::Start ? 40 : 32));
        f.setBold(m_face == Face::Start);
        p.setFont(f);
        p.setPen(m_face == Face::Language ? kit::white : primary);
        // The start button and the second row need just centred text; what follows lays out the
        // language row.
        if (m_face != Face::Language) {
            p.drawText(rect(), Qt::AlignCenter, text());
            return;
        }
        const int icon = kit::h(40);
        const QFontMetrics metrics(f);
        const int textWidth = metrics.horizontalAdvance(text());
        const int arrow = m_arrow ? kit::w(36) : 0;
        // Centres icon, gap, text and arrow as one block. Unscaled, a width of 420 with text 120
        // wide gives (420 - 40 - 16 - 120 - 36) / 2 = 104. Without the arrow its 36 drop out and
        // the rest moves to the middle.
        int x = (width() - icon - kit::w(16) - textWidth - arrow) / 2;
        const QPixmap picture =
            icons::tinted(QStringLiteral("images/em_v1_tablet_order/language.png"), icon, kit::white);
        p.drawPixmap(x, (height() - icon) / 2, picture);
        x += icon + kit::w(16);
        p.drawText(QRect(x, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (m_arrow) {
            x += textWidth + kit::w(12);
            const double cy = height() / 2.0;
            // Of the 36 kept for the arrow, 12 are the gap before it and 20 the triangle's width.
            QPolygonF down{QPointF(x, cy - kit::h(6)), QPointF(x + kit::w(20), cy - kit::h(6)),
                           QPointF(x + kit::w(10), cy + kit::h(6))};
            p.setPen(Qt::NoPen);
            p.setBrush(kit::white);
            p.drawPolygon(down);
        }
    }

private:
    Face m_face;
    bool m_arrow = true;
};

// A picture that cannot be loaded comes back null, which paintEvent answers with a plain fill.
QPixmap pictureOf(const QString& asset)
{
    QPixmap picture(assetPath(asset));
    return picture;
}

}  // namespace

// ---- EMenuHomeAlert ----

EMenuHomeAlert::EMenuHomeAlert(const PageContext& context, QString messageKey)
    : OverlayOf(context), m_key(std::move(messageKey))
{
    setObjectName(QStringLiteral("EMenuHomeAlert"));
    auto* column = cardColumn({w(48), h(48), w(48), h(40)}, h(40));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("EMenuHomeAlertText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    setTextSize(m_text, 30, QFont::Medium);
    column->addWidget(m_text);
    m_buttonSlot = new QWidget(this);
    auto* row = new QHBoxLayout(m_buttonSlot);
    row->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_buttonSlot, 0, Qt::AlignHCenter);
}

QSize EMenuHomeAlert::sizeHint() const
{
    return sizeForWidth(w(640));
}

void EMenuHomeAlert::retranslate()
{
    m_text->setText(text(m_key));
    // The button takes its label when it is built, so a language change replaces it. Only direct
    // children are listed: deleting one also deletes its own children, and a list holding those
    // too would delete them twice.
    qDeleteAll(m_buttonSlot->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    PrimaryColorButtonOptions look;
    look.outlined = true;
    look.width = w(260);
    look.height = h(70);
    look.fontSize = 24;
    auto* ok = new PrimaryColorButton(
        text(QStringLiteral("tabletOrder.error.ok")), [this] { finish(); }, look, m_buttonSlot);
    ok->setObjectName(QStringLiteral("EMenuHomeAlertOk"));
    m_buttonSlot->layout()->addWidget(ok);
}

// ---- EMenuV1TabletOrderHomePage ----

EMenuV1TabletOrderHomePage::EMenuV1TabletOrderHomePage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("EMenuV1TabletOrderHomePage"));
    m_background = pictureOf(backgroundAsset());
    m_languageLabel = getLanguageState();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, h(30));
    column->setSpacing(0);
    column->addStretch(1);

    auto* middle = new QWidget(this);
    // At least the buttons' height; a failure's strip adds its own.
    middle->setMinimumHeight(h(260));
    auto* middleColumn = new QVBoxLayout(middle);
    middleColumn->setContentsMargins(0, 0, 0, 0);

    m_screen = new QWidget(middle);
    auto* buttons = new QVBoxLayout(m_screen);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(h(40));
    auto* language = new HomeRow(HomeRow::Face::Language, m_screen);
    language->setObjectName(QStringLiteral("EMenuHomeLanguage"));
    language->setFixedSize(w(420), h(90));
    connect(language, &QAbstractButton::clicked, this, [this] { toggleLanguageList(); });
    m_language = language;
    buttons->addWidget(language, 0, Qt::AlignHCenter);
    auto* start = new HomeRow(HomeRow::Face::Start, m_screen);
    start->setObjectName(QStringLiteral("EMenuHomeStart"));
    start->setFixedSize(w(560), h(110));
    connect(start, &QAbstractButton::clicked, this, [this] {
        // Ignores further taps while the start is still awaiting an answer; otherwise two runs
        // could each open a page. Both callbacks below clear the flag.
        if (m_starting) return;
        m_starting = true;
        run([this] { return onStart(); }, [this] { m_starting = false; },
            [this](const RunFailure&) { m_starting = false; });
    });
    m_start = start;
    buttons->addWidget(start, 0, Qt::AlignHCenter);
    // The open list drops over the start button.
    auto* second = new HomeRow(HomeRow::Face::Second, m_screen);
    second->setObjectName(QStringLiteral("EMenuHomeLanguageSecond"));
    // The text is read at the tap, because the language this row offers changes with the current
    // one.
    connect(second, &QAbstractButton::clicked, this, [this] { _selectedLanguage(m_secondRow->text()); });
    // The row is in no layout: placeLanguageList gives it its place and drawLanguage decides
    // whether it shows.
    second->hide();
    m_secondRow = second;
    m_load = loadStateLooking(m_screen, middle, QStringLiteral("EMenuHomeLoad"), r(80), kit::white);
    loadStateOnDark(m_load);
    sizeLoadStateTexts(m_load, 28, QSizeF(280, 80), 28);  // as large as the start screen's own texts
    // The spinner stays until the fetch has ended (its own time-out bounds it): no failure line.
    m_load->setBoundMs(std::numeric_limits<int>::max());
    middleColumn->addWidget(m_load);
    column->addWidget(middle);
    column->addSpacing(h(200));

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(w(40), 0, w(40), 0);
    bottom->addStretch(1);
    m_mark = new QLabel(this);
    // The logo picture is opaque: tinting it would leave a grey square.
    m_mark->setPixmap(QPixmap(assetPath(QStringLiteral("images/logo-topleft.png")))
                          .scaled(w(60), h(36), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    bottom->addWidget(m_mark, 0, Qt::AlignVCenter);
    bottom->addSpacing(w(12));
    m_powered = new QLabel(QStringLiteral("Powered By KORVESSA"), this);
    m_powered->setObjectName(QStringLiteral("EMenuHomePowered"));
    setTextSize(m_powered, 24);
    setTextColour(m_powered, kit::grey500);
    bottom->addWidget(m_powered, 0, Qt::AlignVCenter);
    bottom->addStretch(1);
    KORIconTextButtonIcon gearLook;
    gearLook.iconColor = kit::grey500;
    gearLook.iconFontSize = 56;
    gearLook.borderColor = kit::transparent;
    auto* gear = new KORIconTextButton(
        kSettingGlyph, [this] { onGear(); }, gearLook, this);
    gear->setObjectName(QStringLiteral("EMenuHomeGear"));
    bottom->addWidget(gear, 0, Qt::AlignVCenter);
    // As wide as the gear on the left, so the logo and its line stand in the middle.
    bottom->insertSpacing(0, gear->sizeHint().width());
    column->addLayout(bottom);

    // The start text and the language label follow the language refresh key.
    watch(languageRefreshKeyProvider, [this](const AsyncValue<QString>&) {
        m_languageLabel = getLanguageState();
        retranslate();
    });
    // Comes last because the end of the load uses the widgets made above.
    load();
}

void EMenuV1TabletOrderHomePage::load()
{
    m_load->begin();
    // Success and failure both lead to the start screen, so a thrown error cannot leave the
    // spinner turning.
    run([this] { return init(); }, [this](bool fetched) { showStartScreen(fetched); },
        [this](const RunFailure&) { showStartScreen(false); });
}

QString EMenuV1TabletOrderHomePage::backgroundAsset()
{
    return EMenuFlavorUtils::assetFile(QStringLiteral("home_background.jpg"));
}

void EMenuV1TabletOrderHomePage::showStartScreen(bool fetched)
{
    // A fetch that failed says nothing here: the start button works with the data already held.
    Q_UNUSED(fetched)
    m_initDone = true;
    m_load->finish();
    // The second row does not follow the layout, so it is placed again in case showing the buttons
    // has moved the language row.
    placeLanguageList();
}

QCoro::Task<bool> EMenuV1TabletOrderHomePage::init()
{
    try {
        // Stored only when the role differs, so a tablet already in this mode is not written
        // again.
        if (roleFromMode(LocalStorage::posMode()) != Role::TabletOrder)
            LocalStorage::setPosMode(modeOf(Role::TabletOrder));
        // Started without being awaited, so the store fetch does not wait for the theme.
        run(container().notifier(themeServiceProvider)->setThemeSetting());
        auto fetching = container().notifier(dataServiceProvider)->loadStore();
        const bool fetched = co_await guarded(fetching);
        // Leaves before the staff and the setting are touched, so both stay as they were.
        if (!fetched) co_return false;
        // A working copy: the changes below take effect together through setSetting at the end.
        TabletOrderSetting setting = container().read(tabletOrderModeProvider);
        const auto data = storeData();
        std::optional<Staff> staff;
        if (data) {
            const bool staffMode = setting.tableSideMode() == TableSideMode::StaffOrder;
            // Staff mode looks for the stored ID, the other modes for the self-order nickname, and
            // the first match wins. Staff mode without a stored ID matches nobody.
            for (const Staff& s : data->staffs)
                if (staffMode ? (setting.staffId && s.id == *setting.staffId) : s.nickName == kSelfOrderStaff) {
                    staff = s;
                    break;
                }
        }
        // Also called with an empty staff, when nobody matched or there is no store data.
        auto signingIn = container().notifier(staffServiceProvider)->setStaff(staff);
        co_await guarded(signingIn);
        // The e-menu has no self-order mode: such a tablet orders at its own table.
        if (setting.tableSideMode() == TableSideMode::SelfOrder) setting.setTableSideMode(TableSideMode::UseTableSide);
        // In staff mode a stored ID that is no longer among the store's staff is cleared here; in
        // the other modes the ID of the self-order entry takes its place.
        setting.staffId = staff ? staff->id : std::nullopt;
        container().notifier(tabletOrderModeProvider)->setSetting(setting);
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("e-menu home: ") + QString::fromUtf8(e.what()));
        overlays().showMessage(QStringLiteral("Please check server availability."), ToastPosition::Center);
    }
    co_return true;
}

QCoro::Task<> EMenuV1TabletOrderHomePage::onStart()
{
    const TabletOrderSetting setting = container().read(tabletOrderModeProvider);
    if (setting.tableSideMode() == TableSideMode::StaffOrder) {
        // Without password protection the stored staff member orders directly, provided he may
        // take orders. If he is not found or lacks the permission, control falls through to the
        // passcode page.
        if (!setting.passwordProtection) {
            const auto data = storeData();
            const std::optional<Staff> staff = tablet_staff::soleStaffWithId(data.get(), setting.staffId);
            if (StaffService::hasPermission(staff, StaffPermission::takeOrder)) {
                auto ordering = staffOrdering();
                co_await guarded(ordering);
                co_return;
            }
        }
        // The passcode page calls back later, when this page may already be gone.
        QPointer<EMenuV1TabletOrderHomePage> self(this);
        router().push(PasscodeRoute([self](QLineEdit* entry) {
            if (self) self->startStaffOrdering(entry);
        }));
    } else if (setting.tableSideMode() == TableSideMode::UseTableSide) {
        // Both the section and its name are needed, as the parties are looked up by name. No guest
        // count is given on this path.
        if (setting.userLockedTableSection && setting.userLockedTableSection->name) {
            auto ordering = orderByTable(*setting.userLockedTableSection->name);
            co_await guarded(ordering);
        } else {
            overlays().open(new EMenuHomeAlert(context(), QStringLiteral("tabletOrder.error.tableNotSet")));
        }
    } else if (setting.tableSideMode() == TableSideMode::DigitalMenu) {
        router().push(EMenuFlavorUtils::isTanvoloHouse() ? QStringLiteral("/tanvolo-house-menu")
                                                         : QStringLiteral("/em-v1-menu"));
    }
}

void EMenuV1TabletOrderHomePage::startStaffOrdering(QLineEdit* entry)
{
    const QString typed = entry ? entry->text() : QString();
    const auto data = storeData();
    const std::optional<Staff> holder = tablet_staff::soleHolderOfPin(data.get(), typed);
    if (holder && StaffService::hasPermission(holder, StaffPermission::takeOrder)) {
        // This is a plain callback that cannot await, so the ordering is started as work of its
        // own.
        run([this] { return staffOrdering(); });
        return;
    }
    // A wrong passcode empties the entry for another attempt.
    if (entry) entry->clear();
    overlays().showMessage(text(QStringLiteral("noPermission")), ToastPosition::Top);
}

QCoro::Task<std::optional<int>> EMenuV1TabletOrderHomePage::askGuests()
{
    auto* dialog = new UpdateNumOfGuest(context());
    dialog->setDismissible(false);
    auto asking = dialog->ask();
    const std::optional<int> count = co_await guarded(asking);
    co_return count;
}

QCoro::Task<> EMenuV1TabletOrderHomePage::staffOrdering()
{
    LogService::info(QStringLiteral("start new table order -- Staff Ordering Mode"));
    const TabletOrderSetting setting = container().read(tabletOrderModeProvider);
    // The lock counts only together with a locked table; with either missing, the staff member
    // picks one on the floor plan.
    if (!setting.lockTable || !setting.lockedTableSection) {
        chooseTable();
        co_return;
    }
    auto ordering = orderAt(setting.lockedTableSection->name.value_or(QString()));
    co_await guarded(ordering);
}

void EMenuV1TabletOrderHomePage::chooseTable()
{
    QPointer<EMenuV1TabletOrderHomePage> self(this);
    // Closing the floor plan needs just the router, so that callback does not depend on this page.
    Router* r = &router();
    router().push(TablesThumbnailRoute(
        std::make_shared<const FloorSectionTable>(),
        [self](const FloorSectionTable& table) {
            // The table is captured by value, because the reference ends with this callback while
            // the started work goes on.
            if (self) self->run([self, table] { return self->tableChosen(table); });
        },
        [r] { r->pop(); }));
}

QCoro::Task<> EMenuV1TabletOrderHomePage::tableChosen(FloorSectionTable table)
{
    TabletOrderSetting next = container().read(tabletOrderModeProvider);
    // The choice is saved before ordering starts, so it is already in the setting when the next
    // page opens.
    next.selectedTableSection = std::make_shared<FloorSectionTable>(table);
    container().notifier(tabletOrderModeProvider)->setSetting(next);
    auto ordering = orderAt(table.name.value_or(QString()));
    co_await guarded(ordering);
}

QCoro::Task<> EMenuV1TabletOrderHomePage::orderAt(QString name)
{
    std::optional<int> guests;
    auto checking = containOrder(name);
    const bool joins = co_await guarded(checking);
    // The guest count is asked only when there is nothing to join. An empty answer does not stop
    // the flow; it goes on as no count.
    if (!joins) {
        auto asking = askGuests();
        guests = co_await guarded(asking);
    }
    auto ordering = orderByTable(name, guests);
    co_await guarded(ordering);
}

QCoro::Task<bool> EMenuV1TabletOrderHomePage::containOrder(QString tableName)
{
    auto finding = container().notifier(partyServiceProvider)->getPartiesByTableName(tableName);
    const QList<Party> parties = co_await guarded(finding);
    // True for a single party with one order or none. A table without parties, two parties, or one
    // party with two orders give false.
    co_return parties.size() == 1 && parties.first().orders.size() <= 1;
}

QCoro::Task<> EMenuV1TabletOrderHomePage::orderByTable(QString tableName, std::optional<int> numOfGuest)
{
    auto finding = container().notifier(partyServiceProvider)->getPartiesByTableName(tableName);
    // Looked up afresh instead of reusing containOrder's answer, since the guest dialog may have
    // stood open in between.
    const QList<Party> parties = co_await guarded(finding);
    // A party without any order is a table to start an order at, as an empty one is.
    if (parties.size() == 1 && parties.first().orders.size() == 1) {
        const QString orderId = parties.first().orders.first().orderID.value_or(QString());
        auto taking = container().notifier(takingOrderProvider);
        // Declared outside the try, so a failed subscription leaves it null and ends at the
        // occupied alert below.
        OrderPtr order;
        try {
            auto subscribing = taking->subscribeToOrder(orderId);
            order = co_await guarded(subscribing);
        } catch (const std::exception& e) {
            LogService::info(QStringLiteral("e-menu home: the table's order could not be taken: ") +
                             QString::fromUtf8(e.what()));
        }
        // An order counts as joined only if it was both taken and still open.
        if (order && orderStatusOf(*order) == OrderStatus::Open) {
            // The customer is loaded alongside; the menu does not wait for it.
            if (order->customerID && !order->customerID->isEmpty())
                run(container().notifier(membership::customerServiceProvider)->setCustomerById(*order->customerID));
            router().push(QStringLiteral("/em-v1-menu"));
            co_return;
        }
        // An order taken that is no longer open is let go, so the tablet does not keep it locked.
        if (order) {
            auto releasing = taking->unsubscribeFromOrder();
            co_await guarded(releasing);
        }
        // Reached when the order could not be taken as well as when it was no longer open.
        overlays().open(new EMenuHomeAlert(context(), QStringLiteral("kiosk.tableOccupy")));
        co_return;
    }
    // The case for everything but one party with exactly one order: an empty table, several
    // parties, or a party with no orders or several. The reset is awaited so that the membership
    // page does not open with the previous customer still set.
    auto clearing = container().notifier(membership::customerServiceProvider)->resetCustomer();
    co_await guarded(clearing);
    router().push(EMenuV1TabletOrderMembershipRoute(numOfGuest));
}

void EMenuV1TabletOrderHomePage::onGear()
{
    // Debounced on the window's clock: the passcode page opens once, 500 ms after the last tap.
    if (m_gearTimer) m_gearTimer->cancel();
    QPointer<EMenuV1TabletOrderHomePage> self(this);
    // The handle is kept so that the next tap or the destructor can cancel the wait: three quick
    // taps leave one timer running.
    m_gearTimer = uiClock()->start("navigateToPassword", kGearDebounceMs, false, [self] {
        if (!self) return;
        // Dropped once it has fired, so a later tap does not cancel a timer that is already over.
        self->m_gearTimer.reset();
        self->router().push(PasscodeRoute([self](QLineEdit* entry) {
            if (self) self->navigateToSettingPage(entry);
        }));
    });
}

EMenuV1TabletOrderHomePage::~EMenuV1TabletOrderHomePage()
{
    // Stops a tap still waiting out its delay when the page goes.
    if (m_gearTimer) m_gearTimer->cancel();
}

void EMenuV1TabletOrderHomePage::navigateToSettingPage(QLineEdit* entry)
{
    const QString typed = entry ? entry->text() : QString();
    // Tested before the staff lookup, so it needs no store data.
    if (tablet_staff::isMasterPasscode(typed)) {
        router().push(QStringLiteral("/em-v1-setting"));
        return;
    }
    const auto data = storeData();
    const std::optional<Staff> holder = tablet_staff::soleHolderOfPin(data.get(), typed);
    // Unlike ordering, this asks for the terminal-setting permission; a passcode that may take
    // orders is not enough by itself.
    if (holder && StaffService::hasPermission(holder, StaffPermission::terminalSetting)) {
        router().push(QStringLiteral("/em-v1-setting"));
        return;
    }
    if (entry) entry->clear();
    overlays().showMessage(text(QStringLiteral("noPermission")), ToastPosition::Top);
}

// Both Chinese scripts share one label, and a code not listed here counts as English.
QString EMenuV1TabletOrderHomePage::getLanguageState()
{
    const QString code = tablet_language::currentCode();
    if (code == QLatin1String("zh-Hans") || code == QLatin1String("zh-Hant")) return kChinese;
    if (code == QLatin1String("es-MX")) return kSpanish;
    return kEnglish;
}

// The list offers a single alternative. From Chinese or Spanish it is English; from English it is
// Spanish when the store's second language is es-MX, and Chinese otherwise.
QString EMenuV1TabletOrderHomePage::getSecondLanguage()
{
    if (tablet_language::currentCode() != QLatin1String("en")) return kEnglish;
    return tablet_language::storeSecond() == QLatin1String("es-MX") ? kSpanish : kChinese;
}

void EMenuV1TabletOrderHomePage::_selectedLanguage(const QString& label)
{
    // The label changes only when the choice was accepted; the list closes either way.
    if (tablet_language::choose(this, container(), label)) m_languageLabel = label;
    m_listOpen = false;
    drawLanguage();
}

void EMenuV1TabletOrderHomePage::toggleLanguageList()
{
    m_listOpen = !m_listOpen;
    drawLanguage();
}

void EMenuV1TabletOrderHomePage::drawLanguage()
{
    m_language->setText(m_languageLabel);
    // The cast holds because the constructor stores a HomeRow in m_language.
    static_cast<HomeRow*>(m_language)->setArrow(!m_listOpen);
    m_secondRow->setText(getSecondLanguage());
    // An open list stays hidden until the first load has ended.
    m_secondRow->setVisible(m_listOpen && m_initDone);
    placeLanguageList();
}

void EMenuV1TabletOrderHomePage::placeLanguageList()
{
    if (!m_language || !m_secondRow) return;
    // Both rows are children of m_screen, so this geometry can be used for the second row without
    // mapping.
    const QRect top = m_language->geometry();
    // bottom() is the last row of pixels: unscaled, a button at 0 with height 90 has bottom 89, so
    // the list starts at 95.
    m_secondRow->setGeometry(top.x(), top.bottom() + h(6), top.width(), top.height());
    // The start button is a sibling covering the same area, so the row has to be brought above it.
    m_secondRow->raise();
}

void EMenuV1TabletOrderHomePage::retranslate()
{
    const AsyncValue<QString> key = container().read(languageRefreshKeyProvider);
    // While the language is still loading the old text stays; after an error the button is left
    // blank.
    if (!key.isLoading()) m_start->setText(key.hasError() ? QString() : text(QStringLiteral("kiosk.startPage.start")));
    drawLanguage();
}

void EMenuV1TabletOrderHomePage::applyTheme(const AppTheme&)
{
    // The fill used without a background picture comes from the theme, so a new theme needs a
    // repaint.
    update();
}

void EMenuV1TabletOrderHomePage::resizeEvent(QResizeEvent* event)
{
    Page::resizeEvent(event);
    // Empties the cached picture, so the next paint scales it once for the new size.
    m_scaled = QPixmap();
    placeLanguageList();
}

void EMenuV1TabletOrderHomePage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_background.isNull()) {
        p.fillRect(rect(), theme().primaryDark);
        return;
    }
    if (m_scaled.isNull())
        m_scaled = m_background.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // The scaled picture covers the page and its overhang is cut off evenly. A 1600 by 900 picture
    // on a 1280 by 800 page becomes about 1422 by 800 and is drawn from x = -71.
    p.drawPixmap((width() - m_scaled.width()) / 2, (height() - m_scaled.height()) / 2, m_scaled);
}
