/*
 * Builds one floor's page and carries a table tap through to an order. A tap passes the PIN step,
 * then loadTable asks the order notifier whether it opens the table itself; if not, the table's
 * parties are fetched and lead to a new order, a preview or the share dialogs. Separately,
 * _reloadFloor puts the live section into the shared floor state whenever the plan changes, the
 * section is switched or, in some setups, the held order changes. A preview can also be requested
 * through showOrderPreview, which is served after a delay. Coroutines take their arguments by
 * value, since they go on running after the caller's references may have ended.
 */
#include "ui/general/landscape_pos/pages/dine_in_page/dine_in_page.h"

#include <QTimer>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "providers/shared_state_providers.h"
#include "providers/taking_order.h"
#include "services/http/api_service/party_api/party_api.h"
#include "services/orvo/party_service.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/pages/dine_in_page/floor_plan/floor_plan_page.h"
#include "ui/general/landscape_pos/widgets/dialogs/enter_name.h"
#include "ui/general/landscape_pos/widgets/dialogs/share_table_dialogs.h"
#include "ui/general/landscape_pos/widgets/dine_in_floor_state.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_preview.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"

namespace {
const QString kDineIn = QStringLiteral("dinein");
const QString kBar = QStringLiteral("bar");
}  // namespace

DineInPage::DineInPage(const PageContext& context, QString floorType)
    : Page(context), m_floorType(std::move(floorType)), m_state(new DineInFloorState(this))
{
    setObjectName(QStringLiteral("DineInPage"));
    // Any other floor type gets the empty frame only: no floor plan, no plan handler, no reload
    // and no preview watch.
    const bool known = m_floorType == kDineIn || m_floorType == kBar;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    if (known) {
        FloorPlanPage::Inputs in;
        in.state = m_state;
        in.sections = sections();
        in.floorType = m_floorType;
        in.onTableClicked = [this](const FloorSectionTable& table) { onTableClicked(table); };
        in.onSwitchFloor = [this](const QString& id) { _switchAndReloadFloor(id); };
        // The order is captured by copy and passed by value again, so the coroutine owns its own
        // copy while it waits for a passcode or the server.
        in.onTemporaryTableClicked = [this](const Order& order) {
            run([this, order] { return _temporaryTableOnClicked(order); });
        };
        in.onNewTemporaryTableOrder = [this](const QString& name) {
            run([this, name] { return _onNewTemporaryTableOrder(name); });
        };
        m_floorPlan = new FloorPlanPage(context, in, body);
        column->addWidget(m_floorPlan);
    }
    PosMainContent::Options frame;
    frame.body = body;
    frame.padding = QMargins(0, h(8), 0, 0);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
    // Everything below needs a floor plan and a selected section. Returning here also leaves
    // m_handler at 0, which the destructor relies on.
    if (!known) return;

    auto reload = [this] { run([this] { return _reloadFloor(); }); };
    // Each floor type listens to its own event, so a change of the bar plan does not reload the
    // dine-in floor. The destructor has to choose the matching removal by the same test.
    m_handler = m_floorType == kDineIn ? UdpEventManager::AddUpdateFloorPlanEventHandler(this, reload)
                                       : UdpEventManager::AddUpdateBarPlanEventHandler(this, reload);
    // The configured section is shown first, so the floor has something to draw while the live one
    // loads, and it remains if that load fails. The state gets a copy, not the store data's own
    // section.
    const std::optional<QString> selected = selectedSectionId();
    for (const FloorSection& section : sections())
        if (selected && section.id == selected) m_state->setSection(DineInFloorState::deepCopy(section));
    run([this] { return _reloadFloor(); });
    // Where nobody announces the floor's changes, the floor follows the held order.
    if (container().notifier(takingOrderProvider)->floorFollowsHeldOrder())
        watch(takingOrderProvider, [this](const OrderPtr&) { run([this] { return _reloadFloor(); }); });

    // The watch also returns the current value. A request that was raised before this page existed
    // would trigger no change, so it is picked up from that value below.
    const bool asked = watch(showOrderPreview, [this](bool on) {
        if (on) schedulePreviewOnRequest();
    });
    if (asked) schedulePreviewOnRequest();
}

DineInPage::~DineInPage()
{
    // The id is still 0 when the constructor stopped at an unknown floor type, and then there is
    // nothing to remove.
    if (!m_handler) return;
    if (m_floorType == kDineIn)
        UdpEventManager::RemoveUpdateFloorPlanEventHandler(m_handler);
    else
        UdpEventManager::RemoveUpdateBarPlanEventHandler(m_handler);
}

void DineInPage::retranslate() {}

// Filters the store's sections by floor type and keeps their order. A section without a type
// compares as an empty string, so it appears on neither the dine-in nor the bar floor. Without
// store data the list is empty.
QList<FloorSection> DineInPage::sections() const
{
    QList<FloorSection> out;
    const auto data = storeData();
    if (!data) return out;
    for (const FloorSection& s : data->floorSections)
        if (s.floorType.value_or(QString()) == m_floorType) out.append(s);
    return out;
}

// Skips the PIN only when the setting is present and true; missing store data, a missing display
// setting or an unset value all mean that the PIN is asked.
bool DineInPage::passcodeSkipped() const
{
    const auto data = storeData();
    return data && data->posDisplaySetting && data->posDisplaySetting->skipTablePin.value_or(false);
}

// Dine-in and bar keep separate selections, so switching a section on one floor leaves the other
// as it was. An unknown type has none, which makes _reloadFloor stop early.
std::optional<QString> DineInPage::selectedSectionId() const
{
    if (m_floorType == kDineIn) return container().read(selectedDineInSection);
    if (m_floorType == kBar) return container().read(selectedBarSection);
    return std::nullopt;
}

void DineInPage::onTableClicked(const FloorSectionTable& table)
{
    // The callback may run after this call has returned, so it holds a copy of the table instead
    // of the reference.
    Debouncer::run(kTableTag, kTableDebounceMs, this,
                   [this, table] { run([this, table] { return _tableOnClicked(table); }); });
}

void DineInPage::_switchAndReloadFloor(const QString& sectionId)
{
    // A switch during editing is dropped, not queued: neither the selection nor the shown section
    // changes.
    if (m_state->isEditing()) return;
    // The selection has to be stored before the reload starts, because _reloadFloor reads the
    // section id from it.
    if (m_floorType == kDineIn)
        container().set(selectedDineInSection, std::optional<QString>(sectionId));
    else
        container().set(selectedBarSection, std::optional<QString>(sectionId));
    run([this] { return _reloadFloor(); });
}

// Loads the selected section and shows it only if nothing overtook the request. It does nothing
// while the floor is being edited or when no section is selected.
QCoro::Task<> DineInPage::_reloadFloor()
{
    if (m_state->isEditing()) co_return;
    const std::optional<QString> id = selectedSectionId();
    if (!id) co_return;
    // Only the newest reload lands, and none that began before editing did.
    const quint64 seq = ++m_reloadSeq;
    // Both numbers are taken before the wait and compared after it. With reloads 4 and 5 under
    // way, an answer to 4 finds m_reloadSeq at 5 and is dropped, even if it arrives last.
    const quint64 epoch = m_state->editEpoch();
    auto loading = FloorPlanService::liveSection(*id, m_floorType, sections());
    std::optional<FloorSection> loaded;
    try {
        loaded = co_await guarded(loading);
    } catch (const std::exception&) {
        co_return;  // the order-server client reported it; the shown floor stays
    }
    // The epoch test covers an edit that began and ended during the wait, which isEditing() alone
    // would no longer show. Without these tests an old answer could overwrite the edited or newer
    // floor.
    if (!loaded || seq != m_reloadSeq || epoch != m_state->editEpoch() || m_state->isEditing()) co_return;
    m_state->setSection(std::make_shared<FloorSection>(std::move(*loaded)));
}

// Answers with the staff member who satisfied the check, or nullopt when nobody did, so callers
// can test the result like a bool or use the member as approver.
QCoro::Task<std::optional<Staff>> DineInPage::_checkPermission(QList<StaffPermission> permissions, bool skipPopup)
{
    PosStaffPasscode::Options options;
    options.permissions = std::move(permissions);
    options.checkCurrentStaff = true;
    options.skipPopup = skipPopup;
    auto asking = PosStaffPasscode::ask(context(), options, true);
    co_return co_await guarded(asking);
}

QCoro::Task<bool> DineInPage::passTablePin()
{
    if (passcodeSkipped()) co_return true;
    // Asked on every tap, also of the signed-in member; who typed it is signed in.
    PosStaffPasscode::Options options;
    options.permissions = {StaffPermission::takeOrder};
    options.checkCurrentStaff = false;
    auto asking = PosStaffPasscode::ask(context(), options, true);
    const std::optional<Staff> staff = co_await guarded(asking);
    if (!staff) co_return false;
    // The sign-in is awaited before true is returned, so the table is not loaded until the new
    // member has been set.
    auto signing = container().notifier(staffServiceProvider)->setStaff(staff);
    co_await guarded(signing);
    co_return true;
}

QCoro::Task<> DineInPage::_tableOnClicked(FloorSectionTable table)
{
    auto passing = passTablePin();
    if (!co_await guarded(passing)) co_return;
    auto loading = loadTable(table);
    co_await guarded(loading);
}

// Three outcomes come from openTable: a held order goes straight to order entry, a new one asks
// for its details, and anything else falls through to the party lookup.
QCoro::Task<> DineInPage::loadTable(FloorSectionTable table)
{
    const QString name = table.name.value_or(QString());
    // An order that opens its tables itself goes to its held order or asks for a new one.
    auto opening = container().notifier(takingOrderProvider)->openTable(name);
    const TakingOrder::TableOpening opened = co_await guarded(opening);
    if (opened == TakingOrder::TableOpening::Held) {
        router().push(QStringLiteral("/taking-order"));
        co_return;
    }
    if (opened == TakingOrder::TableOpening::NewOrder) {
        auto starting = newOrderAtTable(name);
        co_await guarded(starting);
        co_return;
    }
    QList<Party> parties;
    try {
        auto loading = container().notifier(partyServiceProvider)->getPartiesByTableName(name, m_floorType);
        parties = co_await guarded(loading);
    } catch (const std::exception& e) {
        // A failed lookup is shown to staff and ends the tap. Going on with an empty list would
        // look like a free table and start a second order on it.
        overlays().showMessage(exceptionText(e));
        co_return;
    }
    auto handling = _handleTableOrderList(parties, name);
    co_await guarded(handling);
}

// Chooses by party and order count. No party, or one party without orders, starts a new order; one
// party with one order opens its preview. One party with three orders, or two parties of whatever
// size, goes to the shared-table dialog.
QCoro::Task<> DineInPage::_handleTableOrderList(QList<Party> parties, QString tableName)
{
    if (parties.size() == 1 && parties.first().orders.size() == 1) {
        const Party party = parties.first();
        const PartyOrder& order = party.orders.first();
        auto showing = _showOrderPreview(party, tableName, order.orderID.value_or(QString()), order.orderStatus);
        co_await guarded(showing);
    } else if (parties.isEmpty() || (parties.size() == 1 && parties.first().orders.isEmpty())) {
        auto starting = newOrderAtTable(tableName);
        co_await guarded(starting);
    } else {
        auto choosing = _showShareTable(parties, tableName);
        co_await guarded(choosing);
    }
}

// Collects what the floor type needs and starts the order. Cancelling a prompt, or entering 0
// guests or an empty name, leaves without creating anything.
QCoro::Task<> DineInPage::newOrderAtTable(QString tableName)
{
    CreateOrderArgs args;
    args.tableName = tableName;
    QString type = kBar;
    if (m_floorType == kDineIn) {
        auto* popup = new NumberInputPopup(context(), text(QStringLiteral("numberGuest")), NumberInputPopup::Kind::Int);
        popup->setDismissible(false);
        auto asking = popup->ask();
        const std::optional<NumberInputEntry> guests = co_await guarded(asking);
        if (!guests || guests->number <= 0) co_return;
        type = QStringLiteral("stay");
        // Dine-in orders are created as "stay" with a guest count. On the bar the type remains
        // "bar", and a name is asked only when the store's setting wants one.
        args.guests = int(guests->number);
    } else if (container().read(barAskForNameProvider)) {
        auto* dialog = new EnterName(context(), QStringLiteral("barArea.customerName"));
        auto asking = dialog->ask();
        const std::optional<QString> name = co_await guarded(asking);
        if (!name || name->isEmpty()) co_return;
        args.customerName = *name;
    }
    // The order-entry page shows the order once the server made it.
    run(container().notifier(takingOrderProvider)->createOrder(type, args));
    router().push(QStringLiteral("/taking-order"));
}

// Shows the preview and hands a chosen action button on to _handleOrderPreviewResponse. Other
// kinds of result, and no choice, end here.
QCoro::Task<> DineInPage::_showOrderPreview(std::optional<Party> party, QString tableName, QString orderId,
                                            std::optional<QString> orderStatus)
{
    OrderPreview::Inputs in;
    in.orderId = orderId;
    in.party = party;
    in.source = QStringLiteral("floor_plan");
    in.showActions = true;
    in.orderStatus = orderStatus;
    m_isShowingPreview = true;
    auto asking = OrderPreview::ask(context(), in);
    std::optional<OrderPreviewResult> chosen;
    try {
        chosen = co_await guarded(asking);
    } catch (const std::exception&) {
        // A preview that throws counts as closed without a choice, so the flags below are still
        // reset.
        chosen.reset();
    }
    // Both are cleared before the action runs. A flag left set would block later requested
    // previews, and a request left on would bring this preview up again.
    m_isShowingPreview = false;
    container().set(showOrderPreview, false);
    if (!chosen) co_return;
    if (const auto* button = std::get_if<OrderPreviewDineinActionButton>(&*chosen)) {
        auto handling = _handleOrderPreviewResponse(orderId, *button, tableName, party);
        co_await guarded(handling);
    }
}

QCoro::Task<> DineInPage::_onNewTemporaryTableOrder(QString tableName)
{
    auto starting = newOrderAtTable(tableName);
    co_await guarded(starting);
}

QCoro::Task<> DineInPage::_temporaryTableOnClicked(Order order)
{
    auto passing = passTablePin();
    if (!co_await guarded(passing)) co_return;
    auto loading = _loadTemporaryTable(order);
    co_await guarded(loading);
}

QCoro::Task<> DineInPage::_loadTemporaryTable(Order order)
{
    // An order that opens its tables itself has no preview to act from.
    auto opening = container().notifier(takingOrderProvider)->openTemporaryTable(order.id);
    const bool opened = co_await guarded(opening);
    if (opened) {
        router().push(QStringLiteral("/taking-order"));
        co_return;
    }
    // A temporary table has no party here, so preview actions that need one, such as switching
    // tables or combining, do nothing for it.
    auto showing = _showOrderPreview(std::nullopt, order.tableName.value_or(QString()), order.id, std::nullopt);
    co_await guarded(showing);
}

void DineInPage::schedulePreviewOnRequest()
{
    // One try per request, and none while a preview of this page is open.
    if (m_previewRequestPending) return;
    m_previewRequestPending = true;
    // Passing the page as context cancels the timer if the page is destroyed first. Requests
    // within the 500 ms join the pending try.
    QTimer::singleShot(kPreviewDelayMs, this, [this] {
        m_previewRequestPending = false;
        run([this] { return previewOnRequest(); });
    });
}

QCoro::Task<> DineInPage::previewOnRequest()
{
    // The request is read again because it may have been withdrawn during the delay.
    if (m_isShowingPreview.value_or(false) || !container().read(showOrderPreview)) co_return;
    const OrderPtr order = container().read(takingOrderProvider);
    if (!order || order->tableName.value_or(QString()).isEmpty() ||
        !container().notifier(takingOrderProvider)->offersOrderActions())
        co_return;
    auto loading = PartyApi().getPartyByOrderId(order->id);
    std::optional<Party> party;
    try {
        party = co_await guarded(loading);
    } catch (const std::exception&) {
        // Without its party the order can still be previewed, so a failed lookup is not an error
        // here.
        party.reset();
    }
    // Checked a second time because a tap may have opened a preview while the party was loading.
    if (m_isShowingPreview.value_or(false)) co_return;
    auto showing = _showOrderPreview(party, *order->tableName, order->id, std::nullopt);
    co_await guarded(showing);
}
