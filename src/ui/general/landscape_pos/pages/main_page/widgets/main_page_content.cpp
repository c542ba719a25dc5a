/*
 * Builds the home page's grid of order and service buttons from the store's home settings and
 * carries out what a tap on one starts. A new store snapshot, language or theme throws the whole
 * grid away and builds it again, so no button is updated in place. Settings are sorted by row and
 * column, laid out into cells with gaps, and turned into buttons that remember only their type id.
 * A tap goes through one switch on that id; most of its branches ask for a staff permission first
 * and then push a route or create an order, in coroutines that go on after the click handler has
 * returned.
 */
#include "ui/general/landscape_pos/pages/main_page/widgets/main_page_content.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/responsive_utils.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/general/landscape_pos/widgets/time_clock_dialog.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/busy_press.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"

namespace {

constexpr int kCell = 150;
constexpr int kGap = 30;
// The store's default button colour; such buttons follow the theme instead.
const QString kThemeColor = kit::homeButtonDefault.name().toUpper();

// Ties a type id from the store's settings to its tile. The name serves twice, as the key passed
// to text() for the caption and as the ending of the button's object name, so renaming one changes
// both.
struct Kind {
    int typeId;
    const char* name;
    int glyph;
};

constexpr Kind kKinds[] = {
    {1, "clockin", 62215},    {2, "delivery", 62302}, {3, "dinein", 62217},       {4, "nosale", 62212},
    {5, "pickup", 62299},     {6, "stay", 62298},     {7, "togo", 62230},         {8, "onlineOrder", 62377},
    {9, "startOrder", 62448}, {10, "bar", 62457},     {11, "reservation", 62218},
};
// Stands in for ids missing from the table, and for entries without a type id, which rebuild()
// reads as 0. Such a tile is still drawn, but a tap on it reaches the default branch of
// _onClicked().
constexpr Kind kUnknown{0, "unknown", 62220};

// The reference stays valid after the call, since both the table and the fallback have static
// lifetime.
const Kind& kindOf(int typeId)
{
    for (const Kind& k : kKinds)
        if (k.typeId == typeId) return k;
    return kUnknown;
}

}  // namespace

MainPageContent::MainPageContent(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("MainPageContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The layout has to be installed before any rebuild, because rebuild() puts the grid into
    // layout().
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { rebuild(); });
    rebuild();
}

QString MainPageContent::kindName(int typeId)
{
    return QString::fromLatin1(kindOf(typeId).name);
}
int MainPageContent::kindGlyph(int typeId)
{
    return kindOf(typeId).glyph;
}

// Turns a stored colour into a button colour, with the theme's colour as the fallback. "#FF8800"
// loses its hash and is parsed as ffFF8800, an opaque orange; "80FF8800" is parsed as ff80FF8800,
// and the 32-bit mask leaves 80FF8800, so its own alpha of 80 counts.
QColor MainPageContent::buttonColor(const QString& color, const QColor& primary)
{
    if (color == kThemeColor) return primary;
    QString digits = color;
    if (const int hash = digits.indexOf(QLatin1Char('#')); hash >= 0) digits.remove(hash, 1);
    // The parse alone can't reject an empty string: with the prefix it reads as a valid "ff", so
    // emptiness is tested as well.
    bool ok = false;
    // Six digits get an opaque alpha in front; eight keep their own (the extra "ff" falls off).
    const quint64 value = (QStringLiteral("ff") + digits).toULongLong(&ok, 16);
    // Not a colour: the theme's colour rather than a black button.
    if (!ok || digits.isEmpty()) return primary;
    return QColor::fromRgba(QRgb(value & 0xffffffffu));
}

// Spreads the sorted entries over rows of cells, with nullopt for a gap. For columns 0 to 2 and
// entries at (0,0), (2,0) and (1,1) written as (x,y), the result is [entry, gap, entry] and [gap,
// entry]. The list must be sorted by y and then x, because a single cursor walks through it and
// never goes back.
QList<MainPageContent::Row> MainPageContent::getHomeIcons(int firstColumn, int lastColumn,
                                                          const QList<PosHomeSetting>& sorted)
{
    QList<Row> rows;
    if (sorted.isEmpty()) return rows;
    qsizetype next = 0;
    int lastFilledRow = -1;
    qsizetype lastFilledCell = -1;
    // Starting at the first entry's y drops empty rows above the first button, so row 0 of the
    // result is the lowest y in use. Empty rows between buttons are kept.
    for (int y = sorted.first().y; y <= kLastRow && next < sorted.size(); ++y) {
        Row row;
        for (int x = firstColumn; x <= lastColumn && next < sorted.size(); ++x) {
            if (sorted[next].y == y && sorted[next].x == x) {
                row.append(sorted[next++]);
                // The row is appended only after its cells are filled, so the current size of rows
                // is this row's index.
                lastFilledRow = int(rows.size());
                lastFilledCell = row.size() - 1;
            } else {
                row.append(std::nullopt);
            }
        }
        rows.append(row);
    }
    // A cell that can never be reached (a second entry in a filled cell) leaves empty cells
    // behind the last button; they are not drawn.
    rows.resize(lastFilledRow + 1);
    if (!rows.isEmpty()) rows.last().resize(lastFilledCell + 1);
    return rows;
}

// Captions and colours are fixed when a button is made, so a language change, like a theme change
// below, needs new buttons.
void MainPageContent::retranslate()
{
    rebuild();
}
void MainPageContent::applyTheme(const AppTheme&)
{
    rebuild();
}

void MainPageContent::rebuild()
{
    if (m_grid) {
        layout()->removeWidget(m_grid);
        // Out of the page at once: a tap on one of its buttons may be what rebuilds.
        m_grid->hide();
        m_grid->setParent(nullptr);
        // Deletion waits for the event loop, so the click handler of a button in the old grid can
        // finish before that button is destroyed.
        m_grid->deleteLater();
        // Cleared here because the return below may leave the page without a grid, and the next
        // rebuild must not touch the old one.
        m_grid = nullptr;
    }
    const auto data = storeData();
    if (!data || data->posHomeSetting.isEmpty()) return;
    QList<PosHomeSetting> sorted = data->posHomeSetting;
    // The sort gives getHomeIcons() the order it relies on. Being stable, it keeps entries for the
    // same cell in the store's order, so the first one listed takes the cell.
    std::stable_sort(sorted.begin(), sorted.end(), [](const PosHomeSetting& a, const PosHomeSetting& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    // Sorting by row first says nothing about the outermost columns, so they are searched for
    // separately. The list is known not to be empty here, which makes both iterators valid to
    // dereference.
    const auto [lowest, highest] = std::minmax_element(
        sorted.begin(), sorted.end(), [](const PosHomeSetting& a, const PosHomeSetting& b) { return a.x < b.x; });
    const int first = lowest->x;
    const int last = highest->x;

    m_grid = new QWidget(this);
    m_grid->setObjectName(QStringLiteral("MainPageGrid"));
    auto* grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(r(kGap));
    const int cell = r(kCell);
    // Grid columns count from the leftmost used x, not from 0. The minimum width keeps a column
    // without buttons as wide as the others, as the minimum height below does for an empty row.
    for (int x = 0; x <= last - first; ++x) grid->setColumnMinimumWidth(x, cell);
    const QColor primary = currentTheme().primary;
    const double textSize = ResponsiveUtils::_doResponsive() ? 18 : 20;
    const QList<Row> rows = getHomeIcons(first, last, sorted);
    for (int y = 0; y < rows.size(); ++y) {
        grid->setRowMinimumHeight(y, cell);
        for (int x = 0; x < rows[y].size(); ++x) {
            if (!rows[y][x]) continue;
            const PosHomeSetting& entry = *rows[y][x];
            const int typeId = entry.typeId.value_or(0);
            KORIconTextButton::Icon icon;
            // An entry without a colour is treated like one with the store's default, so it
            // follows the theme.
            icon.backgroundColor = buttonColor(entry.color.value_or(kThemeColor), primary);
            icon.hoverColor = icon.backgroundColor->lighter(110);
            icon.borderColor = kit::transparent;
            icon.borderRadius = r(10);
            icon.iconColor = kit::white;
            icon.textColor = kit::white;
            // The tile follows the smaller of the two scales; so do its glyph and caption, which
            // text sizes would otherwise scale by the width alone (past the tile on a wide screen).
            const double toTile = kit::rf(1) / kit::spf(1);
            // With rf(1) at 1 and spf(1) at 1.25 the factor is 0.8: 84 becomes 67.2, which the
            // text scale of 1.25 brings back to 84.
            icon.iconFontSize = 84 * toTile;
            icon.textFontSize = textSize * toTile;
            icon.text = text(kindName(typeId));
            icon.width = cell;
            icon.height = cell;
            auto* button = new KORIconTextButton(
                kindGlyph(typeId), [this, typeId] { _onClicked(typeId); }, icon, m_grid);
            button->setObjectName(QStringLiteral("homeButton_") + kindName(typeId));
            // The caption sits on a button and takes the button's text colour, which the
            // button leaves alone: white on every button colour.
            if (auto* caption = button->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText"))) {
                QPalette white = caption->palette();
                white.setColor(QPalette::ButtonText, kit::white);
                caption->setPalette(white);
            }
            grid->addWidget(button, y, x);
        }
    }
    // One step per column after the first, plus a last cell without a gap: unscaled, three columns
    // give 2 * 180 + 150 = 510, the same as three cells of 150 and two gaps of 30.
    m_grid->setFixedWidth((last - first) * r(kCell + kGap) + cell);
    // The cast relies on the constructor having installed a QVBoxLayout; another layout type there
    // would make it invalid.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_grid, 0, Qt::AlignCenter);
}

// The ids must match those in kKinds, which supplies the tile's look but not its action: a new
// kind needs an entry there and a case here.
void MainPageContent::_onClicked(int typeId)
{
    ProviderContainer& c = container();
    c.set(toggleMoreSettingsProvider, false);
    switch (typeId) {
        case 1:
            run([this] { return _clockInOutOnClicked(); }, {}, {}, {.what = QStringLiteral("clock in or out")});
            break;
        case 2:
        case 5: {
            const QString type = typeId == 2 ? QStringLiteral("delivery") : QStringLiteral("pickup");
            checkPermission({StaffPermission::takeOrder}, [this, type] {
                // Cleared only after the permission is granted and before the customer page opens,
                // so a refused tap leaves the number as it was.
                container().notifier(customerPhoneNumberProvider)->clear();
                router().push(CustomerInfoRoute(type));
            });
            break;
        }
        case 3:
            if (Throttle::allow(kDineInThrottleTag, kDineInThrottleMs)) {
                const auto data = storeData();
                const bool pin =
                    data && data->posDisplaySetting && data->posDisplaySetting->skipTablePin.value_or(false);
                if (pin)
                    checkPermission({StaffPermission::takeOrder}, [this] { goToDineIn(); });
                else
                    goToDineIn();
            }
            break;
        case 4:
            checkPermission({StaffPermission::openDrawer}, [this] {
                // The drawer may stay shut (no sales printer, a printer that did not answer): say which.
                run([] { return PrinterService::kickCashDrawer(); },
                    [this](bool opened) {
                        // A false result and a failed run end in the same alert; only a true
                        // result reports the drawer as opened.
                        if (opened)
                            overlays().showMessage(text(QStringLiteral("mainPage.noSale.opened")));
                        else
                            FailedAlert::show(context(), text(QStringLiteral("mainPage.noSale.failed")));
                    },
                    [this](const RunFailure&) {
                        FailedAlert::show(context(), text(QStringLiteral("mainPage.noSale.failed")));
                    },
                    {.what = QStringLiteral("no sale")});
            });
            break;
        case 6:
        case 9: {
            // The order type is not the tile's name: "startOrder" creates a "sale" order, and
            // "togo" below creates one of type "to go".
            const QString type = typeId == 6 ? QStringLiteral("stay") : QStringLiteral("sale");
            checkPermission({StaffPermission::takeOrder}, [this, type] {
                run([this, type] { return openNewOrder(type); }, {}, {}, {.what = QStringLiteral("new order")});
            });
            break;
        }
        case 7:
            checkPermission({StaffPermission::takeOrder}, [this] {
                run([this] { return openNewOrder(QStringLiteral("to go")); }, {}, {},
                    {.what = QStringLiteral("new order")});
            });
            break;
        case 8:
            checkPermission({StaffPermission::takeOrder}, [this] { router().push(OnlineOrderRoute(std::nullopt)); });
            break;
        case 10:
            checkPermission({StaffPermission::takeOrder, StaffPermission::barTab},
                            [this] { router().push(DineInRoute(QStringLiteral("bar"))); });
            break;
        case 11:
            checkPermission({StaffPermission::takeOrder}, [this] { router().push(QStringLiteral("/reservation")); });
            break;
        default:
            break;
    }
}

void MainPageContent::goToDineIn()
{
    // Back to a floor plan already open under this page, else a new one.
    Router& routes = router();
    if (routes.stackNames().contains(QStringLiteral("DineInRoute")))
        routes.popUntil(QStringLiteral("DineInRoute"));
    else
        routes.push(DineInRoute(QStringLiteral("dinein")));
}

void MainPageContent::checkPermission(QList<StaffPermission> permissions, std::function<void()> action)
{
    // The lambda copies both arguments, because the caller's own are gone by the time the passcode
    // is answered.
    run([this, permissions, action] { return checkPermissionTask(permissions, action); }, {}, {},
        {.what = QStringLiteral("home button")});
}

// Parameters are taken by value so that the coroutine frame owns them; references could dangle
// once it suspends. If permission is refused, the action is simply dropped.
QCoro::Task<> MainPageContent::checkPermissionTask(QList<StaffPermission> permissions, std::function<void()> action)
{
    auto asking = PosStaffPasscode::checkPermission(context(), std::move(permissions), true);
    const bool granted = co_await guarded(asking);
    if (granted) action();
}

QCoro::Task<> MainPageContent::openNewOrder(QString orderType)
{
    // A tap while the order server makes the order would make a second one.
    std::optional<BusyPress> press = BusyPress::take(m_press, &overlays());
    // No press means another one is still being handled, and this tap ends without creating
    // anything. Otherwise the press is a local of the coroutine and so is held across the wait for
    // the order.
    if (!press) co_return;
    auto order = container().notifier(takingOrderProvider);
    auto creating = order->createOrder(orderType);
    co_await guarded(creating);
    // Success is judged by the shared state and not by a return value: without a current order in
    // the provider, the order page is not opened.
    if (!container().read(takingOrderProvider)) co_return;
    // Reached only when the order page is about to open; on the return above, the press just goes
    // out of scope.
    press->handOver();
    router().push(QStringLiteral("/taking-order"));
}

// Signs the current staff member out before asking who is clocking in or out. Nothing here signs
// them in again if the passcode prompt is closed without a member.
QCoro::Task<> MainPageContent::_clockInOutOnClicked()
{
    auto staff = container().notifier(staffServiceProvider);
    auto signingOut = staff->setStaff(std::nullopt);
    co_await guarded(signingOut);
    PosStaffPasscode::Options options;
    // The prompt is for whoever stands at the terminal, so the current staff member is not to be
    // considered.
    options.checkCurrentStaff = false;
    auto asking = PosStaffPasscode::ask(context(), options);
    const std::optional<Staff> member = co_await guarded(asking);
    if (!member) co_return;
    // The dialog is a replaceable callable that may be empty, in which case the user is told the
    // clock is unavailable instead of an empty function being called.
    const TimeClockDialog& clock = timeClockDialog();
    if (!clock) {
        InfoAlert::show(context(), text(QStringLiteral("home.clockUnavailable")));
        co_return;
    }
    auto clocking = clock(context(), *member);
    co_await guarded(clocking);
}
