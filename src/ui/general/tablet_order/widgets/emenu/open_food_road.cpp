/*
 * Decides by the table-side mode how an open item gets its note, name and price, and hands the
 * result to the caller's `proceed`. The answer may come at once or much later, after a passcode
 * page and a price dialog, so the later steps check a guarded pointer to the owner first.
 * Cancelling on the way means `proceed` is not called.
 */
#include "ui/general/tablet_order/widgets/emenu/open_food_road.h"

#include <QLineEdit>
#include <QPointer>

#include "providers/device_mode_providers.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/tablet_order/widgets/emenu/item_badges.h"
#include "ui/general/tablet_order/widgets/service/call_service_dialogs.h"
#include "ui/general/tablet_order/widgets/settings/tablet_staff.h"
#include "ui/general/tablet_order/widgets/tablet_order_routes.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/translator.h"

namespace openfood {

namespace {

const QString kHelp = QStringLiteral("Asked for help\n請求幫助");
const QString kNoPriceNote = QStringLiteral(
    "This open food item does not have a price. Please use Price Override to enter the correct price before "
    "completing the order.");

using Proceed = std::function<void(Given)>;

// `staffPriced` is passed through unchanged to the result; it is true only when the caller has
// checked a passcode.
void priceByStaff(const PageContext& context, const MenuItem& item, QPointer<QObject> owner, bool staffPriced,
                  Proceed proceed)
{
    context.overlays->open(
        new OpenFoodInput(context, item, [owner, staffPriced, proceed](const QString& name, double price) {
            if (!owner) return;
            Given given;
            given.name = name;
            given.price = price;
            given.staffPriced = staffPriced;
            proceed(given);
        }));
}

// A PIN counts only when one staff member holds it, and only with the take-order permission.
void onPasscode(const PageContext& context, const MenuItem& item, QPointer<QObject> owner, QLineEdit* entry,
                const Proceed& proceed)
{
    if (!owner || !entry) return;
    const std::optional<Staff> staff =
        tablet_staff::soleHolderOfPin(storeDataOf(*context.container).get(), entry->text());
    // Without a single holder for the typed PIN nothing happens: no message, and the entry stays
    // as typed. The message below is for a known staff member who lacks the permission.
    if (!staff) return;
    if (!StaffService::hasPermission(staff, StaffPermission::takeOrder)) {
        context.overlays->showMessage(Translator::tr(QStringLiteral("noPermission")), ToastPosition::Top);
        entry->clear();
        return;
    }
    // The passcode page leaves before the price dialog opens.
    context.router->pop();
    priceByStaff(context, item, owner, true, proceed);
}

}  // namespace

void ask(const PageContext& context, const MenuItem& item, QObject* owner, bool otherModesAdd, Proceed proceed)
{
    QPointer<QObject> alive(owner);
    const TabletOrderSetting setting = context.container->read(tabletOrderModeProvider);
    switch (setting.tableSideMode()) {
        case TableSideMode::StaffOrder:
            // No passcode was asked for here, so the result is not marked as priced by staff.
            priceByStaff(context, item, alive, false, std::move(proceed));
            return;
        case TableSideMode::UseTableSide:
            // Only the note is filled in. Name and price stay unset, and `proceed` runs before
            // ask() returns.
            if (setting.directAddOpenFood) {
                Given given;
                given.note = kNoPriceNote;
                proceed(given);
                return;
            }
            // push() does not wait for the passcode, so the call for help and its message go out
            // while the page is open.
            context.router->push(PasscodeRoute([context, item, alive, proceed](QLineEdit* entry) {
                onPasscode(context, item, alive, entry, proceed);
            }));
            call_service::sendLater(context, kHelp);
            context.overlays->showMessage(Translator::tr(QStringLiteral("kiosk.callStaffSuccessfully.title")),
                                          ToastPosition::Center);
            return;
        default:
            if (otherModesAdd) proceed({});
            return;
    }
}

}  // namespace openfood
