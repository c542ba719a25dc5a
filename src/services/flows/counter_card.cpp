/*
 * Takes a card for an order at the counter and turns what came of it into a Charge. way() picks
 * the road from the settings and amounts, charge() follows it, and chargeOf() translates the
 * sale's outcome. The roads that run a sale look up the CardSale by order id, so screens paying
 * the same order share its state, and a busy sale turns a second tap away. A ledger handed to the
 * sale takes the record, and the held order is read only afterwards, so that the Charge carries
 * the order as the payment left it.
 */
#include "services/flows/counter_card.h"

#include "constants/order_status.h"
#include "extensions/cents.h"
#include "models/orvo/data/data.h"
#include "services/flows/held_order.h"
#include "services/orvo/customer_facing_display_relay.h"
#include "services/orvo/secondary_screen_service.h"
#include "services/orvo/store_snapshot_provider.h"

namespace countercard {

namespace {

const TipsSetting* tipsOf(ProviderContainer& container)
{
    return tipsSettingOf(container.read(storeSnapshotProvider));
}

// False while the store, its data or its printer setting is not there.
bool slipOnReceipt(ProviderContainer& container)
{
    const StoreSnapshotPtr store = container.read(storeSnapshotProvider);
    return store && store->data() && store->data()->printerSetting && store->data()->printerSetting->ccInSalesReceipt;
}

// A screen that leaves a step out does nothing there.
TenderScreen filled(TenderScreen s)
{
    // charge() calls these without testing them, so each needs a body; customer-facing pages left
    // out count as not paid. `approved` stays as given, since it is only passed on to the sale.
    if (!s.present) s.present = [] { return true; };
    if (!s.dismiss) s.dismiss = [] {};
    if (!s.showProgress) s.showProgress = [] {};
    if (!s.customerFacing) s.customerFacing = []() -> QCoro::Task<bool> { co_return false; };
    if (!s.beforeSlip) s.beforeSlip = []() -> QCoro::Task<> { co_return; };
    return s;
}

// Also the answer when another page takes over the card, so Refused does not by itself mean a
// declined card.
Charge refused()
{
    Charge out;
    out.result = CardSale::Result::Refused;
    return out;
}

// The held order takes the tender's card itself: no sale, no journal.
QCoro::Task<Charge> payOnTheOrder(Tender tender)
{
    auto paying = CardSale::takeTenderOnTheOrder(tender.held, tender.order, tender.amountCents);
    co_await paying;
    Charge out;
    out.result = CardSale::Result::Recorded;
    out.paid = true;
    // Read after the payment: tender.order is still the copy from before it.
    out.order = tender.held->order();
    co_return out;
}

}  // namespace

Charge chargeOf(const CardSale::Outcome& outcome, std::optional<Order> order)
{
    Charge out;
    out.result = outcome.result;
    out.approval = outcome.approval;
    out.order = std::move(order);
    // A recorded sale can still leave a balance; the result is then Recorded with paid false, so
    // callers must not read one for the other.
    out.paid = outcome.result == CardSale::Result::Recorded && !outcome.recordedButNotPaid();
    // With an approval in hand the terminal's text is left out, even if the record failed: the
    // card was not declined.
    if (!outcome.approval && !outcome.terminal.success) {
        out.message = outcome.terminal.message;
        out.decline = outcome.terminal.decline;
    }
    return out;
}

CardSale::Way way(ProviderContainer& container, const Tender& tender)
{
    const auto relay = container.read(customerFacingDisplayRelayProvider);
    const std::shared_ptr<CardSale> sale = cardSaleFor(container, tender.order.id);
    CardSale::WayInputs inputs;
    inputs.setting = &tender.setting;
    // A display window that closed takes no card: the counter runs the sale. The display of an
    // order that takes the card itself asks the guest for the tip whatever the settings say.
    const bool displayAsks = sale->takesCardOnTheOrder() ||
                             SecondaryScreenService::doPaymentOnSecondaryScreen(tender.setting.paymentSetting);
    inputs.paysOnSecondaryScreen = displayAsks && relay && relay->displayWindowOpen();
    // The tender's amount goes in beside the order's own figures because it may be only a part:
    // 20.00 on an order of 50.00 with 5.00 in tips gives 500, 5000 and 2000 cents.
    inputs.orderTipsCents = Cents::fromAmount(tender.order.tipsAmount);
    inputs.orderTotalCents = Cents::fromAmount(tender.order.totalAmount);
    inputs.amountCents = tender.amountCents;
    return sale->way(inputs);
}

QCoro::Task<bool> chargeOnTheOrder(QPointer<ProviderContainer> container, Tender tender)
{
    // The container is tested before it is dereferenced, and the tender is moved away only once
    // its way is known.
    if (!container || way(*container, tender) != CardSale::Way::Demo) co_return false;
    auto paying = payOnTheOrder(std::move(tender));
    co_await paying;
    co_return true;
}

QCoro::Task<Charge> charge(QPointer<ProviderContainer> container, Tender tender, TenderScreen screen)
{
    if (!container) co_return refused();
    screen = filled(std::move(screen));
    // The order as it was at the tap. Amounts, displays and the slip go by this copy, while the
    // answer reads the held order again.
    const Order order = tender.order;
    const std::shared_ptr<CardSale> sale = cardSaleFor(*container, order.id);
    // Another screen's sale of the order is out: this tap leaves it alone.
    if (sale->busy()) co_return refused();
    // The qualified name is needed: the variable declared here already hides the function of the
    // same name.
    const CardSale::Way way = countercard::way(*container, tender);
    auto held = tender.held;

    if (way == CardSale::Way::Demo) {
        auto paying = payOnTheOrder(tender);
        co_return co_await paying;
    }
    CardSale::Outcome outcome;
    if (way == CardSale::Way::RecordAgain) {
        screen.dismiss();
        // The sale passed is empty because the card was approved earlier; only the kept approval
        // still has to reach the ledger.
        auto recording = sale->charge({}, std::make_shared<HeldOrderLedger>(held));
        outcome = co_await recording;
    } else {
        auto display = container->notifier(secondaryScreenServiceProvider);
        const auto relay = container->read(customerFacingDisplayRelayProvider);
        if (way == CardSale::Way::CustomerDisplay) {
            auto shown = display->showSecondaryScreenOrderPage(order);
            co_await shown;
            // The tender may have gone away during the wait. This call has charged nothing yet, so
            // it can still leave with Refused.
            if (!screen.present()) co_return refused();
            if (relay) relay->initCCPaymentOnSecondDisplay(order);
            co_return refused();
        }
        auto receiptPage = display->showSecondaryScreenReceiptPage();
        co_await receiptPage;
        if (!screen.present()) co_return refused();
        if (relay) relay->showSwipeCardOnSecondDisplay();

        screen.dismiss();
        if (way == CardSale::Way::CustomerFacingPages) {
            auto facing = screen.customerFacing();
            const bool paid = co_await facing;
            if (!paid) co_return refused();
            // The pages ran the payment, so this answer is put together by hand, without an
            // approval, and returns before the slip step.
            Charge out;
            out.result = CardSale::Result::Recorded;
            out.paid = true;
            out.order = held->order();
            co_return out;
        }

        screen.showProgress();
        const CardSale::Amounts amounts = CardSale::tenderAmounts(tipsOf(*container), order, tender.amountCents);
        const auto ledger = std::make_shared<HeldOrderLedger>(held);
        if (way == CardSale::Way::Offline) {
            // The whole tendered amount goes in, with the tip named as a part of it and not added
            // on top.
            auto recording = sale->chargeOffline(tender.amountCents, amounts.tipCents, ledger, screen.approved);
            outcome = co_await recording;
        } else {
            // The sale comes from next() and is not built here, so that one of unknown outcome
            // goes out again instead of a second sale beside it.
            auto charging =
                sale->charge(sale->next(amounts, CardSale::promptsOnTerminal(order)), ledger, screen.approved);
            outcome = co_await charging;
        }
    }
    Charge out = chargeOf(outcome, held->order());
    // From here on the card may have been charged, so a closed screen skips the slip but still
    // gets the real outcome, never Refused. Without a recorded approval there is no transaction to
    // print.
    if (!screen.present() || !container || outcome.result != CardSale::Result::Recorded || !outcome.approval)
        co_return out;
    auto before = screen.beforeSlip();
    co_await before;
    // beforeSlip may have waited on the user, so both are tested again before the container is
    // read.
    if (!screen.present() || !container) co_return out;
    if (CardSale::slipOnItsOwn(slipOnReceipt(*container))) {
        auto slip = printCardSlip(container, outcome.approval->transaction(), order);
        co_await slip;
    }
    co_return out;
}

CardSale::Sale facingSale(ProviderContainer& container, const Order& order, qint64 paymentCents, bool isPartialPayment,
                          qint64 chosenTipCents)
{
    // Nothing is charged here; the caller passes the sale on to chargeFacing().
    const CardSale::Amounts amounts =
        CardSale::customerFacingAmounts(tipsOf(container), order, paymentCents, isPartialPayment, chosenTipCents);
    return cardSaleFor(container, order.id)->next(amounts, CardSale::promptsOnTerminal(order));
}

QCoro::Task<Charge> chargeFacing(QPointer<ProviderContainer> container, std::shared_ptr<HeldOrder> held,
                                 CardSale::Sale sale)
{
    // A missing held order and a held order without an order end alike in an empty Charge, so
    // `held` is known to be set below.
    const std::optional<Order> order = held ? held->order() : std::nullopt;
    if (!container || !order) co_return Charge{};
    auto charging = cardSaleFor(*container, order->id)->charge(sale, std::make_shared<HeldOrderLedger>(held));
    const CardSale::Outcome outcome = co_await charging;
    co_return chargeOf(outcome, held->order());
}

QCoro::Task<Charge> chargeCardOrder(QPointer<ProviderContainer> container, CardOrder order, qint64 tenderedCents,
                                    bool offline, std::function<void()> started)
{
    if (!container) co_return refused();
    const std::shared_ptr<CardSale> sale = cardSaleFor(*container, order.id.value_or(QString()), true);
    // Another screen's sale of the card order is out: this tap leaves it alone.
    if (sale->busy()) co_return refused();
    if (started) started();
    const CardSale::Amounts amounts = CardSale::cardOrderAmounts(order, tenderedCents);
    // Shared with the ledger, which puts the server's card order in it; it is still empty if none
    // came back.
    auto answer = std::make_shared<std::optional<CardOrder>>();
    const auto ledger = std::make_shared<CardOrderLedger>(answer);
    CardSale::Outcome outcome;
    if (offline) {
        // The first amount includes the tip: a base of 4000 with a tip of 600 is passed as 4600
        // and 600.
        auto recording = sale->chargeOffline(amounts.baseCents + amounts.tipCents, amounts.tipCents, ledger);
        outcome = co_await recording;
    } else {
        // The terminal asks for no tip: the card order's tips are in the amount already.
        auto charging = sale->charge(sale->next(amounts, false), ledger);
        outcome = co_await charging;
    }
    Charge out = chargeOf(outcome, std::nullopt);
    out.cardOrder = *answer;
    // Stricter than chargeOf(): the server's card order must also have come back and itself count
    // as paid. has_value() has to stand before the double dereference.
    out.paid = out.paid && answer->has_value() && orderPaid(**answer);
    co_return out;
}

}  // namespace countercard
