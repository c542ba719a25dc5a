/*
 * Carries a handheld card tender from the held order to a finished `Charge`. `charge` works out
 * the amounts, then either lets the order take the payment itself or sends a sale to the terminal
 * through the order's CardSale, with a ledger that stamps the record. Once the order is known,
 * each way out builds its answer through `ended`, which reads the held order again, so the caller
 * sees the order as the payment left it and not the copy the amounts came from. After a recorded
 * approval the reload comes first, then the answer, then the receipt step.
 */
#include "services/flows/handheld_card.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "constants/order_status.h"
#include "local_storage/local_storage.h"
#include "models/orvo/store_snapshot.h"
#include "platform/provider/provider.h"
#include "services/flows/card_sale.h"
#include "services/flows/held_order.h"
#include "services/orvo/credit_card_service.h"
#include "services/orvo/payment_terminal_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace HandheldCard {

namespace {

// The held order as the charge leaves it.
Charge ended(CardSale::Result result, const std::shared_ptr<HeldOrder>& held)
{
    // The order is read at the moment of this call, so call it after the payment or reload it
    // should reflect. A recorded result alone does not make `paid` true: an order must still be
    // held and `orderPaid` must agree.
    Charge out;
    out.result = result;
    out.order = held->order();
    out.paid = result == CardSale::Result::Recorded && out.order && orderPaid(*out.order, ClosedCounts::Yes);
    return out;
}

// The record names this device's terminal the way its voids are routed.
std::shared_ptr<CardSale::Ledger> ledgerOf(std::shared_ptr<HeldOrder> held)
{
    // Both settings are read once and captured by value, because the ledger keeps the lambda after
    // this function returns. A setting changed while the card is out does not reach this sale's
    // record.
    const QString terminalType = PaymentTerminalService::configuredTerminalType();
    const QString deviceIp = LocalStorage::deviceIP();
    return std::make_shared<HeldOrderLedger>(std::move(held),
                                             [terminalType, deviceIp](CreditCardTransaction& transaction) {
                                                 adjustRecord(transaction, terminalType, deviceIp);
                                             });
}

// The payment stands; the screen's copies only follow it. None when the list was not read.
QCoro::Task<QList<CcTransactionResponse>> reloadAfterRecord(std::shared_ptr<HeldOrder> held)
{
    auto reloading = held->reload();
    // An empty answer means the order server was not reached, so the transaction list is not asked
    // for either.
    if (!co_await reloading) {
        LogService::error(QStringLiteral("Card payment recorded; order not reloaded"));
        co_return {};
    }
    QList<CcTransactionResponse> transactions;
    // The exception ends here because the payment is already recorded: a list that cannot be read
    // may cost the slip on the receipt, but must not make the charge look failed.
    try {
        auto fetching = CreditCardService::getOrderCreditCardTransactions();
        transactions = co_await fetching;
    } catch (const std::exception& e) {
        LogService::error(QStringLiteral("Card payment recorded; its transactions not read: ") + exceptionText(e));
    }
    co_return transactions;
}

}  // namespace

bool asksForTip(ProviderContainer& window, const Order& order)
{
    const bool tipped = std::any_of(order.paymentList.begin(), order.paymentList.end(),
                                    [](const PaymentDetail& p) { return p.tipsAmount > 0; });
    if (tipped) return false;
    const auto sale = cardSaleFor(window, order.id);
    return !sale->unrecordedApproval() && !sale->unsettledSale();
}

QCoro::Task<Charge> charge(Tender tender, Screen screen)
{
    // A null held order, a window already gone and a holder without an order all end as no order.
    // The container is used only before the first co_await below, so this one check of it is
    // enough.
    const std::optional<Order> order = tender.held && tender.container ? tender.held->order() : std::nullopt;
    if (!order) {
        LogService::error(QStringLiteral("Handheld card sale without a held order"));
        co_return Charge{};
    }
    const TipsSetting* tips = tipsSettingOf(tender.container->read(storeSnapshotProvider));
    const CardSale::Amounts charged = amounts(tips, *order, tender.enteredCents, tender.tipCents);
    const auto sale = cardSaleFor(*tender.container, order->id);
    // Base and surcharge go in as one amount and the tip apart: 2000 with a surcharge of 60 and a
    // tip of 300 is passed as 2060 and 300.
    if (sale->takesCardOnTheOrder()) {
        // No terminal: the order takes the card payment itself, as on the counter.
        auto paying =
            CardSale::takeOnTheOrder(tender.held, charged.baseCents + charged.surchargeCents, charged.tipCents);
        co_await paying;
        co_return ended(CardSale::Result::Recorded, tender.held);
    }
    sale->setReferenceMaker(referenceMaker());
    // The flag is true for every order type but exactly "dinein"; the comparison is
    // case-sensitive.
    const CardSale::Sale proposed =
        sale->next(charged, order->getOrderType() != QLatin1String("dinein"), invoiceNumber(*order));
    // The ledger shares ownership of the held order, so the record does not depend on the page.
    // `screen.approved` is moved from here on, while `chooseReceipt` is still needed below.
    auto charging = sale->charge(proposed, ledgerOf(tender.held), std::move(screen.approved));
    const CardSale::Outcome outcome = co_await charging;
    if (outcome.result != CardSale::Result::Recorded) {
        Charge out = ended(outcome.result, tender.held);
        // The approval travels with a failed result too, so the caller can tell an approved card
        // without a record from a card that was not taken.
        out.approval = outcome.approval;
        if (outcome.result == CardSale::Result::Declined || outcome.result == CardSale::Result::NotSent)
            out.message = outcome.terminal.message;
        co_return out;
    }
    auto reloading = reloadAfterRecord(tender.held);
    // This must finish before `ended` reads the order, or `paid` would be judged on the order as
    // it was before the reload.
    const QList<CcTransactionResponse> transactions = co_await reloading;
    Charge out = ended(CardSale::Result::Recorded, tender.held);
    out.approval = outcome.approval;
    if (out.approval && screen.chooseReceipt) {
        // The slip is printed from the order's last card transaction; without one the receipt
        // prints without it.
        QList<CcTransactionResponse> last;
        if (!transactions.isEmpty()) last << transactions.last();
        auto choosing = screen.chooseReceipt(out.approval->transaction().totalAmount, last);
        co_await choosing;
    }
    co_return out;
}

}  // namespace HandheldCard
