#pragma once

// The card road of the kiosk and the table side: a card sale of the order `OrderService` holds,
// through the window's CardSale of that order, its record on the order server and the
// completion that follows, and what a guest's road does with an approval before it ends.
//
// An approval stays with the order's CardSale until the order server holds it: a screen that
// asks for a signature first keeps it waiting, and whatever ends the road (idle reset, Cancel,
// Back) records it first, or prints it with its reference and tells staff.

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "models/general/branch/branch.h"
#include "models/general/order/credit_card_transaction.h"
#include "models/general/order/order.h"
#include "models/general/staff/staff.h"
#include "models/general/terminal/tablet_order_setting.h"
#include "models/orvo/payment/payment_response.h"
#include "services/flows/card_charge.h"
#include "services/flows/card_sale.h"
#include "services/flows/held_order.h"
#include "services/flows/order_completion.h"

struct TipsSetting;
class ProviderContainer;
class UiFeedback;

namespace selforder {

// What the card road takes from its role window: the window (its order's CardSale and the services
// it calls), the held order, the store and the device's card reader for the recorded transaction,
// the table-side mode and the window's payment clock.
struct Window {
    QPointer<ProviderContainer> container;
    std::shared_ptr<HeldOrder> held;  // the order `OrderService` holds
    std::optional<Branch> branch;
    QString readerType;  // the card reader of the device, when it has one
    TableSideMode tableSideMode = TableSideMode::Unknown;
    // Waits `ms` on the window's payment clock.
    std::function<QCoro::Task<>(const char* name, int ms)> pause;
};

// The sale reference: the order id cut to 32 characters, 20 for an Adyen terminal.
QString saleReference(const QString& orderId, const QString& terminalType);
// The reference maker of an order's CardSale on this device's terminal: the sale reference,
// or a new one once the held order has a card payment under it.
CardSale::ReferenceMaker referenceMaker(const QString& orderId, std::shared_ptr<HeldOrder> held);

// The card test mode: the device's test switch, honoured only in a test build (a production
// till never approves a card it did not charge). No terminal is used: after five seconds on the
// payment clock an approval of the sale is made up.
bool inCardTestMode();
CardSale::Terminal testModeTerminal(Window window);

// What a card sale of the held order charges: the order's amount due without its own tips
// (subtotal less discount, tax, gratuity and service charge; once something is paid, the
// balance), the card surcharge on the amount due, and the tip beside it: the one given while no
// card payment is on the order, else none on an unpaid order and the order's unpaid tips once
// something is paid.
CardSale::Amounts cardAmounts(const TipsSetting* tips, const Order& order, std::optional<qint64> tipCents);

// What the kiosk and the table side add to the recorded transaction of an approval: the store,
// the staff member, the order and the terminal, the card type as the reader spells it, the
// signature when the guest gave one.
struct RecordingContext {
    std::optional<Branch> branch;
    std::optional<Staff> staff;
    QString terminalName;
    QString readerType;  // the card reader of the device, when it has one
};
void completeTransaction(CreditCardTransaction& transaction, const Order& order, const QString& signature,
                         const RecordingContext& context);

// A role's completion of a paid order, as data: every line to the kitchen on the kiosk, the new
// lines on the table side and its table cleared in staff-order mode; the receipt page prints.
OrderCompletion::Steps kioskSteps();
OrderCompletion::Steps tableSideSteps(bool staffOrderMode);
// The table side's steps in this window's mode.
OrderCompletion::Steps tableSideSteps(const Window& window);

// What the card screens show of an order something is paid on already: what the next sale
// charges (with `tipCents` as `cardAmounts` takes it); none while nothing is paid.
std::optional<qint64> leftToChargeCents(const Order& order, std::optional<qint64> tipCents);
// Whether the store prints the unpaid order for the cashier when the card road gives up.
bool printsUnpaidOnFail();

using ::Charge;

// Takes a card for the held order (`tipCents` beside the amount due, as `cardAmounts` says).
// With `recordLater` an approval is kept for `recordApproval` (the screen asks for a signature
// or a name first); otherwise it is recorded at once, asked once more when refused. A second sale of the
// order is refused while one is out; an approval waiting for its record is recorded instead of
// a new sale, and a sale of unknown outcome is sent again unchanged.
QCoro::Task<Charge> charge(Window window, std::optional<qint64> tipCents, bool recordLater);
// Records the approval kept for the held order, with the guest's signature when there is one;
// asked once more when refused.
QCoro::Task<Charge> recordApproval(Window window, QString signature = QString());
// Completes the paid order by the role's steps; false when it is not paid. The order stays in
// the holder for the receipt page (its lock goes); the guest's road lets it go.
QCoro::Task<bool> complete(Window window, Order paid, OrderCompletion::Steps steps);

// The held order's money before the guest's road ends.
enum class Money {
    None,     // nothing was taken: the order may be voided
    Held,     // payments are on the order, or it is not open: never voided
    Printed,  // an approval or an unknown sale the order server does not have: printed, staff told
};
// Tells staff of money the order server does not have (the role's notice).
using TellStaff = std::function<QCoro::Task<>(Order order, QString reference)>;
// The self-order roles' notice: the order server's notification to the counter, naming the
// payment's reference and the order's table.
TellStaff staffNotice(std::shared_ptr<UiFeedback> ui);
// Records a waiting approval (and completes the order by `steps` when that pays it); when the
// record fails, or a sale's outcome is unknown, prints the order with the approval and its
// reference on the role's failure print and tells staff.
QCoro::Task<Money> settle(Window window, OrderCompletion::Steps steps, TellStaff tellStaff);

// Whether the held order has an approval waiting for its record or a sale of unknown outcome:
// Cancel and Back settle it first.
bool moneyPending(const Window& window);

// How a guest's road ends.
struct Leave {
    bool guestOrdering = false;  // the guest had an order of their own open (not before it, not after)
    QString voidReason = QStringLiteral("Customer left");
    // The guest asked for it (Cancel, Start New Order, Home): when the order server cannot be
    // read, the holder's copy decides; an idle reset then only lets the order go.
    bool guestAsked = false;
    // The order server's lock of this terminal is let go too; else the holder only forgets the
    // order (a page whose order is someone else's business, such as a QR payment).
    bool unlock = true;
    // After a void (which lets the lock go itself) the lock is let go once more; the kiosk's idle
    // reset does not.
    bool unlockAfterVoid = true;
};
// A guest's road ends: money is settled first; the order is voided only while the guest was
// ordering and the order is open with nothing paid (as the order server shows it); then the
// holder lets it go, so the next guest's road never acts on it.
QCoro::Task<Money> abandon(Window window, OrderCompletion::Steps steps, TellStaff tellStaff, Leave leave);

// The guest was sent to pay at the counter (their cash was not settled here): the order is
// printed for the cashier and is the counter's from now on, never voided by the guest's road.
QCoro::Task<> sendToCounter(Order order);

// The failure print: the order with the approval as the terminal gave it.
QCoro::Task<> printWithApproval(Order order, std::optional<PaymentResponse> approval);

}  // namespace selforder
